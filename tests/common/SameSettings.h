/*
 * Compares two AnalysisSettings field by field without stopping at the first difference, so one
 * failing call shows the other fields that differ too.
 */
#pragma once

#include <gtest/gtest.h>

#include "mirel/Settings.h"

namespace mirel::test {

inline void ExpectSameSettings(const AnalysisSettings& actual, const AnalysisSettings& expected) {
  EXPECT_EQ(actual.m_nGranularity, expected.m_nGranularity);
  EXPECT_EQ(actual.m_nMatch, expected.m_nMatch);
  EXPECT_EQ(actual.m_nMismatch, expected.m_nMismatch);
  EXPECT_EQ(actual.m_nIndel, expected.m_nIndel);
  EXPECT_EQ(actual.m_nIndelUp, expected.m_nIndelUp);
  EXPECT_EQ(actual.m_strDataType, expected.m_strDataType);
  EXPECT_EQ(actual.m_strMatrixName, expected.m_strMatrixName);
  EXPECT_EQ(actual.m_strMatrixFile, expected.m_strMatrixFile);
  // A failed EXPECT_TRUE prints the condition, not the two tables, so the matrix name is added to
  // the message.
  EXPECT_TRUE(actual.m_nMatrix == expected.m_nMatrix) << actual.m_strMatrixName;
}

}  // namespace mirel::test
