/*
 * Words what is shown when a download stops short. stoppedDownloadText tells a stop inside the
 * file apart from one after the whole file; for the latter, unsentAfterFileText names what of the
 * checksum and trailer did not go out. reportStoppedDownload puts the file's count in the status
 * bar and shows the message.
 */
#include "download/TransferStop.h"

#include "download/FirmwareFormat.h"
#include "download/StatusText.h"

namespace vorn::download {

namespace {

// After a firmware image: the checksum and trailer by name, as far as they went.
std::string unsentAfterFileText(std::int64_t afterFileSent, std::int64_t bytesAfterFile) {
  const std::int64_t unsent = bytesAfterFile - afterFileSent;
  const std::string lastBytes =
      unsent == 1 ? "the last byte" : "the last " + std::to_string(unsent) + " bytes";
  // Only a tail of exactly kBytesAfterImage bytes is named by its parts; any other tail, or one
  // with a single byte sent, is told as a count of bytes.
  if (bytesAfterFile != kBytesAfterImage || afterFileSent == 1) return lastBytes + " after it";
  if (afterFileSent == 0) return std::string(kChecksumAndTrailer);
  if (afterFileSent == kChecksumBytes) return std::string(kTrailer);
  return lastBytes + " of the trailer";
}

}  // namespace

std::string stoppedDownloadText(const TransferOutcome& outcome, std::int64_t total,
                                std::int64_t bytesAfterFile, platform::IoError cause) {
  const std::string why =
      cause == platform::IoError::None ? "" : " (" + std::string(platform::describe(cause)) + ")";
  // The after-file wording needs an exact count, so with atMost set the general line is used.
  if (!outcome.atMost && outcome.fileBytesSent == total && outcome.afterFileSent < bytesAfterFile) {
    return "Download stopped" + why + ": all " + std::to_string(total) +
           " bytes of the file were sent, but not " +
           unsentAfterFileText(outcome.afterFileSent, bytesAfterFile) + ".";
  }
  // Example: 300 of 1000 sent with cause None gives "Download stopped: 300 of 1000 bytes of the
  // file were sent."
  return "Download stopped" + why + ": " + (outcome.atMost ? "at most " : "") +
         std::to_string(outcome.fileBytesSent) + " of " + std::to_string(total) +
         " bytes of the file were sent.";
}

void reportStoppedDownload(const OperatorWindow& window, const TransferOutcome& outcome,
                           std::int64_t total, std::int64_t bytesAfterFile,
                           platform::IoError cause) {
  window.session.StatusText = byteCountText(outcome.fileBytesSent);
  window.chrome.setStatusBarText(window.session.StatusText);
  window.messages.showMessage(stoppedDownloadText(outcome, total, bytesAfterFile, cause));
}

}  // namespace vorn::download
