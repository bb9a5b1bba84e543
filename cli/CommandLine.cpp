#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include "engine/BuiltinMatrices.h"

namespace mirel::cli {

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
  CommandLine line;
  AnalysisSettings& s = line.settings;

  CLI::App app{"Finds the best approximate tandem repeat in a DNA, RNA or protein sequence\n"
               "and divides it into its periodic units.",
               "mirel"};
  app.set_version_flag("--version", std::string("mirel ") + MIREL_VERSION);
  app.add_option("--type", s.m_strDataType, "Data type of the sequence")
      ->check(CLI::IsMember({"DNA", "RNA", "Protein"}))
      ->capture_default_str();
  app.add_option("--granularity", s.m_nGranularity, "Granularity factor")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  app.add_option("--match", s.m_nMatch, "Nucleotide match score")->check(CLI::Range(1, 100))->capture_default_str();
  app.add_option("--mismatch", s.m_nMismatch, "Nucleotide mismatch score")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  app.add_option("--indel", s.m_nIndel, "Nucleotide indel score, below the granularity factor")
      ->check(CLI::Range(-100, -1))
      ->capture_default_str();
  app.add_option("--matrix", s.m_strMatrixName, "Substitution matrix for protein")
      ->check(CLI::IsMember({"PAM40", "PAM120", "PAM250", "BLOSUM45", "BLOSUM62", "BLOSUM80"}))
      ->capture_default_str();
  app.add_option("--max-buffer", line.limits.maxBufferBytes,
                 "Largest working buffer a run may take, in bytes (suffixes K, M, G); a run that needs more "
                 "ends with exit code 3")
      ->transform(CLI::AsSizeValue(false));
  app.add_option("FILE", line.inputPath, "Sequence file, read byte for byte (standard input when absent or -)");

  try {
    app.parse(argc, argv);
    if (s.m_nIndel >= s.m_nGranularity)
      throw CLI::ValidationError("--indel", "must be less than --granularity (" + std::to_string(s.m_nIndel) +
                                                " is not below " + std::to_string(s.m_nGranularity) + ")");
  } catch (const CLI::Error& error) {
    const int code = app.exit(error);
    exitCode = code == 0 ? kExitReported : kExitUsage;
    return std::nullopt;
  }
  s.m_nIndelUp = s.m_nIndel;
  s.m_nMatrix = *FindBuiltinMatrix(s.m_strMatrixName);
  return line;
}

}  // namespace mirel::cli
