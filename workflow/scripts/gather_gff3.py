"""Joins a sample's GFF3 parts into one file: one `##gff-version 3`, then
every other header line of the parts once (the `##sequence-region` lines),
then the features, ordered by the record's place in the file and the start."""

from urllib.parse import unquote

from fasta_index import position_order

VERSION = "##gff-version 3"


def main(smk):
    key = position_order(smk.input.fai)
    header, features = [VERSION], []
    for path in smk.input.parts:
        with open(path) as part:
            lines = part.read().splitlines()
        if not lines or lines[0] != VERSION:
            raise SystemExit(f"sample {smk.wildcards.sample}: {path} does not begin with {VERSION}")
        for line in lines[1:]:
            if not line.startswith("#"):
                features.append(line)
            elif line not in header:
                header.append(line)
    features.sort(key=lambda line: key(unquote(line.split("\t", 1)[0]), line.split("\t", 4)[3]))
    with open(smk.output[0], "w") as joined:
        joined.writelines(f"{line}\n" for line in header + features)


main(snakemake)  # noqa: F821 (provided by Snakemake)
