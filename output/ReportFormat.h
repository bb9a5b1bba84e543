#pragma once

#include <utility>

#include "OutputFormat.h"
#include "RepeatFilter.h"

namespace mirel {

// The desktop program's report. For the best region of each record: its
// report, unchanged, followed by one line feed; reports are parted by an
// empty line, and in a FASTA or FASTQ file each is headed by ">" and the
// record's name. For every repeat (allRegions): the parameters once, with
// the minimum score, then per record its name and each region headed by its
// number, score and (with RecordOptions::evalues) E-value, followed by the
// region's part of the report. A record
// with no region that reaches the minimum score (and passes the filter) gets
// one line that says so.
// A record that was not analysed is left out, where the command's messages
// tell of it, or said why under its name, where nothing else does.
class ReportFormat final : public OutputFormat {
 public:
  enum class Unreported { LeftOut, Explained };

  ReportFormat(const AnalysisSettings& settings, const RecordOptions& options,
               Unreported unreported = Unreported::LeftOut, RepeatFilter filter = {})
      : m_settings(settings), m_options(options), m_unreported(unreported), m_filter(std::move(filter)) {}
  void Begin(std::ostream& out) override;
  void Record(std::ostream& out, const RecordResult& result) override;

 private:
  void BestRegion(std::ostream& out, const RecordResult& result);
  void EveryRegion(std::ostream& out, const RecordResult& result);
  // Why the record has no report: the data type's message and the place
  // refused, or that it holds no residue.
  void NotAnalysed(std::ostream& out, const RecordResult& result);
  // The line feed between two records, and the record's name.
  void Head(std::ostream& out, const RecordResult& result);
  void NoRegion(std::ostream& out) const;

  const AnalysisSettings& m_settings;
  const RecordOptions& m_options;
  Unreported m_unreported;
  RepeatFilter m_filter;
  bool m_first = true;
};

}  // namespace mirel
