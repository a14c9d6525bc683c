/*
 * Shared support for the download tests: a fixture that resets global port, status-text and
 * transfer-guard state and gives each test its own temporary folder and a simulated LPT1 printer.
 * It also holds helpers that build the expected wire stream of a firmware download and its CRC
 * text. firmwareStream uses modbusCrc for its checksum bytes, and crcText renders the same value
 * the way the status bar shows it. runs and writeSizes give the expected and the recorded
 * write-call sizes in the same form, so the two compare directly.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "download/StatusText.h"
#include "download/TransferGuard.h"
#include "platform/sim/SimPlatform.h"
#include "port/PortState.h"
#include "tests/support/RecordingWindow.h"

namespace vorn::download::testing_support {

using Bytes = std::vector<std::uint8_t>;

inline const std::string kLpt1 = "LPT1";
inline const std::string kCom3 = "\\\\.\\COM3";
constexpr int kLpt1Code = 0;
constexpr int kCom3Code = 3;

// The same size and seed always give the same bytes, so a test case can build an image twice and
// get a matching CRC.
inline Bytes randomImage(std::size_t size, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byteValue(0, 255);
  Bytes image(size);
  for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(byteValue(random));
  return image;
}

// CRC-16/MODBUS bit by bit; the firmware stream carries its low byte first.
inline std::uint16_t modbusCrc(const Bytes& data) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    // Reflected polynomial 0xA001, shifting right; an empty input leaves the 0xFFFF start value.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// The status-bar form of the register that carries this MODBUS CRC: its bytes exchanged, upper-case
// hexadecimal, no leading zeros.
inline std::string crcText(std::uint16_t modbus) {
  std::ostringstream text;
  // Example: 0x1234 becomes 0x3412 and prints "3412"; a swapped value of 0x0073 prints "73".
  text << std::uppercase << std::hex << ((modbus & 0xFF) << 8 | modbus >> 8);
  return text.str();
}

// The whole firmware command around an image, as the printer must receive it.
inline Bytes firmwareStream(const Bytes& image) {
  Bytes wire(20, 0x0D);
  const std::string header =
      "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0," + std::to_string(image.size()) + "\r\n\r\r";
  wire.insert(wire.end(), header.begin(), header.end());
  wire.insert(wire.end(), image.begin(), image.end());
  const std::uint16_t crc = modbusCrc(image);
  // CRC low byte first, then high byte; the trailer that follows is the bytes 0 to 127.
  wire.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  wire.push_back(static_cast<std::uint8_t>(crc >> 8));
  for (int i = 0; i < 128; ++i) wire.push_back(static_cast<std::uint8_t>(i));
  return wire;
}

// Write-call sizes from runs of {how many calls, size of each}.
inline std::vector<std::size_t> runs(std::vector<std::pair<std::size_t, std::size_t>> runsOfSizes) {
  std::vector<std::size_t> sizes;
  // Example: runs({{2, 1}, {1, 512}}) gives {1, 1, 512}.
  for (const auto& [count, size] : runsOfSizes) sizes.insert(sizes.end(), count, size);
  return sizes;
}

class FirmwareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a single test; resetting them keeps one test's leftovers out of the
    // next.
    port::resetPortState();
    resetStatusText();
    TransferGuard::reset();
    // The process id and test name keep folders apart across tests and across parallel runs.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("vorn-fw-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    window.portCode = kLpt1Code;
    sim.addDevice(kLpt1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string writeFile(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    // std::ofstream truncates an existing file, so writing the same name again replaces its
    // contents.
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
  // Declared after sim, so sim is constructed before the window that is built from it.
  test::RecordingWindow window{sim};

 private:
  std::filesystem::path folder_;
};

}  // namespace vorn::download::testing_support
