#include "CommandLine.h"

#include "TerminalText.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include <algorithm>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace mirel::cli {
namespace {

unsigned AllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

CLI::Range InRange(SettingRange range) { return CLI::Range(range.low, range.high); }

std::vector<std::string> DataTypeNames() {
  std::vector<std::string> names;
  for (DataType type : kDataTypes) names.emplace_back(DataTypeName(type));
  return names;
}

std::vector<std::string> BuiltinMatrixNames() {
  std::vector<std::string> names;
  for (const BuiltinMatrix& matrix : BuiltinMatrices()) names.emplace_back(matrix.name);
  return names;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine line;
  line.threads = AllCores();
  SettingsRequest request;
  std::string matrixFile;

  CLI::App app{"Finds approximate tandem repeats in DNA, RNA or protein sequences and divides them into their\n"
               "periodic units. FILE is FASTA, multi-FASTA or FASTQ (each record analysed on its own), or the\n"
               "plain sequence text of the desktop program; any of them may be gzip-compressed.",
               "mirel"};
  app.set_version_flag("--version", std::string("mirel ") + MIREL_VERSION);

  // Analysis settings.
  app.add_option("--type", request.dataType, "Data type of the sequence")
      ->check(CLI::IsMember(DataTypeNames()))
      ->capture_default_str();
  app.add_option("--granularity", request.granularity, "Granularity factor")
      ->check(InRange(kSettingLimits.granularity))
      ->capture_default_str();
  app.add_option("--match", request.match, "Nucleotide match score")
      ->check(InRange(kSettingLimits.match))
      ->capture_default_str();
  app.add_option("--mismatch", request.mismatch, "Nucleotide mismatch score")
      ->check(InRange(kSettingLimits.mismatch))
      ->capture_default_str();
  app.add_option("--indel", request.indel, "Nucleotide indel score, below the granularity factor")
      ->check(InRange(kSettingLimits.indel))
      ->capture_default_str();
  CLI::Option* builtinMatrix = app.add_option("--matrix", request.matrixName, "Substitution matrix for protein")
                                   ->check(CLI::IsMember(BuiltinMatrixNames()))
                                   ->capture_default_str();
  CLI::Option* ownMatrix =
      app.add_option("--matrix-file", matrixFile, "Substitution matrix of your own, read from this file (protein only)")
          ->excludes(builtinMatrix);

  // Records and repeats.
  const std::map<std::string, UnscorableTreatment> treatments{{"refuse", UnscorableTreatment::Refuse},
                                                              {"split", UnscorableTreatment::Split}};
  CLI::Option* onInvalid =
      app.add_option("--on-invalid", line.record.unscorable,
                     "What a record's N, IUPAC codes, gaps (- .) and stops (*) do: refuse the record, or split it "
                     "at them (positions stay the record's); with --all split, otherwise refuse")
          ->transform(CLI::CheckedTransformer(treatments));
  app.add_flag("--all", line.record.allRegions,
               "Every repeat: the best region, then the best of the part before it and of the part after it, "
               "and so on, keeping each region whose score reaches --min-score");
  app.add_option("--min-score", line.record.minScore, "Stage-1 score a region needs to be kept by --all")
      ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()))
      ->capture_default_str();
  CLI::Option* maxPeriod =
      app.add_option("--max-period", line.record.maxPeriod,
                     "Longest period looked for: both alignments consider only residues this far apart or closer, "
                     "in time linear in the length; 0 for no limit (with --all " +
                         std::to_string(kDefaultMaxPeriod) + ", otherwise none)")
          ->check(CLI::Range(0, std::numeric_limits<std::int32_t>::max()));

  // Output.
  const std::map<std::string, OutputFormatKind> formats{{"report", OutputFormatKind::Report},
                                                        {"tsv", OutputFormatKind::Tsv},
                                                        {"json", OutputFormatKind::Json},
                                                        {"bed", OutputFormatKind::Bed},
                                                        {"gff3", OutputFormatKind::Gff3}};
  app.add_option("--format", line.format, "Output format: report, tsv, json, bed or gff3")
      ->transform(CLI::CheckedTransformer(formats))
      ->default_str("report");
  app.add_flag("--units", line.unitRows, "tsv: one row per unit, after the region's columns");
  app.add_option("-o,--output", line.outputPath,
                 "Output file (standard output when absent or -); written whole or not at all");
  app.add_option("--plot", line.plotPath,
                 "SVG picture: per record the self-alignment triangle of each region with the unit alignment's "
                 "path and the unit boundaries, and the sequence with its units coloured");

  // Running.
  app.add_option("--threads", line.threads, "Threads in all: records analysed at once, one thread each; a record of a million residues or "
                 "more, or the input's only record, gets them all and runs alone (default: all cores)")
      ->check(CLI::Range(1u, 1024u));
  app.add_flag("--progress", line.forceProgress,
               "Show the progress bar on standard error even when it is not a terminal");
  app.add_option("--max-buffer", line.limits.maxBufferBytes,
                 "Largest working buffer a run may take, in bytes (suffixes K, M, G); a run that needs more "
                 "ends with exit code 3")
      ->transform(CLI::AsSizeValue(false));
  app.add_option("FILE", line.inputPaths,
                 "Sequence files, their records analysed in order (standard input when absent or -)");

  try {
    app.parse(argc, argv);
    if (request.indel >= request.granularity)
      throw CLI::ValidationError("--indel", "must be less than --granularity (" + std::to_string(request.indel) +
                                                " is not below " + std::to_string(request.granularity) + ")");
    if (ownMatrix->count() > 0 && FindDataType(request.dataType) != DataType::Protein)
      throw CLI::ValidationError("--matrix-file", "a substitution matrix is used only with --type Protein");
    if (line.unitRows && line.format != OutputFormatKind::Tsv)
      throw CLI::ValidationError("--units", "applies to --format tsv only");
  } catch (const CLI::Error& error) {
    const int code = app.exit(error);
    exitCode = code == 0 ? kExitReported : kExitUsage;
    return std::nullopt;
  }

  // A search for every repeat is for whole genomes: a limited period, and
  // records split at their runs of N.
  if (line.record.allRegions && maxPeriod->count() == 0) line.record.maxPeriod = kDefaultMaxPeriod;
  if (line.record.allRegions && onInvalid->count() == 0) line.record.unscorable = UnscorableTreatment::Split;

  if (ownMatrix->count() > 0) {
    request.matrixName = kSelfDefinedMatrixName;
    request.matrixFile = matrixFile;
  }
  // A report scored with the zeros of a broken matrix file would look like a
  // real result, so such a file stops the command.
  if (!ApplySettings(line.settings, request)) {
    std::cerr << "mirel: " << TerminalText(request.matrixFile) << ": The matrix file is not valid!\n";
    exitCode = kExitUsage;
    return std::nullopt;
  }
  return line;
}

}  // namespace mirel::cli
