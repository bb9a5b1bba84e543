"""The module finds what the command finds: the same repeats in every field,
the same report byte for byte."""

import gzip
import shutil

import mirel
import pytest
from conftest import EXAMPLES, as_json, command_options, command_records, random_records, run_command

CASES = [
    (EXAMPLES / "three-repeats.fa", {}),
    (EXAMPLES / "three-repeats.fa", {"all": True}),
    (EXAMPLES / "satellite.dna", {}),
    (EXAMPLES / "satellite.dna", {"all": True, "min_score": 50}),
    (EXAMPLES / "collagen-like.protein", {"type": "Protein"}),
    (EXAMPLES / "collagen-like.protein", {"type": "protein", "matrix": "blosum62", "all": True, "min_score": 20}),
    (EXAMPLES / "three-repeats.fa", {"all": True, "max_period": 10, "granularity": -3, "indel": -12}),
    (EXAMPLES / "three-repeats.fa", {"all": True, "min_period": 10, "min_identity": 90}),
    (EXAMPLES / "three-repeats.fa", {"all": True, "max_evalue": 1e-6}),
]


def scanned(path, **options):
    every = options.get("all", False)
    return [(name, [as_json(r, every) for r in repeats]) for name, repeats in mirel.scan(path, **options)]


@pytest.mark.parametrize("path, options", CASES)
def test_scan_gives_the_commands_repeats(path, options):
    assert scanned(path, **options) == command_records(path, **options)


@pytest.mark.parametrize("options", [{}, {"all": True}, {"all": True, "min_score": 40, "threads": 3}])
def test_random_records_scanned_and_one_by_one(random_fasta, options):
    expected = command_records(random_fasta, **options)
    assert scanned(random_fasta, **options) == expected
    for (name, sequence), (expected_name, repeats) in zip(random_records(seed=7, count=40), expected):
        assert name == expected_name
        assert [as_json(r, options.get("all", False)) for r in mirel.find_repeats(sequence, **options)] == repeats


def test_a_gzip_file_reads_as_the_plain_one(tmp_path):
    packed = tmp_path / "three.fa.gz"
    with open(EXAMPLES / "three-repeats.fa", "rb") as plain, gzip.open(packed, "wb") as out:
        shutil.copyfileobj(plain, out)
    assert scanned(packed, all=True) == command_records(EXAMPLES / "three-repeats.fa", all=True)


def test_an_open_file_and_a_path_object_read_as_the_path(random_fasta):
    expected = scanned(str(random_fasta), all=True)
    assert scanned(random_fasta, all=True) == expected
    with open(random_fasta, "rb") as records:
        assert scanned(records, all=True) == expected


def test_a_record_object_with_seq_is_its_sequence():
    text = (EXAMPLES / "satellite.dna").read_text()
    expected = [as_json(r) for r in mirel.find_repeats(text)]

    class Record:
        def __init__(self, seq, id):
            self.seq, self.id = seq, id

    assert [as_json(r) for r in mirel.find_repeats(Record(text, "sat"))] == expected
    assert [as_json(r) for r in mirel.find_repeats(text.encode())] == expected
    with pytest.raises(mirel.RefusedRecord, match="sat: position 3 holds 'x'"):
        mirel.find_repeats(Record("acxgt", "sat"))


def test_a_biopython_record():
    seq_record = pytest.importorskip("Bio.SeqRecord")
    seq = pytest.importorskip("Bio.Seq")
    text = "".join((EXAMPLES / "satellite.dna").read_text().split())
    record = seq_record.SeqRecord(seq.Seq(text), id="satellite")
    assert [as_json(r) for r in mirel.find_repeats(record)] == [as_json(r) for r in mirel.find_repeats(text)]


@pytest.mark.parametrize(
    "text, options",
    [
        ((EXAMPLES / "satellite.dna").read_text(), {}),
        ((EXAMPLES / "satellite.dna").read_text(), {"all": True, "min_score": 50}),
        ((EXAMPLES / "collagen-like.protein").read_text(), {"type": "Protein", "matrix": "PAM250"}),
        ("acgtacgtacgtacgt", {"max_period": 3}),
        ("acgtnacgtacgtacgt", {"on_invalid": "split", "min_score": 5}),
        ("aaaaaaaaaaaaaaa", {"min_period": 2}),
        ("acgt", {"min_score": 1000}),
    ],
)
def test_the_report_is_the_commands(tmp_path, text, options):
    sequence = tmp_path / "sequence.txt"
    sequence.write_text(text)
    out, _, _ = run_command(*command_options(options), sequence)
    assert mirel.report(text, **options).encode() == out


def test_random_records_report_as_the_command(tmp_path):
    for name, sequence in random_records(seed=11, count=8):
        path = tmp_path / f"{name}.txt"
        path.write_text(sequence)
        out, _, _ = run_command("--all", path)
        assert mirel.report(sequence, all=True).encode() == out, name
