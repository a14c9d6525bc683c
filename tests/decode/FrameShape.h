/*
 * Turns decoded frames into short strings, so that tables of test cases can state the expected
 * decoder output as text. shape picks the wording for the frame's kind through shapeOfKind. It
 * then appends the truncated and malformed flags and each broken rule in brackets. shapes does the
 * same for a whole list and keeps its order.
 */
#pragma once

// A frame in a few words, so that a table of cases can say what the decoder must find.

#include <string>
#include <vector>

#include "decode/Frame.h"

namespace vorn::decode::test {

// Reads as the kind, then "found of announced", or "?" when no size was announced. The checksum
// verdict and the trailer count follow only for kinds that carry a checksum, and only once a CRC
// was found.
inline std::string shapeOfDownload(const Frame& frame) {
  std::string text = std::string(kindName(frame.kind)) + ' ';
  text += frame.announced ? std::to_string(frame.found) + " of " + std::to_string(*frame.announced)
                          : "?";
  if (hasChecksum(frame.kind) && frame.crcFound) {
    text += frame.crcFound == frame.crcExpected ? ", crc right" : ", crc wrong";
    text += ", trailer " + std::to_string(frame.trailerFound);
  }
  return text;
}

inline std::string shapeOfSlot(const Frame& frame) {
  std::string text = std::string(kindName(frame.kind));
  // A slot of 0 means the frame has none, and no letter is added.
  if (frame.slot != 0) text += std::string(" ") + frame.slot;
  // The name is shown only when a size was announced.
  if (frame.announced) text += " \"" + frame.name + "\"";
  return text + ' ' +
         (frame.announced ? std::to_string(frame.found) + " of " + std::to_string(*frame.announced)
                          : "?");
}

inline std::string shapeOfKind(const Frame& frame) {
  switch (frame.kind) {
    case FrameKind::CarriageReturns:
      return "cr " + std::to_string(frame.length);
    case FrameKind::Firmware:
    case FrameKind::DlFirmware:
      return shapeOfDownload(frame);
    case FrameKind::Font:
    case FrameKind::CodeTable:
      return shapeOfSlot(frame);
    case FrameKind::Command:
      return "command " + frame.name + (frame.argument.empty() ? "" : " " + frame.argument);
    case FrameKind::TextLine:
      return "text \"" + frame.name + "\"";
    case FrameKind::RawData:
      return "raw " + std::to_string(frame.length);
    case FrameKind::Unplaced:
      return "unplaced " + std::to_string(frame.length);
  }
  // Reached only by a kind value outside the listed enumerators.
  return "?";
}

inline std::string shape(const Frame& frame) {
  std::string text = shapeOfKind(frame);
  if (frame.truncated) text += " truncated";
  if (frame.malformed) text += " malformed";
  // Rule breaks keep the order the frame lists them in.
  for (const RuleBreak rule : frame.breaks) text += " [" + std::string(ruleName(rule)) + "]";
  return text;
}

inline std::vector<std::string> shapes(const std::vector<Frame>& frames) {
  std::vector<std::string> all;
  for (const Frame& frame : frames) all.push_back(shape(frame));
  return all;
}

}  // namespace vorn::decode::test
