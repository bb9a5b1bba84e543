"""The records of a samtools FASTA index (.fai) or of a job's record list."""


def read_records(path):
    """[(name, residues)] in file order; a record list has the same first two columns as a .fai file."""
    with open(path) as table:
        return [(fields[0], int(fields[1])) for fields in (line.rstrip("\n").split("\t") for line in table)]


def position_order(fai_path):
    """Sort key of (record name, start): the record's place in the file, then the start."""
    rank = {name: number for number, (name, _) in enumerate(read_records(fai_path))}

    def key(name, start):
        if name not in rank:
            raise SystemExit(f"{name}: a record that the FASTA index {fai_path} does not hold")
        return rank[name], int(start)

    return key
