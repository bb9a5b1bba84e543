"""What the module refuses, in the command's words."""

import mirel
import pytest
from conftest import command_options, run_command

# Options that the command refuses; the module raises ValueError with the
# command's own message.
REFUSED_OPTIONS = [
    {"match": 0},
    {"mismatch": 5},
    {"granularity": -1, "indel": -1},
    {"type": "XNA"},
    {"matrix": "PAM120"},
    {"type": "Protein", "matrix": "PAM1"},
    {"type": "Protein", "matrix_file": "/no/such/matrix"},
    {"type": "Protein", "matrix": "PAM120", "matrix_file": "/no/such/matrix"},
    {"on_invalid": "ignore"},
    {"min_score": 0},
    {"max_period": -1},
    {"min_identity": 101},
    {"threads": 0},
]


@pytest.mark.parametrize("options", REFUSED_OPTIONS)
def test_refused_options_raise_the_commands_words(tmp_path, options):
    sequence = tmp_path / "sequence.txt"
    sequence.write_text("acgtacgt")
    _, errors, code = run_command(*command_options(options), sequence, check=False)
    assert code == 2
    with pytest.raises(ValueError) as raised:
        mirel.find_repeats("acgtacgt", **options)
    message = str(raised.value)
    assert message and "mirel: " + message in errors
    for call in (lambda: mirel.report("acgt", **options), lambda: mirel.scan(sequence, **options)):
        with pytest.raises(ValueError, match="^" + message.replace("(", r"\(").replace(")", r"\)") + "$"):
            call()


def test_a_matrix_file_that_is_not_valid(tmp_path):
    matrix = tmp_path / "matrix.txt"
    matrix.write_text("A R\nA 1 x\n")
    with pytest.raises(ValueError, match="The matrix file is not valid!"):
        mirel.find_repeats("ARARARAR", type="Protein", matrix_file=matrix)


def test_options_that_are_not_analysis_options():
    for name in ("format", "output", "plot", "progress", "max_buffer", "Match"):
        with pytest.raises(TypeError, match=f"'{name}'"):
            mirel.find_repeats("acgt", **{name: "x"})


def test_a_refused_record_is_named_with_its_position_and_letter(tmp_path):
    with pytest.raises(mirel.RefusedRecord, match=r"sequence: position 6 holds 'x'; --on-invalid split would cut"):
        mirel.find_repeats("acg\ntaxcgt")
    records = tmp_path / "records.fa"
    records.write_text(">good\nacgtacgtacgt\n>bad one\nacgt#acgt\n>after\nacgt\n")
    scan = mirel.scan(records)
    assert next(scan)[0] == "good"
    with pytest.raises(mirel.RefusedRecord) as raised:
        next(scan)
    assert f"{records}: record 2 (bad): position 5 holds '#'" in str(raised.value)
    assert isinstance(raised.value, ValueError)
    assert next(scan)[0] == "after"
    assert next(scan, None) is None


def test_a_record_of_no_residue_has_no_repeat():
    assert mirel.find_repeats("") == []
    assert mirel.find_repeats("12 34\n") == []


def test_a_record_mostly_of_another_type_warns():
    with pytest.warns(UserWarning, match="look like Protein"):
        mirel.find_repeats("MKVLAAGIVGLLLAAQPAMA" * 3, on_invalid="split")


def test_files_that_cannot_be_read(tmp_path):
    with pytest.raises(mirel.InputError):
        list(mirel.scan(tmp_path / "missing.fa"))
    broken = tmp_path / "broken.fa.gz"
    broken.write_bytes(b"\x1f\x8b\x08\x00broken")
    with pytest.raises(OSError):
        list(mirel.scan(broken))
    with pytest.raises(TypeError, match="not int"):
        mirel.find_repeats(42)
