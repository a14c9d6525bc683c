#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/ReaderThread.h"
#include "tests/support/SysfsTree.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"

// `vorn --all-usb` and `vorn watch` on a sysfs tree of files whose printer nodes are FIFOs: what
// each printer received, the exit code, and the record.
namespace vorn::cli {
namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;
using vorn::test::ReaderThread;
using vorn::test::TempDir;

constexpr std::size_t kImageSize = 200000;  // over a pipe's 64 KiB
constexpr const char* kMaker = "1958";
constexpr auto kQuiet = 20s;

// A bench of printers: the sysfs tree, the device folder, the image, and `vorn` started on it.
class Bench {
 public:
  Bench() : tree_(sys_.path()), image_(vorn::test::randomImage(kImageSize)) {
    vorn::test::writeBytes(imagePath(), image_);
  }

  std::string imagePath() const { return work_ / "image.bin"; }
  std::string recordPath() const { return work_ / "record.jsonl"; }
  Bytes stream() const { return vorn::test::firmwareStream(image_); }
  // The bytes ahead of the image in its stream.
  std::size_t header() const { return stream().size() - image_.size() - 2 - 128; }

  // Makes the node (a FIFO, opened for reading) first, then the printer's entry, as udev would.
  int plugIn(const std::string& node, const std::string& usbDevice, const std::string& vendor,
             const std::string& serial) {
    const std::string fifo = dev_ / node;
    if (::access(fifo.c_str(), F_OK) != 0) {
      EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    }
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    tree_.addDevice(node, usbDevice, vendor, "0001", serial.c_str());
    return fd;
  }
  void unplug(const std::string& node) { tree_.removeNode(node); }

  vorn::test::ChildProcess start(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), VORN_EXE);
    return vorn::test::ChildProcess(
        arguments,
        {{"VORN_SYSFS_ROOT", sys_.path().string()}, {"VORN_USB_DEV_DIR", dev_.path().string()}},
        work_.path().string());
  }

  // The record's lines by serial number; a line that is no JSON object fails the test.
  std::map<std::string, nlohmann::json> record() const {
    std::map<std::string, nlohmann::json> bySerial;
    std::ifstream in(recordPath());
    for (std::string line; std::getline(in, line);) {
      const auto entry = nlohmann::json::parse(line, nullptr, false);
      if (!entry.is_object()) {
        ADD_FAILURE() << "not a record line: " << line;
        continue;
      }
      bySerial[entry.value("serial", "")] = entry;
    }
    return bySerial;
  }
  bool awaitRecordLines(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + kQuiet;
    while (lineCount() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    return lineCount() >= count;
  }

  // Whether `inspect --expect` takes the capture for exactly this image's firmware download.
  int inspect(const Bytes& received) const {
    const std::string capture = work_ / "capture.bin";
    vorn::test::writeBytes(capture, received);
    return vorn::test::runChild(
               {VORN_EXE, "inspect", "--expect", "firmware:" + imagePath(), capture},
               work_.path().string())
        .code;
  }

 private:
  std::size_t lineCount() const {
    std::ifstream in(recordPath());
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  TempDir sys_;
  TempDir dev_;
  TempDir work_;
  vorn::test::SysfsTree tree_;
  Bytes image_;
};

// Four printers of the maker and one of another; the reader of one goes away after 50000 bytes of
// the image. The other three get the whole stream, the fifth nothing; the one left behind ends as
// stopped with exactly the count its reader took.
TEST(ManyPrinters, AllUsbSendsToEachOfTheMakersAndOneFailureLeavesTheOthers) {
  Bench bench;
  std::vector<std::unique_ptr<ReaderThread>> readers;
  for (const char* serial : {"SN0", "SN1", "SN3"}) {
    const std::string n(1, serial[2]);
    readers.push_back(
        std::make_unique<ReaderThread>(bench.plugIn("lp" + n, "1-" + n, kMaker, serial)));
  }
  const int leaving = bench.plugIn("lp2", "1-2", kMaker, "SN2");
  ReaderThread other(bench.plugIn("lp4", "1-4", "04b8", "OTHER"));
  const std::size_t taken = bench.header() + 50000;

  auto vorn =
      bench.start({"firmware", bench.imagePath(), "--all-usb", "--record", bench.recordPath()});
  const Bytes left = vorn::test::readExactly(leaving, taken, kQuiet);
  ::close(leaving);
  const int code = vorn.wait();

  EXPECT_EQ(code, 5) << vorn.err();
  EXPECT_NE(vorn.err().find("vorn: 3 of 4 printers completed\n"), std::string::npos) << vorn.err();
  ASSERT_EQ(left.size(), taken);
  for (auto& reader : readers) EXPECT_EQ(bench.inspect(reader->stop()), 0);
  EXPECT_TRUE(other.stop().empty());
  const auto record = bench.record();
  ASSERT_EQ(record.size(), 4u);
  for (const char* serial : {"SN0", "SN1", "SN3"}) {
    EXPECT_EQ(record.at(serial)["outcome"], "completed") << serial;
    EXPECT_EQ(record.at(serial)["bytes"], kImageSize) << serial;
    EXPECT_EQ(record.at(serial)["size"], kImageSize) << serial;
  }
  const auto& stopped = record.at("SN2");
  EXPECT_EQ(stopped["outcome"], "stopped");
  EXPECT_EQ(stopped["bytes"], 50000);
  EXPECT_EQ(stopped["exit_code"], 5);
  EXPECT_EQ(stopped["cause"],
            "Download stopped (device gone): 50000 of 200000 bytes of the file were sent.");
  EXPECT_TRUE(stopped["device"].get<std::string>().ends_with("/lp2")) << stopped;
}

// Printers plugged in one after another are each programmed once: one pulled out and plugged in
// again (the same serial number, as after its restart) is left alone. Ctrl-C while a printer
// takes its image stops that transfer with its count, recorded.
TEST(ManyPrinters, WatchProgramsEachSerialOnceAndRecordsTheOneInterrupted) {
  Bench bench;
  auto vorn = bench.start({"watch", "firmware", bench.imagePath(), "--record", bench.recordPath()});

  ReaderThread first(bench.plugIn("lp0", "1-1", kMaker, "SN-A"));
  ASSERT_TRUE(bench.awaitRecordLines(1)) << vorn.err();
  bench.unplug("lp0");
  std::this_thread::sleep_for(300ms);
  ::close(bench.plugIn("lp0", "1-1", kMaker, "SN-A"));  // the first reader still reads it
  ReaderThread second(bench.plugIn("lp1", "1-2", kMaker, "SN-B"));
  ASSERT_TRUE(bench.awaitRecordLines(2)) << vorn.err();

  const int slow = bench.plugIn("lp2", "1-3", kMaker, "SN-C");
  const std::size_t taken = bench.header() + 30000;
  const Bytes got = vorn::test::readExactly(slow, taken, kQuiet);
  vorn.signal(SIGINT);
  const int code = vorn.wait();
  ::close(slow);

  EXPECT_EQ(code, 130) << vorn.err();
  EXPECT_EQ(first.stop(), bench.stream());
  EXPECT_EQ(second.stop(), bench.stream());
  ASSERT_EQ(got.size(), taken);
  const auto record = bench.record();
  ASSERT_EQ(record.size(), 3u) << vorn.err();
  EXPECT_EQ(record.at("SN-A")["outcome"], "completed");
  EXPECT_EQ(record.at("SN-B")["outcome"], "completed");
  // An interrupted transfer counts what it handed over, of which the reader took 30000 bytes.
  const auto& interrupted = record.at("SN-C");
  EXPECT_EQ(interrupted["outcome"], "stopped");
  EXPECT_EQ(interrupted["exit_code"], 130);
  const auto bytes = interrupted["bytes"].get<std::size_t>();
  EXPECT_GE(bytes, 30000u);
  EXPECT_LT(bytes, kImageSize);
  EXPECT_EQ(interrupted["cause"], "Download stopped (interrupted): " + std::to_string(bytes) +
                                      " of 200000 bytes of the file were sent.");
}

// Killed outright while one printer stalls: every printer that had ended has its whole line.
TEST(ManyPrinters, RecordKeepsEveryEndedPrinterThroughSigkill) {
  Bench bench;
  std::vector<std::unique_ptr<ReaderThread>> readers;
  for (const char* serial : {"SN0", "SN1", "SN2"}) {
    const std::string n(1, serial[2]);
    readers.push_back(
        std::make_unique<ReaderThread>(bench.plugIn("lp" + n, "1-" + n, kMaker, serial)));
  }
  const int stalled = bench.plugIn("lp3", "1-3", kMaker, "SN3");  // never read

  auto vorn = bench.start({"firmware", bench.imagePath(), "--all-usb", "--on-stall", "wait",
                           "--record", bench.recordPath()});
  const bool threeEnded = bench.awaitRecordLines(3);
  vorn.signal(SIGKILL);
  vorn.wait();
  ::close(stalled);

  ASSERT_TRUE(threeEnded) << vorn.err();
  const auto record = bench.record();
  ASSERT_EQ(record.size(), 3u);
  for (const char* serial : {"SN0", "SN1", "SN2"})
    EXPECT_EQ(record.at(serial)["outcome"], "completed") << serial;
}

}  // namespace
}  // namespace vorn::cli
