// Seeded random mutations of valid streams: the decoder must stay within the input, cover it in
// order, and render whatever it finds. Bounded by an iteration count, so it takes the same work
// under the sanitizers as without them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "decode/RenderJson.h"
#include "decode/RenderText.h"
#include "decode/StreamDecoder.h"
#include "tests/decode/FrameShape.h"
#include "tests/decode/StreamBuilders.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;

constexpr int kIterations = 4000;

std::vector<Bytes> seedStreams() {
  const Bytes image = vorn::test::randomImage(600, 1);
  return {
      vorn::test::firmwareStream(image),
      vorn::test::dlModeStream(image),
      join({vorn::test::slotStream("TTF", 'C', "Sample Sans (TrueType)", Bytes(40, 'x')),
            vorn::test::slotStream("TTF_TABLE", 'B', "codes1", Bytes(30, 0x0D))}),
      join({bytes("^Z\r\n^D1,5\r\n~~OBLOOPMZXPTECTIAN\r\n"), channelSequence("25"),
            bytes("\x10\x04\rrl\r\rA line\r\n\r\n")}),
      join({vorn::test::firmwareStream(Bytes(40, 0x0D)), vorn::test::dlModeStream({}),
            bytes("^Z\r\n")}),
  };
}

// Pieces of frame syntax, so that insertions reach the decoder's less travelled branches.
const std::vector<std::string> kTokens = {"\r",
                                          "\n",
                                          "\r\n",
                                          ",",
                                          "0",
                                          "9",
                                          "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,",
                                          "\r\n~~INTERNALCOMMANDU,UPDATADLMODE,",
                                          "\r\n~H,TTF,",
                                          "\r\n~H,TTF_TABLE,",
                                          "\x10\x04\r",
                                          "pw=",
                                          "chan=",
                                          "^Z"};

void mutate(Bytes& stream, std::mt19937& random) {
  const auto pick = [&](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound)(random);
  };
  const std::size_t at = pick(stream.size());
  const auto byte = static_cast<std::uint8_t>(pick(255));
  switch (pick(4)) {
    case 0:
      if (at < stream.size()) stream[at] ^= static_cast<std::uint8_t>(1U << pick(7));
      break;
    case 1:
      stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at), byte);
      break;
    case 2:
      if (at < stream.size()) stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    case 3: {
      const std::string& token = kTokens[pick(kTokens.size() - 1)];
      stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      break;
    }
    default:
      stream.resize(at);
      break;
  }
}

void expectFramesTileTheInput(const std::vector<Frame>& frames, const Bytes& stream) {
  std::uint64_t next = 0;
  for (const Frame& frame : frames) {
    ASSERT_EQ(frame.offset, next) << shape(frame);
    ASSERT_GT(frame.length, 0U) << shape(frame);
    ASSERT_LE(frame.length, stream.size() - frame.offset) << shape(frame);
    next = frame.offset + frame.length;
  }
  ASSERT_EQ(next, stream.size());
}

TEST(DecodeFuzz, MutatedStreamsStayWithinTheInputAndRender) {
  std::mt19937 random(90210);
  const auto seeds = seedStreams();
  for (int i = 0; i < kIterations; ++i) {
    Bytes stream = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const int mutations = 1 + static_cast<int>(random() % 6);
    for (int m = 0; m < mutations; ++m) mutate(stream, random);

    const auto frames = decodeStream(stream);
    expectFramesTileTheInput(frames, stream);
    if (testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "iteration " << i;
      return;
    }
    std::string json;
    EXPECT_NO_THROW(renderText(frames)) << "iteration " << i;
    EXPECT_NO_THROW(json = renderJson(frames)) << "iteration " << i;
    EXPECT_NO_THROW(EXPECT_EQ(nlohmann::json::parse(json)["complete"], allComplete(frames)))
        << "iteration " << i;
  }
}

// After the header's fixed text, any single changed byte breaks the size, the checksum or the
// trailer; none may pass.
TEST(DecodeFuzz, EveryChangedByteAfterTheFirmwareMarkerIsCaught) {
  std::mt19937 random(4711);
  for (const Bytes& stream : {vorn::test::firmwareStream(vorn::test::randomImage(200, 2)),
                              vorn::test::dlModeStream(vorn::test::randomImage(200, 3))}) {
    const bool firmware = stream[20] == '~';
    const std::size_t sizeAt = firmware ? 20 + 30 : 25 + 34;
    for (std::size_t at = sizeAt; at < stream.size(); ++at) {
      Bytes changed = stream;
      changed[at] = static_cast<std::uint8_t>(changed[at] ^ (1 + random() % 255));
      EXPECT_FALSE(allComplete(decodeStream(changed))) << "byte " << at << " changed";
    }
  }
}

}  // namespace
}  // namespace vorn::decode
