/*
 * Runs the reference region search or unit alignment alone on a plain string, so that a test can
 * examine one stage without a whole analysis. Each helper builds the sequence, working tables
 * sized for it and a sink whose records are dropped.
 */
#pragma once

#include <string>

#include "RecordingSink.h"
#include "mirel/Settings.h"
#include "engine/reference/ReferenceRegionSearch.h"
#include "engine/reference/ReferenceUnitAlignment.h"

namespace mirel::test {

using reference::AlignUnits;
using reference::FindRepeatRegion;
using reference::ObtainRegionSearchRows;
using reference::ObtainUnitAlignmentTables;
using reference::RegionSearchRows;
using reference::UnitAlignmentTables;

inline AnalysisSettings Nucleotide(std::int32_t g, std::int32_t match, std::int32_t mismatch, std::int32_t indel) {
  AnalysisSettings s;
  s.m_nGranularity = g;
  s.m_nMatch = match;
  s.m_nMismatch = mismatch;
  // Both indel fields are set together; setting one alone would leave the other at its default.
  s.m_nIndel = s.m_nIndelUp = indel;
  return s;
}

// Stage 1 alone on the residues.
inline RepeatRegion SearchRegion(const std::string& residues, const AnalysisSettings& settings = {}) {
  const WorkSequence sequence(residues);
  RegionSearchRows rows = ObtainRegionSearchRows(sequence.size(), ResolveScoring(settings), {});
  RecordingSink sink;
  ProgressMeter progress(sink);
  return FindRepeatRegion(sequence, ResolveScoring(settings), rows, progress).region;
}

// Stage 2 alone on a region of the residues.
struct Alignment {
  // Kept beside the path because the path's cells are looked up in these tables.
  UnitAlignmentTables tables;
  TracePath path;
  std::int32_t Score(TraceCell c) const {
    return tables.score[tables.At(c.row, c.column)];
  }
};

inline Alignment AlignRegion(const std::string& residues, const AnalysisSettings& settings = {}) {
  const WorkSequence sequence(residues);
  Alignment result{ObtainUnitAlignmentTables(sequence.size(), ResolveScoring(settings), {}), {}};
  RecordingSink sink;
  ProgressMeter progress(sink);
  // Fills result.tables while tracing the path, so Score is meaningful only after this call.
  result.path = AlignUnits(sequence, ResolveScoring(settings), result.tables, progress);
  return result;
}

}  // namespace mirel::test
