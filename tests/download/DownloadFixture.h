#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "download/Session.h"
#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/WireStreams.h"

namespace vorn::download::testing_support {

using test::Bytes;
using test::crcText;
using test::dlModeStream;
using test::firmwareStream;
using test::modbusCrc;
using test::packetRuns;
using test::randomImage;
using test::runs;
using test::slotStream;

inline const std::string kLpt1 = "LPT1";
inline const std::string kCom3 = "\\\\.\\COM3";
constexpr int kLpt1Code = 0;
constexpr int kCom3Code = 3;

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("vorn-dl-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    window.portCode = kLpt1Code;
    sim.addDevice(kLpt1);
    // Installed fonts are found among the test's own files.
    sim.setFontFolder(folder_.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string writeFile(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::string missingFile() const { return (folder_ / "missing.bin").string(); }

  std::vector<std::size_t> writeSizes() const {
    std::vector<std::size_t> sizes;
    for (const sim::WriteCall& call : sim.writes()) sizes.push_back(call.bytes.size());
    return sizes;
  }

  sim::SimPlatform sim;
  Session session;
  test::RecordingWindow window{sim, session};

 private:
  std::filesystem::path folder_;
};

}  // namespace vorn::download::testing_support
