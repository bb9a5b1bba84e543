#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "SequenceRecord.h"
#include "mirel/Analysis.h"

namespace mirel {

// One analysed record, as the formats receive it.
struct RecordResult {
  const SequenceRecord& record;
  std::size_t number;  // from 1, in its file
  const RecordAnalysis& analysis;
  bool inRecordFile;  // of a FASTA or FASTQ file, not one plain text

  // The record's header line as read, or its name for a plain text.
  const std::string& Header() const { return inRecordFile ? record.header : record.name; }
};

// Writes the results of a whole input in one format: Begin, then every
// record in input order (refused ones included), then End.
class OutputFormat {
 public:
  virtual ~OutputFormat() = default;
  virtual void Begin(std::ostream&) {}
  virtual void Record(std::ostream& out, const RecordResult& result) = 0;
  virtual void End(std::ostream&) {}
};

}  // namespace mirel
