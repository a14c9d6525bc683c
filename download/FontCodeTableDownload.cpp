/*
 * Sends a font code table file under a lettered slot. The slot text is checked first, then the
 * operator picks a file, starting in the program's folder. The file goes out with the table
 * command, in 1024-byte packets, under a name cut from its path.
 */
#include "download/FontCodeTableDownload.h"

#include "download/PacketSender.h"
#include "download/SlotHeader.h"
#include "download/SlottedFile.h"
#include "download/TransferFrame.h"
#include "platform/PathSeparators.h"

namespace vorn::download {
namespace {

constexpr std::string_view kTableCommand = "TTF_TABLE";
constexpr PacketPlan kTablePlan{1024, false, PumpAfterWrite::AfterPackets};

}  // namespace

std::string tableName(std::string_view path) {
  std::string name(platform::fileNameOf(path));
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

Outcome downloadFontCodeTable(const OperatorWindow& window, std::string_view slotText) {
  TransferFrame frame(window);
  if (!frame.ready()) return frame.outcome();
  const auto slot = slotOrRefusal(window, kTableSlotLabel, slotText);
  if (!slot) return Outcome::Refused;
  const std::string path =
      window.choices.chooseFile(kFontCodeTableFilter, window.choices.executableFolder())
          .value_or("");
  // A cancelled dialog gives an empty path, so the download ends here with the frame's outcome and
  // nothing sent.
  if (path.empty()) return frame.outcome();
  return sendSlottedFile(frame, window, {kTableCommand, *slot, tableName(path), path, kTablePlan});
}

}  // namespace vorn::download
