#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "SequenceRecord.h"
#include "mirel/Analysis.h"

// What the program asks of the input: its best repeat (Start), or every
// repeat as the command's --all finds them with its defaults.
enum class RunKind { BestRepeat, EveryRepeat };

// A run of the input pane's text, read as the command reads a file: a text
// whose first non-blank character is ">" or "@" is FASTA or FASTQ records,
// anything else one plain sequence. The records and their analyses stay
// for the picture.
struct InputAnalysis {
  // Of the run as a whole: OutOfMemory or Cancelled when any record ended so
  // (the output text is then of no use); otherwise, for the best repeat of a
  // single record or plain text, that record's outcome; otherwise Completed.
  mirel::RunOutcome outcome = mirel::RunOutcome::Completed;
  // For the output pane, lines ended by single line feeds, unless outcome
  // says to keep what the pane holds (EmptySequence, OutOfMemory, Cancelled).
  // The best repeat of a plain text or of a single record: exactly the
  // report of its sequence, or the data type's message; of several records:
  // each record's report under ">" and its name, as "mirel --format report"
  // writes them. Every repeat: what "mirel --all --format report" writes.
  // Records not analysed are said why under their names.
  std::string output;
  RunKind kind = RunKind::BestRepeat;
  bool inRecordFile = false;
  std::vector<mirel::SequenceRecord> records;
  std::vector<mirel::RecordAnalysis> analyses;  // one a record, while the run went on
};

// The record options of a run, as the command's defaults give them.
mirel::RecordOptions RecordOptionsOf(RunKind kind);

// A plain text is named plainTextName. Throws mirel::InputError where a
// FASTQ record breaks the layout (naming the input as "the input") and
// std::bad_alloc when the records cannot be held.
InputAnalysis AnalyseInput(std::string_view text, const std::string& plainTextName,
                           const mirel::AnalysisSettings& settings, RunKind kind, mirel::ProgressSink& sink,
                           const mirel::RunLimits& limits, const std::atomic<bool>& cancel);
