# One block-compressed copy of each sample's FASTA (plain, gzip or BGZF alike)
# with its index, so that each analysis job reads only its own records.


rule index_sequence:
    input:
        sample_path,
    output:
        fasta=f"{WORK}/{{sample}}/sequence.fa.gz",
        fai=f"{WORK}/{{sample}}/sequence.fa.gz.fai",
        gzi=f"{WORK}/{{sample}}/sequence.fa.gz.gzi",
    threads: 1
    resources:
        mem_mb=256,
    script:
        "../scripts/stage_fasta.py"
