/*
 * Sends a file the operator picks, unchanged, through the TransferFrame steps in turn: readiness,
 * file dialog, size refusal, port open, read, confirmation, then packets. A progress gauge is
 * sized to the file's byte count.
 */
#include "download/BinaryFileDownload.h"

#include <string>

#include "download/PacketSender.h"
#include "download/PortFailure.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

// 1024-byte packets, with the first one written whole like the rest.
constexpr PacketPlan kBinaryPlan{1024, false, PumpAfterWrite::AfterPackets};

}  // namespace

Outcome downloadBinaryFile(const OperatorWindow& window) {
  TransferFrame frame(window);
  if (!frame.ready()) return frame.outcome();
  const std::string path =
      window.choices.chooseFile(kBinaryFileFilter, window.choices.executableFolder()).value_or("");
  // Short-circuit order matters: a cancelled dialog or an oversize file stops before the port is
  // opened, and the port opens before the file is read.
  if (path.empty() || frame.refuseOversize(path) || !frame.openPort(kOpenPortFailed))
    return frame.outcome();
  const auto file = frame.readFile(path);
  if (!file) return frame.outcome();

  window.messages.confirmBeforeSending(kBinaryFileConfirmation);
  window.progress.show();
  window.progress.setMaxValue(static_cast<std::int32_t>(file->size()));
  const TransferOutcome outcome = sendPackets(window, frame.port(), *file, kBinaryPlan);
  // The gauge is hidden only when finish reports true; otherwise the frame's outcome already tells
  // what happened.
  if (frame.finish(outcome, static_cast<std::int64_t>(file->size()))) window.progress.hide();
  return frame.outcome();
}

}  // namespace vorn::download
