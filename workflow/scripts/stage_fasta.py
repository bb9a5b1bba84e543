"""Copies a sample's FASTA (plain, gzip or BGZF) into a block-compressed file
with lines of one length, and indexes it, so that each analysis job can take
out its own records. Only the line breaks of the sequence lines move, which
no reader of FASTA counts. Record names must be unique: jobs take records by
name."""

import gzip
import subprocess

LINE = 60


def open_sequence_file(path):
    with open(path, "rb") as probe:
        compressed = probe.read(2) == b"\x1f\x8b"
    return gzip.open(path, "rb") if compressed else open(path, "rb")


def rewrap(source, sink):
    """Writes the records of `source` to `sink` with sequence lines of LINE letters; returns the record names."""
    names, pending = set(), b""
    for number, line in enumerate(source, start=1):
        if line.startswith(b">"):
            sink.write(pending + b"\n" if pending else b"")
            pending = b""
            name = line[1:].split(maxsplit=1)[0] if line[1:].strip() else b""
            if not name:
                raise ValueError(f"line {number}: a header without a name")
            if name in names:
                raise ValueError(f"line {number}: record name {name.decode(errors='replace')} "
                                 "appears twice (the analysis jobs take records by name)")
            names.add(name)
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
    return names


def main(smk):
    where = f"sample {smk.wildcards.sample}: file {smk.input[0]}"
    with open(smk.output.fasta, "wb") as out:
        bgzip = subprocess.Popen(["bgzip", "-c"], stdin=subprocess.PIPE, stdout=out)
        try:
            with open_sequence_file(smk.input[0]) as source:
                names = rewrap(source, bgzip.stdin)
        except (OSError, EOFError, ValueError) as error:
            bgzip.kill()
            raise SystemExit(f"{where}: cannot be read: {error}")
        finally:
            bgzip.stdin.close()
            bgzip.wait()
    if bgzip.returncode != 0:
        raise SystemExit(f"{where}: bgzip failed with exit code {bgzip.returncode}")
    if not names:
        raise SystemExit(f"{where}: holds no FASTA record")
    indexed = subprocess.run(["samtools", "faidx", smk.output.fasta], stderr=subprocess.PIPE, text=True)
    if indexed.returncode != 0:
        raise SystemExit(f"{where}: samtools faidx failed: {indexed.stderr.strip()}")


main(snakemake)  # noqa: F821 (provided by Snakemake)
