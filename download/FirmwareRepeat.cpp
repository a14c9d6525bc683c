#include "download/FirmwareRepeat.h"

#include <chrono>
#include <vector>

#include "download/FirmwareFormat.h"
#include "download/FirmwareStream.h"
#include "download/PacketSender.h"
#include "download/PortFailure.h"
#include "download/StatusText.h"
#include "download/TransferFrame.h"

namespace vorn::download {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPauseBeforeHeader{50};
constexpr milliseconds kPauseBetweenPasses{3000};
// Every whole packet, the first one too, goes in one write; the window handles its messages after
// every write and again after every count.
constexpr PacketPlan kRepeatPlan{64, false, PumpAfterWrite::AfterEveryWrite};

TransferOutcome sendRepeatPass(const OperatorWindow& window, port::PrinterPort& port,
                               ByteSpan image) {
  const auto total = static_cast<std::int64_t>(image.size());
  const FirmwareStream stream{
      .lead = {{.bytes = firmwarePreamble(total),
                .pauseBefore = kPauseBeforeHeader,
                .opensProgress = true}},
      .plan = kRepeatPlan,
  };
  return sendFirmwareStream(window, port, image, stream);
}

}  // namespace

// The Close command stays as it is: the passes end only when the port no longer opens.
void repeatFirmwareDownload(const OperatorWindow& window,
                            const std::function<void(const std::string&)>& setButtonCaption) {
  TransferFrame frame(window, TransferFrame::CloseCommand::Untouched);
  if (!frame.ready()) return;
  const std::string path =
      window.choices.chooseFile(kFirmwareFileFilter, window.choices.executableFolder())
          .value_or("");
  if (path.empty()) return;

  for (int pass = 1;; ++pass) {
    setButtonCaption("Continue " + std::to_string(pass + 1));
    if (frame.refuseOversize(path) || !frame.openPort(kOpenPortFailed)) return;
    // Read afresh on every pass: a file changed between passes goes in its new form.
    const auto image = frame.readFile(path);
    if (!image) return;
    const TransferOutcome outcome = sendRepeatPass(window, frame.port(), *image);
    if (!frame.finish(outcome, static_cast<std::int64_t>(image->size()), kBytesAfterImage)) return;
    window.progress.hide();
    window.platform.sleep(kPauseBetweenPasses);
  }
}

}  // namespace vorn::download
