"""Gathers a sample: its TSV, its GFF3, its BED compressed with bgzip and
indexed with tabix, its masked records compressed with bgzip, and its row of
the summary."""

import subprocess

from fasta_index import position_order, read_records
from joined_outputs import join_fasta, join_gff3, join_rows
from sample_summary import COLUMNS, summary_row


def write_lines(path, lines):
    with open(path, "w") as out:
        out.writelines(f"{line}\n" for line in lines)


def write_bgzip(path, lines):
    with open(path, "wb") as out:
        subprocess.run(["bgzip", "-c"], input="".join(f"{line}\n" for line in lines).encode(), stdout=out,
                       check=True)


def write_indexed_bed(path, lines):
    write_bgzip(path, lines)
    subprocess.run(["tabix", "-f", "-p", "bed", path], check=True)


def main(smk):
    order = position_order(smk.input.fai)
    write_lines(smk.output.tsv, join_rows(smk.input.tsv, order, has_header=True))
    write_lines(smk.output.gff3, join_gff3(smk.input.gff3, order))
    bed = join_rows(smk.input.bed, order, has_header=False)
    write_indexed_bed(smk.output.bed, bed)
    write_bgzip(smk.output.masked, join_fasta(smk.input.masked, order))
    row = summary_row(smk.wildcards.sample, smk.params.data_type, read_records(smk.input.fai), bed, smk.input.times)
    write_lines(smk.output.summary, ["\t".join(COLUMNS), "\t".join(map(str, row))])


main(snakemake)  # noqa: F821 (provided by Snakemake)
