// Sends a 64 MiB firmware image to LPT1 mapped onto a capture file, and times dd writing the same
// image to the same kind of file in 512-byte writes, with the same promise at the end (the data on
// the disk: fdatasync). The ratio shows what the download costs on top of its write calls. Then
// the peak memory of `vorn firmware` for a 64 MiB and a 1 GiB image.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "download/FirmwareDownload.h"
#include "download/GaugeRange.h"
#include "download/OperatorWindow.h"
#include "platform/TerminalQuestions.h"
#include "platform/posix/PosixPlatform.h"
#include "port/PrinterPort.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 64 MiB, the same size captureHoldsImage expects the capture to hold.
constexpr std::size_t kImageSize = std::size_t{64} << 20;
// Each timing reported is the best of this many rounds.
constexpr int kRounds = 7;

// A gauge with nothing to draw: it keeps only range and position in a GaugeRange, so progress()
// and maxValue() still answer.
class QuietProgress : public vorn::download::ProgressView {
 public:
  void show() override {}
  void hide() override {}
  void setForeColor(vorn::download::GaugeColor) override {}
  void setMaxValue(std::int32_t value) override { range_.setMaxValue(value); }
  void setProgress(std::int32_t value) override { range_.setProgress(value); }
  void showBytesSent(std::int64_t sent) override {
    // Bytes sent become a gauge position through gaugePositionAfter, as a shown gauge would take
    // them.
    range_.setProgress(vorn::download::gaugePositionAfter(sent));
  }
  void showWaiting(std::int64_t, std::chrono::milliseconds) override {}
  std::int32_t progress() const override { return range_.progress(); }
  std::int32_t maxValue() const override { return range_.maxValue(); }

 private:
  vorn::download::GaugeRange range_;
};

// The main window reduced to what a command-line download touches.
class BenchWindow : public vorn::download::OperatorChoices,
                    public vorn::download::OperatorMessages,
                    public vorn::download::WindowChrome {
 public:
  explicit BenchWindow(std::string imagePath) : imagePath_(std::move(imagePath)) {}

  vorn::download::OperatorWindow operatorWindow() {
    return {session_, platform_, *this, *this, progress_, *this, questions_};
  }
  // Always the parallel port, which main maps onto the capture file through VORN_LPT1.
  std::optional<vorn::platform::PortId> portChoice() override {
    return vorn::platform::PortId::parallel();
  }
  std::string portChoiceText() override { return "LPT1"; }
  // Any message counts as a failure; timeDownload then stops the bench.
  void showMessage(std::string_view text) override {
    std::cerr << "message: " << text << '\n';
    failed = true;
  }
  void confirmBeforeSending(std::string_view) override {}
  void showFailure(std::string_view text, std::string_view cause) override {
    showMessage(std::string(text) + ": " + std::string(cause));
  }
  std::string executableFolder() override { return "./"; }
  std::optional<std::string> chooseFile(std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<vorn::download::FontChoice> chooseFont() override { return std::nullopt; }
  void setStatusBarText(std::string_view text) override { lastStatus = std::string(text); }
  void setCloseCommandEnabled(bool) override {}
  void processMessages() override {}
  void keepAlive() override {}
  // The only sign of completion here: timeDownload requires it as well as no message.
  void postClose() override { closed = true; }
  void startCountdownTimer(std::chrono::milliseconds) override {}

  bool failed = false;
  bool closed = false;
  std::string lastStatus;

 private:
  std::string imagePath_;
  vorn::posix::PosixPlatform platform_;
  // Questions are read from standard input and written to standard error; whether input is a
  // terminal is fixed at construction.
  vorn::platform::TerminalQuestions questions_{std::cin, std::cerr,
                                               vorn::platform::standardInputIsTerminal()};
  vorn::download::Session session_;
  QuietProgress progress_;
};

void writeImage(const fs::path& path) {
  // The fixed seed 64 makes every run write the same image: 64 MiB / 8 = 8,388,608 random words.
  std::mt19937_64 random(64);
  std::vector<std::uint64_t> words(kImageSize / sizeof(std::uint64_t));
  for (auto& word : words) word = random();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(kImageSize));
}

void makeEmptyFile(const fs::path& path) {
  // Opening with trunc creates or empties the file; the stream closes at the end of the statement.
  std::ofstream(path, std::ios::binary | std::ios::trunc);
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the download inside this process, with no window and a quiet gauge; the capture is emptied
// first so that every round writes the file from nothing.
double timeDownload(const fs::path& image, const fs::path& capture) {
  makeEmptyFile(capture);
  BenchWindow window(image.string());
  const auto start = Clock::now();
  vorn::download::downloadFirmware(window.operatorWindow(),
                                   vorn::download::kDefaultFirmwarePacketSize, image.string());
  const double seconds = secondsSince(start);
  // Stopping on failure keeps a download that did not finish from counting as the best time.
  if (window.failed || !window.closed) {
    std::cerr << "the download did not complete\n";
    std::exit(1);
  }
  return seconds;
}

double timeDd(const fs::path& image, const fs::path& capture) {
  makeEmptyFile(capture);
  // Each path goes between single quotes for the shell.
  const std::string command = "dd if='" + image.string() + "' of='" + capture.string() +
                              "' bs=512 conv=fdatasync status=none";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::cerr << "dd failed\n";
    std::exit(1);
  }
  return secondsSince(start);
}

// The headless tool as a script runs it: no window to start.
double timeVorn(const fs::path& image, const fs::path& capture) {
  makeEmptyFile(capture);
  // VORN_EXE is a string literal pasted between the quotes at compile time.
  const std::string command =
      "'" VORN_EXE "' firmware '" + image.string() + "' --to '" + capture.string() + "' --quiet";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::cerr << "vorn failed\n";
    std::exit(1);
  }
  return secondsSince(start);
}

#ifdef VORN_DOWNLOAD_EXE
// The whole program as an operator starts it, window (offscreen), status bar and gauge included.
double timeProgram(const fs::path& image, const fs::path& capture) {
  makeEmptyFile(capture);
  const std::string command =
      "QT_QPA_PLATFORM=offscreen '" VORN_DOWNLOAD_EXE "' '" + image.string() + "' LPT1 2>/dev/null";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::cerr << "vorn-download failed\n";
    std::exit(1);
  }
  return secondsSince(start);
}
#endif

// The largest resident size `vorn firmware` reached sending `image`, in MiB.
double peakMemoryOfVorn(const fs::path& image, const fs::path& capture) {
  makeEmptyFile(capture);
  // Spawned directly, without a shell, so wait4 reports the tool's own resource usage and not a
  // shell's.
  std::vector<std::string> words = {VORN_EXE, "firmware",       image.string(),
                                    "--to",   capture.string(), "--quiet"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, VORN_EXE, nullptr, nullptr, argv.data(), environ) != 0) std::exit(1);
  int status = 0;
  rusage usage{};
  // Any other child, an end by signal or a non-zero exit status stops the bench.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "vorn failed\n";
    std::exit(1);
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// A file of `size` zero bytes that takes no disk space until read.
void makeSparseImage(const fs::path& path, std::uintmax_t size) {
  makeEmptyFile(path);
  // resize_file extends the empty file without writing, leaving a hole on file systems that keep
  // sparse files.
  fs::resize_file(path, size);
}

// The capture must hold the image right after the 20 CRs, the header and the 2 CRs.
bool captureHoldsImage(const fs::path& capture, const fs::path& image) {
  // 20 CRs, a header counted as 32 bytes plus the size's decimal digits, and 2 CRs: for 67,108,864
  // (8 digits) that is 20 + 32 + 8 + 2 = 62 bytes.
  const std::uintmax_t preamble = 20 + 32 + std::to_string(kImageSize).size() + 2;
  // 2 + 128 more bytes must follow the image; a wrong size fails before any byte is read.
  if (fs::file_size(capture) != preamble + kImageSize + 2 + 128) return false;
  std::ifstream captured(capture, std::ios::binary);
  std::ifstream original(image, std::ios::binary);
  captured.seekg(static_cast<std::streamoff>(preamble));
  std::vector<char> a(1 << 20), b(1 << 20);
  // Compared in 1 MiB blocks, which is 64 blocks for the 64 MiB image.
  for (std::size_t done = 0; done < kImageSize; done += a.size()) {
    captured.read(a.data(), static_cast<std::streamsize>(a.size()));
    original.read(b.data(), static_cast<std::streamsize>(b.size()));
    if (a != b) return false;
  }
  return true;
}

}  // namespace

int main() {
  // The folder is named by process id, so two runs at once do not share files.
  const fs::path folder = fs::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path image = folder / "image.bin";
  const fs::path capture = folder / "capture.bin";
  const fs::path capture2 = folder / "capture2.bin";
  writeImage(image);
  ::setenv("VORN_LPT1", capture.c_str(), 1);

  double bestDownload = 1e9;
  double bestDd = 1e9;
  // Each round runs the in-process download and then dd, each keeping its own best time.
  for (int round = 0; round < kRounds; ++round) {
    bestDownload = std::min(bestDownload, timeDownload(image, capture));
    bestDd = std::min(bestDd, timeDd(image, capture2));
  }
  // Checked after the last round, when the capture holds the last download's output.
  bool intact = captureHoldsImage(capture, image);
  double bestVorn = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    bestVorn = std::min(bestVorn, timeVorn(image, capture));
  }
  // timeVorn writes to the same capture, so the capture is checked again.
  intact = intact && captureHoldsImage(capture, image);
#ifdef VORN_DOWNLOAD_EXE
  double bestProgram = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    bestProgram = std::min(bestProgram, timeProgram(image, capture));
  }
  intact = intact && captureHoldsImage(capture, image);
#endif
  // First the 64 MiB image, then a sparse 1 GiB one, so no gigabyte has to be written to disk
  // beforehand.
  const double peak64 = peakMemoryOfVorn(image, capture);
  const fs::path bigImage = folder / "big.bin";
  makeSparseImage(bigImage, std::uintmax_t{1} << 30);
  const double peak1g = peakMemoryOfVorn(bigImage, capture);
  fs::remove_all(folder);

  std::printf("firmware download, 64 MiB to LPT1 (capture file): %.3f s\n", bestDownload);
  std::printf("dd bs=512 conv=fdatasync, same image, same file:   %.3f s\n", bestDd);
  std::printf("ratio download / dd: %.2f   (best of %d rounds each)\n", bestDownload / bestDd,
              kRounds);
  std::printf("vorn firmware (the headless tool, whole process):    %.3f s, ratio to dd %.2f\n",
              bestVorn, bestVorn / bestDd);
#ifdef VORN_DOWNLOAD_EXE
  std::printf("whole program (window offscreen, start-up incl.):   %.3f s, ratio to dd %.2f\n",
              bestProgram, bestProgram / bestDd);
#endif
  // The figure in brackets is the peak less the image's size in MiB.
  std::printf("peak memory of vorn firmware, 64 MiB image: %.1f MiB (file + %.1f MiB)\n", peak64,
              peak64 - 64.0);
  std::printf("peak memory of vorn firmware, 1 GiB image:  %.1f MiB (file + %.1f MiB)\n", peak1g,
              peak1g - 1024.0);
  std::printf("capture holds the image: %s\n", intact ? "yes" : "NO");
  // Exit status 1 when any capture check failed.
  return intact ? 0 : 1;
}
