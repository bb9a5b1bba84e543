#include "OutputTargets.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "OutputFile.h"
#include "TerminalText.h"
#include "platform/Files.h"

namespace mirel::cli {
namespace {

constexpr const char* kStandardStream = "-";
// The C run-time's descriptors of standard input and output, on every system.
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// Where a file of the command line lies: a regular file's identity, or,
// for an output that does not exist yet, its path made absolute with the
// links of its folders resolved. Devices and pipes have neither: writing
// the same one twice replaces nothing.
struct Place {
  std::optional<FileIdentity> identity;
  std::filesystem::path absent;

  bool Is(const Place& other) const {
    if (identity && other.identity) return *identity == *other.identity;
    return !absent.empty() && absent == other.absent;
  }
};

Place PlaceOf(const FileStatus& status) {
  return status.regular ? Place{status.identity, {}} : Place{};
}

Place PlaceOfInput(const std::string& path) {
  return PlaceOf(path == kStandardStream ? StatusOf(kStandardInput) : StatusOf(path));
}

Place PlaceOfOutput(const std::string& path) {
  if (path == kStandardStream) return PlaceOf(StatusOf(kStandardOutput));
  const FileStatus status = StatusOf(path);
  if (status.exists) return PlaceOf(status);
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  const std::filesystem::path absent = error ? absolute : std::filesystem::weakly_canonical(absolute, error);
  return Place{std::nullopt, error ? std::filesystem::path() : absent};
}

std::string OutputName(const OutputTarget& output) {
  return output.path == kStandardStream ? "standard output" : output.option + " " + TerminalText(output.path);
}

std::string InputName(const std::string& path) {
  return path == kStandardStream ? "standard input" : "the input " + TerminalText(path);
}

[[noreturn]] void Refuse(const OutputTarget& output, const std::string& same) {
  throw OutputError(OutputName(output) + " is the same file as " + same + "; choose another output file");
}

}  // namespace

std::vector<OutputTarget> OutputTargets(const CommandLine& line) {
  std::vector<OutputTarget> outputs;
  for (const OutputRequest& output : line.outputs) outputs.push_back({"-o", output.path});
  if (!line.plotPath.empty()) outputs.push_back({"--plot", line.plotPath});
  return outputs;
}

void RequireOutputsApart(const std::vector<OutputTarget>& outputs, const std::vector<std::string>& inputPaths) {
  std::vector<Place> inputs;
  for (const std::string& path : inputPaths) inputs.push_back(PlaceOfInput(path));
  std::vector<Place> written;
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    const Place place = PlaceOfOutput(outputs[k].path);
    for (std::size_t i = 0; i < inputs.size(); ++i)
      if (place.Is(inputs[i])) Refuse(outputs[k], InputName(inputPaths[i]));
    for (std::size_t j = 0; j < k; ++j) {
      const bool bothStandard = outputs[k].path == kStandardStream && outputs[j].path == kStandardStream;
      if (bothStandard || place.Is(written[j])) Refuse(outputs[k], OutputName(outputs[j]));
    }
    written.push_back(place);
  }
}

}  // namespace mirel::cli
