#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SequenceRecord.h"

namespace mirel {

// The records of a text held whole, split as a file of the same bytes is
// (RecordSplitter.h).
struct TextRecords {
  bool inRecordFile = false;  // FASTA or FASTQ, not one plain text
  std::vector<SequenceRecord> records;
};

// Throws InputError where a FASTQ record breaks the layout.
TextRecords SplitText(std::string_view text, const std::string& displayName, const std::string& plainTextName);

}  // namespace mirel
