"""Copies FASTA (plain, gzip or BGZF) with sequence lines of one length, as
samtools faidx needs. Only the line breaks of the sequence lines move, which
no reader of FASTA counts."""

import gzip

LINE = 60


def open_sequence_file(path):
    with open(path, "rb") as probe:
        compressed = probe.read(2) == b"\x1f\x8b"
    return gzip.open(path, "rb") if compressed else open(path, "rb")


def rewrap(source, sink):
    """Writes the records of `source` to `sink` with sequence lines of LINE letters; returns how many there were.
    Record names must be unique, since the analysis jobs take records by name."""
    names, pending = set(), b""
    for number, line in enumerate(source, start=1):
        if line.startswith(b">"):
            sink.write(pending + b"\n" if pending else b"")
            pending = b""
            words = line[1:].split(maxsplit=1)
            if not words:
                raise ValueError(f"line {number}: a header without a name")
            if words[0] in names:
                raise ValueError(f"line {number}: record name {words[0].decode(errors='replace')} "
                                 "appears twice (the analysis jobs take records by name)")
            names.add(words[0])
            sink.write(line.rstrip(b"\r\n") + b"\n")
        elif names:
            pending += line.rstrip(b"\r\n")
            whole = len(pending) - len(pending) % LINE
            for start in range(0, whole, LINE):
                sink.write(pending[start:start + LINE] + b"\n")
            pending = pending[whole:]
        elif line.strip():
            raise ValueError(f"line {number}: not FASTA, the first line that is not blank must begin with '>'")
    sink.write(pending + b"\n" if pending else b"")
    return len(names)
