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

// Every value but the one there.
std::vector<std::uint8_t> otherValues(std::uint8_t value) {
  std::vector<std::uint8_t> others;
  for (int other = 0; other < 256; ++other)
    if (other != value) others.push_back(static_cast<std::uint8_t>(other));
  return others;
}

// The positions `from` to `to` of `stream`, each changed to every other value in turn (or, with
// `sampled`, to one random other value): the changes that still read as complete.
std::vector<std::string> passingChanges(const Bytes& stream, std::size_t from, std::size_t to,
                                        std::mt19937& random, bool sampled = false) {
  std::vector<std::string> passing;
  for (std::size_t at = from; at < to; ++at) {
    auto values = otherValues(stream[at]);
    if (sampled) values = {values[random() % values.size()]};
    for (const std::uint8_t value : values) {
      Bytes changed = stream;
      changed[at] = value;
      if (allComplete(decodeStream(changed)))
        passing.push_back(std::to_string(at) + " to '" + static_cast<char>(value) + "'");
    }
  }
  return passing;
}

// A firmware download carries nothing a changed byte could keep right: the leading CRs and the
// header are fixed or checked against the image, the image against the checksum, the trailer is
// fixed.
TEST(DecodeFuzz, EveryChangedByteOfAFirmwareDownloadIsCaught) {
  std::mt19937 random(4711);
  const Bytes image = vorn::test::randomImage(200, 2);
  for (const Bytes& stream : {vorn::test::firmwareStream(image), vorn::test::dlModeStream(image)}) {
    const std::size_t imageAt = stream.size() - image.size() - 130;
    EXPECT_EQ(passingChanges(stream, 0, imageAt, random), std::vector<std::string>{});
    EXPECT_EQ(passingChanges(stream, imageAt, stream.size(), random, true),
              std::vector<std::string>{});
  }
}

// A font or table header: its marker, its size and its closing CR. (A changed name byte is
// another name, a changed slot letter another slot, a changed body byte another body.) One change
// makes another header a sender could send: "TTF,TABLE,C..." is a font in slot T.
TEST(DecodeFuzz, EveryChangedFixedByteOfASlotHeaderIsCaught) {
  std::mt19937 random(4712);
  struct Case {
    std::string_view command;
    std::vector<std::string> passing;
  };
  for (const Case& c : {Case{"TTF", {}}, Case{"TTF_TABLE", {"8 to ','"}}}) {
    const Bytes stream = vorn::test::slotStream(c.command, 'C', "Sans", Bytes(40, 'x'));
    const std::size_t slotAt = 5 + c.command.size();
    const std::size_t headerEnd = stream.size() - 40;
    EXPECT_EQ(passingChanges(stream, 0, slotAt, random), c.passing) << c.command;
    EXPECT_EQ(passingChanges(stream, headerEnd - 3, headerEnd, random), std::vector<std::string>{})
        << c.command;
  }
}

}  // namespace
}  // namespace vorn::decode
