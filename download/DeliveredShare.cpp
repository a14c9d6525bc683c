#include "download/DeliveredShare.h"

#include <algorithm>

namespace vorn::download {

namespace {

using State = platform::Delivery::State;

// Unread bytes come off afterFileSent first, then off fileBytesSent, which stops at 0. For
// example, unread 200 with afterFileSent 130 leaves 0 after the file and takes 70 from the file.
TransferOutcome withoutTail(TransferOutcome outcome, std::int64_t unread) {
  const std::int64_t afterFileUnread = std::min(unread, outcome.afterFileSent);
  outcome.afterFileSent -= afterFileUnread;
  outcome.fileBytesSent =
      std::max<std::int64_t>(0, outcome.fileBytesSent - (unread - afterFileUnread));
  return outcome;
}

}  // namespace

TransferOutcome afterDelivery(TransferOutcome written, const platform::Delivery& delivery,
                              std::int64_t bytesAfterFile) {
  // A complete write means every byte after the file went out too.
  if (written.complete) written.afterFileSent = bytesAfterFile;
  if (delivery.state == State::Taken) return written;
  // An incomplete transfer to a far end that is still waiting is reported as written, unchanged.
  if (delivery.state == State::Waiting && !written.complete) return written;
  written.complete = false;
  if (!delivery.unreadKnown) {
    written.atMost = true;
    return written;
  }
  return withoutTail(written, static_cast<std::int64_t>(delivery.unread));
}

}  // namespace vorn::download
