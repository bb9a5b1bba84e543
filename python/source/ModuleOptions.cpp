#include "ModuleOptions.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mirel::python {
namespace py = pybind11;
namespace {

// The command's options that choose an analysis; the rest (files, formats,
// the progress bar) have no meaning here.
constexpr std::array<std::string_view, 16> kAnalysisOptions{
    "type",    "granularity", "match",      "mismatch",   "indel",      "matrix",     "matrix_file",  "on_invalid",
    "all",     "min_score",   "max_period", "max_evalue", "threads",    "min_period", "min_copies", "min_identity"};

std::string OptionName(std::string_view keyword) {
  std::string name = "--" + std::string(keyword);
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

// "--name=value", so that a negative number is not taken for an option; a
// flag only when true.
void AddArgument(std::vector<std::string>& arguments, std::string_view keyword, const py::handle& value) {
  if (py::isinstance<py::bool_>(value) && keyword == "all") {
    if (value.cast<bool>()) arguments.push_back(OptionName(keyword));
    return;
  }
  const py::object text = py::hasattr(value, "__fspath__") ? py::module_::import("os").attr("fspath")(value)
                                                           : py::reinterpret_borrow<py::object>(value);
  arguments.push_back(OptionName(keyword) + "=" + py::str(text).cast<std::string>());
}

// The command's message without its name in front and the hint to its help.
std::string ErrorWords(const std::string& message) {
  std::string words = message.rfind("mirel: ", 0) == 0 ? message.substr(7) : message;
  words.erase(std::min(words.find('\n'), words.size()));
  return words;
}

}  // namespace

cli::CommandLine CommandLineOf(const py::kwargs& options) {
  std::vector<std::string> arguments{"mirel"};
  for (const auto& [key, value] : options) {
    const std::string keyword = py::str(key);
    if (std::find(kAnalysisOptions.begin(), kAnalysisOptions.end(), keyword) == kAnalysisOptions.end())
      throw py::type_error("unexpected keyword argument '" + keyword + "'");
    AddArgument(arguments, keyword, value);
  }
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  std::ostringstream out;
  std::ostringstream errors;
  int exitCode = 0;
  std::optional<cli::CommandLine> line =
      cli::ParseCommandLine(static_cast<int>(pointers.size()), pointers.data(), exitCode, out, errors);
  if (!line) throw py::value_error(ErrorWords(errors.str()));
  return std::move(*line);
}

}  // namespace mirel::python
