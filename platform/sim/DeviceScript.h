#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/IoError.h"

namespace vorn::sim {

using std::chrono::milliseconds;

// How a virtual device behaves. Byte positions count every byte the device has accepted since it
// was added. A default script accepts everything at once.
struct DeviceScript {
  // Bytes per second of virtual time; 0 accepts every write at once.
  std::uint32_t bytesPerSecond = 0;

  // Once `stallAtByte` bytes were accepted, nothing moves for `stallFor` (for ever when empty).
  struct Stall {
    std::uint64_t atByte = 0;
    std::optional<milliseconds> duration;  // empty: for ever
  };
  std::optional<Stall> stall;

  // Once `atByte` bytes were accepted, every write fails with `error`.
  struct Failure {
    std::uint64_t atByte = 0;
    platform::IoError error = platform::IoError::Other;
  };
  std::optional<Failure> failure;

  // The device disappears once `atByte` bytes were accepted: writes fail with Gone and later opens
  // fail with NotFound.
  std::optional<std::uint64_t> vanishAtByte;

  // Overlapped writes end at the write time-outs set on the device, as a serial driver ends them:
  // a write of n bytes completes, at the latest, multiplier * n + constant ms after it started,
  // with what moved by then. Off by default, so that a stalled device stays stalled until the
  // caller gives up.
  bool honoursWriteTimeouts = false;

  // Once `atByte` bytes were accepted, the program is asked to stop with `signal`, as if the
  // operator pressed Ctrl-C at that byte (SimPlatform::requestInterrupt).
  struct Interrupt {
    std::uint64_t atByte = 0;
    int signal = SIGINT;
  };
  std::optional<Interrupt> interrupt;

  // This many of the last bytes accepted never leave the device's output queue: a drain waits its
  // whole time and reports them still queued. 0: the queue always empties at once.
  std::uint32_t undrainedBytes = 0;

  // As a USB printer's driver does: a write returns once its bytes are handed to a transfer that is
  // still in flight. Up to this many of the last bytes accepted stay in flight until a drain gives
  // them time; closing the handle first cancels them (they never arrive), and a vanish loses them
  // without the device being able to tell how many. 0: nothing stays in flight.
  std::uint32_t inFlightBytes = 0;

  // Opening fails with this cause (for example Busy for a port in use).
  std::optional<platform::IoError> openError;
  // With openError Refused: the group whose members may open the device.
  std::string groupToJoin;

  // CTS stays low for this long after each open (for ever when `ctsLowForever`).
  std::optional<milliseconds> ctsLowFor;
  bool ctsLowForever = false;
  // The device has no modem lines (a pseudo-terminal): it reports CTS on.
  bool noModemLines = false;
  // Reading the modem lines fails.
  bool modemStatusFails = false;
  // While a transfer runs its count reads 0, as on Win32; the real count shows once it has ended.
  bool countsWhilePending = true;
  // Serial settings are refused.
  bool rejectsSerialSettings = false;
  // A device named by its path that is a serial line (a terminal); COM ports always are.
  bool serialLine = false;

  static DeviceScript acceptAll() { return {}; }
  static DeviceScript acceptAtRate(std::uint32_t bytesPerSecond) {
    DeviceScript s;
    s.bytesPerSecond = bytesPerSecond;
    return s;
  }
  static DeviceScript stallAt(std::uint64_t atByte, std::optional<milliseconds> duration) {
    DeviceScript s;
    s.stall = Stall{atByte, duration};
    return s;
  }
  static DeviceScript failAtOnce(platform::IoError error = platform::IoError::Other) {
    return failAfter(0, error);
  }
  static DeviceScript failAfter(std::uint64_t atByte,
                                platform::IoError error = platform::IoError::Other) {
    DeviceScript s;
    s.failure = Failure{atByte, error};
    return s;
  }
  static DeviceScript interruptAt(std::uint64_t atByte, int signal = SIGINT) {
    DeviceScript s;
    s.interrupt = Interrupt{atByte, signal};
    return s;
  }
  static DeviceScript vanishAt(std::uint64_t atByte) {
    DeviceScript s;
    s.vanishAtByte = atByte;
    return s;
  }
};

}  // namespace vorn::sim
