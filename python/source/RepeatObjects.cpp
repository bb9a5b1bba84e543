/*
 * Turns analysis results into Python objects and outcomes into Python errors or warnings.
 * BindRepeatObjects registers the classes and the exception, which must happen before RepeatsOf
 * can convert a repeat or have its refusal arrive as RefusedRecord. RepeatsOf words the outcome
 * first, then raises, warns or returns copies of the repeats. The units and the path are converted
 * only when Python reads those properties.
 */
#include "RepeatObjects.h"

#include <pybind11/stl.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "RecordMessages.h"
#include "RepeatFigures.h"

namespace mirel::python {
namespace py = pybind11;
namespace {

// One periodic unit: record positions start to end, both included.
struct Unit {
  std::int32_t start;
  std::int32_t end;
  // An own copy of the letters, so that a Unit kept in Python does not depend on the Repeat it
  // came from.
  std::string letters;
};

// Runs at each read of the units property and builds a new list each time, so a caller that loops
// over units does better to keep the list.
std::vector<Unit> UnitsOf(const FoundRepeat& repeat) {
  std::vector<Unit> units;
  for (const PeriodicUnit& unit : repeat.units)
    units.push_back({unit.start, unit.end, std::string(repeat.UnitLetters(unit))});
  return units;
}

std::vector<std::pair<std::int32_t, std::int32_t>> PathOf(const FoundRepeat& repeat) {
  std::vector<std::pair<std::int32_t, std::int32_t>> path;
  for (const TraceCell& cell : repeat.path) path.emplace_back(cell.row, cell.column);
  return path;
}

// The command's message without its name in front of each line.
std::string MessageWords(const std::string& message) {
  // Example: "mirel: a\nmirel: b\n" becomes "a\nb". The prefix goes from each line that has it,
  // other lines stay as they are, and the final line break is dropped.
  std::string words;
  std::size_t begin = 0;
  while (begin < message.size()) {
    std::size_t end = message.find('\n', begin);
    // A last line without a line feed ends with the message; begin then lands past the size and
    // the loop stops.
    if (end == std::string::npos) end = message.size();
    std::string_view line(message.data() + begin, end - begin);
    if (line.starts_with("mirel: ")) line.remove_prefix(7);
    // The separator goes in front of a line and only once there are words, so the result never
    // starts with a line break.
    if (!words.empty()) words += '\n';
    words += line;
    begin = end + 1;
  }
  return words;
}

// A type of its own, so that pybind11 can tell a refusal from other runtime errors and raise it as
// the Python class registered below.
struct RefusedRecord : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

void BindRepeatObjects(py::module_& module) {
  py::class_<Unit>(module, "Unit", "One periodic unit of a repeat: record positions start to end, both included.")
      .def_readonly("start", &Unit::start, "First position, counted from 1.")
      .def_readonly("end", &Unit::end, "Last position (start - 1 for an empty unit).")
      .def_readonly("letters", &Unit::letters, "The unit's residues.")
      .def("__len__", [](const Unit& unit) { return unit.letters.size(); })
      .def("__repr__", [](const Unit& unit) {
        return "Unit(start=" + std::to_string(unit.start) + ", end=" + std::to_string(unit.end) + ", letters='" +
               unit.letters + "')";
      });

  // Every field of a repeat, in the order of the command's tables.
  py::class_<FoundRepeat>(module, "Repeat", "One repeat of a record, divided into periodic units.")
      .def_property_readonly("start", &FirstPosition, "First position of the region, counted from 1.")
      .def_property_readonly("end", &LastPosition, "Last position of the region.")
      .def_readonly("score", &FoundRepeat::score, "Score of the best cell of the search that bounded the region.")
      .def_property_readonly("period", [](const FoundRepeat& repeat) { return repeat.period; },
                             "Length of the consensus.")
      .def_property_readonly("copies", &FoundRepeat::Copies, "The region's length over the period.")
      .def_readonly("consensus", &FoundRepeat::consensus, "One copy of the repeat, as its copies agree on it.")
      .def_readonly("identity", &FoundRepeat::identity,
                    "Percentage of the columns of the letters aligned with copies of the consensus that match.")
      .def_readonly("indels", &FoundRepeat::indels, "Percentage of those columns that are insertions or deletions.")
      .def_readonly("evalue", &FoundRepeat::evalue,
                    "With all=True: the number of regions expected to score as high or higher in a random record of "
                    "the record's length and letter frequencies under the same settings (inf where such letters "
                    "score above 0 on average); 0.0 for the single best repeat, which has none.")
      .def_property_readonly("mean_unit_length", &MeanUnitLength, "The letters the units cover over their number.")
      .def_readonly("letters", &FoundRepeat::letters, "The region's residues.")
      .def_property_readonly("units", &UnitsOf, "The periodic units, in order, as a list of Unit.")
      .def_property_readonly("path", &PathOf,
                             "The unit alignment's best path as (row, column) pairs; 1 is the region's first letter.")
      .def("__len__", [](const FoundRepeat& repeat) { return repeat.letters.size(); })
      .def("__repr__", [](const FoundRepeat& repeat) {
        return "Repeat(start=" + std::to_string(FirstPosition(repeat)) + ", end=" + std::to_string(LastPosition(repeat)) +
               ", score=" + std::to_string(repeat.score) + ", period=" + std::to_string(repeat.period) +
               ", consensus='" + repeat.consensus + "')";
      });

  // Derived from ValueError, so code that catches ValueError for refused options catches refused
  // records too.
  py::register_exception<RefusedRecord>(module, "RefusedRecord", PyExc_ValueError).attr("__doc__") =
      "A record holds a character that the data type does not accept; the message names the record, the position "
      "and the character.";
}

py::list RepeatsOf(const RecordResult& result, const std::string& where, DataType type) {
  const std::string message = MessageWords(cli::RecordMessage(where, result, type));
  switch (result.analysis.outcome) {
    case RunOutcome::Completed:
      // PyErr_WarnEx returns nonzero when the caller's warning filters turn warnings into errors.
      // The Python error is then already set, and throwing error_already_set carries it out;
      // ignoring it would return a list with an error pending.
      if (!message.empty() && PyErr_WarnEx(PyExc_UserWarning, message.c_str(), 1) != 0) throw py::error_already_set();
      break;
    case RunOutcome::EmptySequence:
      // An empty sequence is no error: it gives an empty list, and its message, if there is one,
      // is not passed on.
      return py::list();
    case RunOutcome::OutOfMemory:
      // The error has to be set first, because error_already_set picks up the pending Python error
      // when it is constructed.
      PyErr_SetString(PyExc_MemoryError, message.c_str());
      throw py::error_already_set();
    case RunOutcome::InvalidInput:
    case RunOutcome::Cancelled:
      throw RefusedRecord(message);
  }
  py::list repeats;
  // Casting a const reference makes pybind11 copy the repeat, so the list stays valid after the
  // result is gone.
  for (const FoundRepeat& repeat : result.analysis.repeats)
    if (!repeat.IsEmpty()) repeats.append(py::cast(repeat));
  return repeats;
}

}  // namespace mirel::python
