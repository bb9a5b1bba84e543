#pragma once

#include <string>

#include "OutputFormat.h"
#include "SequenceReader.h"

namespace mirel::cli {

// What standard error says about a record that was not reported (nothing for
// one that was). For a plain text: the invalid-input message, a note that
// there is no residue, or "Out of memory."; in a FASTA or FASTQ file the
// same, named by the file and the record's number and name.
std::string RecordMessage(const SequenceReader& input, const RecordResult& result);

// The exit code that a record calls for on its own.
int RecordExitCode(const RecordAnalysis& analysis);

}  // namespace mirel::cli
