#pragma once

#include <string>
#include <vector>

#include "mirel/Analysis.h"

namespace mirel::test {

// Records every call: stage texts as they are, percentages as numbers.
class RecordingSink final : public ProgressSink {
 public:
  void SetStageText(const std::string& text) override { calls.push_back(text); }
  void SetPercent(std::int32_t value) override { calls.push_back(std::to_string(value)); }

  std::vector<std::string> calls;
};

}  // namespace mirel::test
