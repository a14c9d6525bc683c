#pragma once

// Damaged and combined streams, made from the reference builders.

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/WireStreams.h"

namespace vorn::decode::test {

using vorn::test::Bytes;
using vorn::test::firstBytes;

inline Bytes bytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes withByte(Bytes stream, std::size_t at, std::uint8_t value) {
  stream.at(at) = value;
  return stream;
}

inline Bytes swapped(Bytes stream, std::size_t at) {
  std::swap(stream.at(at), stream.at(at + 1));
  return stream;
}

// A firmware stream whose header carries `sizeText` instead of the image's size.
inline Bytes firmwareAnnouncing(const Bytes& image, std::string_view sizeText,
                                std::string_view headerEnd = "\r\n\r\r") {
  Bytes wire(20, '\r');
  vorn::test::append(wire, "~O\r\nTAVRI_FW_MARK_STRING,\r\nD0,");
  vorn::test::append(wire, sizeText);
  vorn::test::append(wire, headerEnd);
  vorn::test::append(wire, image);
  vorn::test::appendChecksumAndTrailer(wire, image);
  return wire;
}

inline Bytes channelSequence(std::string_view channel) {
  return join({{0x10, 0x04, '\r'},
               bytes("pw=1234\rchan="),
               bytes(channel),
               bytes("\rhop=0\rtxp0=350\rtxp1=350\rtxp2=350\rtxp3=350\r")});
}

// Where the image starts in a firmware stream for an image of `digits`-digit size.
inline std::size_t firmwareImageOffset(std::size_t digits) {
  return 20 + 32 + digits + 2;
}

}  // namespace vorn::decode::test
