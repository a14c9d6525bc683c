/*
 * Checks expectationMismatch, which compares a decoded capture with the download that one file of
 * a given kind should produce. It returns the first difference as text, or an empty string when
 * they agree. Each case decodes its capture and compares the exact message; for raw data the
 * capture is instead wrapped whole by rawDownload. The last test checks how parseExpectation
 * splits "kind:file".
 */
#include <gtest/gtest.h>

#include <string>

#include "decode/Expectation.h"
#include "decode/StreamDecoder.h"
#include "tests/decode/StreamBuilders.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;
using vorn::test::dlModeStream;
using vorn::test::firmwareStream;
using vorn::test::randomImage;
using vorn::test::slotStream;

// One case holds the kind the capture should be, the capture itself, the file it should carry and
// the message expected back.
struct ExpectCase {
  std::string name;
  FrameKind kind;
  Bytes capture;
  Bytes file;
  std::string mismatch;  // empty: the capture is exactly that download
};

// Lets googletest show the case's name in its output instead of its bytes.
void PrintTo(const ExpectCase& c, std::ostream* out) {
  *out << c.name;
}

// Two bytes fixed, so that the cases can name them.
const Bytes kImage = withByte(withByte(randomImage(1300), 0, 0x42), 7, 0x55);
const Bytes kFirmware = firmwareStream(kImage);
// The offset of the image inside kFirmware; a case adds 7 to it to place image byte 7 in the
// capture.
const std::size_t kImageAt = firmwareImageOffset(4);
const Bytes kBody = randomImage(700, 3);

std::vector<ExpectCase> cases() {
  // FirmwareWith19Crs drops the first of the 20 leading CRs. FirmwareWithWrongChecksum zeroes
  // image byte 0 (0x42) at kImageAt and is reported at offset 20, where the firmware frame starts
  // after the CRs. BinaryOfAFirmwareCapture differs at byte 0, a CR (0x0D) against the image's
  // 0x42.
  return {
      {"FirmwareExactly", FrameKind::Firmware, kFirmware, kImage, ""},
      {"FirmwareOfAnotherImage", FrameKind::Firmware, firmwareStream(withByte(kImage, 7, 0xAA)),
       kImage,
       "byte 7 of the image differs (offset " + std::to_string(kImageAt + 7) +
           ": 0xAA, the file has 0x55)"},
      {"FirmwareOfAShorterFile", FrameKind::Firmware, kFirmware, firstBytes(kImage, 1299),
       "the image is 1300 bytes, the file 1299"},
      {"FirmwareWithALineAfter", FrameKind::Firmware, join({kFirmware, bytes("^Z\r\n")}), kImage,
       "offset " + std::to_string(kFirmware.size()) + ": command is no part of the download"},
      {"FirmwareTwice", FrameKind::Firmware, join({kFirmware, kFirmware}), kImage,
       "the capture holds 2 firmware frames, not one"},
      {"FirmwareWith19Crs", FrameKind::Firmware, Bytes(kFirmware.begin() + 1, kFirmware.end()),
       kImage, "offset 0: carriage-returns a firmware download sends 20 CRs before its header"},
      {"FirmwareWithWrongChecksum", FrameKind::Firmware, withByte(kFirmware, kImageAt, 0), kImage,
       "offset 20: firmware CRC wrong"},
      {"DlExactly", FrameKind::DlFirmware, dlModeStream(kImage), kImage, ""},
      {"DlExpectedFirmwareSent", FrameKind::DlFirmware, kFirmware, kImage,
       "the capture holds 0 dl-firmware frames, not one"},
      {"FontExactly", FrameKind::Font, slotStream("TTF", 'C', "Sans", kBody), kBody, ""},
      {"TableExactly", FrameKind::CodeTable, slotStream("TTF_TABLE", 'B', "codes1", kBody), kBody,
       ""},
      {"TableWithLeadingCrs", FrameKind::CodeTable,
       join({Bytes(20, '\r'), slotStream("TTF_TABLE", 'B', "codes1", kBody)}), kBody,
       "offset 0: carriage-returns is no part of the download"},
      {"TableOfALongerFile", FrameKind::CodeTable, slotStream("TTF_TABLE", 'B', "codes1", kBody),
       join({kBody, bytes("x")}), "the body is 700 bytes, the file 701"},
      {"BinaryExactly", FrameKind::RawData, kImage, kImage, ""},
      {"BinaryWithAnExtraByte", FrameKind::RawData, join({kImage, bytes("x")}), kImage,
       "the capture is 1301 bytes, the file 1300"},
      {"BinaryOfAFirmwareCapture", FrameKind::RawData, kFirmware, kImage,
       "byte 0 of the capture differs (offset 0: 0x0D, the file has 0x42)"},
  };
}

class ExpectDownload : public testing::TestWithParam<ExpectCase> {};

TEST_P(ExpectDownload, TellsTheFirstDifference) {
  const ExpectCase& c = GetParam();
  // A binary download has no framing to decode, so raw data becomes one frame over the whole
  // capture.
  const auto frames =
      c.kind == FrameKind::RawData ? rawDownload(c.capture.size()) : decodeStream(c.capture);
  EXPECT_EQ(expectationMismatch(frames, c.capture, c.kind, c.file), c.mismatch);
}

// googletest appends this to the test name, so every case name here is letters and digits only.
std::string caseName(const testing::TestParamInfo<ExpectCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Downloads, ExpectDownload, testing::ValuesIn(cases()), caseName);

TEST(ExpectParse, KindsByTheirSubcommandNames) {
  EXPECT_EQ(parseExpectation("firmware:a.bin")->kind, FrameKind::Firmware);
  EXPECT_EQ(parseExpectation("dl-firmware:a.bin")->kind, FrameKind::DlFirmware);
  EXPECT_EQ(parseExpectation("table:a.bin")->kind, FrameKind::CodeTable);
  EXPECT_EQ(parseExpectation("font:a.bin")->kind, FrameKind::Font);
  // The kind ends at the first colon, so a path that holds colons keeps them.
  EXPECT_EQ(parseExpectation("binary:C:/x:y.bin")->file, "C:/x:y.bin");
  // A missing colon, an empty file, an unknown kind or an empty kind each give a result that tests
  // false.
  for (const char* wrong : {"firmware", "firmware:", "code-table:a.bin", "raw:a.bin", ":a"})
    EXPECT_FALSE(parseExpectation(wrong)) << wrong;
}

}  // namespace
}  // namespace vorn::decode
