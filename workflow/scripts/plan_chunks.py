"""Writes one record list per analysis job: consecutive records of about
`chunk_residues` residues in all, each record whole."""

import os

from fasta_index import read_records


def group_records(records, chunk_residues):
    """Consecutive groups of records; a group is closed before a record that would take it past the limit."""
    groups, current, residues = [], [], 0
    for name, length in records:
        if current and residues + length > chunk_residues:
            groups.append(current)
            current, residues = [], 0
        current.append((name, length))
        residues += length
    if current:
        groups.append(current)
    return groups


def main(smk):
    records = read_records(smk.input.fai)
    folder = smk.output[0]
    os.makedirs(folder)
    first = 1
    for number, group in enumerate(group_records(records, int(smk.params.chunk_residues))):
        with open(os.path.join(folder, f"{number}.tsv"), "w") as listing:
            for offset, (name, length) in enumerate(group):
                listing.write(f"{name}\t{length}\t{first + offset}\n")
        first += len(group)


main(snakemake)  # noqa: F821 (provided by Snakemake)
