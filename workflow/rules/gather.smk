# Per sample: the analysis jobs' outputs joined in record order, the BED
# compressed and indexed, and the sample's row of the summary.


rule gather_tsv:
    input:
        parts=chunk_outputs("tsv"),
        fai=rules.index_sequence.output.fai,
    output:
        f"{OUTDIR}/{{sample}}.tsv",
    params:
        has_header=True,
    threads: 1
    resources:
        mem_mb=512,
    script:
        "../scripts/gather_rows.py"


rule gather_bed:
    input:
        parts=chunk_outputs("bed"),
        fai=rules.index_sequence.output.fai,
    output:
        temp(f"{WORK}/{{sample}}/repeats.bed"),
    params:
        has_header=False,
    threads: 1
    resources:
        mem_mb=512,
    script:
        "../scripts/gather_rows.py"


rule compress_bed:
    input:
        rules.gather_bed.output,
    output:
        bed=f"{OUTDIR}/{{sample}}.bed.gz",
        index=f"{OUTDIR}/{{sample}}.bed.gz.tbi",
    threads: 1
    resources:
        mem_mb=256,
    shell:
        "bgzip -c {input:q} > {output.bed:q} && tabix -f -p bed {output.bed:q}"


rule gather_gff3:
    input:
        parts=chunk_outputs("gff3"),
        fai=rules.index_sequence.output.fai,
    output:
        f"{OUTDIR}/{{sample}}.gff3",
    threads: 1
    resources:
        mem_mb=512,
    script:
        "../scripts/gather_gff3.py"


rule summarise_sample:
    input:
        fai=rules.index_sequence.output.fai,
        bed=rules.compress_bed.output.bed,
        times=chunk_outputs("time.tsv"),
    output:
        f"{WORK}/{{sample}}/summary.tsv",
    params:
        data_type=lambda wildcards: SHEET[wildcards.sample][1],
    threads: 1
    resources:
        mem_mb=256,
    script:
        "../scripts/summarise_sample.py"
