"""Joins the analysis jobs' outputs of one format into one sample's output,
ordered by the record's place in the file and the start position, whatever
columns the rows have after the record and the start."""

from urllib.parse import unquote

GFF3_VERSION = "##gff-version 3"


def read_lines(path):
    with open(path) as part:
        return part.read().splitlines()


def join_rows(paths, order, has_header):
    """TSV (the header row once: every part must have the same) or BED lines, rows ordered by (record, start)."""
    headers, rows = [], []
    for path in paths:
        lines = read_lines(path)
        if has_header:
            if lines[:1] != headers[:1] and headers:
                raise SystemExit(f"{path}: a header row other than the other analysis jobs' ({headers[0]!r})")
            headers, lines = lines[:1], lines[1:]
        rows += lines
    rows.sort(key=lambda row: order(*row.split("\t", 2)[:2]))
    return headers + rows


def join_fasta(paths, order):
    """The records of every part, ordered by their place in the file."""
    records = []
    for path in paths:
        for line in read_lines(path):
            if line.startswith(">"):
                records.append([line])
            elif records:
                records[-1].append(line)
            else:
                raise SystemExit(f"{path}: sequence lines before the first record")
    records.sort(key=lambda record: order(record[0][1:].split()[0], 0))
    return [line for record in records for line in record]


def join_gff3(paths, order):
    """One `##gff-version 3`, every other header line of the parts once (`##sequence-region` lines), then the
    features ordered by (record, start); record names are percent-decoded to find their place."""
    header, features = [GFF3_VERSION], []
    for path in paths:
        lines = read_lines(path)
        if lines[:1] != [GFF3_VERSION]:
            raise SystemExit(f"{path}: does not begin with {GFF3_VERSION}")
        for line in lines[1:]:
            if not line.startswith("#"):
                features.append(line)
            elif line not in header:
                header.append(line)
    features.sort(key=lambda line: order(unquote(line.split("\t", 1)[0]), line.split("\t", 4)[3]))
    return header + features
