#pragma once

#include <string>

#include "OutputFormat.h"
#include "SequenceReader.h"

namespace mirel::cli {

// What standard error says about a record that was not reported (nothing for
// one that was), naming the input (and in a FASTA or FASTQ file the record's
// number and name): the data type's invalid-input message followed by the
// character refused, its position and whether --on-invalid split would cut
// there; that the input or record holds no residue; or that the --max-buffer
// limit was reached, with the size needed, or else "Out of memory.". For a
// plain text the invalid-input message comes first, as it is. A record
// reported although more than 1 % of its positions are characters that the
// data type does not know (and that it was cut at) is said to be so, with the
// data type that its letters suggest. Names are shown with their control
// characters escaped.
std::string RecordMessage(const SequenceReader& input, const RecordResult& result, DataType type);
// The same for a record that where names, as RecordPlace would.
std::string RecordMessage(const std::string& where, const RecordResult& result, DataType type);

// Which record of which input, as messages name it: the input, and in a
// FASTA or FASTQ file the record's number and name.
std::string RecordPlace(const SequenceReader& input, std::size_t number, const std::string& name);

// The exit code that a record calls for on its own.
int RecordExitCode(const RecordAnalysis& analysis);

}  // namespace mirel::cli
