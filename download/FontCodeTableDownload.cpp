#include "download/FontCodeTableDownload.h"

#include <filesystem>

#include "download/FileBytes.h"
#include "download/PacketSender.h"
#include "download/PortFailure.h"
#include "download/SlotHeader.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

constexpr std::string_view kTableCommand = "TTF_TABLE";
constexpr PacketPlan kTablePlan{1024, false, PumpAfterWrite::AfterPackets};

bool refuseLongHeader(TransferFrame& frame, OperatorWindow& window, const std::string& header,
                      std::string_view name) {
  if (header.size() <= kLongestSlotHeader) return false;
  frame.closePort();
  window.showMessage(headerTooLongText(name));
  return true;
}

}  // namespace

std::string tableName(std::string_view path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

void downloadFontCodeTable(OperatorWindow& window, std::string_view slotText) {
  TransferFrame frame(window);
  if (!frame.ready()) return;
  const auto slot = slotIndexOf(slotText);
  if (!slot) {
    window.showMessage(unknownSlotText("Table Number", slotText));
    return;
  }
  const std::string path =
      window.chooseFile(kFontCodeTableFilter, window.executableFolder()).value_or("");
  if (path.empty() || frame.refuseOversize(path)) return;
  const std::string name = tableName(path);
  const auto sizeOnDisk = static_cast<std::int64_t>(fileSizeOf(path).value_or(0));
  const char letter = slotLetter(*slot);
  if (refuseLongHeader(frame, window, slotHeader(kTableCommand, letter, name, sizeOnDisk), name))
    return;
  if (!frame.openPort(kOpenPortFailed)) return;
  const auto file = frame.readFile(path);
  if (!file) return;

  const std::string header = slotHeader(kTableCommand, letter, name, file->size());
  if (refuseLongHeader(frame, window, header, name)) return;  // the file grew since it was chosen
  const TransferOutcome outcome = sendSlotted(window, frame.port(), header, *file, kTablePlan);
  if (!frame.finish(outcome, static_cast<std::int64_t>(file->size()))) return;
  window.progress().hide();
}

}  // namespace vorn::download
