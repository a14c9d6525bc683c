#include "download/TransferStop.h"

#include "download/FirmwareFormat.h"
#include "download/StatusText.h"

namespace vorn::download {

namespace {

// After a firmware image: the checksum and trailer by name, as far as they went.
std::string unsentAfterFileText(std::int64_t afterFileSent, std::int64_t bytesAfterFile) {
  const std::string unsent = std::to_string(bytesAfterFile - afterFileSent);
  if (bytesAfterFile != kBytesAfterImage || afterFileSent == 1) {
    return "the last " + unsent + " bytes after it";
  }
  if (afterFileSent == 0) return std::string(kChecksumAndTrailer);
  if (afterFileSent == kChecksumBytes) return std::string(kTrailer);
  return "the last " + unsent + " bytes of the trailer";
}

}  // namespace

std::string stoppedDownloadText(const TransferOutcome& outcome, std::int64_t total,
                                std::int64_t bytesAfterFile, platform::IoError cause) {
  const std::string why =
      cause == platform::IoError::None ? "" : " (" + std::string(platform::describe(cause)) + ")";
  if (!outcome.atMost && outcome.fileBytesSent == total && outcome.afterFileSent < bytesAfterFile) {
    return "Download stopped" + why + ": all " + std::to_string(total) +
           " bytes of the file were sent, but not " +
           unsentAfterFileText(outcome.afterFileSent, bytesAfterFile) + ".";
  }
  return "Download stopped" + why + ": " + (outcome.atMost ? "at most " : "") +
         std::to_string(outcome.fileBytesSent) + " of " + std::to_string(total) +
         " bytes of the file were sent.";
}

void reportStoppedDownload(OperatorWindow& window, const TransferOutcome& outcome,
                           std::int64_t total, std::int64_t bytesAfterFile,
                           platform::IoError cause) {
  setStatusText(byteCountText(outcome.fileBytesSent));
  window.setStatusBarText(StatusText());
  window.showMessage(stoppedDownloadText(outcome, total, bytesAfterFile, cause));
}

}  // namespace vorn::download
