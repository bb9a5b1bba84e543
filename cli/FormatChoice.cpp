/*
 * Maps an output kind to a newly made formatter, which the caller owns, handing it just the parts
 * of the command line that its constructor is given here.
 */
#include "FormatChoice.h"

#include "BedFormat.h"
#include "Gff3Format.h"
#include "JsonFormat.h"
#include "MaskedFasta.h"
#include "ReportFormat.h"
#include "TrfFormat.h"
#include "TsvFormat.h"

namespace mirel::cli {

std::unique_ptr<OutputFormat> MakeOutputFormat(const CommandLine& line, OutputFormatKind format) {
  switch (format) {
    case OutputFormatKind::Report:
      return std::make_unique<ReportFormat>(line.settings, line.record, ReportFormat::Unreported::LeftOut, line.filter);
    case OutputFormatKind::Tsv:
      return std::make_unique<TsvFormat>(line.unitRows, line.record);
    case OutputFormatKind::Json:
      return std::make_unique<JsonFormat>(line.settings, line.record, line.filter);
    case OutputFormatKind::Bed:
      return std::make_unique<BedFormat>();
    case OutputFormatKind::Gff3:
      return std::make_unique<Gff3Format>(line.record);
    case OutputFormatKind::Trf:
      return std::make_unique<TrfFormat>();
    case OutputFormatKind::MaskedFasta:
      return std::make_unique<MaskedFasta>(line.mask, line.settings.IsNucleotide());
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here. Without a
  // default label, compilers can warn when a new kind has no case.
  return nullptr;
}

}  // namespace mirel::cli
