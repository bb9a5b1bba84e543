/*
 * Turns the arguments into a CommandLine, or into a message and an exit code when no run should
 * follow. ParseCommandLine declares the options on a CLI11 app, bound by reference to its locals
 * and to the result, and parsing fills them in. CheckSettings then judges the analysis settings,
 * and the rules that span several options are applied while the outputs are chosen. Failures of
 * these steps are thrown as CLI::Error and answered by one handler, except an unusable matrix
 * file, which is held back and told last.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "OptionChecks.h"
#include "OptionWords.h"
#include "OutputNames.h"
#include "TerminalText.h"
#include "mirel/UserSettings.h"
#include "platform/Files.h"

namespace mirel::cli {
namespace {

// hardware_concurrency returns 0 when the count is unknown; the result is then 1, the least that
// --threads accepts.
unsigned AllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

constexpr std::int64_t kLargestInt = std::numeric_limits<std::int32_t>::max();

std::string Range(SettingRange range) { return std::to_string(range.low) + " to " + std::to_string(range.high); }

template <typename Value>
using Choices = std::vector<std::pair<std::string, Value>>;

template <typename Value>
std::vector<std::string> NamesOf(const Choices<Value>& choices) {
  std::vector<std::string> names;
  for (const auto& choice : choices) names.push_back(choice.first);
  return names;
}

// An option of one of several names, in any letter case.
CLI::Option* TakesName(CLI::Option* option, const std::vector<std::string>& names) {
  // A transform, unlike a check, may replace the typed text before it is stored, which lets later
  // code compare with the listed spelling alone.
  return option->transform(OneOf(names))->type_name("NAME")->option_text("NAME");
}

// An option that takes one of several names, in any letter case, for a value.
template <typename Value>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, Value& target, const Choices<Value>& choices,
                       const std::string& description) {
  // The function runs during app.parse, after this helper has returned: choices is therefore
  // captured by copy, while target is a reference and must outlive the parse. The transform added
  // around it runs before the function, so chosen is compared exactly.
  return TakesName(app.add_option_function<std::string>(
                       name,
                       [&target, choices](const std::string& chosen) {
                         for (const auto& [choiceName, value] : choices)
                           if (choiceName == chosen) target = value;
                       },
                       description),
                   NamesOf(choices));
}

// An option whose absence the settings tell from every value.
template <typename Value>
CLI::Option* AddOptional(CLI::App& app, const std::string& name, std::optional<Value>& target,
                         const std::string& description) {
  // The function runs when the option is given, so an absent option leaves target empty, and a
  // given 0 stays distinct from no value.
  return app.add_option_function<Value>(name, [&target](const Value& value) { target = value; }, description);
}

// An option of a whole number within a range.
CLI::Option* TakesWholeNumber(CLI::Option* option, std::int64_t low, std::int64_t high) {
  // option_text replaces what the help would print between an option's name and its description,
  // so the range has to be told in the description.
  return option->check(WholeNumber(low, high))->type_name("N")->option_text("N");
}

template <typename Number>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, Number& target, std::int64_t low, std::int64_t high,
                       const std::string& description) {
  // Bound directly: an absent option leaves target at the value it had before parsing, which makes
  // that value the default.
  return TakesWholeNumber(app.add_option(name, target, description), low, high);
}

bool Writes(const std::vector<OutputRequest>& outputs, OutputFormatKind format) {
  return std::any_of(outputs.begin(), outputs.end(),
                     [format](const OutputRequest& output) { return output.format == format; });
}

// The outputs that the -o options name. One output takes --format, or is the
// masked records with --mask, or takes the format that its name ends in, or
// is the report; several each take the format that their names end in.
std::vector<OutputRequest> ChooseOutputs(const std::vector<std::string>& paths, const CLI::Option& formatOption,
                                         OutputFormatKind format, bool masked) {
  // No -o at all is treated like a single one with an empty path, so the result holds at least one
  // output.
  if (paths.size() <= 1) {
    OutputRequest output;
    if (!paths.empty()) output.path = paths.front();
    output.compressed = IsCompressedName(output.path);
    const std::optional<OutputFormatKind> named = FormatOfName(output.path);
    // With -o hits.tsv alone the name decides and TSV is written; with --format json added, JSON
    // goes into that same file. For --mask the caller has already set format to the masked
    // records. A name without a known ending also falls back to format.
    output.format = formatOption.count() > 0 || masked || !named ? format : *named;
    return {output};
  }
  if (formatOption.count() > 0)
    throw CLI::ValidationError("--format", "applies to a single -o; several each take the format their names end in");
  std::vector<OutputRequest> outputs;
  for (const std::string& path : paths) {
    const std::optional<OutputFormatKind> named = FormatOfName(path);
    // Nothing else could tell the format here, so -o a.tsv -o b.out is refused because of b.out
    // instead of writing some default into it.
    if (!named) throw CLI::ValidationError("-o", "'" + path + "' does not end in " + KnownEndings());
    outputs.push_back({path, *named, IsCompressedName(path)});
  }
  // A .fa output among several needs no --mask, but a --mask without such an output would have no
  // effect, so it is refused rather than ignored.
  if (masked && !Writes(outputs, OutputFormatKind::MaskedFasta))
    throw CLI::ValidationError("--mask", "applies to the masked records; no -o ends in .fa or .fasta");
  return outputs;
}

// Option errors as the command's own messages: named, in words, and with
// whatever the user typed escaped.
std::string FailureMessage(const CLI::App*, const CLI::Error& error) {
  return "mirel: " + TerminalText(error.what()) + "\nTry 'mirel --help' for more information.\n";
}

}  // namespace

// Returns no value when the run should not start, with exitCode set: after an error, and also
// after --help or --version. On success exitCode is left as it was.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode, std::ostream& out,
                                            std::ostream& errors) {
  CommandLine line;
  line.threads = AllCores();
  // This and the locals below are bound to options by reference, so they are declared before app
  // and have to live until app.parse has run. Their initial values are what an absent option
  // means.
  OutputFormatKind format = OutputFormatKind::Report;
  std::vector<std::string> outputPaths;
  UserSettings values;

  CLI::App app{"Finds approximate tandem repeats in DNA, RNA or protein sequences and divides them into their\n"
               "periodic units. FILE is FASTA, multi-FASTA or FASTQ (each record analysed on its own), or the\n"
               "plain sequence text of the desktop program; any of them may be gzip-compressed.",
               "mirel"};
  app.set_version_flag("--version", std::string("mirel ") + MIREL_VERSION);
  app.failure_message(FailureMessage);
  // The same options on every system: an argument that begins with "/" is a
  // file, also on Windows, where CLI11 would take it for an option.
  app.allow_windows_style_options(false);

  // Analysis settings.
  const std::vector<std::string> types = DataTypeNames();
  // The help text and the check are built from the same list, so a new data type appears in both.
  TakesName(app.add_option("--type", values.type,
                           "Data type of the sequence: " + InWords(types) + ", in any case (default DNA)"),
            types);
  // The ranges feed both the checks and the help. Each check sees one number alone; the relation
  // between indel and granularity spans two options and is beyond them.
  const SettingLimits& limits = kSettingLimits;
  AddNumber(app, "--granularity", values.granularity, limits.granularity.low, limits.granularity.high,
            "Granularity factor, " + Range(limits.granularity) + " (default -1)");
  AddNumber(app, "--match", values.match, limits.match.low, limits.match.high,
            "Nucleotide match score, " + Range(limits.match) + " (default 6)");
  AddNumber(app, "--mismatch", values.mismatch, limits.mismatch.low, limits.mismatch.high,
            "Nucleotide mismatch score, " + Range(limits.mismatch) + " (default -10)");
  AddNumber(app, "--indel", values.indel, limits.indel.low, limits.indel.high,
            "Nucleotide indel score, " + Range(limits.indel) + " and below the granularity factor (default -10)");
  const std::vector<std::string> matrices = BuiltinMatrixNames();
  CLI::Option* builtinMatrix =
      TakesName(AddOptional(app, "--matrix", values.matrix,
                            "Substitution matrix for protein: " + InWords(matrices) + ", in any case (default " +
                                std::string(kDefaultMatrixName) + "); not with --matrix-file"),
                matrices);
  // excludes makes giving both matrix options a parse error, so past app.parse at most one of
  // values.matrix and values.matrixFile holds a value.
  AddOptional(app, "--matrix-file", values.matrixFile,
              "Substitution matrix of your own, read from this file (protein only; not with --matrix)")
      ->type_name("FILE")
      ->option_text("FILE")
      ->excludes(builtinMatrix);

  // Records and repeats.
  const std::vector<std::string> treatments = UnscorableTreatmentNames();
  // Kept optional because the default depends on --all, which may come later on the command line;
  // the choice has to wait until everything is parsed. The same goes for --min-score and
  // --max-period.
  TakesName(AddOptional(app, "--on-invalid", values.onInvalid,
                        "What a record's N, IUPAC codes, gaps (- .) and stops (*) do: " + InWords(treatments) +
                            ", in any case; refuse refuses the record, split cuts it at them (positions stay the "
                            "record's), score scores IUPAC codes and runs of fewer than " +
                            std::to_string(kCutNRun) +
                            " N as mismatches and cuts at the rest (default: score with --all, otherwise refuse)"),
            treatments);
  app.add_flag("--all", values.all,
               "Every repeat: the best region, then the best of the part before it and of the part after it, "
               "and so on, keeping each region whose score reaches --min-score");
  TakesWholeNumber(AddOptional(app, "--min-score", values.minScore,
                               "Stage-1 score a region needs to be kept, from 1 (default: " +
                                   std::to_string(kDefaultMinScore) + " with --all, otherwise none)"),
                   kMinScoreRange.low, kMinScoreRange.high);
  // Here 0 is a value of its own: --all --max-period 0 stores 0 and asks for no limit, while --all
  // alone leaves the target empty and so asks for the default limit.
  TakesWholeNumber(AddOptional(app, "--max-period", values.maxPeriod,
                               "Longest period looked for: both alignments consider only residues this far apart "
                               "or closer, in time linear in the length; 0 for no limit (with --all " +
                                   std::to_string(kDefaultMaxPeriod) + ", otherwise none)"),
                   kMaxPeriodRange.low, kMaxPeriodRange.high);

  // The three filters from here on go straight into the result, since none of them depends on
  // another option; CheckSettings does not see them.
  AddNumber(app, "--min-period", line.filter.minPeriod, 0, kLargestInt,
            "Report only repeats whose period is at least this, in every output (default 0: any)");
  // The infinite upper bound leaves the number without a ceiling. Fractions are allowed, as copies
  // are compared before rounding: 2.5 is a valid minimum.
  app.add_option("--min-copies", line.filter.minCopies,
                 "Report only repeats of at least this many copies (length over period, before rounding), in every "
                 "output (default 0: any)")
      ->check(DecimalNumber(0, std::numeric_limits<double>::infinity()))
      ->type_name("X")
      ->option_text("X");
  // A percentage, not a fraction: 95 asks for 95 percent, while 0.95 would pass the check and
  // filter out next to nothing.
  app.add_option("--min-identity", line.filter.minIdentity,
                 "Report only repeats whose identity with copies of their consensus is at least this percentage, 0 "
                 "to 100, before rounding, in every output (default 0: any)")
      ->check(DecimalNumber(0, 100))
      ->type_name("PERCENT")
      ->option_text("PERCENT");
  // Goes through values, unlike the filters above, because its meaning depends on --all and
  // --min-score; it is copied into the filter at the end, once the settings have been accepted.
  AddOptional(app, "--max-evalue", values.maxEValue,
                     "With --all, report only repeats whose E-value (the number of regions expected to score as "
                     "high in a random record of the record's length and letter frequencies) is at most this, in "
                     "every output; without --min-score, each record's search then goes down to the score of that "
                     "E-value (default: any)")
      ->check(PositiveNumber())
      ->type_name("E")
      ->option_text("E");

  // Output.
  const Choices<OutputFormatKind> formats{{"report", OutputFormatKind::Report},
                                          {"tsv", OutputFormatKind::Tsv},
                                          {"json", OutputFormatKind::Json},
                                          {"bed", OutputFormatKind::Bed},
                                          {"gff3", OutputFormatKind::Gff3},
                                          {"trf", OutputFormatKind::Trf}};
  // The option is kept because its count tells a given --format report from the default report,
  // which format alone cannot: with -o hits.tsv the first writes the report, the second TSV.
  CLI::Option* formatOption =
      AddChoice(app, "--format", format, formats,
                "Output format: " + InWords(NamesOf(formats)) +
                    ", in any case (default: the one that a single -o ends in, otherwise report)");
  const Choices<MaskKind> masks{{"soft", MaskKind::Soft}, {"hard", MaskKind::Hard}};
  // This stores the kind of masking and nothing more. The output format is switched after parsing,
  // when it is known whether --format was given too.
  CLI::Option* mask =
      AddChoice(app, "--mask", line.mask, masks,
                "Output the input records as FASTA with their repeats masked: soft in lower case (the rest in upper "
                "case), hard replaced by N, or X for protein; names and lengths as in the input, 60 letters a line; "
                "not with --format; with several -o, the masking of those that end in .fa or .fasta (default soft)");
  // Whether there is a TSV output to apply this to is not known until the outputs are chosen, so
  // that check comes after parsing.
  app.add_flag("--units", line.unitRows, "tsv: one row per unit, after the region's columns");
  // An option bound to a vector would otherwise take the words after it as well: in -o out.tsv
  // reads.fa the input file would become a second output. With extra arguments off, each further
  // output needs its own -o.
  app.add_option("-o,--output", outputPaths,
                 "Output file (standard output when absent or -), written whole or not at all; may be given several "
                 "times, all from one analysis, each in the format that its name ends in: " + KnownEndings() +
                     " (.txt the report, .fa and .fasta the masked records), .gz written gzip-compressed")
      ->allow_extra_args(false)
      ->type_name("FILE")
      ->option_text("FILE");
  app.add_option("--plot", line.plotPath,
                 "SVG picture: per record the sequence with its regions, and for its highest-scoring regions the "
                 "self-alignment triangle with position ticks, the unit alignment's path and the unit boundaries, "
                 "beside the units' letters column under column")
      ->type_name("FILE")
      ->option_text("FILE");

  // Running.
  AddNumber(app, "--threads", line.threads, 1, 1024,
            "Threads in all, 1 to 1024: records analysed at once, one thread each; a record of a million residues "
            "or more, or the input's only record, gets them all and runs alone (default: all cores)");
  app.add_flag("--progress", line.forceProgress,
               "Show the progress bar on standard error even when it is not a terminal");
  // The transform runs before the conversion to a number, so a suffix such as K is gone by the
  // time the text is stored in maxBufferBytes.
  app.add_option("--max-buffer", line.limits.maxBufferBytes,
                 "Largest working buffer a run may take, in bytes or with K, M or G; a run that needs more ends "
                 "with exit code 3 (default: no limit)")
      ->transform(ByteCount())
      ->type_name("BYTES")
      ->option_text("BYTES");
  // A positional argument that gathers the words no option has taken, in their order. The list
  // stays empty when no file is named, which stands for standard input.
  app.add_option("FILE", line.inputPaths,
                 "Sequence files, their records analysed in order (standard input when absent or -)")
      ->type_name("FILE")
      ->option_text("...");

  // Declared outside the try because the settings are read from it after the handler.
  CheckedSettings checked;
  // A matrix file that cannot be used is told once the command line holds
  // nothing else wrong.
  std::optional<SettingsError> unusableMatrixFile;
  // The checks after the parse share its try block, so their errors get the same wording, usage
  // hint and exit code as those CLI11 finds itself.
  try {
    app.parse(argc, argv);
    try {
      checked = CheckSettings(values);
    } catch (const SettingsError& error) {
      // Thrown from the inner handler but still inside the outer try, so the CLI::Error handler
      // below answers it.
      if (error.kind() != SettingsError::Kind::MatrixFile) throw CLI::ValidationError(error.what());
      // checked keeps its default contents here. The output checks that follow do not read it, and
      // the function returns before its settings would be used.
      unusableMatrixFile = error;
    }
    // The counts are compared before format is overwritten on the next step; otherwise --format
    // tsv --mask would silently drop the TSV.
    if (mask->count() > 0 && formatOption->count() > 0)
      throw CLI::ValidationError("--mask", "not with --format: the masked records are FASTA");
    // Has to precede ChooseOutputs, which relies on format being the masked records whenever a
    // single output is masked.
    if (mask->count() > 0) format = OutputFormatKind::MaskedFasta;
    line.outputs = ChooseOutputs(outputPaths, *formatOption, format, mask->count() > 0);
    // Looks at the chosen outputs rather than at --format, so --units -o hits.tsv is accepted
    // without a --format.
    if (line.unitRows && !Writes(line.outputs, OutputFormatKind::Tsv))
      throw CLI::ValidationError("--units", line.outputs.size() > 1 ? "applies to tsv only; no -o ends in .tsv"
                                                                      : "applies to --format tsv only");
  } catch (const CLI::Error& error) {
    // CLI11 reports --help and --version as exceptions too, with code 0: exit prints their text to
    // out and errors to the other stream. Its various nonzero codes become the single kExitUsage.
    const int code = app.exit(error, out, errors);
    exitCode = code == 0 ? kExitReported : kExitUsage;
    return std::nullopt;
  }

  // Reached when the rest of the command line is in order. The dereference below counts on this
  // kind of error arising only when --matrix-file was given.
  if (unusableMatrixFile) {
    // A file that cannot be read gets the system's reason; one that was read
    // holds what is not valid.
    const std::error_code reason = ReadingError(*values.matrixFile);
    // An error code of zero means the file could be read, so its contents are at fault and the
    // error's own text is enough; otherwise the system's reason is added. Both texts are escaped,
    // since they may repeat what the user typed.
    errors << "mirel: " << TerminalText(unusableMatrixFile->what())
           << (reason ? " It cannot be read: " + TerminalText(reason.message()) : std::string()) << '\n';
    exitCode = kExitUsage;
    return std::nullopt;
  }
  line.settings = checked.Analysis();
  line.record = checked.record;
  // Without --max-evalue the filter gets kNoLargest, so the code that applies it has a plain
  // number to compare with and no absent case to handle.
  line.filter.maxEValue = values.maxEValue.value_or(kNoLargest);
  return line;
}

}  // namespace mirel::cli
