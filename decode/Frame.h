#pragma once

// One piece of a captured printer stream, as the decoder places it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/RuleBreak.h"

namespace vorn::decode {

enum class FrameKind : std::uint8_t {
  CarriageReturns,  // a run of CR bytes
  Firmware,         // "~O" firmware header, image, checksum, trailer
  DlFirmware,       // "~~INTERNALCOMMANDU,UPDATADLMODE," header, image, checksum, trailer
  Font,             // "~H,TTF," header and font body
  CodeTable,        // "~H,TTF_TABLE," header and table body
  Command,          // a known short command, by name
  TextLine,         // printable text ending CR LF
  RawData,          // a capture taken as a binary download: no framing to check
  Unplaced,         // bytes that fit no frame
};

inline constexpr std::uint16_t kTrailerLength = 128;

struct Frame {
  FrameKind kind = FrameKind::Unplaced;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  // The stream ended inside the frame.
  bool truncated = false;
  // The frame's fixed text (header or command sequence) stopped matching before the stream did;
  // the frame ends where it stopped.
  bool malformed = false;

  // Command name, font or table name, or the text of a text line.
  std::string name;
  // What a command carries: the channel number of a channel sequence.
  std::string argument;
  // Font and code-table slot letter.
  char slot = 0;

  // Downloads: the size the header announces (once the header has been read) and the image or
  // body bytes present.
  std::optional<std::uint64_t> announced;
  std::uint64_t found = 0;
  // Where in the stream the image or body starts (once the header has been read).
  std::uint64_t bodyOffset = 0;

  // Firmware frames: the checksum register computed over the image and the one on the wire
  // (its high byte is the first on the wire), and how many trailer bytes run 0x00, 0x01, ...
  std::optional<std::uint16_t> crcExpected;
  std::optional<std::uint16_t> crcFound;
  std::uint16_t trailerFound = 0;

  // Read in full, yet not as any sender writes it.
  std::vector<RuleBreak> breaks;
};

bool hasChecksum(FrameKind kind);

// Whole, well formed, breaking no rule, and for firmware frames checksum and trailer right.
// Unplaced bytes never are.
bool isRight(const Frame& frame);

// Every frame right. An empty stream is complete (an empty SEND puts nothing on the wire).
bool allComplete(const std::vector<Frame>& frames);

// The whole capture as one binary download, for a capture that is meant to be one.
std::vector<Frame> rawDownload(std::uint64_t captureSize);

// What is wrong with a frame, in words; empty when it is right.
std::vector<std::string_view> problems(const Frame& frame);

std::string_view kindName(FrameKind kind);

}  // namespace vorn::decode
