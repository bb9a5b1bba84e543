// The Python module mirel._mirel: the engine as the mirel command runs it,
// for a sequence or for every record of a file.
#include <pybind11/pybind11.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>

#include "FormatChoice.h"
#include "Interruptible.h"
#include "ModuleOptions.h"
#include "RecordScan.h"
#include "RepeatFilter.h"
#include "RepeatObjects.h"

namespace {

namespace py = pybind11;
using namespace mirel;

// A sequence as Python hands it over: text, bytes, or an object with a seq
// attribute (Biopython's SeqRecord), named by its id where it has one.
SequenceRecord RecordOf(const py::object& sequence) {
  // The type test comes before the attribute test, so plain text gets the fixed name "sequence".
  // pybind11 hands a str over as UTF-8 and bytes exactly as they are.
  if (py::isinstance<py::str>(sequence) || py::isinstance<py::bytes>(sequence))
    return {"sequence", "sequence", sequence.cast<std::string>()};
  if (py::hasattr(sequence, "seq")) {
    // The id passes through str(), so one that is not text still gives a name. Name and header get
    // the same value, as there is no header line to take more from.
    const std::string name = py::hasattr(sequence, "id") ? py::str(sequence.attr("id")) : py::str("sequence");
    return {name, name, py::str(sequence.attr("seq"))};
  }
  // The message names the type that was passed: a list ends it with "not list".
  throw py::type_error("a sequence is a str, bytes or an object with a seq attribute (a SeqRecord), not " +
                       py::str(py::type::of(sequence).attr("__name__")).cast<std::string>());
}

// The record analysed as the command analyses a file's only record: with
// every thread, the interpreter free meanwhile, and Ctrl+C cancelling it.
RecordAnalysis Analyse(const SequenceRecord& record, const cli::CommandLine& line) {
  // The flag and the result live in this frame and the work refers to both, so neither may go away
  // before the run has ended.
  std::atomic<bool> cancel{false};
  RecordAnalysis analysis;
  python::RunInterruptibly(
      [&] {
        SilentProgress progress;
        EngineOptions engine;
        engine.threads = static_cast<int>(line.threads);
        engine.cancel = &cancel;
        analysis = AnalyseRecord(record.text, line.settings, line.record, progress, line.limits, engine);
      },
      cancel);
  // The filter works on the finished analysis and cannot shorten the search; without filter
  // options the result passes through unchanged.
  return line.filter.Asks() ? Filtered(analysis, line.filter) : analysis;
}

// The options are parsed before the sequence is looked at, so a bad option raises before any
// analysis starts. The record is numbered 1 and marked as not coming from a record file, since it
// stands alone.
py::list FindRepeats(const py::object& sequence, const py::kwargs& options) {
  const cli::CommandLine line = python::CommandLineOf(options);
  const SequenceRecord record = RecordOf(sequence);
  const RecordAnalysis analysis = Analyse(record, line);
  return python::RepeatsOf({record, 1, analysis, false}, record.name, *line.settings.Type());
}

std::string Report(const py::object& sequence, const py::kwargs& options) {
  const cli::CommandLine line = python::CommandLineOf(options);
  const SequenceRecord record = RecordOf(sequence);
  const RecordAnalysis analysis = Analyse(record, line);
  const RecordResult result{record, 1, analysis, false};
  // Called for its effects, the list being dropped: a refused record raises here and a warning is
  // issued here, before anything is written. Without this call a refused record would go on to the
  // format.
  python::RepeatsOf(result, record.name, *line.settings.Type());
  std::ostringstream out;
  const std::unique_ptr<OutputFormat> format = cli::MakeOutputFormat(line, cli::OutputFormatKind::Report);
  // The output is built in memory by the same three steps a file of one record needs: opening, the
  // record, closing.
  format->Begin(out);
  format->Record(out, result);
  format->End(out);
  return out.str();
}

// A path as text, or the file that an open file object reads.
std::string PathOf(const py::object& source) {
  // An object with both fileno and __fspath__ counts as a path; only one with fileno alone is read
  // through its descriptor. Descriptor 5, for example, becomes "/dev/fd/5".
  if (py::hasattr(source, "fileno") && !py::hasattr(source, "__fspath__"))
    return "/dev/fd/" + std::to_string(source.attr("fileno")().cast<int>());
  // os.fsdecode takes str, bytes and path-like objects and raises TypeError for anything else, so
  // no type check is needed here.
  const py::object path = py::module_::import("os").attr("fsdecode")(source);
  return path.cast<std::string>();
}

}  // namespace

PYBIND11_MODULE(_mirel, module) {
  // Each docstring begins with its signature as Python writes it.
  py::options options;
  // The setting holds while the options object lives, so it has to precede the definitions below;
  // otherwise pybind11 would put its own signature above the one each docstring starts with.
  options.disable_function_signatures();
  module.doc() = "Approximate tandem repeats in DNA, RNA and protein, found as the mirel command finds them.";
  python::BindRepeatObjects(module);
  // Being derived from OSError, it is also caught by Python code that handles ordinary file
  // errors.
  py::register_exception<InputError>(module, "InputError", PyExc_OSError).attr("__doc__") =
      "A sequence file cannot be read, cannot be decompressed or breaks the FASTQ layout.";

  module.def("find_repeats", &FindRepeats, py::arg("sequence"),
             R"(find_repeats(sequence, **options) -> list[Repeat]

The repeats of one sequence: a str, bytes, or an object with a seq attribute
such as Biopython's SeqRecord. Without all=True the best repeat alone (none
when the sequence has no region that scores); with all=True every repeat, in
order of position. Options are the mirel command's long options with "_" for
"-": type, granularity, match, mismatch, indel, matrix, matrix_file,
on_invalid, all, min_score, max_period, min_period, min_copies, min_identity,
threads. A value that the command refuses raises ValueError with its words; a
character that the data type does not accept raises RefusedRecord naming the
position and the character. The analysis runs with the interpreter lock
released, on every core unless threads says otherwise; Ctrl+C cancels it and
raises KeyboardInterrupt.)");

  module.def("report", &Report, py::arg("sequence"),
             R"(report(sequence, **options) -> str

The mirel command's report of the sequence, byte for byte as the command
writes it for a file that holds the sequence alone. Sequence and options as
for find_repeats.)");

  // __iter__ and __enter__ return a reference to the scan itself, for which pybind11 finds the
  // existing Python object, so the class need not be copyable. __exit__ returns None, so an
  // exception raised in a with block is passed on after the scan is closed.
  py::class_<python::RecordScan>(module, "RecordScan",
                                 "The records of a file and their repeats, as scan yields them.")
      .def("__iter__", [](python::RecordScan& scan) -> python::RecordScan& { return scan; })
      .def("__next__", &python::RecordScan::Next)
      .def("close", &python::RecordScan::Close, "Cancels the analyses still running.")
      .def("__enter__", [](python::RecordScan& scan) -> python::RecordScan& { return scan; })
      .def("__exit__", [](python::RecordScan& scan, const py::args&) { scan.Close(); });

  module.def(
      "scan",
      [](const py::object& source, const py::kwargs& options) {
        // Python becomes the owner of the scan, and its destructor closes it if the caller never
        // does. Path and options are both converted before the constructor runs, so an error in
        // either starts no thread.
        return std::make_unique<python::RecordScan>(PathOf(source), python::CommandLineOf(options));
      },
      py::arg("path_or_file"),
      R"(scan(path_or_file, **options) -> Iterator[tuple[str, list[Repeat]]]

Every record of a FASTA or FASTQ file (or of a plain sequence text), gzip-
compressed or not, analysed as the mirel command analyses them: (name,
repeats) for each record in file order, yielded as soon as it and the
records before it are done, with several records analysed at once on the
threads that threads allows. path_or_file is a path or an open file (read
from its descriptor). Options as for find_repeats. A record that the data
type refuses raises RefusedRecord naming the record; a file that cannot be
read raises InputError.)");
}
