/*
 * Checks the decoder's checksum helpers. It checks the register value of known inputs, checks the
 * table-driven MODBUS CRC against the bitwise reference in the test support code, and checks the
 * order in which two wire bytes form a register.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "decode/Checksum.h"
#include "tests/support/WireStreams.h"

namespace vorn::decode {
namespace {

using test::Bytes;

// Copies the characters with no terminating zero, so "A" becomes the single byte 0x41.
Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

struct KnownRegister {
  Bytes image;
  std::uint16_t expected;
};

class DecodeChecksumKnown : public testing::TestWithParam<KnownRegister> {};

TEST_P(DecodeChecksumKnown, RegisterHasTheMODBUSBytesExchanged) {
  EXPECT_EQ(checksumRegister(GetParam().image), GetParam().expected);
}

// The standard MODBUS CRC of "123456789" is 0x4B37, and the register holds it with its bytes
// exchanged as 0x374B. The empty image keeps the initial 0xFFFF, which reads the same either way.
INSTANTIATE_TEST_SUITE_P(Values, DecodeChecksumKnown,
                         testing::Values(KnownRegister{{}, 0xFFFF}, KnownRegister{{0x00}, 0xBF40},
                                         KnownRegister{bytesOf("A"), 0x7F70},
                                         KnownRegister{bytesOf("123456789"), 0x374B}));

// Lengths around the eight-byte fold, and a long run, against a bit-by-bit reference.
TEST(DecodeChecksum, TableDrivenAgreesWithBitwiseReference) {
  for (std::size_t size : {1U, 7U, 8U, 9U, 15U, 16U, 17U, 63U, 64U, 65U, 4099U}) {
    const Bytes image = test::randomImage(size, static_cast<unsigned>(size));
    EXPECT_EQ(modbusCrc(image), test::modbusCrc(image)) << size << " bytes";
  }
}

TEST(DecodeChecksum, RegisterReadsFirstWireByteAsHigh) {
  // The first byte on the wire becomes the high byte, so 0x37 then 0x4B gives 0x374B.
  EXPECT_EQ(registerFromWire(0x37, 0x4B), 0x374B);
}

}  // namespace
}  // namespace vorn::decode
