#pragma once

namespace vorn::download {

// How an operation ended, for the front ends that report it (a terminal's exit code).
enum class Outcome {
  Completed,      // everything was sent
  NothingChosen,  // the operator cancelled the choice: nothing opened, nothing said
  Busy,           // another transfer holds the printer: nothing done
  Refused,        // the file cannot be read, is too large, or its name or slot does not fit
  PortFailed,     // the port did not open
  Stopped,        // the transfer stopped: lost data, a stall, the operator's No, a signal
};

}  // namespace vorn::download
