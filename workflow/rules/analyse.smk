# One analysis job: one `mirel --all` on a group of whole records, writing
# the four outputs that are gathered per sample.


def job_memory_mb(wildcards, input):
    """The base plus so much per million residues of the job's records."""
    residues = sum(length for _, length in read_records(input.records))
    return config["mem_mb_base"] + math.ceil(residues * config["mem_mb_per_million_residues"] / 1000000)


rule analyse_chunk:
    input:
        records=f"{WORK}/{{sample}}/chunks/{{chunk}}.tsv",
        fasta=rules.scatter_sample.output.fasta,
        fai=rules.scatter_sample.output.fai,
        gzi=rules.scatter_sample.output.gzi,
    output:
        tsv=f"{WORK}/{{sample}}/out/{{chunk}}.tsv",
        bed=f"{WORK}/{{sample}}/out/{{chunk}}.bed",
        gff3=f"{WORK}/{{sample}}/out/{{chunk}}.gff3",
        masked=f"{WORK}/{{sample}}/out/{{chunk}}.fa",
    benchmark:
        f"{WORK}/{{sample}}/out/{{chunk}}.time.tsv"
    params:
        mirel=config["mirel"],
        options=mirel_options,
        path=sample_path,
    threads: config["threads"]
    resources:
        mem_mb=job_memory_mb,
    script:
        "../scripts/analyse_chunk.py"
