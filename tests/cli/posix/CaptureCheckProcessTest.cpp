// `vorn inspect` as a script runs it: on captures the senders wrote, on FIFOs and endless devices.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace vorn::cli {
namespace {

using namespace std::chrono_literals;
using vorn::test::TempDir;

// Puts the executable path VORN_EXE in front as the program name and runs the child with the temp
// folder as its working directory, so relative paths resolve there.
vorn::test::ChildRun runVorn(std::vector<std::string> arguments, const TempDir& folder) {
  arguments.insert(arguments.begin(), VORN_EXE);
  return vorn::test::runChild(std::move(arguments), folder.path().string());
}

// The kind string names the capture file and is also the prefix of the --expect value "kind:path".
struct SentFile {
  std::vector<std::string> send;  // the subcommand and its arguments before "--to"
  std::string kind;               // for --expect
};

// Each download into a capture of its own: the capture is exactly that download of its file, and
// not of a file one byte longer.
TEST(VornInspect, ExpectConfirmsWhatEachDownloadSent) {
  TempDir folder;
  const std::string image = vorn::test::randomFile(folder, "image.bin", 3000);
  // A second random file, one byte longer, that none of the captures may be confirmed against.
  const std::string longer = vorn::test::randomFile(folder, "longer.bin", 3001);
  const std::vector<SentFile> downloads = {{{"firmware", image}, "firmware"},
                                           {{"dl-firmware", image}, "dl-firmware"},
                                           {{"table", image, "--slot", "TZ"}, "table"},
                                           {{"binary", image}, "binary"}};
  for (const SentFile& sent : downloads) {
    // Each kind writes into a fresh empty capture of its own, so one download's bytes never mix
    // into the next.
    const std::string capture = vorn::test::emptyFile(folder, sent.kind + ".cap");
    auto arguments = sent.send;
    arguments.insert(arguments.end(), {"--to", capture, "--quiet"});
    ASSERT_EQ(runVorn(arguments, folder).code, 0) << sent.kind;

    // A capture of the very file must exit 0; the same check against the longer file exits 1 and
    // prints ": no, ".
    const auto same = runVorn({"inspect", capture, "--expect", sent.kind + ":" + image}, folder);
    EXPECT_EQ(same.code, 0) << same.out;
    const auto other = runVorn({"inspect", capture, "--expect", sent.kind + ":" + longer}, folder);
    EXPECT_EQ(other.code, 1) << other.out;
    EXPECT_NE(other.out.find(": no, "), std::string::npos) << other.out;
  }
}

// Random bytes hold no frames: plain inspect exits 1 and points at offset 0, --raw takes them as a
// binary download, and an --expect of another kind exits 2.
TEST(VornInspect, RawBytesAreABinaryDownloadOnlyWhenSaid) {
  TempDir folder;
  const std::string capture = vorn::test::randomFile(folder, "capture.bin", 1000);
  const auto decoded = runVorn({"inspect", capture}, folder);
  EXPECT_EQ(decoded.code, 1);
  EXPECT_NE(decoded.out.find("offset 0 (0x0)"), std::string::npos) << decoded.out;
  EXPECT_EQ(runVorn({"inspect", capture, "--raw"}, folder).code, 0);
  EXPECT_EQ(runVorn({"inspect", capture, "--expect", "fonts:" + capture}, folder).code, 2);
}

// With no writer ever opening the FIFO, inspect gives up after --wait 0.3 with exit 3, and only
// after at least those 300 ms have passed.
TEST(VornInspect, FifoWithoutWriterEndsWithCode3) {
  TempDir folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto started = std::chrono::steady_clock::now();
  const auto run = runVorn({"inspect", fifo, "--wait", "0.3"}, folder);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.err, "vorn inspect: Cannot read file " + fifo +
                         " (a FIFO that no writer sent anything to within 300 ms (see --wait))\n");
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

TEST(VornInspect, FifoWithALateWriterIsReadToItsEnd) {
  TempDir folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer opens only after 200 ms and sends two 4-byte frames 100 ms apart, so inspect must
  // wait for it and then read until it closes.
  std::thread writer([&fifo] {
    std::this_thread::sleep_for(200ms);
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "^Z\r\n", 4), 4);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(::write(fd, "^Z\r\n", 4), 4);
    ::close(fd);
  });
  const auto run = runVorn({"inspect", fifo}, folder);
  writer.join();
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("complete: 2 frames"), std::string::npos) << run.out;
}

TEST(VornInspect, EndlessDeviceStopsAtTheBound) {
  TempDir folder;
  // /dev/zero never reaches an end, so only --max-size stops the read: 8M is 8 × 1024 × 1024 =
  // 8388608 bytes, as the message says.
  const auto run = runVorn({"inspect", "/dev/zero", "--max-size", "8M"}, folder);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(
      run.err,
      "vorn inspect: Cannot read file /dev/zero (larger than 8388608 bytes (see --max-size))\n");
}

}  // namespace
}  // namespace vorn::cli
