/*
 * Shared fixture for the download tests. It registers the LPT1 device in the simulated platform,
 * points the window at that port, and keeps test files in a temporary folder that also serves as
 * the font folder. Helpers write files there, name a path that is never written, and list each
 * write's size for comparison with an expected packet pattern.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "download/Session.h"
#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/RecordingWindow.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"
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
// The serial port written as a device path, with its backslashes escaped.
inline const std::string kCom3 = "\\\\.\\COM3";
inline const platform::PortId kLpt1Port = platform::PortId::parallel();
inline const platform::PortId kCom3Port = platform::PortId::serial(3);

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.port = kLpt1Port;
    sim.addDevice(kLpt1);
    // Installed fonts are found among the test's own files.
    sim.setFontFolder(folder_.path().string());
  }

  // A file of the test's folder, joined as the system joins paths.
  std::string filePath(const std::string& name) const { return folder_ / name; }

  std::string writeFile(const std::string& name, const Bytes& bytes) {
    const std::string path = filePath(name);
    test::writeBytes(path, bytes);
    return path;
  }

  std::string missingFile() const { return filePath("missing.bin"); }

  std::vector<std::size_t> writeSizes() const {
    std::vector<std::size_t> sizes;
    for (const sim::WriteCall& call : sim.writes()) sizes.push_back(call.bytes.size());
    return sizes;
  }

  // Declared before window, which takes both by reference, so they are built before it and
  // destroyed after it.
  sim::SimPlatform sim;
  Session session;
  test::RecordingWindow window{sim, session};

 private:
  // Reached only through filePath, so every file a test writes lands in this folder.
  test::TempDir folder_;
};

}  // namespace vorn::download::testing_support
