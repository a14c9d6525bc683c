/*
 * Decodes the fixed printer commands, the channel sequence and free text lines at one offset of a
 * capture, each through its own WireReader started there. A frame exists only once openFrame
 * accepts the marker. endsAt closes it where a later part fails to match, and finish closes it
 * after the last part.
 */
#include "decode/CommandFrames.h"

#include <array>
#include <string_view>

#include "decode/FrameStart.h"
#include "decode/WireReader.h"

namespace vorn::decode {

namespace {

struct FixedCommand {
  std::string_view name;
  std::string_view bytes;
};

// Tried in this order, and the first match wins. The read start and the channel marker share their
// first three bytes and part only after them.
constexpr std::array<FixedCommand, 4> kFixedCommands{{
    {"init printer", "^Z\r\n"},
    {"init cutter", "^D1,5\r\n"},
    {"change mode", "~~OBLOOPMZXPTECTIAN\r\n"},
    {"read start",
     "\x10\x04\r"
     "rl\r"},
}};

// Channel numbers are two digits at most; three leave room without swallowing a whole line.
constexpr std::size_t kChannelDigits = 3;

// The channel buttons send these three and no other.
bool isSentChannel(std::string_view channel) {
  return channel == "0" || channel == "25" || channel == "49";
}

std::optional<Frame> decodeFixed(std::span<const std::uint8_t> data, std::size_t at,
                                 const FixedCommand& command) {
  WireReader reader(data, at);
  auto frame = openFrame(reader, FrameKind::Command, command.bytes);
  // With no frame here, decodeCommand goes on to the next table entry.
  if (!frame) return frame;
  frame->name = command.name;
  finish(*frame, reader);
  return frame;
}

// Past its marker a channel sequence is claimed, so that a sequence broken later is reported as
// such instead of as loose bytes.
std::optional<Frame> decodeChannel(std::span<const std::uint8_t> data, std::size_t at) {
  WireReader reader(data, at);
  auto frame = openFrame(reader, FrameKind::Command, "\x10\x04\rpw=");
  if (!frame) return frame;
  frame->name = "channel";
  // A marker cut off by the end of data leaves nothing more to read.
  if (frame->truncated) return frame;
  std::string_view accessCode;
  if (endsAt(*frame, reader, reader.digits(4, accessCode))) return frame;
  if (endsAt(*frame, reader, reader.literal("\rchan="))) return frame;
  std::uint64_t channel = 0;
  const auto channelStart = reader.position();
  // At most three digits. For example, "chan=25" followed by CR gives the argument "25".
  if (endsAt(*frame, reader, reader.number(kChannelDigits, channel))) return frame;
  frame->argument.assign(data.begin() + static_cast<std::ptrdiff_t>(channelStart),
                         data.begin() + static_cast<std::ptrdiff_t>(reader.position()));
  // An unlisted channel still decodes. For example, chan=7 gets an UnknownChannel break instead of
  // failing.
  if (!isSentChannel(frame->argument)) frame->breaks.push_back(RuleBreak::UnknownChannel);
  // These fields must come in this order, and the first that fails ends the frame there.
  for (const std::string_view rest :
       {"\rhop=0\r", "txp0=350\r", "txp1=350\r", "txp2=350\r", "txp3=350\r"}) {
    if (endsAt(*frame, reader, reader.literal(rest))) return frame;
  }
  finish(*frame, reader);
  return frame;
}

}  // namespace

std::optional<Frame> decodeCommand(std::span<const std::uint8_t> data, std::size_t at) {
  for (const FixedCommand& command : kFixedCommands) {
    if (auto frame = decodeFixed(data, at, command)) return frame;
  }
  return decodeChannel(data, at);
}

TextAttempt decodeTextLine(std::span<const std::uint8_t> data, std::size_t at) {
  WireReader reader(data, at);
  const auto text = reader.takeWhile(isText, data.size());
  const std::size_t lineEnd = reader.position();
  // Without CR LF the line fails at the end of its text run. Any start inside that run would stop
  // at the same place.
  if (reader.literal("\r\n") != Match::Yes) return {std::nullopt, lineEnd};
  Frame frame;
  frame.kind = FrameKind::TextLine;
  frame.offset = at;
  frame.name.assign(text.begin(), text.end());
  finish(frame, reader);
  return {std::move(frame), lineEnd};
}

}  // namespace vorn::decode
