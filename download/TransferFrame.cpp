#include "download/TransferFrame.h"

#include "download/FileBytes.h"
#include "download/PortFailure.h"
#include "download/TransferStop.h"

namespace vorn::download {

TransferFrame::TransferFrame(OperatorWindow& window, CloseCommand closeCommand)
    : window_(window), closeCommand_(closeCommand), port_(window.platform()) {}

TransferFrame::~TransferFrame() {
  closePort();
}

bool TransferFrame::refuseOversize(const std::string& path) {
  const auto size = fileSizeOf(path);
  if (!size || *size <= static_cast<std::uintmax_t>(kLargestFileSize)) return false;
  window_.showMessage(fileTooLargeText(path));
  return true;
}

bool TransferFrame::openPort(std::string_view failureText) {
  if (!port_.Open(window_.GetPortCode())) {
    reportOpenFailure(window_, failureText, port_);
    return false;
  }
  if (closeCommand_ == CloseCommand::OffWhileOpen && !closeCommandOff_) {
    window_.setCloseCommandEnabled(false);
    closeCommandOff_ = true;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> TransferFrame::readFile(const std::string& path) {
  auto bytes = readFileBytes(path);
  if (bytes && static_cast<std::int64_t>(bytes->size()) <= kLargestFileSize) return bytes;
  closePort();
  window_.showMessage(bytes ? fileTooLargeText(path) : cannotOpenFileText(path));
  return std::nullopt;
}

void TransferFrame::closePort() {
  port_.Close();
  if (closeCommandOff_) {
    window_.setCloseCommandEnabled(true);
    closeCommandOff_ = false;
  }
}

bool TransferFrame::finish(const TransferOutcome& outcome, std::int64_t total) {
  closePort();
  if (outcome.complete) return true;
  window_.progress().hide();
  reportStoppedDownload(window_, outcome.fileBytesSent, total, port_.lastError());
  return false;
}

}  // namespace vorn::download
