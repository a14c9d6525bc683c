/*
 * Drives runDecode, which reads a capture from a file or a stream and decodes it, or takes it
 * whole as raw data. It renders text or JSON to the output stream and returns an exit code. The
 * tests check that the code follows the verdict and that unreadable input gives one line on the
 * error stream with kDecodeUnreadable. They also check that a mismatch with an expected download
 * gives the incomplete code, and that a stream is read to its end and stopped at the size bound.
 */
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

// Captures both output streams so that a test can check what went where, as well as the exit code.
Outcome run(const std::string& path, InspectOptions options) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = runDecode(path, options, out, err);
  return {code, out.str(), err.str()};
}

Outcome run(const std::string& path, bool json) {
  InspectOptions options;
  options.json = json;
  return run(path, options);
}

// With raw set, the capture is taken as one binary download instead of being decoded into frames.
InspectOptions rawOptions(bool json) {
  InspectOptions options;
  options.json = json;
  options.raw = true;
  return options;
}

struct CaptureCase {
  std::string name;
  Bytes capture;
  int code;
  bool raw = false;
};

void PrintTo(const CaptureCase& c, std::ostream* out) {
  *out << c.name;
}

// Each test gets its own temporary folder for its capture.
class DecodeCaptureFile : public testing::TestWithParam<CaptureCase> {
 protected:
  TempDir dir;
};

TEST_P(DecodeCaptureFile, ExitCodeFollowsTheVerdictInTextAndJson) {
  const std::string path = dir / "capture.bin";
  writeBytes(path, GetParam().capture);

  InspectOptions options;
  options.raw = GetParam().raw;
  const Outcome text = run(path, options);
  EXPECT_EQ(text.code, GetParam().code);
  // The leading newline keeps "NOT complete: " from matching, since there "complete" follows a
  // space.
  EXPECT_NE(text.out.find(GetParam().code == 0 ? "\ncomplete: " : "NOT complete: "),
            std::string::npos)
      << text.out;
  // The verdict goes to standard output only, so the error stream stays empty for a readable
  // capture.
  EXPECT_EQ(text.err, "");

  options.json = true;
  const Outcome json = run(path, options);
  EXPECT_EQ(json.code, GetParam().code);
  // The JSON "complete" flag must agree with a zero exit code.
  EXPECT_EQ(nlohmann::json::parse(json.out)["complete"], GetParam().code == 0);
}

std::string captureCaseName(const testing::TestParamInfo<CaptureCase>& tested) {
  return tested.param.name;
}

// A cut firmware, three zero bytes after a command, and unframed bytes all fail when decoded. With
// raw set the same bytes pass, because raw data is one frame over the whole capture.
INSTANTIATE_TEST_SUITE_P(
    Captures, DecodeCaptureFile,
    testing::Values(
        CaptureCase{"WholeFirmware", vorn::test::firmwareStream(Bytes(100, 7)), 0},
        CaptureCase{"CutFirmware", firstBytes(vorn::test::firmwareStream(Bytes(100, 7)), 100), 1},
        CaptureCase{"JunkAfterCommand", join({bytes("^Z\r\n"), Bytes(3, 0)}), 1},
        CaptureCase{"UnframedBytes", Bytes(64, 0x01), 1},
        CaptureCase{"UnframedBytesAsABinaryDownload", Bytes(64, 0x01), 0, true},
        CaptureCase{"FirmwareAsABinaryDownload",
                    firstBytes(vorn::test::firmwareStream(Bytes(100, 7)), 100), 0, true}),
    captureCaseName);

TEST(DecodeCaptureFileEmpty, EmptyCaptureIsComplete) {
  TempDir dir;
  writeBytes(dir / "empty.bin", {});
  const Outcome outcome = run(dir / "empty.bin", false);
  EXPECT_EQ(outcome.code, kDecodeComplete);
  // The same text that renderText gives for no frames.
  EXPECT_EQ(outcome.out, "empty stream\ncomplete: 0 frames\n");
}

struct UnreadableCase {
  std::string name;
  std::string file;
  std::string message;  // after "vorn inspect: Cannot "
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
  *out << c.name;
}

class DecodeUnreadableCapture : public testing::TestWithParam<UnreadableCase> {};

TEST_P(DecodeUnreadableCapture, IsOneLineOnStandardErrorAndCodeThree) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  writeBytes(dir / "eleven.bin", Bytes(11, 'x'));
  // "absent.bin" names no file, "folder" is the folder made above, and "eleven.bin" is one byte
  // over the bound of 10 set below.
  const std::string path = dir / GetParam().file;
  InspectOptions options;
  options.limits.maxSize = 10;
  const Outcome outcome = run(path, options);
  EXPECT_EQ(outcome.code, kDecodeUnreadable);
  // Nothing goes to standard output when the capture cannot be read.
  EXPECT_EQ(outcome.out, "");
  std::string message = GetParam().message;
  // Replaces the four letters of PATH with the full path, which is known only once the temporary
  // folder exists.
  message.replace(message.find("PATH"), 4, path);
  EXPECT_EQ(outcome.err, "vorn inspect: Cannot " + message + "\n");
}

std::string unreadableCaseName(const testing::TestParamInfo<UnreadableCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DecodeUnreadableCapture,
    testing::Values(UnreadableCase{"Missing", "absent.bin", "open file PATH (no such file)"},
                    UnreadableCase{"Folder", "folder", "open file PATH (it is a folder)"},
                    UnreadableCase{"OverTheBound", "eleven.bin",
                                   "read file PATH (larger than 10 bytes "
                                   "(see --max-size))"}),
    unreadableCaseName);

// Returns the last line of a text that ends in a newline, without that newline; the search starts
// before the final newline. For "a\nb\n" it finds the newline at index 1 and returns "b".
std::string lastLine(const std::string& text) {
  const std::size_t start = text.rfind('\n', text.size() - 2);
  return text.substr(start + 1, text.size() - start - 2);
}

TEST(DecodeExpect, AnswersInOneLineAndTheExitCode) {
  TempDir dir;
  const Bytes image = vorn::test::randomImage(300);
  writeBytes(dir / "capture.bin", vorn::test::firmwareStream(image));
  writeBytes(dir / "image.bin", image);
  writeBytes(dir / "other.bin", withByte(image, 0, image[0] ^ 1));
  // Runs the same capture against a firmware expectation on the named file, rendered as text or as
  // JSON.
  const auto expecting = [&](const std::string& file, bool json = false) {
    InspectOptions options;
    options.json = json;
    options.expect = Expectation{FrameKind::Firmware, dir / file};
    return run(dir / "capture.bin", options);
  };

  const Outcome same = expecting("image.bin");
  EXPECT_EQ(same.code, kDecodeComplete);
  EXPECT_EQ(lastLine(same.out), "expected firmware " + std::string(dir / "image.bin") +
                                    ": yes, exactly what the printer should receive");
  const Outcome other = expecting("other.bin");
  EXPECT_EQ(other.code, kDecodeIncomplete);
  // rfind at position 0 is a prefix test, because the message goes on with the byte values. The
  // mismatch is placed at firmwareImageOffset(3), where image byte 0 lies in this capture.
  EXPECT_EQ(lastLine(other.out).rfind("expected firmware " + std::string(dir / "other.bin") +
                                          ": no, byte 0 of the image differs (offset " +
                                          std::to_string(firmwareImageOffset(3)) + ": ",
                                      0),
            0U)
      << other.out;
  const Outcome json = expecting("other.bin", true);
  EXPECT_EQ(json.code, kDecodeIncomplete);
  EXPECT_EQ(nlohmann::json::parse(json.out)["expected"]["matches"], false);
  // The capture itself decodes whole, so "complete" stays true; only the mismatch makes the exit
  // code incomplete.
  EXPECT_EQ(nlohmann::json::parse(json.out)["complete"], true);

  const Outcome missing = expecting("absent.bin");
  // An expected file that cannot be opened counts as unreadable input, with the same message as a
  // missing capture.
  EXPECT_EQ(missing.code, kDecodeUnreadable);
  EXPECT_EQ(missing.err, "vorn inspect: Cannot open file " + std::string(dir / "absent.bin") +
                             " (no such file)\n");
}

Outcome runOnStream(const Bytes& capture, InspectOptions options) {
  std::istringstream in(std::string(capture.begin(), capture.end()));
  std::ostringstream out;
  std::ostringstream err;
  // The given name appears in messages where a path would, as the bound test below shows.
  const int code = runDecode(in, "standard input", options, out, err);
  return {code, out.str(), err.str()};
}

TEST(DecodeOpenStream, ReadsAStreamToItsEnd) {
  // Uses a 3 MiB image (3 << 20 = 3145728 bytes). Read raw, the one frame covers the whole
  // capture; decoded, frame 1 holds the whole image.
  const Bytes capture = vorn::test::firmwareStream(vorn::test::randomImage(3 << 20));
  const Outcome outcome = runOnStream(capture, rawOptions(true));
  EXPECT_EQ(outcome.code, kDecodeComplete);
  EXPECT_EQ(nlohmann::json::parse(outcome.out)["frames"][0]["length"], capture.size());
  InspectOptions decoded;
  decoded.json = true;
  EXPECT_EQ(nlohmann::json::parse(runOnStream(capture, decoded).out)["frames"][1]["found"],
            3 << 20);
}

// A stream has no size to look at first: the bound is found while reading, to the byte.
TEST(DecodeOpenStream, StopsAtTheBound) {
  const Bytes capture(3000000, '\r');
  InspectOptions options;
  // A bound equal to the size still lets the capture be read, and its 3000000 CRs decode to an
  // incomplete verdict. One byte less makes the input unreadable instead.
  options.limits.maxSize = capture.size();
  EXPECT_EQ(runOnStream(capture, options).code, kDecodeIncomplete);
  options.limits.maxSize = capture.size() - 1;
  const Outcome over = runOnStream(capture, options);
  EXPECT_EQ(over.code, kDecodeUnreadable);
  EXPECT_EQ(over.out, "");
  EXPECT_EQ(over.err,
            "vorn inspect: Cannot read file standard input (larger than 2999999 bytes "
            "(see --max-size))\n");
}

}  // namespace
}  // namespace vorn::decode
