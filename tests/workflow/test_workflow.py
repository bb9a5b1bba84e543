#!/usr/bin/env python3
"""End-to-end tests of workflow/Snakefile: Snakemake on two cores over small
samples (several DNA records; a gzip-compressed genome; a proteome; one
record without a repeat), the first three scattered into several analysis jobs.

Usage: MIREL=build/release/cli/mirel tests/workflow/test_workflow.py
"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SNAKEFILE = os.path.join(ROOT, "workflow", "Snakefile")
PROFILE = os.path.join(ROOT, "workflow", "profiles", "default")
MIREL = os.path.abspath(os.environ.get("MIREL", os.path.join(ROOT, "build", "release", "cli", "mirel")))
# Small enough that the first and third samples need several analysis jobs.
CHUNK_RESIDUES = 6000

SAMPLES = {  # sample: (file, type in the sheet; empty means the configuration's DNA)
    "several": ("several-records.fa", "DNA"),
    "compressed": ("compressed.fa.gz", ""),
    "proteome": ("proteome.fa", "Protein"),
    "repeat-free": ("repeat-free.fa", "DNA"),
}
OUTPUT_SUFFIXES = ("bed.gz", "bed.gz.tbi", "gff3", "tsv", "masked.fa.gz")
# How a direct run writes each of the gathered outputs.
DIRECT_OPTIONS = {"tsv": ["--format", "tsv"], "bed": ["--format", "bed"], "gff3": ["--format", "gff3"],
                  "masked": ["--mask", "soft"]}
# Where the workflow's mirel notes each of its calls, in the run's folder.
MIREL_CALLS = "mirel-calls.log"
JOB_HEADER = re.compile(r"^(?:local)?(?:rule|checkpoint) (\w+):$")
JOB_WILDCARDS = re.compile(r"^\s+wildcards: sample=([^,\s]+)")


def make_samples(folder, samples):
    subprocess.run([sys.executable, os.path.join(HERE, "make_genomes.py"), folder], check=True)
    write_sheet(folder, samples)


def write_sheet(folder, samples):
    with open(os.path.join(folder, "sheet.tsv"), "w") as sheet:
        sheet.write("sample\tpath\ttype\n")
        sheet.writelines(f"{name}\t{path}\t{data_type}\n" for name, (path, data_type) in samples.items())


def logged_mirel(folder):
    """A mirel that notes its arguments, one call a line, before running the one under test."""
    path = os.path.join(folder, "mirel-logged")
    with open(path, "w") as script:
        script.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{os.path.join(folder, MIREL_CALLS)}"\nexec "{MIREL}" "$@"\n')
    os.chmod(path, 0o755)
    return path


def snakemake(folder, *options):
    """Runs the workflow in `folder` (its working directory) and returns the finished process, output merged."""
    mirel = logged_mirel(folder)
    command = ["snakemake", "-s", SNAKEFILE, "--profile", PROFILE, "--cores", "2", *options,
               "--config", "samples=sheet.tsv", f"mirel={mirel}", f"chunk_residues={CHUNK_RESIDUES}"]
    return subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def failure_report(log, beginning):
    """The message that begins with `beginning`, up to Snakemake's report of the failed job."""
    start = log.find(beginning)
    if start < 0:
        raise AssertionError(f"no message begins with {beginning!r}:\n{log[-3000:]}")
    return log[start:log.find("Error in rule", start)]


def jobs_listed(log):
    """(rule, sample or None) of every job that Snakemake's output announces."""
    jobs = []
    for line in log.splitlines():
        if header := JOB_HEADER.match(line):
            jobs.append([header.group(1), None])
        elif (wildcards := JOB_WILDCARDS.match(line)) and jobs:
            jobs[-1][1] = wildcards.group(1)
    return [tuple(job) for job in jobs]


def direct_mirel(folder, sample, output_format, samples=SAMPLES):
    """What `mirel --all` gives on the sample's whole file, run directly."""
    path, data_type = samples[sample]
    done = subprocess.run([MIREL, "--all", "--on-invalid", "split", "--type", data_type or "DNA",
                           *DIRECT_OPTIONS[output_format], path], cwd=folder, capture_output=True, text=True,
                          check=True)
    return done.stdout.splitlines()


def gathered(folder, sample, suffix):
    path = os.path.join(folder, "results", f"{sample}.{suffix}")
    with (gzip.open(path, "rt") if suffix.endswith(".gz") else open(path)) as output:
        return output.read().splitlines()


def source_records(path):
    """[(name, residues)] of a FASTA file as written, read here without the workflow."""
    with (gzip.open(path, "rt") if path.endswith(".gz") else open(path)) as fasta:
        records = []
        for line in fasta:
            if line.startswith(">"):
                records.append([line[1:].split()[0], 0])
            else:
                records[-1][1] += len(line.strip())
    return [(name, residues) for name, residues in records]


def output_times(folder, samples):
    return {(sample, suffix): os.stat(os.path.join(folder, "results", f"{sample}.{suffix}")).st_mtime_ns
            for sample in samples for suffix in OUTPUT_SUFFIXES}


class WorkflowAssertions(unittest.TestCase):
    def assert_run_succeeded(self, done):
        self.assertEqual(done.returncode, 0, done.stdout[-4000:])

    def assert_same_as_direct_run(self, folder, sample, samples=SAMPLES):
        """TSV, BED and GFF3 features equal a direct run's after sorting; the TSV keeps mirel's header row; the
        masked records are a direct run's, their header lines cut to the name (as the jobs take the records)."""
        tsv = gathered(folder, sample, "tsv")
        direct_tsv = direct_mirel(folder, sample, "tsv", samples)
        self.assertEqual(tsv[0], direct_tsv[0])
        self.assertEqual(sorted(tsv), sorted(direct_tsv))
        bed = gathered(folder, sample, "bed.gz")
        self.assertEqual(sorted(bed), sorted(direct_mirel(folder, sample, "bed", samples)))
        gff3, direct_gff3 = gathered(folder, sample, "gff3"), direct_mirel(folder, sample, "gff3", samples)
        self.assertEqual(gff3[0], "##gff-version 3")
        self.assertEqual(sorted(gff3), sorted(direct_gff3))
        masked = gathered(folder, sample, "masked.fa.gz")
        direct_masked = [line.split()[0] if line.startswith(">") else line
                         for line in direct_mirel(folder, sample, "masked", samples)]
        self.assertEqual(masked, direct_masked)
        records = source_records(os.path.join(folder, samples[sample][0]))
        for rows in (tsv[1:], bed):
            self.assert_in_file_order(records, [row.split("\t")[:2] for row in rows])

    def assert_in_file_order(self, records, records_and_starts):
        """Rows sorted by the record's place in the file, then the start."""
        rank = {name: number for number, (name, _) in enumerate(records)}
        keys = [(rank[record], int(start)) for record, start in records_and_starts]
        self.assertEqual(keys, sorted(keys))

    def assert_outputs_valid(self, folder, sample):
        """tabix opens the BED and finds its rows by region; gt gff3validator accepts the GFF3."""
        bed = os.path.join(folder, "results", f"{sample}.bed.gz")
        rows = gathered(folder, sample, "bed.gz")
        records = subprocess.run(["tabix", "-l", bed], capture_output=True, text=True, check=True).stdout.split()
        self.assertEqual(records, list(dict.fromkeys(row.split("\t")[0] for row in rows)))
        for row in rows[:1] + rows[-1:]:
            name, start, end = row.split("\t")[:3]
            found = subprocess.run(["tabix", bed, f"{name}:{int(start) + 1}-{end}"], capture_output=True, text=True,
                                   check=True).stdout.splitlines()
            self.assertIn(row, found)
        validation = subprocess.run(["gt", "gff3validator", os.path.join(folder, "results", f"{sample}.gff3")],
                                    capture_output=True, text=True)
        self.assertEqual(validation.returncode, 0, validation.stderr)

    def assert_nothing_to_do(self, folder):
        done = snakemake(folder, "--dry-run")
        self.assert_run_succeeded(done)
        self.assertEqual(jobs_listed(done.stdout), [])
        self.assertIn("Nothing to be done", done.stdout)


class FreshRun(WorkflowAssertions):
    """One run over the three samples, then what a second run does."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="mirel-workflow-")
        cls.folder = cls.scratch.name
        make_samples(cls.folder, SAMPLES)
        cls.first_run = snakemake(cls.folder)
        with open(os.path.join(cls.folder, MIREL_CALLS)) as calls:
            cls.first_calls = calls.read().splitlines()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_outputs_equal_direct_mirel_runs(self):
        self.assert_run_succeeded(self.first_run)
        for sample in SAMPLES:
            with self.subTest(sample=sample):
                self.assert_same_as_direct_run(self.folder, sample)
                self.assert_outputs_valid(self.folder, sample)

    def test_records_are_scattered_whole_in_file_order(self):
        for sample in SAMPLES:
            with self.subTest(sample=sample):
                work = os.path.join(self.folder, "results", "work", sample)
                chunks = sorted((name for name in os.listdir(os.path.join(work, "chunks")) if name[0].isdigit()),
                                key=lambda name: int(name.split(".")[0]))
                listed = []
                for chunk in chunks:
                    with open(os.path.join(work, "chunks", chunk)) as listing:
                        part = [(name, int(length)) for name, length, _ in (line.split("\t") for line in listing)]
                    residues = sum(length for _, length in part)
                    self.assertTrue(residues <= CHUNK_RESIDUES or len(part) == 1, f"{chunk}: {residues} residues")
                    listed += part
                self.assertEqual(listed, source_records(os.path.join(self.folder, SAMPLES[sample][0])))
                if sample in ("several", "proteome"):
                    self.assertGreater(len(chunks), 2)

    def test_summary_and_plot(self):
        with open(os.path.join(self.folder, "results", "summary.tsv")) as summary:
            rows = [line.rstrip("\n").split("\t") for line in summary]
        self.assertEqual(rows[0], ["sample", "type", "records", "residues", "repeats", "residues_in_repeats",
                                   "share_in_repeats", "analysis_seconds"])
        self.assertEqual([row[0] for row in rows[1:]], list(SAMPLES))
        for row in rows[1:]:
            with self.subTest(sample=row[0]):
                bed = [line.split("\t") for line in direct_mirel(self.folder, row[0], "bed")]
                covered = sum(int(end) - int(start) for _, start, end, *_ in bed)
                lengths = [length for _, length in source_records(os.path.join(self.folder, SAMPLES[row[0]][0]))]
                self.assertEqual(row[1], SAMPLES[row[0]][1] or "DNA")
                self.assertEqual([int(n) for n in row[2:6]], [len(lengths), sum(lengths), len(bed), covered])
                self.assertAlmostEqual(float(row[6]), covered / sum(lengths), places=5)
                self.assertGreater(float(row[7]), 0)
        with open(os.path.join(self.folder, "results", "density.svg")) as plot:
            svg = plot.read()
        self.assertTrue(svg.startswith("<svg"))
        self.assertEqual(re.findall(r"<title>([^:<]+):", svg), list(SAMPLES))

    def test_one_mirel_call_per_analysis_job_writes_every_output(self):
        jobs = sum(len([name for name in os.listdir(os.path.join(self.folder, "results", "work", sample, "chunks"))
                        if name[0].isdigit()]) for sample in SAMPLES)
        self.assertEqual(len(self.first_calls), jobs)
        for call in self.first_calls:
            outputs = re.findall(r"-o \S+\.(tsv|bed|gff3|fa)\b", call)
            self.assertEqual(sorted(outputs), ["bed", "fa", "gff3", "tsv"], call)

    def test_second_run_does_nothing(self):
        self.assert_nothing_to_do(self.folder)

    def test_changing_one_input_redoes_only_that_sample(self):
        before = output_times(self.folder, SAMPLES)
        touched = "compressed"
        change_one_letter(os.path.join(self.folder, SAMPLES[touched][0]))
        planned = snakemake(self.folder, "--dry-run")
        self.assert_run_succeeded(planned)
        self.assertEqual({sample for _, sample in jobs_listed(planned.stdout)}, {touched, None})
        done = snakemake(self.folder)
        self.assert_run_succeeded(done)
        self.assertEqual({sample for _, sample in jobs_listed(done.stdout)}, {touched, None})
        self.assertIn(("analyse_chunk", touched), jobs_listed(done.stdout))
        after = output_times(self.folder, SAMPLES)
        for (sample, suffix), time in before.items():
            with self.subTest(sample=sample, output=suffix):
                (self.assertLess if sample == touched else self.assertEqual)(time, after[(sample, suffix)])
        self.assert_same_as_direct_run(self.folder, touched)
        self.assert_nothing_to_do(self.folder)


def change_one_letter(path):
    """Changes the middle letter of the gzip-compressed FASTA's second line (Snakemake 7 compares the checksum
    of an input under 100 kB, so a touch alone would not count as a change)."""
    with gzip.open(path, "rt") as fasta:
        lines = fasta.readlines()
    middle = len(lines[1]) // 2
    lines[1] = lines[1][:middle] + ("a" if lines[1][middle] != "a" else "c") + lines[1][middle + 1:]
    with gzip.open(path, "wt") as fasta:
        fasta.writelines(lines)


def truncate(path):
    with open(path, "rb") as whole:
        data = whole.read()
    with open(path, "wb") as cut:
        cut.write(data[:len(data) // 2])


def put_foreign_bytes(path):
    """Puts '#%' into the third sequence line: damage that mirel refuses in any mode."""
    with open(path) as fasta:
        lines = fasta.readlines()
    lines[3] = lines[3][:10] + "#%" + lines[3][10:]
    with open(path, "w") as fasta:
        fasta.writelines(lines)


def repeat_first_record(path):
    with open(path) as fasta:
        text = fasta.read()
    with open(path, "a") as fasta:
        fasta.write(text[:text.index(">", 1)])


def drop_headers(path):
    with open(path) as fasta:
        lines = [line for line in fasta if not line.startswith(">")]
    with open(path, "w") as fasta:
        fasta.writelines(lines)


# Damaged sample: (copy of, type, damage, what the message says besides the sample and the file).
DAMAGES = {
    "truncated": ("compressed.fa.gz", "DNA", truncate, "cannot be read"),
    "foreign-bytes": ("several-records.fa", "DNA", put_foreign_bytes, "record 1 (contig1) refused"),
    "no-header": ("proteome.fa", "Protein", drop_headers, "not FASTA"),
    "name-twice": ("proteome.fa", "Protein", repeat_first_record, "record name sp|P00000|PROT0 appears twice"),
}


def damaged_copies(folder):
    """Makes the damaged copies in `folder` and returns their sheet entries."""
    entries = {}
    for name, (original, data_type, damage, _) in DAMAGES.items():
        path = f"{name}-{original}"
        shutil.copy(os.path.join(folder, original), os.path.join(folder, path))
        damage(os.path.join(folder, path))
        entries[name] = (path, data_type)
    return entries


class DamagedSamples(WorkflowAssertions):
    """Damaged files beside good ones: each fails alone, named, and leaves nothing half-made."""

    def test_damaged_samples_fail_alone_and_a_rerun_after_the_fix_redoes_only_them(self):
        with tempfile.TemporaryDirectory(prefix="mirel-workflow-") as folder:
            make_samples(folder, SAMPLES)
            samples = {**SAMPLES, **damaged_copies(folder)}
            write_sheet(folder, samples)

            failed = snakemake(folder)
            self.assertNotEqual(failed.returncode, 0)
            for name, (_, _, _, message) in DAMAGES.items():
                with self.subTest(damaged=name):
                    path = os.path.join(folder, samples[name][0])
                    self.assertIn(message, failure_report(failed.stdout, f"sample {name}: file {path}: "))
                    self.assert_no_partial_output(folder, name)
            self.assertFalse(os.path.exists(os.path.join(folder, "results", "summary.tsv")))
            for sample in SAMPLES:
                with self.subTest(good=sample):
                    self.assert_same_as_direct_run(folder, sample, samples)
                    self.assert_outputs_valid(folder, sample)

            good_times = output_times(folder, SAMPLES)
            for name, (original, *_) in DAMAGES.items():
                shutil.copy(os.path.join(folder, original), os.path.join(folder, samples[name][0]))
            fixed = snakemake(folder)
            self.assert_run_succeeded(fixed)
            self.assertEqual({sample for _, sample in jobs_listed(fixed.stdout)}, {*DAMAGES, None})
            self.assertEqual(output_times(folder, SAMPLES), good_times)
            for name in DAMAGES:
                with self.subTest(fixed=name):
                    self.assert_same_as_direct_run(folder, name, samples)
            self.assert_nothing_to_do(folder)

    def assert_no_partial_output(self, folder, sample):
        """No final output, and every analysis job either finished with all its files or left none."""
        for suffix in OUTPUT_SUFFIXES:
            self.assertFalse(os.path.exists(os.path.join(folder, "results", f"{sample}.{suffix}")), suffix)
        out = os.path.join(folder, "results", "work", sample, "out")
        files = os.listdir(out) if os.path.isdir(out) else []
        jobs = {}
        for name in files:
            self.assertRegex(name, r"^\d+\.(tsv|bed|gff3|fa|time\.tsv)$")
            jobs.setdefault(name.split(".")[0], set()).add(name.split(".", 1)[1])
        for chunk, kinds in jobs.items():
            self.assertEqual(kinds, {"tsv", "bed", "gff3", "fa", "time.tsv"}, f"job {chunk}")


# Sample sheets that stop the run before any job: (lines after the header, what the message says).
BAD_SHEETS = {
    "wrong header": ("name\tfile\ttype\nseveral\tseveral-records.fa\tDNA\n", "the first line must be the header"),
    "unknown type": ("sample\tpath\ttype\nseveral\tseveral-records.fa\tdna\n", "line 2: sample several has type 'dna'"),
    "name twice": ("sample\tpath\ttype\ns\tseveral-records.fa\tDNA\ns\tproteome.fa\tProtein\n",
                   "line 3: sample s is named twice"),
    "name with a slash": ("sample\tpath\ttype\na/b\tseveral-records.fa\tDNA\n", "line 2: sample name 'a/b'"),
    "name of the summary": ("sample\tpath\ttype\nsummary\tseveral-records.fa\tDNA\n", "sample name 'summary' is taken"),
    "no path": ("sample\tpath\ttype\nseveral\t\tDNA\n", "line 2: sample several has no path"),
}


class SampleSheets(unittest.TestCase):
    def test_a_bad_sheet_stops_the_run_with_its_line(self):
        with tempfile.TemporaryDirectory(prefix="mirel-workflow-") as folder:
            for case, (text, message) in BAD_SHEETS.items():
                with self.subTest(case=case):
                    with open(os.path.join(folder, "sheet.tsv"), "w") as sheet:
                        sheet.write(text)
                    done = snakemake(folder, "--dry-run")
                    self.assertNotEqual(done.returncode, 0)
                    self.assertIn("Sample sheet sheet.tsv", done.stdout)
                    self.assertIn(message, done.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
