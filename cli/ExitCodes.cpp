/*
 * Maps a download outcome to the process exit code; a signal that interrupted the run takes
 * precedence over any outcome.
 */
#include "cli/ExitCodes.h"

#include "platform/SignalExit.h"

namespace vorn::cli {

int exitCodeFor(download::Outcome outcome, int interruptSignal) {
  if (interruptSignal != 0) return platform::exitCodeOfSignal(interruptSignal);
  switch (outcome) {
    case download::Outcome::Completed:
      return kAllSent;
    case download::Outcome::Refused:
    case download::Outcome::NothingChosen:
      return kFileProblem;
    case download::Outcome::PortFailed:
    case download::Outcome::Busy:
      return kPortProblem;
    case download::Outcome::Stopped:
      // Stopped breaks out to kTransferStopped, which is also what any value outside the listed
      // cases gets.
      break;
  }
  return kTransferStopped;
}

}  // namespace vorn::cli
