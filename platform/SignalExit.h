#pragma once

namespace vorn::platform {

// The exit code of a program that stops because `signal` asked it to: 128 + the signal's number,
// as a shell reports a program the signal ended (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP).
constexpr int exitCodeOfSignal(int signal) {
  return 128 + signal;
}

}  // namespace vorn::platform
