# Groups a sample's records, in file order, into analysis jobs of about
# `chunk_residues` residues; a record is never cut.


checkpoint plan_chunks:
    input:
        fai=rules.index_sequence.output.fai,
    output:
        directory(f"{WORK}/{{sample}}/chunks"),
    params:
        chunk_residues=config["chunk_residues"],
    threads: 1
    resources:
        mem_mb=256,
    script:
        "../scripts/plan_chunks.py"
