"""The analysis jobs of a sample: consecutive records of about
`chunk_residues` residues in all, each record whole."""

import os


def group_records(records, chunk_residues):
    """Consecutive groups of records; a group is closed before a record that would take it past the limit."""
    groups, current, residues = [], [], 0
    for name, length in records:
        if current and residues + length > chunk_residues:
            groups.append(current)
            current, residues = [], 0
        current.append((name, length))
        residues += length
    if current:
        groups.append(current)
    return groups


def write_job_lists(records, chunk_residues, folder):
    """One file per job, NUMBER.tsv, a line per record: name, residues, the record's number in the file."""
    os.makedirs(folder)
    first = 1
    for number, group in enumerate(group_records(records, chunk_residues)):
        with open(os.path.join(folder, f"{number}.tsv"), "w") as listing:
            listing.writelines(f"{name}\t{length}\t{first + offset}\n" for offset, (name, length) in enumerate(group))
        first += len(group)
