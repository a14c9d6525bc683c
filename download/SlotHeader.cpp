/*
 * Builds the slot header, the messages for slot text or names that the header cannot carry, and
 * the send that puts the header before the body. slotIndexOf and slotLetter map between "TA".."TZ"
 * and the slot letter. Callers check a name with unfitNameText and the header's length before
 * slotHeader's bytes go out through sendSlotted.
 */
#include "download/SlotHeader.h"

#include <algorithm>
#include <chrono>

#include "platform/TextCase.h"

namespace vorn::download {
namespace {

constexpr std::chrono::milliseconds kPauseBeforeHeader{50};

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0x00..0x1F and DEL count as control characters; bytes 0x80 and above count as ordinary.
  return byte < 0x20 || byte == 0x7F;
}

std::string hexOf(char c) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  // The high nibble comes first, in upper case, so byte 0x0D gives "0D".
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// The name as a message can show it on one line: control characters as \xNN.
std::string shownName(std::string_view name) {
  std::string shown;
  // A CR becomes the four characters \x0D, so the name cannot split the message's line.
  for (const char c : name) shown += isControl(c) ? "\\x" + hexOf(c) : std::string(1, c);
  return shown;
}

}  // namespace

std::optional<int> slotIndexOf(std::string_view text) {
  if (text.size() != 2 || !platform::sameLetterIgnoringCase(text[0], 'T')) return std::nullopt;
  for (int index = 0; index < kSlotCount; ++index) {
    // The comparison ignores case, so "tb" and "TB" both give index 1.
    if (platform::sameLetterIgnoringCase(text[1], slotLetter(index))) return index;
  }
  return std::nullopt;
}

char slotLetter(int slotIndex) {
  return static_cast<char>('A' + slotIndex);
}

std::string slotHeader(std::string_view command, char letter, std::string_view name,
                       std::int64_t size) {
  // Example: command TTF, letter B, name Foo and size 1234 give CR LF "~H,TTF,BFoo,1234" CR, which
  // is 19 bytes.
  return "\r\n~H," + std::string(command) + "," + letter + std::string(name) + "," +
         std::to_string(size) + "\r";
}

std::string unknownSlotText(std::string_view label, std::string_view slotText) {
  return std::string(label) + " \"" + std::string(slotText) +
         "\" is not one of the slots TA to TZ; nothing was sent.";
}

std::string headerTooLongText(std::string_view name) {
  return "The name \"" + std::string(name) + "\" is too long for the printer's header (at most " +
         std::to_string(kLongestSlotHeader) + " characters in all); nothing was sent.";
}

std::optional<std::string> unfitNameText(std::string_view name) {
  const auto unfit =
      std::find_if(name.begin(), name.end(), [](char c) { return c == ',' || isControl(c); });
  // Only the first unfit byte is named.
  if (unfit == name.end()) return std::nullopt;
  const std::string what =
      *unfit == ',' ? "a comma" : "a control character (0x" + hexOf(*unfit) + ")";
  return "The name \"" + shownName(name) + "\" cannot go into the printer's header: it holds " +
         what + ".";
}

TransferOutcome sendSlotted(const OperatorWindow& window, port::PrinterPort& port,
                            std::string_view header, ByteSpan body, const PacketPlan& plan) {
  window.platform.sleep(kPauseBeforeHeader);
  std::int64_t sent = 0;
  const ByteSpan headerBytes(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
  // A failed header write returns at once with nothing counted, and the progress window stays
  // hidden.
  if (!sendEachByte(port, headerBytes, sent)) return {false, 0};
  window.progress.show();
  // The gauge's maximum is the body alone; the header bytes are not counted.
  window.progress.setMaxValue(static_cast<std::int32_t>(body.size()));
  return sendPackets(window, port, body, plan);
}

}  // namespace vorn::download
