/*
 * Supplies a fixed FASTA text with planted repeats and reads the repeat regions back out of six
 * output formats, so that runs in different formats can be compared as equal sets. ReportedRegions
 * brings every format to one convention, counting from 1 with the last letter included, and splits
 * the text with Lines and then Fields. In the column formats a missing column or a malformed
 * number throws instead of being passed over.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace mirel::test {

// Records with repeats of several periods, copies and identities between
// random letters, for the outputs of every repeat (--all).
inline std::string PlantedRepeats() {
  // The constant seed makes repeated calls return the same text. All random stretches draw on this
  // one state, so changing the length of one alters the letters drawn after it.
  std::uint32_t state = 12345;
  const auto random = [&state](std::size_t length) {
    std::string letters;
    for (std::size_t k = 0; k < length; ++k) {
      state = state * 1103515245u + 12345u;
      // Bits 16 and 17 choose the letter because the lowest bits of such a generator repeat after
      // a few steps.
      letters += "ACGT"[(state >> 16) & 3];
    }
    return letters;
  };
  const auto copies = [](const std::string& unit, int times) {
    std::string letters;
    for (int k = 0; k < times; ++k) letters += unit;
    return letters;
  };
  std::string mutated = copies("GATTACAGGT", 6);
  // Index 13 is a T in the second copy and index 37 a G in the fourth. The erase comes last
  // because it shifts all later letters; it drops an A of the third copy and leaves 59 letters.
  mutated[13] = 'C';
  mutated[37] = 'A';
  mutated.erase(24, 1);
  const std::string first = random(120) + copies("AC", 30) + random(90) + copies("TTAGGC", 9) + random(110) +
                            mutated + random(80) + copies("CAG", 7) + random(60);
  const std::string second = random(70) + copies("ATGCATGCAAT", 4) + random(100) + copies("GA", 14) + random(50);
  std::string fasta;
  for (const auto& [header, letters] : {std::pair<std::string, std::string>{"chrA first record", first},
                                        std::pair<std::string, std::string>{"chrB", second}}) {
    fasta += ">" + header + "\n";
    // Wrapping at 70 puts line ends inside repeats: the AC run planted at 121 to 180 crosses the
    // one after letter 140.
    for (std::size_t k = 0; k < letters.size(); k += 70) fasta += letters.substr(k, 70) + "\n";
  }
  return fasta;
}

// A repeat as every output names it: the record's name and positions from 1, both inclusive.
using Region = std::tuple<std::string, std::int64_t, std::int64_t>;

// A number as an option takes it, without needless zeros.
inline std::string Decimal(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

inline std::vector<std::string> Fields(const std::string& line, char separator) {
  // Empty fields between two separators are kept, but a separator at the end adds none, and an
  // empty line gives an empty vector.
  std::vector<std::string> fields;
  std::istringstream cells(line);
  for (std::string field; std::getline(cells, field, separator);) fields.push_back(field);
  return fields;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The regions that an output of the given format shows: "tsv", "bed",
// "gff3", "json", "trf", or "fasta" for soft-masked records (their
// lower-case runs).
inline std::set<Region> ReportedRegions(const std::string& format, const std::string& output) {
  std::set<Region> regions;
  if (format == "json") {
    const auto document = nlohmann::json::parse(output);
    for (const auto& record : document["records"])
      for (const auto& repeat : record["repeats"])
        regions.emplace(record["name"], repeat["start"].get<std::int64_t>(), repeat["end"].get<std::int64_t>());
    return regions;
  }
  std::string name;
  std::int64_t position = 0;
  std::int64_t runStart = 0;
  const auto endRun = [&] {
    // A runStart of 0 means that no run is open. At the first letter after a run, position still
    // counts only the letters before it: "ACgtA" gives 3 to 4.
    if (runStart > 0) regions.emplace(name, runStart, position);
    runStart = 0;
  };
  for (const std::string& line : Lines(output)) {
    if (format == "fasta") {
      if (line.starts_with('>')) {
        // Must come before the name changes, or a run reaching the record's end would be filed
        // under the next record.
        endRun();
        name = Fields(line.substr(1), ' ').at(0);
        position = 0;
        continue;
      }
      for (const char c : line) {
        if (std::islower(static_cast<unsigned char>(c)) == 0) endRun();
        else if (runStart == 0) runStart = position + 1;
        ++position;
      }
      continue;
    }
    if (format == "trf" && line.starts_with('@')) {
      name = Fields(line.substr(1), ' ').at(0);
      continue;
    }
    if (format == "trf") {
      const std::vector<std::string> fields = Fields(line, ' ');
      regions.emplace(name, std::stoll(fields.at(0)), std::stoll(fields.at(1)));
      continue;
    }
    if (line.starts_with('#') || (format == "tsv" && line.starts_with("record\t"))) continue;
    const std::vector<std::string> fields = Fields(line, '\t');
    if (format == "tsv") regions.emplace(fields.at(0), std::stoll(fields.at(1)), std::stoll(fields.at(2)));
    // BED counts from 0 and excludes the end, so only the start moves: 120 and 180 become 121 and
    // 180.
    if (format == "bed") regions.emplace(fields.at(0), std::stoll(fields.at(1)) + 1, std::stoll(fields.at(2)));
    if (format == "gff3") regions.emplace(fields.at(0), std::stoll(fields.at(3)), std::stoll(fields.at(4)));
  }
  // Closes a run that reaches the last letter of the output; in the other formats no run is ever
  // open here.
  endRun();
  return regions;
}

}  // namespace mirel::test
