"""One analysis job: takes its records out of the sample's indexed FASTA and
runs `mirel --all` on them once, writing every output (each in the format its
name ends in: .tsv, .bed, .gff3, and .fa for the soft-masked records). Any
fault names the sample, its file and the records of the job."""

import subprocess
import tempfile

from fasta_index import read_records

OUTPUTS = ("tsv", "bed", "gff3", "masked")


def job_failure(smk, what, detail):
    listing = read_listing(smk.input.records)
    first, last = listing[0][2], listing[-1][2]
    names = ", ".join(name for name, _, _ in listing[:5]) + (", ..." if len(listing) > 5 else "")
    return SystemExit(
        f"sample {smk.wildcards.sample}: file {smk.params.path}: {what}"
        f" (analysis job {smk.wildcards.chunk}: records {first} to {last} of the file, {names})\n{detail.rstrip()}")


def read_listing(path):
    """[(name, residues, number in the file)] of the job's record list."""
    with open(path) as listing:
        return [(fields[0], int(fields[1]), int(fields[2])) for fields in (line.split("\t") for line in listing)]


def extract_records(smk, fasta_path):
    """Writes the job's records, whole, to fasta_path; mirel names records by the same first word."""
    names = "".join(f"{name}\n" for name, _ in read_records(smk.input.records))
    with open(fasta_path, "wb") as fasta:
        done = subprocess.run(
            ["samtools", "faidx", "--fai-idx", smk.input.fai, "--gzi-idx", smk.input.gzi,
             "--region-file", "/dev/stdin", smk.input.fasta],
            input=names.encode(), stdout=fasta, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise job_failure(smk, "samtools could not take the records out", done.stderr.decode(errors="replace"))


def run_mirel(smk, fasta_path):
    command = [smk.params.mirel, *smk.params.options, "--threads", str(smk.threads)]
    for output in OUTPUTS:
        command += ["-o", smk.output[output]]
    with open(fasta_path, "rb") as fasta:
        try:
            done = subprocess.run(command, stdin=fasta, stderr=subprocess.PIPE)
        except OSError as error:
            raise job_failure(smk, f"cannot run {smk.params.mirel}", error.strerror)
    if done.returncode != 0:
        raise job_failure(smk, f"mirel failed with exit code {done.returncode}", done.stderr.decode(errors="replace"))


def main(smk):
    with tempfile.TemporaryDirectory() as folder:
        fasta_path = f"{folder}/records.fa"
        extract_records(smk, fasta_path)
        run_mirel(smk, fasta_path)


main(snakemake)  # noqa: F821 (provided by Snakemake)
