/*
 * Derives an output's format and compression from its file name alone, without touching the file.
 * One table of endings serves both the lookup and the list shown in messages, so a new ending is
 * added in one place.
 */
#include "OutputNames.h"

#include <cctype>
#include <utility>
#include <vector>

#include "OptionChecks.h"

namespace mirel::cli {
namespace {

// Endings must be in lower case, as EndsIn lowers only the name's letters. Their order here is the
// order that messages list them in.
const std::vector<std::pair<std::string, OutputFormatKind>>& Endings() {
  static const std::vector<std::pair<std::string, OutputFormatKind>> endings{
      {".txt", OutputFormatKind::Report},     {".tsv", OutputFormatKind::Tsv},
      {".json", OutputFormatKind::Json},      {".bed", OutputFormatKind::Bed},
      {".gff3", OutputFormatKind::Gff3},      {".fa", OutputFormatKind::MaskedFasta},
      {".fasta", OutputFormatKind::MaskedFasta}, {".trf", OutputFormatKind::Trf}};
  return endings;
}

constexpr std::string_view kGzip = ".gz";

// Whether the name ends in the ending, in any letter case, after something.
bool EndsIn(std::string_view name, std::string_view ending) {
  // A name that is nothing but the ending does not count: ".gz" is not a compressed name.
  if (name.size() <= ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t k = 0; k < ending.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(tail[k])) != ending[k]) return false;
  return true;
}

}  // namespace

bool IsCompressedName(std::string_view path) { return EndsIn(path, kGzip); }

std::optional<OutputFormatKind> FormatOfName(std::string_view path) {
  // "hits.BED.gz" becomes "hits.BED" and matches .bed; only one .gz is taken off, so
  // "hits.bed.gz.gz" has no format.
  if (IsCompressedName(path)) path.remove_suffix(kGzip.size());
  for (const auto& [ending, format] : Endings())
    if (EndsIn(path, ending)) return format;
  return std::nullopt;
}

std::string KnownEndings() {
  std::vector<std::string> endings;
  for (const auto& ending : Endings()) endings.push_back(ending.first);
  return InWords(endings) + " (each optionally followed by " + std::string(kGzip) + ")";
}

}  // namespace mirel::cli
