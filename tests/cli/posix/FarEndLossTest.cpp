#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/FontFolder.h"
#include "tests/support/Pty.h"
#include "tests/support/ReadFarEnd.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/StreamAssertion.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WireStreams.h"

// The far end of a transfer goes away before it took everything: `vorn` must exit 5 and tell how
// many bytes of the file the far end took, not how many the kernel accepted.
namespace vorn::cli {
namespace {

using namespace std::chrono_literals;
using vorn::test::Bytes;
using vorn::test::fileBytes;
using vorn::test::firstBytes;
using vorn::test::FontFolder;
using vorn::test::Pty;
using vorn::test::SmallDisk;
using vorn::test::TempDir;

// Larger than a pipe's 64 KiB, so that a reader can stop before the writer has handed the kernel
// everything; below the DL-mode limit of 256 KiB.
constexpr std::size_t kFileSize = 200000;
// The longest the test waits for the program's next bytes; slow sanitizer builds share the line.
constexpr auto kQuiet = 20s;

// Debian's DejaVu fonts (fonts-dejavu-core); fontconfig is shown a copy of this one only.
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuSansName = "DejaVu Sans (TrueType)";

enum class Kind { Firmware, DlFirmware, Binary, Table, Font };

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Firmware:
      return "firmware";
    case Kind::DlFirmware:
      return "dl-firmware";
    case Kind::Binary:
      return "binary";
    case Kind::Table:
      return "table";
    case Kind::Font:
      break;
  }
  return "font";
}

// One download as the far end sees it: how `vorn` is asked for it (without --to), the file and
// the whole stream, which holds the file after `header` bytes.
struct Download {
  std::vector<std::string> arguments;
  std::shared_ptr<FontFolder> fonts;  // while it lives, fontconfig sees only its fonts
  Bytes file;
  Bytes stream;
  std::size_t header = 0;
};

Download makeDownload(const TempDir& folder, Kind kind, std::size_t size = kFileSize) {
  Download d;
  if (kind == Kind::Font) {
    d.fonts = std::make_shared<FontFolder>();
    d.fonts->addDejaVu("DejaVuSans.ttf", "DejaVuSans.ttf");
    d.file = fileBytes(kDejaVuSans);
    d.arguments = {"font", kDejaVuSansName, "--slot", "TB"};
    d.stream = vorn::test::slotStream("TTF", 'B', kDejaVuSansName, d.file);
  } else {
    const std::string path = folder / "image.bin";
    d.file = vorn::test::randomImage(size);
    vorn::test::writeBytes(path, d.file);
    d.arguments = {kindName(kind), path};
    if (kind == Kind::Table) d.arguments.insert(d.arguments.end(), {"--slot", "TB"});
    d.stream = kind == Kind::Firmware     ? vorn::test::firmwareStream(d.file)
               : kind == Kind::DlFirmware ? vorn::test::dlModeStream(d.file)
               : kind == Kind::Table ? vorn::test::slotStream("TTF_TABLE", 'B', "image", d.file)
                                     : d.file;
  }
  const bool checksummed = kind == Kind::Firmware || kind == Kind::DlFirmware;
  d.header = d.stream.size() - d.file.size() - (checksummed ? 2 + 128 : 0);
  return d;
}

// The bytes of the file among the first `taken` bytes of the stream.
std::size_t fileBytesAmong(const Download& d, std::size_t taken) {
  return std::min(d.file.size(), taken > d.header ? taken - d.header : 0);
}

// What the program tells when the far end took the first `taken` bytes of the stream and went.
std::string stoppedText(const Download& d, std::size_t taken, const std::string& cause) {
  const std::size_t total = d.file.size();
  const std::size_t fileTaken = fileBytesAmong(d, taken);
  const std::string head = "Download stopped (" + cause + "): ";
  if (fileTaken == total) {
    const std::size_t afterTaken = taken - d.header - total;
    const std::size_t left = 130 - afterTaken;
    const std::string lastBytes =
        left == 1 ? "the last byte" : "the last " + std::to_string(left) + " bytes";
    const std::string unsent = afterTaken == 0   ? "the checksum and trailer"
                               : afterTaken == 1 ? lastBytes + " after it"
                               : afterTaken == 2 ? "the trailer"
                                                 : lastBytes + " of the trailer";
    return head + "all " + std::to_string(total) + " bytes of the file were sent, but not " +
           unsent + ".";
  }
  return head + std::to_string(fileTaken) + " of " + std::to_string(total) +
         " bytes of the file were sent.";
}

// Where the far end stops: at a place in the stream, moved by `offset` bytes.
enum class Anchor { FileStart, FileEnd, StreamEnd };

struct Cut {
  Anchor anchor;
  long offset;
};

std::size_t cutAt(const Download& d, Cut cut) {
  const std::size_t base = cut.anchor == Anchor::FileStart ? d.header
                           : cut.anchor == Anchor::FileEnd ? d.header + d.file.size()
                                                           : d.stream.size();
  return static_cast<std::size_t>(static_cast<long>(base) + cut.offset);
}

std::string describe(Kind kind, Cut cut) {
  const char* anchors[] = {"file start", "file end", "stream end"};
  return std::string(kindName(kind)) + " cut at " + anchors[static_cast<int>(cut.anchor)] +
         (cut.offset < 0 ? " " : " +") + std::to_string(cut.offset);
}

vorn::test::ChildProcess startVorn(const Download& d, const std::string& to,
                                   const std::string& folder) {
  std::vector<std::string> command{VORN_EXE};
  command.insert(command.end(), d.arguments.begin(), d.arguments.end());
  command.insert(command.end(), {"--to", to, "--json"});
  return vorn::test::ChildProcess(command, {}, folder);
}

// The texts of the run's message events, in order; a line that is no JSON object fails the test.
std::vector<std::string> messageTexts(const std::string& jsonLines) {
  std::vector<std::string> texts;
  std::istringstream lines(jsonLines);
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) {
      ADD_FAILURE() << "not a JSON event: " << line;
      continue;
    }
    if (event.value("event", "") == "message") texts.push_back(event.value("text", ""));
  }
  return texts;
}

struct FifoRow {
  Kind kind;
  Cut cut;
};

// A FIFO reader takes exactly k bytes of the stream and closes. Everything taken: 0. Less: 5 and
// the exact count of file bytes among the k, also when the program had already handed the kernel
// everything (the last 64 KiB wait in the pipe).
TEST(FarEndLoss, FifoReaderThatLeavesIsToldExactly) {
  const std::vector<FifoRow> rows = {
      {Kind::Firmware, {Anchor::FileStart, 50000}},
      {Kind::Firmware, {Anchor::StreamEnd, -30000}},
      {Kind::Firmware, {Anchor::FileEnd, -1}},
      {Kind::Firmware, {Anchor::FileEnd, 1}},  // one byte of the checksum
      {Kind::Firmware, {Anchor::StreamEnd, -3}},
      {Kind::Firmware, {Anchor::StreamEnd, 0}},
      {Kind::DlFirmware, {Anchor::FileStart, 50000}},
      {Kind::DlFirmware, {Anchor::StreamEnd, -30000}},
      {Kind::DlFirmware, {Anchor::FileEnd, 0}},
      {Kind::DlFirmware, {Anchor::StreamEnd, -1}},
      {Kind::DlFirmware, {Anchor::StreamEnd, 0}},
      {Kind::Binary, {Anchor::FileStart, 50000}},
      {Kind::Binary, {Anchor::StreamEnd, -30000}},
      {Kind::Binary, {Anchor::StreamEnd, -1}},
      {Kind::Binary, {Anchor::StreamEnd, 0}},
      {Kind::Table, {Anchor::FileStart, -5}},  // inside the header
      {Kind::Table, {Anchor::FileStart, 50000}},
      {Kind::Table, {Anchor::StreamEnd, -30000}},
      {Kind::Table, {Anchor::StreamEnd, -1}},
      {Kind::Table, {Anchor::StreamEnd, 0}},
      {Kind::Font, {Anchor::FileStart, 100000}},
      {Kind::Font, {Anchor::StreamEnd, -30000}},
      {Kind::Font, {Anchor::StreamEnd, -1}},
      {Kind::Font, {Anchor::StreamEnd, 0}},
  };
  ASSERT_TRUE(std::filesystem::exists(kDejaVuSans)) << "fonts-dejavu-core is needed";
  const auto run = [](const FifoRow& row) {
    TempDir folder;
    const Download d = makeDownload(folder, row.kind);
    const std::size_t taken = cutAt(d, row.cut);
    const std::string fifo = folder / "printer.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto process = startVorn(d, fifo, folder.path().string());
    const Bytes got = vorn::test::readExactly(reader, taken, kQuiet);
    ::close(reader);
    const int code = process.wait(60s);

    ASSERT_EQ(got.size(), taken) << process.err();
    EXPECT_STREAM_EQ(firstBytes(d.stream, taken), got);
    if (taken == d.stream.size()) {
      EXPECT_EQ(code, 0) << process.err();
      EXPECT_EQ(messageTexts(process.out()), std::vector<std::string>{});
    } else {
      EXPECT_EQ(code, 5) << process.err();
      EXPECT_EQ(messageTexts(process.out()),
                std::vector<std::string>{stoppedText(d, taken, "device gone")});
    }
  };
  for (const FifoRow& row : rows) {
    SCOPED_TRACE(describe(row.kind, row.cut));
    run(row);
  }
}

// "Download stopped (device gone): [at most ]K of N ..." with K the count the program tells.
void expectCountNoLessThanArrived(const Download& d, std::size_t taken, const std::string& told) {
  static const std::regex form(
      R"(Download stopped \(device gone\): (at most )?(\d+) of (\d+) bytes of the file were sent\.)");
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(told, parts, form)) << told;
  const std::size_t arrived = fileBytesAmong(d, taken);
  const std::size_t count = std::stoul(parts[2]);
  EXPECT_EQ(std::stoul(parts[3]), d.file.size()) << told;
  if (parts[1].matched) {
    EXPECT_GE(count, arrived) << told;
    EXPECT_LE(count, d.file.size()) << told;
  } else {
    EXPECT_EQ(count, arrived) << told;
  }
}

// The master of a pseudo-terminal (driven as a serial port) reads k bytes and closes. What the
// line discipline still held is lost unseen, so "at most" is allowed; never less than arrived.
// A slave cannot see what its master has not read: a cut inside the last 21 KB, which the
// kernel holds for the master, may come after the program handed the whole stream over and
// finished; that alone may end as done.
TEST(FarEndLoss, PtyMasterThatClosesIsNeverUndercountedNorTakenForSuccess) {
  struct PtyRow {
    FifoRow row;
    bool mayEndFirst;
  };
  const std::vector<PtyRow> rows = {
      {{Kind::Binary, {Anchor::FileStart, 30000}}, false},
      {{Kind::Binary, {Anchor::StreamEnd, -8000}}, true},
      {{Kind::Firmware, {Anchor::FileStart, 30000}}, false},
      {{Kind::Firmware, {Anchor::StreamEnd, -8000}}, true},
  };
  const auto run = [](const FifoRow& row, bool mayEndFirst) {
    TempDir folder;
    const Download d = makeDownload(folder, row.kind);
    const std::size_t taken = cutAt(d, row.cut);
    Pty pty;
    ASSERT_TRUE(pty.opened());
    auto process = startVorn(d, pty.slavePath(), folder.path().string());
    const Bytes got = pty.read(taken, kQuiet);
    pty.closeMaster();
    const int code = process.wait(60s);

    ASSERT_EQ(got.size(), taken) << process.err();
    EXPECT_STREAM_EQ(firstBytes(d.stream, taken), got);
    if (mayEndFirst && code == 0) return;
    EXPECT_EQ(code, 5) << process.err();
    const auto texts = messageTexts(process.out());
    ASSERT_EQ(texts.size(), 1u) << process.err();
    expectCountNoLessThanArrived(d, taken, texts[0]);
  };
  for (const PtyRow& ptyRow : rows) {
    SCOPED_TRACE(describe(ptyRow.row.kind, ptyRow.row.cut));
    run(ptyRow.row, ptyRow.mayEndFirst);
  }
}

struct DiskRow {
  Kind kind;
  std::size_t fileSize;
  const char* diskSize;
};

// The capture's disk fills: 5, and the count is the file bytes the capture holds.
TEST(FarEndLoss, FullDiskTellsTheFileBytesTheCaptureHolds) {
  const std::vector<DiskRow> rows = {
      {Kind::Binary, kFileSize, "64k"},     {Kind::Firmware, kFileSize, "64k"},
      {Kind::DlFirmware, kFileSize, "64k"}, {Kind::Table, kFileSize, "64k"},
      {Kind::Firmware, 8070, "8k"},  // fills inside the trailer
  };
  {
    TempDir probe;
    SmallDisk disk(probe, "4k");
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << disk.why();
  }
  const auto run = [](const DiskRow& row) {
    TempDir folder;
    SmallDisk disk(folder, row.diskSize);
    ASSERT_TRUE(disk.mounted()) << disk.why();
    const Download d = makeDownload(folder, row.kind, row.fileSize);
    const std::string capture = disk / "capture.bin";
    vorn::test::writeFile(capture, "");
    auto process = startVorn(d, capture, folder.path().string());
    const int code = process.wait(60s);

    const Bytes held = fileBytes(capture);
    ASSERT_LT(held.size(), d.stream.size()) << "the disk did not fill";
    EXPECT_STREAM_EQ(firstBytes(d.stream, held.size()), held);
    EXPECT_EQ(code, 5) << process.err();
    EXPECT_EQ(messageTexts(process.out()),
              std::vector<std::string>{stoppedText(d, held.size(), "no space left on the device")});
  };
  for (const DiskRow& row : rows) {
    SCOPED_TRACE(std::string(kindName(row.kind)) + " on " + row.diskSize);
    run(row);
  }
}

// Ignores SIGIO for the life of the object: the lease break below would otherwise end the test.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int number) : number_(number) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(number_, &ignore, &old_);
  }
  ~IgnoredSignal() { sigaction(number_, &old_, nullptr); }
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int number_;
  struct sigaction old_ {};
};

// The capture file is deleted while the transfer runs. The test holds a read lease on it, so the
// program's open for writing waits until the test lets go; the file is removed in between, after
// the program found it and before it writes, which makes the run the same every time.
TEST(FarEndLoss, CaptureDeletedDuringTheRunIsNoSuccess) {
  TempDir folder;
  const Download d = makeDownload(folder, Kind::Binary);
  const std::string capture = folder / "capture.bin";
  vorn::test::writeFile(capture, "");
  IgnoredSignal leaseBreaks(SIGIO);
  const int holder = ::open(capture.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  if (fcntl(holder, F_SETLEASE, F_RDLCK) != 0) {
    const std::string why = std::strerror(errno);
    ::close(holder);
    GTEST_SKIP() << "no file lease here: " << why;
  }

  auto process = startVorn(d, capture, folder.path().string());
  const auto deadline = std::chrono::steady_clock::now() + kQuiet;
  while (fcntl(holder, F_GETLEASE) != F_UNLCK && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  const bool opening = fcntl(holder, F_GETLEASE) == F_UNLCK;  // the program waits in its open
  EXPECT_EQ(::unlink(capture.c_str()), 0);
  fcntl(holder, F_SETLEASE, F_UNLCK);
  ::close(holder);
  const int code = process.wait(60s);

  ASSERT_TRUE(opening) << "the program never opened the capture: " << process.err();
  EXPECT_EQ(code, 5) << process.err();
  const auto texts = messageTexts(process.out());
  ASSERT_EQ(texts.size(), 1u) << process.err();
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(
      texts[0], parts,
      std::regex(R"(Download stopped \(device gone\): at most (\d+) of )" +
                 std::to_string(d.file.size()) + R"( bytes of the file were sent\.)")))
      << texts[0];
  EXPECT_LE(std::stoul(parts[1]), d.file.size());
}

}  // namespace
}  // namespace vorn::cli
