/*
 * Checks the two renderers of decoded frames. renderText gives one line per frame, "offset N
 * (0xN), K bytes: ...", followed by a verdict line. renderJson gives one document holding a frame
 * array and a "complete" flag. Streams come from the shared builders and go through decodeStream.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "decode/RenderJson.h"
#include "decode/RenderText.h"
#include "decode/StreamDecoder.h"
#include "tests/decode/StreamBuilders.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;
using Json = nlohmann::json;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

// Formats the CRC the way the text renderer shows it: the reference value with its bytes exchanged
// into register order, as four uppercase hex digits, so 0x4B37 becomes "374B".
std::string registerHex(const Bytes& image) {
  const auto modbus = vorn::test::modbusCrc(image);
  char text[8];
  std::snprintf(text, sizeof text, "%04X", (modbus & 0xFF) << 8 | modbus >> 8);
  return text;
}

TEST(DecodeRenderText, OneLinePerFrameWithDecimalAndHexOffsets) {
  const Bytes image = vorn::test::randomImage(300);
  const auto text =
      renderText(decodeStream(join({vorn::test::firmwareStream(image), bytes("^Z\r\n")})));
  const std::string crc = registerHex(image);
  // The offsets add up: the 20 CRs end at 20 (0x14), and the 467-byte firmware frame ends at 487
  // (0x1E7). The 4-byte "^Z\r\n" follows as the third frame.
  EXPECT_EQ(lines(text),
            (std::vector<std::string>{
                "offset 0 (0x0), 20 bytes: 20 x CR - ok",
                "offset 20 (0x14), 467 bytes: firmware, announced 300 bytes, image 300 bytes, CRC "
                "expected " +
                    crc + " found " + crc + ", trailer 128 of 128 - ok",
                "offset 487 (0x1E7), 4 bytes: command init printer - ok",
                "complete: 3 frames",
            }));
}

struct TextCase {
  std::string name;
  Bytes stream;
  std::string line;  // the frame's line after "offset ...: "
  // Index of the line to check, 0 for the first frame.
  std::size_t frame = 0;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class DecodeRenderTextLine : public testing::TestWithParam<TextCase> {};

TEST_P(DecodeRenderTextLine, SaysWhatIsWrong) {
  const auto all = lines(renderText(decodeStream(GetParam().stream)));
  // Asserted first so that the indexing below stays within the lines.
  ASSERT_GT(all.size(), GetParam().frame);
  const std::string& line = all[GetParam().frame];
  // The first ": " ends the "offset ..., K bytes" prefix, so what follows is the frame's
  // description. Every case must also leave the stream incomplete, which the last line states.
  EXPECT_EQ(line.substr(line.find(": ") + 2), GetParam().line);
  EXPECT_EQ(all.back().rfind("NOT complete", 0), 0U) << all.back();
}

std::string textCaseName(const testing::TestParamInfo<TextCase>& tested) {
  return tested.param.name;
}

// In Truncated, the first 20 bytes keep 6 of the 9 body bytes. NameBytesEscaped has a name two
// bytes longer than "F", so only 4 body bytes remain. ChecksumAndTrailer checks frame 1, after the
// CRs: an empty image expects FFFF, and the two changed bytes give a found CRC of 00FF and a
// trailer of 0.
INSTANTIATE_TEST_SUITE_P(
    Problems, DecodeRenderTextLine,
    testing::Values(
        TextCase{"Truncated",
                 firstBytes(vorn::test::slotStream("TTF", 'C', "F", Bytes(9, 'x')), 20),
                 "font, slot C, name \"F\", announced 9 bytes, body 6 bytes - truncated"},
        TextCase{"ChecksumAndTrailer",
                 withByte(withByte(vorn::test::firmwareStream({}), 20 + 33 + 2, 0x00), 20 + 33 + 4,
                          0x05),
                 "firmware, announced 0 bytes, image 0 bytes, CRC expected FFFF found 00FF, "
                 "trailer 0 of 128 - CRC wrong, trailer wrong",
                 1},
        TextCase{"Malformed", bytes("\x10\x04\rpw=12x"), "command channel - malformed"},
        TextCase{"Unplaced", join({bytes("\x01\x02"), bytes("^Z\r\n")}),
                 "unplaced bytes - cannot be placed"},
        TextCase{"NameBytesEscaped",
                 firstBytes(vorn::test::slotStream("TTF", 'C', "\xC3\xA9\"", Bytes(9, 'x')), 20),
                 "font, slot C, name \"\\xC3\\xA9\\\"\", announced 9 bytes, body 4 bytes - "
                 "truncated"}),
    textCaseName);

TEST(DecodeRenderText, OneByteIsSingular) {
  EXPECT_EQ(lines(renderText(decodeStream(bytes("\r")))).front(),
            "offset 0 (0x0), 1 byte: 1 x CR - ok");
}

TEST(DecodeRenderText, EmptyStreamIsSaidSo) {
  // With no frames the text says so, and the verdict is still complete.
  EXPECT_EQ(renderText({}), "empty stream\ncomplete: 0 frames\n");
}

TEST(DecodeRenderText, RawDataIsNamedAsABinaryDownload) {
  EXPECT_EQ(lines(renderText(rawDownload(5))).front(),
            "offset 0 (0x0), 5 bytes: raw data (a binary download) - ok");
}

TEST(DecodeRenderJson, OneDocumentWithFramesAndVerdict) {
  const Bytes image = vorn::test::randomImage(300);
  const Bytes stream = join({vorn::test::firmwareStream(image),
                             vorn::test::slotStream("TTF_TABLE", 'B', "codes1", Bytes(4, 'x')),
                             channelSequence("25"), bytes("hello\r\n")});
  const Json document = Json::parse(renderJson(decodeStream(stream)));
  const auto modbus = vorn::test::modbusCrc(image);
  // The same byte exchange as registerHex, kept as a number because the JSON gives the register as
  // an integer.
  const int wireRegister = (modbus & 0xFF) << 8 | modbus >> 8;

  EXPECT_EQ(document["complete"], true);
  const Json& frames = document["frames"];
  // The five frames are the CRs, the firmware, the table, the channel sequence and the text line
  // "hello".
  ASSERT_EQ(frames.size(), 5U);
  EXPECT_EQ(frames[0]["kind"], "carriage-returns");
  EXPECT_EQ(frames[0]["length"], 20);
  const Json& firmware = frames[1];
  EXPECT_EQ(firmware["kind"], "firmware");
  EXPECT_EQ(firmware["offset"], 20);
  EXPECT_EQ(firmware["announced"], 300);
  EXPECT_EQ(firmware["found"], 300);
  EXPECT_EQ(firmware["crc"],
            (Json{{"expected", wireRegister}, {"found", wireRegister}, {"right", true}}));
  EXPECT_EQ(firmware["trailer"], (Json{{"found", 128}, {"right", true}}));
  EXPECT_EQ(firmware["complete"], true);
  EXPECT_EQ(frames[2]["kind"], "code-table");
  EXPECT_EQ(frames[2]["slot"], "B");
  EXPECT_EQ(frames[2]["name"], "codes1");
  EXPECT_EQ(frames[3]["name"], "channel");
  EXPECT_EQ(frames[3]["argument"], "25");
  EXPECT_EQ(frames[4]["text"], "hello");
}

TEST(DecodeRenderJson, TruncatedFrameHasNoChecksumFoundAndFailsTheStream) {
  // Keeps only 80 bytes of a firmware stream with a 50-byte image. Only 24 image bytes arrive and
  // the checksum is never reached, so both CRC values are null and the frame and the stream are
  // incomplete.
  const Json document = Json::parse(
      renderJson(decodeStream(firstBytes(vorn::test::firmwareStream(Bytes(50, 1)), 80))));
  EXPECT_EQ(document["complete"], false);
  const Json& firmware = document["frames"][1];
  EXPECT_EQ(firmware["truncated"], true);
  EXPECT_EQ(firmware["found"], 24);
  EXPECT_TRUE(firmware["crc"]["expected"].is_null());
  EXPECT_TRUE(firmware["crc"]["found"].is_null());
  EXPECT_EQ(firmware["complete"], false);
}

TEST(DecodeRenderJson, NameThatIsNotUtf8StillGivesADocument) {
  // A name of 0xFF 0xFE is not UTF-8; the output must still parse, and the frame still counts as
  // complete.
  const auto stream = vorn::test::slotStream("TTF", 'C', "\xFF\xFE", Bytes(2, 'x'));
  const Json document = Json::parse(renderJson(decodeStream(stream)));
  EXPECT_EQ(document["frames"][0]["kind"], "font");
  EXPECT_EQ(document["complete"], true);
}

}  // namespace
}  // namespace vorn::decode
