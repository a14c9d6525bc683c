/*
 * Renders frames as text for a person. renderLine writes each frame's offset and length, a
 * description of its kind from describe, and then its problems or "ok". renderText closes with the
 * complete or NOT complete verdict and the frame count. Names from the wire go through quoted, so
 * terminal control bytes never reach the output as they are.
 */
#include "decode/RenderText.h"

#include <cstdio>
#include <sstream>

namespace vorn::decode {

namespace {

std::string hex16(std::uint16_t value) {
  char text[8];
  // %04X prints four digits, e.g. 0x1A2B as 1A2B, which fits the eight-byte buffer with its
  // terminator.
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

// Names and text lines come off the wire; anything a terminal could take as control is escaped.
std::string quoted(const std::string& bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Quote and backslash get a backslash, so the quoted text ends only at its own closing quote.
    if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      // Every other byte, DEL and bytes from 0x80 up included, becomes \xNN; e.g. ESC prints as
      // \x1B.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text + '"';
}

void describeSize(std::ostream& out, const Frame& frame, const char* bodyWord) {
  // Both sizes print only once the header's size has been read, so a frame cut off inside its
  // header shows neither.
  if (frame.announced) out << ", announced " << *frame.announced << " bytes";
  if (frame.announced) out << ", " << bodyWord << ' ' << frame.found << " bytes";
}

void describeChecksum(std::ostream& out, const Frame& frame) {
  if (frame.crcExpected) out << ", CRC expected " << hex16(*frame.crcExpected);
  if (frame.crcFound) out << " found " << hex16(*frame.crcFound);
  if (frame.crcFound) out << ", trailer " << frame.trailerFound << " of " << kTrailerLength;
}

void describeSlot(std::ostream& out, const Frame& frame) {
  if (frame.slot != 0) out << ", slot " << frame.slot;
  if (frame.announced) out << ", name " << quoted(frame.name);
  describeSize(out, frame, "body");
}

void describe(std::ostream& out, const Frame& frame) {
  switch (frame.kind) {
    case FrameKind::CarriageReturns:
      out << frame.length << " x CR";
      break;
    case FrameKind::Firmware:
    case FrameKind::DlFirmware:
      out << (frame.kind == FrameKind::Firmware ? "firmware" : "DL-mode firmware");
      describeSize(out, frame, "image");
      describeChecksum(out, frame);
      break;
    case FrameKind::Font:
    case FrameKind::CodeTable:
      out << (frame.kind == FrameKind::Font ? "font" : "code table");
      describeSlot(out, frame);
      break;
    case FrameKind::Command:
      out << "command " << frame.name;
      if (!frame.argument.empty()) out << ' ' << frame.argument;
      break;
    case FrameKind::TextLine:
      out << "text line " << quoted(frame.name);
      break;
    case FrameKind::RawData:
      out << "raw data (a binary download)";
      break;
    case FrameKind::Unplaced:
      out << "unplaced bytes";
      break;
  }
}

void renderLine(std::ostream& out, const Frame& frame) {
  // std::dec right after the offset puts the length and everything describe writes back in
  // decimal; uppercase stays set on the stream.
  out << "offset " << frame.offset << " (0x" << std::hex << std::uppercase << frame.offset
      << std::dec << "), " << frame.length << (frame.length == 1 ? " byte: " : " bytes: ");
  describe(out, frame);
  out << " - ";
  const auto wrong = problems(frame);
  if (wrong.empty()) out << "ok";
  // When there are problems, "ok" is left out and the problems are joined by commas.
  for (std::size_t i = 0; i < wrong.size(); ++i) out << (i > 0 ? ", " : "") << wrong[i];
  out << '\n';
}

}  // namespace

std::string renderText(const std::vector<Frame>& frames) {
  std::ostringstream out;
  for (const Frame& frame : frames) renderLine(out, frame);
  // An empty list still gets this line and then the verdict, which allComplete gives as complete.
  if (frames.empty()) out << "empty stream\n";
  out << (allComplete(frames) ? "complete" : "NOT complete") << ": " << frames.size()
      << (frames.size() == 1 ? " frame" : " frames") << '\n';
  return out.str();
}

}  // namespace vorn::decode
