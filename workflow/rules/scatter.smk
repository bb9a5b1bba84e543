# Scatters each sample: one block-compressed copy of its FASTA (plain, gzip or
# BGZF alike) with its index, so that each analysis job reads only its own
# records, and the lists of those records: consecutive ones of about
# `chunk_residues` residues in all, a record never cut.


checkpoint scatter_sample:
    input:
        sample_path,
    output:
        fasta=f"{WORK}/{{sample}}/sequence.fa.gz",
        fai=f"{WORK}/{{sample}}/sequence.fa.gz.fai",
        gzi=f"{WORK}/{{sample}}/sequence.fa.gz.gzi",
        chunks=directory(f"{WORK}/{{sample}}/chunks"),
    params:
        chunk_residues=config["chunk_residues"],
    threads: 1
    resources:
        mem_mb=256,
    script:
        "../scripts/scatter_sample.py"
