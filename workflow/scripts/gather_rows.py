"""Joins a sample's TSV or BED parts into one file: the header row (TSV) once,
then every row, ordered by the record's place in the file and the start."""

from fasta_index import position_order


def read_part(path, has_header):
    with open(path) as part:
        lines = part.read().splitlines()
    return (lines[0] if has_header and lines else None), lines[1:] if has_header else lines


def main(smk):
    key = position_order(smk.input.fai)
    has_header = bool(smk.params.has_header)
    headers, rows = set(), []
    for path in smk.input.parts:
        header, part_rows = read_part(path, has_header)
        headers.add(header)
        rows += part_rows
    if len(headers) > 1:
        raise SystemExit(f"sample {smk.wildcards.sample}: the analysis jobs wrote different header rows: {headers}")
    rows.sort(key=lambda row: key(*row.split("\t", 2)[:2]))
    with open(smk.output[0], "w") as joined:
        joined.writelines(f"{line}\n" for line in ([*headers] if has_header else []) + rows)


main(snakemake)  # noqa: F821 (provided by Snakemake)
