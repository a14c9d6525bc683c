/*
 * Resolves the options into one port, a reporter and a question box, then runs the job in a
 * terminal window and reports its end. runTransfer hands watch and all-USB runs off first, and
 * returns usage errors before anything is opened or any signal is caught. runInWindow is the
 * single-printer path: prepare, start event, operation, exit code, optional restart countdown,
 * then the done event built from the status bar.
 */
#include "cli/TransferRun.h"

#include <iostream>

#include "cli/AllUsbRun.h"
#include "cli/ExitCodes.h"
#include "cli/PortTarget.h"
#include "cli/RestartCountdown.h"
#include "cli/WatchRun.h"
#include "platform/NativePlatform.h"
#include "platform/TerminalQuestions.h"

namespace vorn::cli {
namespace {

Reporter::Mode reporterMode(const TransferOptions& options) {
  // Json wins over quiet when both are given.
  if (options.json) return Reporter::Mode::Json;
  if (options.quiet) return Reporter::Mode::Quiet;
  return platform::standardErrorIsTerminal() ? Reporter::Mode::Live : Reporter::Mode::Plain;
}

std::optional<PortTarget> target(const TransferOptions& options) {
  // --to wins over --port when both are given.
  if (options.to) return portForPath(*options.to);
  return portByName(options.port.value_or(""));
}

}  // namespace

int runTransfer(download::Session& session, const TransferOptions& options,
                const TransferJob& job) {
  if (options.watch) return runWatch(options, job);
  if (options.allUsb) return runOnEveryUsbPrinter(options, job);
  if (!options.port && !options.to) {
    std::cerr << "vorn: " << job.name << " needs a printer: --port PORT or --to PATH\n";
    return kUsageError;
  }
  const auto port = target(options);
  if (!port) {
    std::cerr << "vorn: \"" << options.port.value_or("")
              << "\" is not a port: USB, LPT1 or COM1 to COM8 (or --to PATH)\n";
    return kUsageError;
  }
  const auto native = platform::makeNativePlatform();
  platform::NativePlatform& platform = *native;
  // A port this machine cannot use is a usage error, told before any reporter exists.
  if (const auto problem = platform.configurationProblem(port->port)) {
    std::cerr << "vorn: " << *problem << '\n';
    return kUsageError;
  }
  // Events for another program go where its output is read; progress for a person where they look.
  Reporter reporter(reporterMode(options), options.json ? std::cout : std::cerr);
  // Interrupts are caught only after the usage checks, so an earlier Ctrl-C ends the program in
  // the default way.
  platform.catchInterrupts();
  // A person answers only when standard input is a terminal; otherwise the --on-stall policy does.
  const bool someoneAnswers = platform::standardInputIsTerminal();
  platform::TerminalQuestions terminal(std::cin, std::cerr, someoneAnswers);
  StallAnswers answers(terminal, someoneAnswers, options.onStall, reporter);
  return runInWindow(platform, session, *port, reporter, answers, job,
                     options.waitForRestart ? RestartNotice::Awaited : RestartNotice::Told);
}

int runInWindow(platform::Platform& platform, download::Session& session, const PortTarget& port,
                Reporter& reporter, platform::QuestionBox& questions, const TransferJob& job,
                RestartNotice restart) {
  TerminalWindow window(platform, session, port, reporter, questions);
  if (job.prepare) job.prepare(window);
  reporter.start(job.name, port.text);
  const download::Outcome outcome = job.operation(window.operatorWindow());
  const int code = exitCodeFor(outcome, platform.interruptSignal());
  // The countdown follows only a success that started it, and never when the notice is Untold.
  if (code == 0 && window.statusBar().countdownStarted() && restart != RestartNotice::Untold) {
    tellRestart(reporter, platform, restart == RestartNotice::Awaited);
  }
  // done comes last, after the countdown, with what the status bar last showed.
  reporter.done({outcome, code, window.statusBar().bytes(), window.statusBar().crc()});
  return code;
}

}  // namespace vorn::cli
