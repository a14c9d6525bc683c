// The frame search must take time in proportion to the capture on shapes that make a naive search
// go back over the same bytes. Absolute times vary with the build and the load, so a capture four
// times as long is compared with a short one: linear gives about 4, quadratic about 16. The shapes
// give few frames, so that the time is the search's own and not that of a growing frame list
// that leaves the caches.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>

#include "decode/StreamDecoder.h"
#include "tests/decode/StreamBuilders.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;

Bytes repeated(const std::string& piece, std::size_t size, const std::string& end) {
  Bytes capture;
  while (capture.size() < size) vorn::test::append(capture, piece);
  vorn::test::append(capture, end);
  return capture;
}

// The best of a few runs, so that a moment of load does not count.
double secondsToDecode(const Bytes& capture) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const auto frames = decodeStream(capture);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(frames.empty());
    best = std::min(best, took.count());
  }
  return best;
}

TEST(DecodeTime, GrowsLinearlyOnAdversarialShapes) {
  constexpr std::size_t kShort = 256 * 1024;
  for (const auto& [piece, end] : std::initializer_list<std::pair<std::string, std::string>>{
           {"a", "\r"}, {"~H,", "\r"}, {"^~\x10", "\r"}, {"\r", "x"}}) {
    const double shortTime = secondsToDecode(repeated(piece, kShort, end));
    const double longTime = secondsToDecode(repeated(piece, 4 * kShort, end));
    EXPECT_LT(longTime, 8 * shortTime) << "piece of " << piece.size() << " bytes";
  }
}

}  // namespace
}  // namespace vorn::decode
