/*
 * Runs decodeStream over tables of whole, cut, damaged, combined and rule-breaking byte streams.
 * It compares the frames found, written as short shape strings, with each case's expected list and
 * completeness flag. Offsets such as the image start come from the reference builders' layouts, so
 * a change to those builders moves them too. allCases joins the groups into one parameter list,
 * and each case is checked twice: once for the shapes in order, and once for frames that tile the
 * stream with no gap, overlap or empty frame. Two plain tests pin the frame offsets after a
 * leading command and the two checksum register values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/StreamDecoder.h"
#include "tests/decode/FrameShape.h"
#include "tests/decode/StreamBuilders.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;
using vorn::test::dlModeStream;
using vorn::test::firmwareStream;
using vorn::test::randomImage;
using vorn::test::slotStream;

// One decoding scenario: the input bytes, the shapes expected in order, and whether allComplete
// should hold. name is also the gtest case name, so it must be unique and use only letters, digits
// and underscores.
struct StreamCase {
  std::string name;
  Bytes stream;
  std::vector<std::string> frames;
  bool complete;
  // Compare only the first frames: what follows a broken frame depends on the image bytes.
  bool onlyLeading = false;
};

// Lets gtest print a failing parameter as its case name rather than dumping the whole byte stream.
void PrintTo(const StreamCase& c, std::ostream* out) {
  *out << c.name;
}

// Seeded image shared by the firmware cases; 1300 has four digits, which is why the image offset
// below is computed for 4.
const Bytes kImage = randomImage(1300);
const Bytes kFirmware = firmwareStream(kImage);
// For a four-digit size the image starts at 20 + 32 + 4 + 2 = 58, after the leading CRs and the
// header.
const std::size_t kImageAt = firmwareImageOffset(4);
// The two checksum bytes follow the image at 58 + 1300 = 1358 and the 128-byte trailer follows
// them, so kChecksumAt + 2 is the trailer's first byte.
const std::size_t kChecksumAt = kImageAt + kImage.size();
const std::string kFirmwareRight = "firmware 1300 of 1300, crc right, trailer 128";

const Bytes kDlImage = randomImage(1000, 11);
const Bytes kDl = dlModeStream(kDlImage);
// 25 leading CRs, then a header of 35 characters plus the four digits of 1000, so the image starts
// at 64.
const std::size_t kDlImageAt = 25 + 35 + 4;

const Bytes kFontBody = randomImage(700, 3);
// The font body is the stream's tail, so dropping the last 600 bytes in FontCutInBody leaves 100
// of its 700 bytes.
const Bytes kFont = slotStream("TTF", 'C', "Sample Sans (TrueType)", kFontBody);
const std::string kFontRight = "font C \"Sample Sans (TrueType)\" 700 of 700";
const Bytes kTable = slotStream("TTF_TABLE", 'B', "codes1", randomImage(2500, 5));

// In the cut cases the count before "of" is how many image bytes arrived: cutting 500 bytes past
// kImageAt gives 500 of 1300. When the header announces 2000, the 1300 image bytes, 2 checksum
// bytes and 128 trailer bytes are all taken as image, giving 1430 of 2000. A trailer byte changed
// at position 60 ends the trailer there and leaves the other 68 of 128 unplaced. Announcing 1200
// makes the checksum cover the wrong bytes, and the next bytes are image data, so no trailer
// matches.
std::vector<StreamCase> firmwareCases() {
  return {
      {"FirmwareWhole", kFirmware, {"cr 20", kFirmwareRight}, true},
      {"FirmwareEmptyImage",
       firmwareStream({}),
       {"cr 20", "firmware 0 of 0, crc right, trailer 128"},
       true},
      {"FirmwareCutInHeader", firstBytes(kFirmware, 30), {"cr 20", "firmware ? truncated"}, false},
      {"FirmwareCutInImage",
       firstBytes(kFirmware, kImageAt + 500),
       {"cr 20", "firmware 500 of 1300 truncated"},
       false},
      {"FirmwareCutInChecksum",
       firstBytes(kFirmware, kChecksumAt + 1),
       {"cr 20", "firmware 1300 of 1300 truncated"},
       false},
      {"FirmwareCutInTrailer",
       firstBytes(kFirmware, kChecksumAt + 2 + 50),
       {"cr 20", "firmware 1300 of 1300, crc right, trailer 50 truncated"},
       false},
      {"FirmwareImageByteChanged",
       withByte(kFirmware, kImageAt + 700, kFirmware[kImageAt + 700] ^ 0x01),
       {"cr 20", "firmware 1300 of 1300, crc wrong, trailer 128"},
       false},
      {"FirmwareChecksumInMODBUSOrder",
       swapped(kFirmware, kChecksumAt),
       {"cr 20", "firmware 1300 of 1300, crc wrong, trailer 128"},
       false},
      {"FirmwareTrailerByteWrong",
       withByte(kFirmware, kChecksumAt + 2 + 60, 0xFF),
       {"cr 20", "firmware 1300 of 1300, crc right, trailer 60", "unplaced 68"},
       false},
      {"FirmwareAnnouncesMoreThanFollows",
       firmwareAnnouncing(kImage, "2000"),
       {"cr 20", "firmware 1430 of 2000 truncated"},
       false},
      {"FirmwareAnnouncesLessThanImage",
       firmwareAnnouncing(kImage, "1200"),
       {"cr 20", "firmware 1200 of 1200, crc wrong, trailer 0"},
       false,
       true},
      {"FirmwareSizeNotANumber",
       firmwareAnnouncing(Bytes(10, 'x'), "12a4"),
       {"cr 20", "firmware ? malformed"},
       false,
       true},
      {"FirmwareHeaderMissingACr",
       firmwareAnnouncing(Bytes(10, 'x'), "10", "\r\n\r"),
       {"cr 20", "firmware ? malformed"},
       false,
       true},
  };
}

// Flipping the top bit of the first image byte keeps the length and trailer intact and only turns
// the checksum wrong.
std::vector<StreamCase> dlModeCases() {
  return {
      {"DlWhole", kDl, {"cr 25", "dl-firmware 1000 of 1000, crc right, trailer 128"}, true},
      {"DlCutInImage",
       firstBytes(kDl, kDlImageAt + 10),
       {"cr 25", "dl-firmware 10 of 1000 truncated"},
       false},
      {"DlImageByteChanged",
       withByte(kDl, kDlImageAt, kDl[kDlImageAt] ^ 0x80),
       {"cr 25", "dl-firmware 1000 of 1000, crc wrong, trailer 128"},
       false},
  };
}

// Slot streams have no leading CRs, so their first shape is the slot frame itself. Announcing 700
// before a 750-byte body leaves 50 bytes unplaced. A header without a size is malformed, and its
// 10 body bytes stay unplaced.
std::vector<StreamCase> slotCases() {
  return {
      {"FontWhole", kFont, {kFontRight}, true},
      {"FontNameWithComma",
       slotStream("TTF", 'A', "Sans, Bold", Bytes(10, 'x')),
       {"font A \"Sans, Bold\" 10 of 10"},
       true},
      {"FontEmpty", slotStream("TTF", 'Z', "X", {}), {"font Z \"X\" 0 of 0"}, true},
      {"FontCutInHeader", firstBytes(kFont, 12), {"font C ? truncated"}, false},
      {"FontCutInBody",
       firstBytes(kFont, kFont.size() - 600),
       {"font C \"Sample Sans (TrueType)\" 100 of 700 truncated"},
       false},
      {"FontAnnouncesLessThanBody",
       join({bytes("\r\n~H,TTF,CF,700\r"), Bytes(750, 'x')}),
       {"font C \"F\" 700 of 700", "unplaced 50"},
       false},
      {"FontHeaderWithoutSize",
       join({bytes("\r\n~H,TTF,CName\r"), Bytes(10, 'x')}),
       {"font C ? malformed", "unplaced 10"},
       false},
      {"TableWhole", kTable, {"code-table B \"codes1\" 2500 of 2500"}, true},
      {"TableEmptyName",
       slotStream("TTF_TABLE", 'B', "", Bytes(5, 'x')),
       {"code-table B \"\" 5 of 5"},
       true},
      {"TableCutInMarker", firstBytes(kTable, 10), {"code-table ? truncated"}, false},
  };
}

// The first 19 bytes of a channel sequence are 3 prefix bytes, 13 for the password and "chan=", 2
// digits and a CR, so ChannelWithWrongHop replaces everything from the hop field on. A 14-byte cut
// stops inside "chan=" before any digit.
std::vector<StreamCase> commandCases() {
  return {
      {"InitPrinter", bytes("^Z\r\n"), {"command init printer"}, true},
      {"InitCutter", bytes("^D1,5\r\n"), {"command init cutter"}, true},
      {"ChangeMode", bytes("~~OBLOOPMZXPTECTIAN\r\n"), {"command change mode"}, true},
      {"Channel0", channelSequence("0"), {"command channel 0"}, true},
      {"Channel25", channelSequence("25"), {"command channel 25"}, true},
      {"Channel49", channelSequence("49"), {"command channel 49"}, true},
      {"ReadStartThenStop",
       join({{0x10, 0x04, '\r'}, bytes("rl\r\r")}),
       {"command read start", "cr 1"},
       true},
      {"ChannelWithWrongHop",
       join({firstBytes(channelSequence("25"), 19), bytes("hop=1\rtxp0=350\r")}),
       {"command channel 25 malformed"},
       false,
       true},
      {"ChannelCut", firstBytes(channelSequence("25"), 14), {"command channel truncated"}, false},
      {"InitPrinterCut", bytes("^Z\r"), {"command init printer truncated"}, false},
      {"TextLines", bytes("A\r\n\r\nB\r\n"), {"text \"A\"", "text \"\"", "text \"B\""}, true},
      {"ReadStopBeforeText", bytes("\rabc\r\n"), {"cr 1", "text \"abc\""}, true},
  };
}

// Junk between frames becomes one unplaced frame of its length, here the ten junk bytes. A bare
// trailing ^Z with no line end is reported as unplaced, while ^Z followed by only a CR is a
// truncated command.
std::vector<StreamCase> combinedCases() {
  return {
      {"Empty", {}, {}, true},
      {"SeveralFrames",
       join({kFirmware, kDl, kFont, kTable, bytes("^Z\r\n"), channelSequence("49")}),
       {"cr 20", kFirmwareRight, "cr 25", "dl-firmware 1000 of 1000, crc right, trailer 128",
        kFontRight, "code-table B \"codes1\" 2500 of 2500", "command init printer",
        "command channel 49"},
       true},
      {"JunkBetweenFrames",
       join({kFirmware, bytes("\x01\x02garbage\x03"), kFont}),
       {"cr 20", kFirmwareRight, "unplaced 10", kFontRight},
       false},
      {"JunkBeforeFirstFrame",
       join({bytes("\x7f\x7f"), bytes("^Z\r\n")}),
       {"unplaced 2", "command init printer"},
       false},
      {"TextAfterJunkByte",
       join({bytes("^Z\r\n\x01"), bytes("abc\r\n")}),
       {"command init printer", "unplaced 1", "text \"abc\""},
       false},
      {"ShortTailAfterFrameIsUnplaced",
       join({bytes("^Z\r\n"), bytes("^Z")}),
       {"command init printer", "unplaced 2"},
       false},
      {"BinaryBytesAreUnplaced", Bytes(4096, 0x01), {"unplaced 4096"}, false},
      {"TextOnlyIsNotRaw", bytes("hello\r\nworld\r\n"), {"text \"hello\"", "text \"world\""}, true},
      {"RawBytesBeforeFirmwareAreJunk",
       join({Bytes(100, 0x01), kFirmware}),
       {"unplaced 100", "cr 20", kFirmwareRight},
       false},
  };
}

// A font header of exactly `length` bytes for a one-byte body.
Bytes fontWithHeaderOf(std::size_t length) {
  // slotStream adds 13 header bytes besides the name, so a 71-byte header carries a 58-character
  // name; 72 is the first length flagged as too long. length must be at least 13, or the size_t
  // subtraction wraps.
  return slotStream("TTF", 'C', std::string(length - 13, 'n'), Bytes(1, 'x'));
}

// Replaces the sender's first sentCount bytes, its run of leading CRs, with count CRs and keeps
// the rest. With count 0 the frame begins with no CR at all.
Bytes withLeadingCrs(std::size_t count, const Bytes& stream, std::size_t sentCount) {
  return join({Bytes(count, '\r'),
               Bytes(stream.begin() + static_cast<std::ptrdiff_t>(sentCount), stream.end())});
}

// Frames that read well but differ from what any sender puts on the wire.
std::vector<StreamCase> ruleBreakCases() {
  // 262144 bytes (256 KiB) is the largest dl image decoded without a flag; the case one byte
  // larger is flagged size-over-limit.
  const Bytes dlAtLimit = dlModeStream(randomImage(262144, 13));
  const std::string dlRight = "dl-firmware 1000 of 1000, crc right, trailer 128";
  // Flags are appended to the shape in brackets, and every flagged case here expects complete to
  // be false. An announced size of 2147483648 swallows the 10 image bytes, 2 checksum bytes and
  // 128 trailer bytes, giving 140 of it.
  return {
      {"Firmware19Crs",
       withLeadingCrs(19, kFirmware, 20),
       {"cr 19 [firmware-lead-count]", kFirmwareRight},
       false},
      {"Firmware21Crs",
       withLeadingCrs(21, kFirmware, 20),
       {"cr 21 [firmware-lead-count]", kFirmwareRight},
       false},
      {"FirmwareWithoutCrs",
       withLeadingCrs(0, kFirmware, 20),
       {kFirmwareRight + " [lead-missing]"},
       false},
      {"DlWith24Crs", withLeadingCrs(24, kDl, 25), {"cr 24 [dl-lead-count]", dlRight}, false},
      {"DlWithFirmwareLead",
       withLeadingCrs(20, kDl, 25),
       {"cr 20 [dl-lead-count]", dlRight},
       false},
      {"StrayCrRun", bytes("\r\r\rabc\r\n"), {"cr 3 [stray-cr-run]", "text \"abc\""}, false},
      {"StrayCrRunBeforeEmptyLine", bytes("\r\r\r\n"), {"cr 2 [stray-cr-run]", "text \"\""}, false},
      {"FirmwareSizeWithLeadingZero",
       firmwareAnnouncing(kImage, "01300"),
       {"cr 20", kFirmwareRight + " [size-leading-zero]"},
       false},
      {"FirmwareSizeOver31Bits",
       firmwareAnnouncing(Bytes(10, 'x'), "2147483648"),
       {"cr 20", "firmware 140 of 2147483648 truncated [size-over-limit]"},
       false},
      {"DlImageAtLimit",
       dlAtLimit,
       {"cr 25", "dl-firmware 262144 of 262144, crc right, trailer 128"},
       true},
      {"DlImageOverLimit",
       dlModeStream(randomImage(262145, 13)),
       {"cr 25", "dl-firmware 262145 of 262145, crc right, trailer 128 [size-over-limit]"},
       false},
      {"DlSizeWithLeadingZero",
       join({Bytes(25, '\r'), bytes("\r\n~~INTERNALCOMMANDU,UPDATADLMODE,00\r"), Bytes{0xFF, 0xFF},
             Bytes(kDl.end() - 128, kDl.end())}),
       {"cr 25", "dl-firmware 0 of 0, crc right, trailer 128 [size-leading-zero]"},
       false},
      {"FontSizeWithLeadingZero",
       join({bytes("\r\n~H,TTF,CF,07\r"), Bytes(7, 'x')}),
       {"font C \"F\" 7 of 7 [size-leading-zero]"},
       false},
      {"FontSlotBeforeA",
       slotStream("TTF", '@', "X", {}),
       {"font @ \"X\" 0 of 0 [slot-not-letter]"},
       false},
      {"TableSlotLowerCase",
       slotStream("TTF_TABLE", 'b', "codes1", {}),
       {"code-table b \"codes1\" 0 of 0 [slot-not-letter]"},
       false},
      {"FontHeaderOf71",
       fontWithHeaderOf(71),
       {"font C \"" + std::string(58, 'n') + "\" 1 of 1"},
       true},
      {"FontHeaderOf72",
       fontWithHeaderOf(72),
       {"font C \"" + std::string(59, 'n') + "\" 1 of 1 [header-too-long]"},
       false},
      {"ChannelNotSent", channelSequence("26"), {"command channel 26 [unknown-channel]"}, false},
      {"ChannelWithLeadingZero",
       channelSequence("025"),
       {"command channel 025 [unknown-channel]"},
       false},
  };
}

// Copies the groups into one list in the order listed; gtest instantiates the suite from it once,
// at registration.
std::vector<StreamCase> allCases() {
  std::vector<StreamCase> all;
  for (auto group : {firmwareCases(), dlModeCases(), slotCases(), commandCases(), combinedCases(),
                     ruleBreakCases()}) {
    all.insert(all.end(), group.begin(), group.end());
  }
  return all;
}

class DecodeStream : public testing::TestWithParam<StreamCase> {};

TEST_P(DecodeStream, FindsTheFramesInOrder) {
  const StreamCase& c = GetParam();
  const auto frames = decodeStream(c.stream);
  auto found = shapes(frames);
  // Cases marked onlyLeading drop extra decoded frames, but a decoded list shorter than expected
  // still fails the comparison.
  if (c.onlyLeading && found.size() > c.frames.size()) found.resize(c.frames.size());
  EXPECT_EQ(found, c.frames);
  EXPECT_EQ(allComplete(frames), c.complete);
}

TEST_P(DecodeStream, FramesCoverEveryByteOnce) {
  const StreamCase& c = GetParam();
  std::uint64_t next = 0;
  for (const Frame& frame : decodeStream(c.stream)) {
    // Each frame must start where the previous one ended, the first at offset 0, and must be
    // non-empty.
    EXPECT_EQ(frame.offset, next) << shape(frame);
    EXPECT_GT(frame.length, 0U) << shape(frame);
    next = frame.offset + frame.length;
  }
  // The last frame must end at the stream's end; an empty stream passes with no frames, leaving
  // next at 0.
  EXPECT_EQ(next, c.stream.size());
}

std::string caseName(const testing::TestParamInfo<StreamCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Streams, DecodeStream, testing::ValuesIn(allCases()), caseName);

// "^Z\r\n" takes bytes 0 to 3, the 20 leading CRs are their own frame at 4, and the firmware frame
// starts at 24 and spans the rest of the stream.
TEST(DecodeStreamOffsets, FirmwareFrameStartsAfterItsCarriageReturns) {
  const auto frames = decodeStream(join({bytes("^Z\r\n"), kFirmware}));
  ASSERT_EQ(frames.size(), 3U);
  EXPECT_EQ(frames[1].offset, 4U);
  EXPECT_EQ(frames[2].offset, 24U);
  EXPECT_EQ(frames[2].length, kFirmware.size() - 20);
}

// On the wire the checksum is the MODBUS CRC with its two bytes exchanged. crcExpected is that
// value in both streams, while crcFound follows the wire, so the swapped stream yields the plain
// MODBUS value.
TEST(DecodeStreamChecksum, ReportsBothRegisterValues) {
  const auto right = decodeStream(kFirmware)[1];
  const auto swappedFrame = decodeStream(swapped(kFirmware, kChecksumAt))[1];
  const auto modbus = vorn::test::modbusCrc(kImage);
  const std::uint16_t wireRegister = static_cast<std::uint16_t>((modbus & 0xFF) << 8 | modbus >> 8);
  EXPECT_EQ(right.crcExpected, wireRegister);
  EXPECT_EQ(right.crcFound, wireRegister);
  EXPECT_EQ(swappedFrame.crcExpected, wireRegister);
  EXPECT_EQ(swappedFrame.crcFound, modbus);
}

}  // namespace
}  // namespace vorn::decode
