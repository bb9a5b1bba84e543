# The sample sheet, the places of the files, and mirel's options.

import csv
import math
import re
import sys

from snakemake.exceptions import WorkflowError

sys.path.insert(0, os.path.join(workflow.basedir, "scripts"))
from fasta_index import read_records

DATA_TYPES = ("DNA", "RNA", "Protein")
SHEET_COLUMNS = ("sample", "path", "type")
# Sample names become file names and wildcards; OUTDIR/summary.tsv is the summary's.
SAMPLE_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9._-]*")
RESERVED_NAMES = ("summary",)


def read_sample_sheet(sheet_path, default_type):
    """{sample: (path, data type)} in the sheet's order; any fault names the sheet's line."""
    if not sheet_path:
        raise WorkflowError("No sample sheet: give --config samples=SHEET.tsv")
    folder = os.path.dirname(os.path.abspath(sheet_path))
    try:
        with open(sheet_path, newline="") as sheet:
            rows = list(csv.reader(sheet, delimiter="\t"))
    except OSError as error:
        raise WorkflowError(f"Sample sheet {sheet_path}: {error.strerror}")
    if not rows or tuple(column.strip() for column in rows[0][:3]) != SHEET_COLUMNS:
        raise WorkflowError(f"Sample sheet {sheet_path}: the first line must be the header sample, path, type")
    samples = {}
    for number, row in enumerate(rows[1:], start=2):
        if not any(field.strip() for field in row):
            continue
        where = f"Sample sheet {sheet_path}, line {number}"
        name, path, data_type = (row + ["", "", ""])[:3]
        name, path, data_type = name.strip(), path.strip(), data_type.strip() or default_type
        if not SAMPLE_NAME.fullmatch(name):
            raise WorkflowError(f"{where}: sample name {name!r} is not letters, digits, '.', '_' and '-'")
        if name in RESERVED_NAMES:
            raise WorkflowError(f"{where}: sample name {name!r} is taken by an output of the workflow")
        if name in samples:
            raise WorkflowError(f"{where}: sample {name} is named twice")
        if not path:
            raise WorkflowError(f"{where}: sample {name} has no path")
        if data_type not in DATA_TYPES:
            raise WorkflowError(f"{where}: sample {name} has type {data_type!r}, not DNA, RNA or Protein")
        samples[name] = (os.path.join(folder, path), data_type)
    if not samples:
        raise WorkflowError(f"Sample sheet {sheet_path}: no sample")
    return samples


SHEET = read_sample_sheet(config["samples"], config["type"])
SAMPLES = list(SHEET)
OUTDIR = config["outdir"].rstrip("/") or "."
WORK = f"{OUTDIR}/work"

wildcard_constraints:
    sample="|".join(re.escape(name) for name in SAMPLES),
    chunk=r"\d+",


def sample_path(wildcards):
    return SHEET[wildcards.sample][0]


# mirel's option for each setting of the configuration that is not null.
MIREL_SETTINGS = {
    "granularity": "--granularity",
    "match": "--match",
    "mismatch": "--mismatch",
    "indel": "--indel",
    "matrix": "--matrix",
    "min_score": "--min-score",
    "max_period": "--max-period",
    "min_period": "--min-period",
    "min_copies": "--min-copies",
    "min_identity": "--min-identity",
    "max_evalue": "--max-evalue",
    "on_invalid": "--on-invalid",
}


def mirel_options(wildcards):
    """mirel's options for a sample, as a list of arguments (--all and --type included)."""
    options = ["--all", "--type", SHEET[wildcards.sample][1]]
    for key, option in MIREL_SETTINGS.items():
        if config.get(key) is not None:
            options += [option, str(config[key])]
    return options


def chunk_ids(sample):
    """The numbers of a sample's analysis jobs, once its records have been grouped."""
    folder = checkpoints.scatter_sample.get(sample=sample).output.chunks
    return sorted(int(n) for n in glob_wildcards(os.path.join(folder, "{chunk,\\d+}.tsv")).chunk)


def chunk_outputs(suffix):
    """Input function: every analysis job's output of one kind for a sample, in record order."""
    return lambda wildcards: [f"{WORK}/{wildcards.sample}/out/{n}.{suffix}" for n in chunk_ids(wildcards.sample)]
