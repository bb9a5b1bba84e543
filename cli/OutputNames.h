#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CommandLine.h"

namespace mirel::cli {

// Whether a file's name ends in .gz, in any letter case: it is written
// gzip-compressed.
bool IsCompressedName(std::string_view path);

// The format that a file's name ends in, before any .gz: .txt the report,
// .tsv, .json, .bed, .gff3, .trf, .fa or .fasta masked records, in any
// letter case. Nothing for any other name.
std::optional<OutputFormatKind> FormatOfName(std::string_view path);

// The endings in words, for messages.
std::string KnownEndings();

}  // namespace mirel::cli
