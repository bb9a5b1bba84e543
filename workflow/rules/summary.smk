# Across samples: one summary table and a plot of repeat density per sample.


rule summary:
    input:
        expand(f"{WORK}/{{sample}}/summary.tsv", sample=SAMPLES),
    output:
        f"{OUTDIR}/summary.tsv",
    threads: 1
    resources:
        mem_mb=256,
    shell:
        "awk 'FNR > 1 || NR == 1' {input:q} > {output:q}"


rule plot_density:
    input:
        rules.summary.output,
    output:
        f"{OUTDIR}/density.svg",
    threads: 1
    resources:
        mem_mb=256,
    script:
        "../scripts/plot_density.py"
