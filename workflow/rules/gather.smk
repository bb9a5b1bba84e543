# Gathers each sample: the analysis jobs' outputs joined in record order, the
# BED compressed and indexed, the masked records compressed, and the sample's
# row of the summary.


rule gather_sample:
    input:
        tsv=chunk_outputs("tsv"),
        bed=chunk_outputs("bed"),
        gff3=chunk_outputs("gff3"),
        masked=chunk_outputs("fa"),
        times=chunk_outputs("time.tsv"),
        fai=rules.scatter_sample.output.fai,
    output:
        tsv=f"{OUTDIR}/{{sample}}.tsv",
        gff3=f"{OUTDIR}/{{sample}}.gff3",
        bed=f"{OUTDIR}/{{sample}}.bed.gz",
        tbi=f"{OUTDIR}/{{sample}}.bed.gz.tbi",
        masked=f"{OUTDIR}/{{sample}}.masked.fa.gz",
        summary=f"{WORK}/{{sample}}/summary.tsv",
    params:
        data_type=lambda wildcards: SHEET[wildcards.sample][1],
    threads: 1
    resources:
        mem_mb=1024,
    script:
        "../scripts/gather_sample.py"
