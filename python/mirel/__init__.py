"""Approximate tandem repeats in DNA, RNA and protein, found as the mirel
command finds them, and divided into their periodic units.

    import mirel
    for repeat in mirel.find_repeats("ACGTACGTACGAACGTACGT" * 3):
        print(repeat.start, repeat.end, repeat.consensus)
    for name, repeats in mirel.scan("genome.fa.gz", all=True):
        ...

Options are the command's long options with "_" for "-" (see
help(mirel.find_repeats)).
"""

from mirel._mirel import InputError, RecordScan, RefusedRecord, Repeat, Unit, find_repeats, report, scan

__all__ = ["find_repeats", "scan", "report", "Repeat", "Unit", "RecordScan", "RefusedRecord", "InputError"]
