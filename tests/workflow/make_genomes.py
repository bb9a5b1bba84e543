#!/usr/bin/env python3
"""Writes the small genomes and proteome that the workflow's tests run on,
the same every time: random residues with planted tandem repeats (exact and
mutated), wrapped at 60 letters a line unless said otherwise.

Usage: make_genomes.py FOLDER
  FOLDER/several-records.fa   DNA, five records, one with a run of N; lines of
                              40 to 90 letters, an empty line after each record
  FOLDER/compressed.fa.gz     DNA, two records, gzip-compressed, CR LF line ends
  FOLDER/proteome.fa          protein, thirty records, some ending in a stop
  FOLDER/repeat-free.fa       DNA, one record without a repeat
"""

import gzip
import os
import random
import sys

DNA = "acgt"
AMINO_ACIDS = "ACDEFGHIKLMNPQRSTVWY"


def mutated(rng, letters, alphabet, rate):
    return "".join(rng.choice(alphabet) if rng.random() < rate else letter for letter in letters)


def with_repeats(rng, alphabet, length, repeats):
    """Random residues of about `length`, with `repeats` tandem repeats of random units planted at random places."""
    pieces = []
    for _ in range(repeats):
        pieces.append("".join(rng.choice(alphabet) for _ in range(length // (repeats + 1))))
        unit = "".join(rng.choice(alphabet) for _ in range(rng.randint(2, 30)))
        pieces.append(mutated(rng, unit * rng.randint(4, 12), alphabet, rng.choice((0.0, 0.05))))
    pieces.append("".join(rng.choice(alphabet) for _ in range(length // (repeats + 1))))
    return "".join(pieces)


def fasta(records, line_lengths=lambda: 60, line_end="\n", after_record=""):
    text = []
    for name, residues in records:
        text.append(f">{name} made by make_genomes.py{line_end}")
        start = 0
        while start < len(residues):
            end = start + line_lengths()
            text.append(residues[start:end] + line_end)
            start = end
        text.append(after_record)
    return "".join(text)


def main(folder):
    rng = random.Random(14)
    os.makedirs(folder, exist_ok=True)
    several = [(f"contig{n}", with_repeats(rng, DNA, rng.randint(2000, 6000), rng.randint(0, 3))) for n in range(1, 6)]
    name, residues = several[2]
    several[2] = (name, residues[:500] + "N" * 100 + residues[500:])
    with open(os.path.join(folder, "several-records.fa"), "w") as out:
        out.write(fasta(several, line_lengths=lambda: rng.randint(40, 90), after_record="\n"))
    compressed = [(f"chromosome{n}", with_repeats(rng, DNA, 8000, 4)) for n in (1, 2)]
    with gzip.open(os.path.join(folder, "compressed.fa.gz"), "wt", newline="") as out:
        out.write(fasta(compressed, line_end="\r\n"))
    proteins = [(f"sp|P{n:05d}|PROT{n}", with_repeats(rng, AMINO_ACIDS, rng.randint(150, 600), rng.randint(0, 2))
                 + rng.choice(("", "*"))) for n in range(30)]
    with open(os.path.join(folder, "proteome.fa"), "w") as out:
        out.write(fasta(proteins))
    with open(os.path.join(folder, "repeat-free.fa"), "w") as out:
        out.write(fasta([("plasmid", with_repeats(rng, DNA, 1500, 0))]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
