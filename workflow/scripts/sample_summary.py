"""A sample's row of the summary: its records and residues, the repeats found,
the residues they cover and their share, and the seconds its analysis jobs took."""

import csv

COLUMNS = ("sample", "type", "records", "residues", "repeats", "residues_in_repeats",
           "share_in_repeats", "analysis_seconds")


def job_seconds(time_path):
    """Wall-clock seconds of one analysis job, from Snakemake's benchmark file."""
    with open(time_path, newline="") as table:
        return float(next(csv.DictReader(table, delimiter="\t"))["s"])


def summary_row(sample, data_type, records, bed_lines, time_paths):
    """`records` as (name, residues); a sample's regions never overlap, so their lengths add up."""
    residues = sum(length for _, length in records)
    covered = sum(int(end) - int(start) for _, start, end, *_ in (line.split("\t") for line in bed_lines))
    seconds = sum(job_seconds(path) for path in time_paths)
    return (sample, data_type, len(records), residues, len(bed_lines), covered,
            f"{covered / residues:.6f}" if residues else "0", f"{seconds:.2f}")
