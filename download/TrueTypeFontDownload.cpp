#include "download/TrueTypeFontDownload.h"

#include <optional>

#include "download/PacketSender.h"
#include "download/SlotHeader.h"
#include "download/SlottedFile.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

constexpr std::string_view kFontCommand = "TTF";
// The window handles its messages after every write, the single bytes of the tail included.
constexpr PacketPlan kFontPlan{512, false, PumpAfterWrite::AfterEveryWrite};

}  // namespace

Outcome downloadTrueTypeFont(const OperatorWindow& window, std::string_view slotText) {
  // The dialog would only collect a choice that nothing can send.
  if (window.session.transferRunning) return Outcome::Busy;
  if (!slotOrRefusal(window, kFontSlotLabel, slotText)) return Outcome::Refused;
  const std::optional<FontChoice> font = window.choices.chooseFont();
  window.session.clearSelectedFont();
  if (!font) return Outcome::NothingChosen;
  return downloadTrueTypeFont(window, slotText, *font);
}

Outcome downloadTrueTypeFont(const OperatorWindow& window, std::string_view slotText,
                             const FontChoice& font) {
  TransferFrame frame(window);
  if (!frame.ready()) return frame.outcome();
  const auto slot = slotOrRefusal(window, kFontSlotLabel, slotText);
  if (!slot) return Outcome::Refused;
  return sendSlottedFile(frame, window, {kFontCommand, *slot, font.name, font.path, kFontPlan});
}

}  // namespace vorn::download
