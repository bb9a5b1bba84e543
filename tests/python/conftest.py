"""What the tests of the Python module share: the mirel command of the same
build, to hold the module's results against, and records to analyse."""

import json
import math
import os
import random
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("MIREL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
EXAMPLES = SOURCE / "examples"


def run_command(*arguments, check=True):
    """The command's run: its standard output, standard error and exit code."""
    done = subprocess.run([os.environ["MIREL_EXECUTABLE"], *map(str, arguments)], capture_output=True, check=False)
    if check and done.returncode != 0:
        raise AssertionError(f"mirel {arguments} exited {done.returncode}: {done.stderr.decode()}")
    return done.stdout, done.stderr.decode(), done.returncode


def command_options(options):
    """The command's arguments for keyword options."""
    arguments = []
    for name, value in options.items():
        option = "--" + name.replace("_", "-")
        if value is True:
            arguments.append(option)
        else:
            arguments.append(f"{option}={value}")
    return arguments


def command_records(path, **options):
    """(name, repeats) of each record, from the command's JSON."""
    out, _, _ = run_command("--format", "json", *command_options(options), path)
    return [(record["name"], record.get("repeats", [])) for record in json.loads(out)["records"]]


def one_decimal(value):
    """Rounded as the command's JSON rounds: halves away from zero."""
    return math.floor(value * 10 + 0.5) / 10


def rounded_evalue(value):
    """Three significant digits, as the command writes an E-value; an
    infinite one is null."""
    return None if math.isinf(value) else float(f"{value:.3g}")


def as_json(repeat, every_repeat=False):
    """A Repeat as the command's JSON writes a repeat; with every_repeat, as a
    search for every repeat writes it, with its E-value."""
    described = {"start": repeat.start, "end": repeat.end, "score": repeat.score}
    if every_repeat:
        described["evalue"] = rounded_evalue(repeat.evalue)
    return described | {
        "letters": repeat.letters,
        "mean_unit_length": repeat.mean_unit_length,
        "period": repeat.period,
        "copies": one_decimal(repeat.copies),
        "consensus": repeat.consensus,
        "identity": one_decimal(repeat.identity),
        "units": [
            {"number": k + 1, "start": u.start, "end": u.end, "length": len(u), "letters": u.letters}
            for k, u in enumerate(repeat.units)
        ],
        "path": [list(cell) for cell in repeat.path],
    }


def random_records(seed, count, alphabet="acgt"):
    """Random records, each with a few approximate tandem repeats planted in
    random flanks, as (name, sequence)."""
    generator = random.Random(seed)
    records = []
    for number in range(count):
        pieces = []
        for _ in range(generator.randint(0, 3)):
            pieces.append("".join(generator.choices(alphabet, k=generator.randint(20, 300))))
            unit = "".join(generator.choices(alphabet, k=generator.randint(1, 40)))
            copies = unit * generator.randint(2, 12)
            pieces.append("".join(c if generator.random() > 0.08 else generator.choice(alphabet) for c in copies))
        pieces.append("".join(generator.choices(alphabet, k=generator.randint(1, 200))))
        records.append((f"random{number}", "".join(pieces)))
    return records


def write_fasta(path, records):
    with open(path, "w") as out:
        for name, sequence in records:
            out.write(f">{name} a random record\n")
            for start in range(0, len(sequence), 60):
                out.write(sequence[start : start + 60] + "\n")
    return path


@pytest.fixture
def random_fasta(tmp_path):
    return write_fasta(tmp_path / "random.fa", random_records(seed=7, count=40))
