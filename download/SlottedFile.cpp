#include "download/SlottedFile.h"

#include <cstdint>

#include "download/FileBytes.h"
#include "download/PortFailure.h"
#include "download/SlotHeader.h"

namespace vorn::download {
namespace {

bool refuseLongHeader(TransferFrame& frame, OperatorWindow& window, const SlottedFile& file,
                      std::int64_t size) {
  if (slotHeader(file.command, slotLetter(file.slot), file.name, size).size() <= kLongestSlotHeader)
    return false;
  frame.closePort();
  window.showMessage(headerTooLongText(file.name));
  return true;
}

}  // namespace

std::optional<int> slotOrRefusal(OperatorWindow& window, std::string_view label,
                                 std::string_view slotText) {
  const auto slot = slotIndexOf(slotText);
  if (!slot) window.showMessage(unknownSlotText(label, slotText));
  return slot;
}

void sendSlottedFile(TransferFrame& frame, OperatorWindow& window, const SlottedFile& file) {
  if (frame.refuseOversize(file.path)) return;
  const auto sizeOnDisk = static_cast<std::int64_t>(fileSizeOf(file.path).value_or(0));
  if (refuseLongHeader(frame, window, file, sizeOnDisk)) return;
  if (!frame.openPort(kOpenPortFailed)) return;
  const auto bytes = frame.readFile(file.path);
  if (!bytes) return;

  const auto size = static_cast<std::int64_t>(bytes->size());
  if (refuseLongHeader(frame, window, file, size)) return;  // the file grew since it was chosen
  const std::string header = slotHeader(file.command, slotLetter(file.slot), file.name, size);
  const TransferOutcome outcome = sendSlotted(window, frame.port(), header, *bytes, file.plan);
  if (!frame.finish(outcome, size)) return;
  window.progress().hide();
}

}  // namespace vorn::download
