/*
 * Frames each printer operation. The constructor takes the guard and watches the port's waits. The
 * operation then calls refuseOversize, openPort and readFile in that order, writes through port()
 * and ends with finish. Each refusal or failure closes the port, and the destructor closes it
 * again, so an early return still leaves it shut.
 */
#include "download/TransferFrame.h"

#include "common/FileReasons.h"
#include "download/DeliveredShare.h"
#include "download/FileBytes.h"
#include "download/PortFailure.h"
#include "download/StatusText.h"
#include "download/TransferStop.h"

namespace vorn::download {

TransferFrame::TransferFrame(const OperatorWindow& window, CloseCommand closeCommand)
    : window_(window),
      closeCommand_(closeCommand),
      guard_(window.session.transferRunning),
      port_(window.platform, window.questions, window.session.PortState),
      outcome_(guard_.held() ? Outcome::NothingChosen : Outcome::Busy) {
  port_.watchWaits(this);
}

void TransferFrame::waiting(std::uint32_t confirmed, std::chrono::milliseconds waited) {
  showWaiting(window_, confirmed, waited);
  window_.chrome.keepAlive();
}

Outcome TransferFrame::refuse(std::string_view message) {
  closePort();
  window_.messages.showMessage(message);
  outcome_ = Outcome::Refused;
  return outcome_;
}

TransferFrame::~TransferFrame() {
  closePort();
}

bool TransferFrame::refuseOversize(const std::string& path) {
  const auto size = fileSizeOf(path);
  // A size that cannot be read is not refused here; readFile reports it.
  if (!size || *size <= static_cast<std::uintmax_t>(kLargestFileSize)) return false;
  refuse(fileTooLargeText(path));
  return true;
}

bool TransferFrame::openPort(std::string_view failureText) {
  const auto choice = window_.choices.portChoice();
  if (!choice || !port_.Open(*choice)) {
    reportOpenFailure(window_, failureText, port_);
    outcome_ = Outcome::PortFailed;
    return false;
  }
  // The flag keeps the command from being turned off twice and tells closePort to give it back.
  if (closeCommand_ == CloseCommand::OffWhileOpen && !closeCommandOff_) {
    window_.chrome.setCloseCommandEnabled(false);
    closeCommandOff_ = true;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> TransferFrame::readFile(const std::string& path) {
  FileRead read = readFileBytes(path);
  auto& bytes = read.bytes;
  // Checks the size again on the bytes read, since the file may have grown after refuseOversize.
  if (bytes && static_cast<std::int64_t>(bytes->size()) <= kLargestFileSize) return bytes;
  if (bytes) {
    refuse(fileTooLargeText(path));
    return std::nullopt;
  }
  closePort();
  window_.messages.showFailure(common::cannotOpenFileText(path), read.whyNot);
  outcome_ = Outcome::Refused;
  return std::nullopt;
}

void TransferFrame::closePort() {
  port_.Close();
  if (closeCommandOff_) {
    window_.chrome.setCloseCommandEnabled(true);
    closeCommandOff_ = false;
  }
}

TransferOutcome TransferFrame::delivered(TransferOutcome written, std::int64_t bytesAfterFile) {
  const platform::Delivery delivery = written.complete ? port_.Drain() : port_.DeliveryNow();
  return afterDelivery(written, delivery, bytesAfterFile);
}

bool TransferFrame::finish(TransferOutcome outcome, std::int64_t total,
                           std::int64_t bytesAfterFile) {
  outcome = delivered(outcome, bytesAfterFile);
  // The port closes before the report, so the Close command is back while the message shows.
  closePort();
  outcome_ = outcome.complete ? Outcome::Completed : Outcome::Stopped;
  if (outcome.complete) return true;
  window_.progress.hide();
  reportStoppedDownload(window_, outcome, total, bytesAfterFile, port_.lastError());
  return false;
}

}  // namespace vorn::download
