#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/ApplySettings.h"

namespace mirel::cli {

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine line;
  const AnalysisSettings& defaults = line.settings;
  std::int32_t granularity = defaults.m_nGranularity;
  std::int32_t match = defaults.m_nMatch;
  std::int32_t mismatch = defaults.m_nMismatch;
  std::int32_t indel = defaults.m_nIndel;
  std::string dataType = defaults.m_strDataType;
  std::string matrixName = defaults.m_strMatrixName;
  std::string matrixFile;

  CLI::App app{"Finds the best approximate tandem repeat in a DNA, RNA or protein sequence\n"
               "and divides it into its periodic units.",
               "mirel"};
  app.set_version_flag("--version", std::string("mirel ") + MIREL_VERSION);
  app.add_option("--type", dataType, "Data type of the sequence")
      ->check(CLI::IsMember({"DNA", "RNA", "Protein"}))
      ->capture_default_str();
  app.add_option("--granularity", granularity, "Granularity factor")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  app.add_option("--match", match, "Nucleotide match score")->check(CLI::Range(1, 100))->capture_default_str();
  app.add_option("--mismatch", mismatch, "Nucleotide mismatch score")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  app.add_option("--indel", indel, "Nucleotide indel score, below the granularity factor")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  CLI::Option* builtinMatrix =
      app.add_option("--matrix", matrixName, "Substitution matrix for protein")
          ->check(CLI::IsMember({"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"}))
          ->capture_default_str();
  CLI::Option* ownMatrix =
      app.add_option("--matrix-file", matrixFile, "Substitution matrix of your own, read from this file (protein only)")
          ->excludes(builtinMatrix);
  app.add_option("--max-buffer", line.limits.maxBufferBytes,
                 "Largest working buffer a run may take, in bytes (suffixes K, M, G); a run that needs more "
                 "ends with exit code 3")
      ->transform(CLI::AsSizeValue(false));
  app.add_option("FILE", line.inputPath, "Sequence file, read byte for byte (standard input when absent or -)");

  try {
    app.parse(argc, argv);
    if (indel >= granularity)
      throw CLI::ValidationError("--indel", "must be less than --granularity (" + std::to_string(indel) +
                                                " is not below " + std::to_string(granularity) + ")");
    if (ownMatrix->count() > 0 && dataType != "Protein")
      throw CLI::ValidationError("--matrix-file", "a substitution matrix is used only with --type Protein");
  } catch (const CLI::Error& error) {
    const int code = app.exit(error);
    exitCode = code == 0 ? kExitReported : kExitUsage;
    return std::nullopt;
  }

  if (ownMatrix->count() > 0)
    matrixName = "SELF DEFINED";
  else
    matrixFile = defaults.m_strMatrixFile;
  // A report scored with the zeros of a broken matrix file would look like a
  // real result, so such a file stops the command.
  if (!ApplySettings(line.settings, granularity, match, mismatch, indel, dataType, matrixName, matrixFile)) {
    std::cerr << "mirel: " << matrixFile << ": The matrix file is not valid!\n";
    exitCode = kExitUsage;
    return std::nullopt;
  }
  return line;
}

}  // namespace mirel::cli
