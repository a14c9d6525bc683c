/*
 * Checks a slotted file against the header's limits and sends it through a TransferFrame. The
 * checks run before the port opens, so a refusal never reaches the printer. After the file is
 * read, the header is built again from the size actually read.
 */
#include "download/SlottedFile.h"

#include <cstdint>

#include "download/FileBytes.h"
#include "download/PortFailure.h"
#include "download/SlotHeader.h"

namespace vorn::download {
namespace {

bool refuseUnfitName(TransferFrame& frame, const SlottedFile& file) {
  const auto unfit = unfitNameText(file.name);
  if (unfit) frame.refuse(*unfit);
  // Returns true when refused; the frame then holds Refused.
  return unfit.has_value();
}

bool refuseLongHeader(TransferFrame& frame, const SlottedFile& file, std::int64_t size) {
  // Measures the whole header, CR LF and size digits included, against the 71-byte limit.
  if (slotHeader(file.command, slotLetter(file.slot), file.name, size).size() <= kLongestSlotHeader)
    return false;
  frame.refuse(headerTooLongText(file.name));
  return true;
}

}  // namespace

std::optional<int> slotOrRefusal(const OperatorWindow& window, std::string_view label,
                                 std::string_view slotText) {
  const auto slot = slotIndexOf(slotText);
  if (!slot) window.messages.showMessage(unknownSlotText(label, slotText));
  return slot;
}

Outcome sendSlottedFile(TransferFrame& frame, const OperatorWindow& window,
                        const SlottedFile& file) {
  if (refuseUnfitName(frame, file) || frame.refuseOversize(file.path)) return frame.outcome();
  // A size that cannot be read counts as 0 here; readFile reports the unreadable file later.
  const auto sizeOnDisk = static_cast<std::int64_t>(fileSizeOf(file.path).value_or(0));
  if (refuseLongHeader(frame, file, sizeOnDisk)) return frame.outcome();
  if (!frame.openPort(kOpenPortFailed)) return frame.outcome();
  const auto bytes = frame.readFile(file.path);
  if (!bytes) return frame.outcome();

  const auto size = static_cast<std::int64_t>(bytes->size());
  // The file may have grown since it was chosen.
  if (refuseLongHeader(frame, file, size)) return frame.outcome();
  const std::string header = slotHeader(file.command, slotLetter(file.slot), file.name, size);
  const TransferOutcome outcome = sendSlotted(window, frame.port(), header, *bytes, file.plan);
  // Hides the window here only on completion, since finish already hides it on a stop.
  if (frame.finish(outcome, size)) window.progress.hide();
  return frame.outcome();
}

}  // namespace vorn::download
