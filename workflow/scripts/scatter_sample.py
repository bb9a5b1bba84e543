"""Scatters a sample: copies its FASTA into a block-compressed file, indexes
it, and lists the records of each analysis job."""

import subprocess

from fasta_copy import open_sequence_file, rewrap
from fasta_index import read_records
from record_groups import write_job_lists


def copy_block_compressed(source_path, target_path):
    """Returns the number of records copied."""
    with open(target_path, "wb") as target:
        bgzip = subprocess.Popen(["bgzip", "-c"], stdin=subprocess.PIPE, stdout=target)
        try:
            with open_sequence_file(source_path) as source:
                records = rewrap(source, bgzip.stdin)
            bgzip.stdin.close()
        except (OSError, EOFError, ValueError) as error:
            bgzip.kill()
            bgzip.wait()
            raise SystemExit(f"cannot be read: {error}")
    if bgzip.wait() != 0:
        raise SystemExit(f"bgzip failed with exit code {bgzip.returncode}")
    return records


def main(smk):
    try:
        if copy_block_compressed(smk.input[0], smk.output.fasta) == 0:
            raise SystemExit("holds no FASTA record")
        indexed = subprocess.run(["samtools", "faidx", smk.output.fasta], stderr=subprocess.PIPE, text=True)
        if indexed.returncode != 0:
            raise SystemExit(f"samtools faidx failed: {indexed.stderr.strip()}")
    except SystemExit as failure:
        raise SystemExit(f"sample {smk.wildcards.sample}: file {smk.input[0]}: {failure}")
    write_job_lists(read_records(smk.output.fai), int(smk.params.chunk_residues), smk.output.chunks)


main(snakemake)  # noqa: F821 (provided by Snakemake)
