#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "decode/RunDecode.h"
#include "tests/decode/StreamBuilders.h"
#include "tests/support/TestFiles.h"

namespace vorn::decode {
namespace {

using namespace vorn::decode::test;
using vorn::test::TempDir;
using vorn::test::writeBytes;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome run(const std::string& path, bool json) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = runDecode(path, json, out, err);
  return {code, out.str(), err.str()};
}

struct CaptureCase {
  std::string name;
  Bytes capture;
  int code;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
  *out << c.name;
}

class DecodeCaptureFile : public testing::TestWithParam<CaptureCase> {
 protected:
  TempDir dir;
};

TEST_P(DecodeCaptureFile, ExitCodeFollowsTheVerdictInTextAndJson) {
  const std::string path = dir / "capture.bin";
  writeBytes(path, GetParam().capture);

  const Outcome text = run(path, false);
  EXPECT_EQ(text.code, GetParam().code);
  EXPECT_NE(text.out.find(GetParam().code == 0 ? "\ncomplete: " : "NOT complete: "),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.err, "");

  const Outcome json = run(path, true);
  EXPECT_EQ(json.code, GetParam().code);
  EXPECT_EQ(nlohmann::json::parse(json.out)["complete"], GetParam().code == 0);
}

std::string captureCaseName(const testing::TestParamInfo<CaptureCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Captures, DecodeCaptureFile,
    testing::Values(CaptureCase{"WholeFirmware", vorn::test::firmwareStream(Bytes(100, 7)), 0},
                    CaptureCase{"CutFirmware",
                                firstBytes(vorn::test::firmwareStream(Bytes(100, 7)), 100), 1},
                    CaptureCase{"JunkAfterCommand", join({bytes("^Z\r\n"), Bytes(3, 0)}), 1},
                    CaptureCase{"BinaryDownload", Bytes(64, 0x01), 1}),
    captureCaseName);

TEST(DecodeCaptureFileEmpty, EmptyCaptureIsComplete) {
  TempDir dir;
  writeBytes(dir / "empty.bin", {});
  const Outcome outcome = run(dir / "empty.bin", false);
  EXPECT_EQ(outcome.code, kDecodeComplete);
  EXPECT_EQ(outcome.out, "empty stream\ncomplete: 0 frames\n");
}

struct UnreadableCase {
  std::string name;
  std::string file;
  std::string cause;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
  *out << c.name;
}

class DecodeUnreadableCapture : public testing::TestWithParam<UnreadableCase> {};

TEST_P(DecodeUnreadableCapture, IsOneLineOnStandardErrorAndCodeThree) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  const std::string path = dir / GetParam().file;
  const Outcome outcome = run(path, false);
  EXPECT_EQ(outcome.code, kDecodeUnreadable);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "vorn inspect: Cannot open file " + path + " (" + GetParam().cause + ")\n");
}

std::string unreadableCaseName(const testing::TestParamInfo<UnreadableCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(Causes, DecodeUnreadableCapture,
                         testing::Values(UnreadableCase{"Missing", "absent.bin", "no such file"},
                                         UnreadableCase{"Folder", "folder", "it is a folder"}),
                         unreadableCaseName);

TEST(DecodeOpenStream, ReadsAStreamToItsEnd) {
  const Bytes capture = vorn::test::firmwareStream(vorn::test::randomImage(3 << 20));
  std::istringstream in(std::string(capture.begin(), capture.end()));
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runDecode(in, "standard input", true, out, err), kDecodeComplete);
  const auto document = nlohmann::json::parse(out.str());
  EXPECT_EQ(document["frames"][1]["found"], 3 << 20);
}

}  // namespace
}  // namespace vorn::decode
