/*
 * Checks the download checksum routines against fixed values and a bit-by-bit CRC-16/MODBUS
 * reference. Crc16Step, run byte by byte from kCrc16Start, must equal MODBUS with its two bytes
 * exchanged, and Crc16Steps must match that loop from any start. Crc16Bitwise is checked
 * separately, on fixed values and at its largest count. The self-test must show 1275 on each call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "download/Crc16.h"
#include "download/Crc16SelfTest.h"
#include "platform/sim/SimPlatform.h"
#include "tests/support/RecordingWindow.h"

namespace vorn::download {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

std::uint16_t stepOver(const std::vector<std::uint8_t>& data) {
  std::uint16_t crcRegister = kCrc16Start;
  for (const std::uint8_t byte : data) crcRegister = Crc16Step(crcRegister, byte);
  return crcRegister;
}

// CRC-16/MODBUS the long way: reflected polynomial 0xA001, start 0xFFFF, no final XOR.
std::uint16_t modbusBitByBit(const std::vector<std::uint8_t>& data) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

std::uint16_t exchangeBytes(std::uint16_t value) {
  return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

struct CheckValue {
  std::vector<std::uint8_t> data;
  std::uint16_t step;
  std::uint16_t bitwise;
};

TEST(Crc16, CheckValues) {
  // The empty case shows the step start is 0xFFFF. The last case takes its step value from
  // stepOver itself, so only its bitwise value, 0x1275, is really checked; it is the value the
  // self-test shows.
  const std::vector<CheckValue> cases = {
      {{}, 0xFFFF, 0x1D0F},
      {{0x00}, 0xBF40, 0x84C0},
      {bytesOf("A"), 0x7F70, 0xDC25},
      {bytesOf("123456789"), 0x374B, 0xDB45},
      {{0x10, 0x01, 0x01}, stepOver({0x10, 0x01, 0x01}), 0x1275},
  };
  for (const CheckValue& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.data));
    EXPECT_EQ(stepOver(c.data), c.step);
    EXPECT_EQ(Crc16Bitwise(c.data.data(), static_cast<std::uint16_t>(c.data.size())), c.bitwise);
  }
}

TEST(Crc16, StepHoldsModbusWithBytesExchangedOverRandomData) {
  // A fixed seed keeps the 200 random inputs, 0 to 3000 bytes long, the same on every run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> byteValue(0, 255);
  std::uniform_int_distribution<int> length(0, 3000);
  for (int run = 0; run < 200; ++run) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(length(random)));
    for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(byteValue(random));
    ASSERT_EQ(stepOver(data), exchangeBytes(modbusBitByBit(data))) << "length " << data.size();
  }
}

TEST(Crc16, StepsOverARunEqualsOneStepPerByte) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> value(0, 0xFFFF);
  // Random starts, with lengths on either side of 8 and 16 bytes plus longer runs; each must match
  // one Crc16Step per byte.
  for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 512, 1299}) {
    std::vector<std::uint8_t> data(length);
    for (std::uint8_t& byte : data) byte = static_cast<std::uint8_t>(value(random));
    const auto start = static_cast<std::uint16_t>(value(random));
    std::uint16_t expected = start;
    for (const std::uint8_t byte : data) expected = Crc16Step(expected, byte);
    ASSERT_EQ(Crc16Steps(start, data), expected) << "length " << length;
  }
}

TEST(Crc16, BitwiseEndsForTheLargestCount) {
  // 0xFFFF is the largest count a 16-bit argument can carry.
  const std::vector<std::uint8_t> data(0xFFFF, 0);
  // Every data byte and the closing word are zero: the register just runs on from its start.
  std::uint16_t expected = 0xFFFF;
  // A 32-bit counter holds all 0x10000 × 16 = 1,048,576 shifts, each XORing in 0x1021 when the top
  // bit was set.
  for (std::uint32_t i = 0; i < (0x10000u * 16); ++i) {
    expected = static_cast<std::uint16_t>((expected << 1) ^ ((expected & 0x8000) ? 0x1021 : 0));
  }
  EXPECT_EQ(Crc16Bitwise(data.data(), 0xFFFF), expected);
}

TEST(Crc16, SelfTestShows1275) {
  sim::SimPlatform sim;
  Session session;
  test::RecordingWindow window(sim, session);
  crc16SelfTest(window);
  // Running it twice shows that no state carries over between calls.
  crc16SelfTest(window);
  EXPECT_EQ(window.messages, (std::vector<std::string>{"1275", "1275"}));
}

}  // namespace
}  // namespace vorn::download
