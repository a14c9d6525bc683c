#include "cli/UnitRun.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/StallAnswers.h"
#include "platform/NativePlatform.h"
#include "platform/TerminalQuestions.h"

namespace vorn::cli {

int runUnit(const TransferOptions& options, const TransferJob& job, UnitStatus& status,
            const std::function<void(const nlohmann::json&)>& alsoTell) {
  const auto platform = platform::makeNativePlatform();
  download::Session session;
  Reporter reporter(Reporter::Mode::Json, std::cout);
  reporter.sendEventsTo([&status, &alsoTell](const nlohmann::json& event) {
    status.tell(event);
    if (alsoTell) alsoTell(event);
  });
  platform::TerminalQuestions nobody(std::cin, std::cerr, false);
  StallAnswers answers(nobody, false, options.onStall, reporter);
  // Named as the USB choice is, so that its messages read as they do for one printer.
  const PortTarget port{platform::PortId::usbPrinter(status.now().printer.device), "USB"};
  return runInWindow(*platform, session, port, reporter, answers, job);
}

}  // namespace vorn::cli
