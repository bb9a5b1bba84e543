"""A sample's row of the summary: its records and residues, the repeats found,
the residues they cover and their share, and the seconds its analysis jobs took."""

import csv
import gzip

from fasta_index import read_records

COLUMNS = ("sample", "type", "records", "residues", "repeats", "residues_in_repeats",
           "share_in_repeats", "analysis_seconds")


def covered_residues(bed_path):
    """Number of BED rows and the residues they cover (a sample's regions never overlap)."""
    repeats = covered = 0
    with gzip.open(bed_path, "rt") as bed:
        for line in bed:
            fields = line.split("\t", 3)
            repeats += 1
            covered += int(fields[2]) - int(fields[1])
    return repeats, covered


def job_seconds(time_path):
    """Wall-clock seconds of one analysis job, from Snakemake's benchmark file."""
    with open(time_path, newline="") as table:
        return float(next(csv.DictReader(table, delimiter="\t"))["s"])


def main(smk):
    records = read_records(smk.input.fai)
    residues = sum(length for _, length in records)
    repeats, covered = covered_residues(smk.input.bed)
    seconds = sum(job_seconds(path) for path in smk.input.times)
    row = (smk.wildcards.sample, smk.params.data_type, len(records), residues, repeats, covered,
           f"{covered / residues:.6f}" if residues else "0", f"{seconds:.2f}")
    with open(smk.output[0], "w") as summary:
        summary.write("\t".join(COLUMNS) + "\n" + "\t".join(map(str, row)) + "\n")


main(snakemake)  # noqa: F821 (provided by Snakemake)
