/*
 * Checks a decoded capture against the file that --expect names. parseExpectation splits KIND:FILE
 * at the first colon and finds the kind by sender name. expectationMismatch then requires exactly
 * one frame of that kind, allows beside it only a carriage-return run directly before a firmware
 * download, requires every frame to be right, and finally compares the download's body with the
 * file byte by byte. Each check returns its first problem as one line, and an empty string means a
 * match.
 */
#include "decode/Expectation.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vorn::decode {

namespace {

struct KindName {
  std::string_view name;
  FrameKind kind;
};

constexpr std::array<KindName, 5> kKindNames{{{"firmware", FrameKind::Firmware},
                                              {"dl-firmware", FrameKind::DlFirmware},
                                              {"table", FrameKind::CodeTable},
                                              {"font", FrameKind::Font},
                                              {"binary", FrameKind::RawData}}};

std::string at(std::uint64_t offset) {
  return "offset " + std::to_string(offset);
}

std::string hexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// `found` (at `offset` in the capture) against the file: the first differing byte, or the sizes.
std::string compareBody(std::string_view what, std::span<const std::uint8_t> found,
                        std::uint64_t offset, std::span<const std::uint8_t> file) {
  const auto [inFound, inFile] =
      std::mismatch(found.begin(), found.end(), file.begin(), file.end());
  // Both ranges still have bytes, so this is a real difference. For example, found 01 02 03
  // against a file of 01 02 04 reports byte 2, at offset+2, 0x03 against 0x04.
  if (inFound != found.end() && inFile != file.end()) {
    const auto index = static_cast<std::uint64_t>(inFound - found.begin());
    return "byte " + std::to_string(index) + " of the " + std::string(what) + " differs (" +
           at(offset + index) + ": " + hexByte(*inFound) + ", the file has " + hexByte(*inFile) +
           ")";
  }
  // Otherwise one is a prefix of the other, and equal sizes mean the two are identical.
  if (found.size() == file.size()) return {};
  return "the " + std::string(what) + " is " + std::to_string(found.size()) + " bytes, the file " +
         std::to_string(file.size());
}

bool isLeadBefore(const std::vector<Frame>& frames, std::size_t index, std::size_t download) {
  const bool hasLead = frames[download].kind == FrameKind::Firmware ||
                       frames[download].kind == FrameKind::DlFirmware;
  // Only the frame immediately before the download counts as a lead, only a carriage-return run,
  // and only for the two firmware kinds.
  return hasLead && index + 1 == download && frames[index].kind == FrameKind::CarriageReturns;
}

std::string problemText(const Frame& frame) {
  std::string text = at(frame.offset) + ": " + std::string(kindName(frame.kind));
  const auto wrong = problems(frame);
  for (std::size_t i = 0; i < wrong.size(); ++i)
    text += (i > 0 ? ", " : " ") + std::string(wrong[i]);
  return text;
}

}  // namespace

std::optional<Expectation> parseExpectation(std::string_view text) {
  const std::size_t colon = text.find(':');
  // "font:" has no file and fails. "font:a:b" gives kind font and file "a:b", since only the first
  // colon splits.
  if (colon == std::string_view::npos || colon + 1 == text.size()) return std::nullopt;
  for (const KindName& known : kKindNames) {
    if (known.name == text.substr(0, colon))
      return Expectation{known.kind, std::string(text.substr(colon + 1))};
  }
  return std::nullopt;
}

std::string expectationMismatch(const std::vector<Frame>& frames,
                                std::span<const std::uint8_t> capture, FrameKind kind,
                                std::span<const std::uint8_t> file) {
  // A binary download compares the whole capture with the file, and the frames are not used.
  if (kind == FrameKind::RawData) return compareBody("capture", capture, 0, file);
  const auto isExpected = [kind](const Frame& frame) { return frame.kind == kind; };
  const auto count = std::count_if(frames.begin(), frames.end(), isExpected);
  // Both zero and two or more frames of the kind fail here.
  if (count != 1) {
    return "the capture holds " + std::to_string(count) + ' ' + std::string(kindName(kind)) +
           " frames, not one";
  }
  const auto download = static_cast<std::size_t>(
      std::find_if(frames.begin(), frames.end(), isExpected) - frames.begin());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (i != download && !isLeadBefore(frames, i, download))
      return at(frames[i].offset) + ": " + std::string(kindName(frames[i].kind)) +
             " is no part of the download";
  }
  for (const Frame& frame : frames) {
    // This runs after the placement check, so the lead run must be right too.
    if (!isRight(frame)) return problemText(frame);
  }
  const Frame& body = frames[download];
  // The body is compared from bodyOffset over the bytes found. Truncated frames have already
  // failed isRight above.
  return compareBody(hasChecksum(kind) ? "image" : "body",
                     capture.subspan(body.bodyOffset, body.found), body.bodyOffset, file);
}

}  // namespace vorn::decode
