#pragma once

// Compares two printer streams byte for byte; on a mismatch the failure shows where they part and
// both streams decoded frame by frame, so that a wrong header or a missing trailer reads as such.

#include <gtest/gtest.h>

#include "tests/support/WireStreams.h"

namespace vorn::test {

testing::AssertionResult streamsEqual(const char* expectedExpression, const char* actualExpression,
                                      const Bytes& expected, const Bytes& actual);

}  // namespace vorn::test

#define EXPECT_STREAM_EQ(expected, actual) \
  EXPECT_PRED_FORMAT2(::vorn::test::streamsEqual, expected, actual)
#define ASSERT_STREAM_EQ(expected, actual) \
  ASSERT_PRED_FORMAT2(::vorn::test::streamsEqual, expected, actual)
