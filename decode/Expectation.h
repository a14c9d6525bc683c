#pragma once

// `--expect KIND:FILE`: is the capture exactly the download of FILE that the printer should have
// received, with what that download sends around it (its leading CRs) and nothing else?

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

struct Expectation {
  // Firmware, DlFirmware, CodeTable, Font, or RawData for a binary download.
  FrameKind kind = FrameKind::RawData;
  std::string file;
};

// The kinds by the names of the senders' subcommands, for messages and help.
inline constexpr std::string_view kExpectKinds = "firmware, dl-firmware, table, font, binary";

// "firmware:image.bin" and the like; nothing for an unknown kind or an empty file name.
std::optional<Expectation> parseExpectation(std::string_view text);

// Empty when `capture`, decoded as `frames`, is exactly one right download of `kind` carrying
// `file`; otherwise the first thing that differs, in one line. A binary download is the file's
// bytes and nothing else.
std::string expectationMismatch(const std::vector<Frame>& frames,
                                std::span<const std::uint8_t> capture, FrameKind kind,
                                std::span<const std::uint8_t> file);

// What --expect found, for the renderings.
struct ExpectVerdict {
  std::string kind;
  std::string file;
  std::string mismatch;
};

}  // namespace vorn::decode
