#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "download/OperatorWindow.h"
#include "download/PacketSender.h"
#include "download/PortWrites.h"

namespace vorn::download {

// The printer keeps fonts and code tables in 26 slots, offered as "TA" to "TZ"; the header names
// the slot by its letter alone.
inline constexpr int kSlotCount = 26;
// The printer reads the header into a 72-byte buffer with its terminating zero.
inline constexpr std::size_t kLongestSlotHeader = 71;

// The window's labels of the two slot fields; messages name a field by them.
inline constexpr char kFontSlotLabel[] = "Font  Number";
inline constexpr char kTableSlotLabel[] = "Table Number";

// The slot item that `text` names ("TB", any case), as an index 0..25; nothing for any other text.
std::optional<int> slotIndexOf(std::string_view text);
// "A" for slot TA, ... "Z" for slot TZ.
char slotLetter(int slotIndex);

// CR LF "~H,<command>,<letter><name>,<size>" CR.
std::string slotHeader(std::string_view command, char letter, std::string_view name,
                       std::int64_t size);

// "Table Number "x" is not one of the slots TA to TZ; nothing was sent."
std::string unknownSlotText(std::string_view label, std::string_view slotText);
// The message for a header longer than the printer's buffer.
std::string headerTooLongText(std::string_view name);
// The message for a name with a byte that would break the header: a control character (CR ends
// it early) or a comma (it separates the header's fields). Nothing when the name fits.
std::optional<std::string> unfitNameText(std::string_view name);

// After 50 ms the header one byte per write, then the progress window with the gauge up to the
// body's size, then the body by `plan`.
TransferOutcome sendSlotted(const OperatorWindow& window, port::PrinterPort& port,
                            std::string_view header, ByteSpan body, const PacketPlan& plan);

}  // namespace vorn::download
