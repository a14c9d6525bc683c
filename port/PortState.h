#pragma once

#include <string>

namespace vorn::port {

// State of the port layer shared by every PrinterPort of one session; the session owns it.
struct PortState {
  // The name the last open tried ("LPT1", "COM3" or a USB path), whether or not it opened.
  std::string CurrentPortName;
  // Set at start and by every open; cleared by the first overlapped write that completes or that
  // the operator stops. While set, a stalled write is given up without asking.
  bool FirstWritePending = true;
};

}  // namespace vorn::port
