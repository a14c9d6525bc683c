#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "platform/IoError.h"
#include "platform/SerialSettings.h"

namespace vorn::platform {

using Bytes = std::span<const std::uint8_t>;

// What starting an overlapped write did.
struct WriteStart {
  enum class State { Completed, Pending, Failed };
  State state = State::Failed;
  std::uint32_t transferred = 0;  // bytes that went out before this call returned
  IoError error = IoError::None;  // set when Failed
};

// Where an overlapped transfer stands, asked without waiting.
struct WriteProgress {
  enum class State { Running, Completed, Failed };
  State state = State::Running;
  // Bytes that have gone out so far. While Running a backend may report 0 throughout: Win32 tells
  // no count before a transfer has ended.
  std::uint32_t transferred = 0;
  // Set when Failed; TimedOut when the transfer completed short at its serial write time-out.
  IoError error = IoError::None;
};

// What the far end made of the bytes written so far.
struct Delivery {
  enum class State {
    Taken,    // the far end has everything, or holds it where nothing can take it back
    Waiting,  // the far end has not taken everything yet
    Lost,     // the far end went away (or the disk failed) before it took everything
  };
  State state = State::Taken;
  // Waiting or Lost: bytes written that the far end has not taken.
  std::uint32_t unread = 0;
  // False when the device cannot tell what the far end left: a pseudo-terminal whose master went
  // away, a USB printer whose transfer failed in flight, a file the system could not write back.
  // `unread` then says nothing, and the far end took at most what was written.
  bool unreadKnown = true;
  IoError error = IoError::None;  // Lost: why
};

// An open device handle. Destroying it closes the device.
// At most one overlapped write is outstanding at a time; its bytes must stay valid until it has
// completed, failed or been cancelled.
//
// Rules every backend keeps, so that the port layer is one piece for all of them:
// - The count of a transfer is the one it has once it has ended: writeProgress() after it
//   completed or failed, or what cancelWrite() returns. A count seen while it runs may be 0.
// - A serial device without modem lines (a pseudo-terminal) reports CTS on; getModemStatus()
//   fails only when the lines cannot be read.
// - A serial device comes out of Platform::open with its driver's queues set up and DTR raised
//   where it has the line; nobody above asks for either.
class Device {
 public:
  virtual ~Device() = default;

  // Whether the device is a serial line (a COM port, a terminal), whose line the port sets up.
  virtual bool isSerialLine() const = 0;

  virtual WriteStart startWrite(Bytes bytes) = 0;
  // Waits until the outstanding transfer has ended (completed or failed) or the time is up.
  // Returns true when it has ended. Time spent here is platform time (the sim clock advances).
  virtual bool waitForWrite(std::chrono::milliseconds timeout) = 0;
  // Reports the outstanding transfer without waiting. Pending bytes move on whether or not anyone
  // waits or asks.
  virtual WriteProgress writeProgress() = 0;
  // Drops whatever the outstanding transfer has not sent and returns once it has ended, with its
  // final state and count (Completed with the whole count when it ended before the cancel). No
  // transfer outstanding: the last one's state, or Completed with 0.
  virtual WriteProgress cancelWrite() = 0;
  // Waits up to `timeout` until the far end has taken everything written (a FIFO read empty, a
  // terminal's output queue gone down the line, a file on its disk, a USB printer's last transfer
  // ended) or went away; says what it left. Once the program is asked to stop it returns at once.
  virtual Delivery drain(std::chrono::milliseconds timeout) = 0;

  // Serial devices. Each returns false when the device does not take the request.
  virtual bool getSerialSettings(SerialSettings& settings) = 0;
  virtual bool setSerialSettings(const SerialSettings& settings) = 0;
  // Which settings the last setSerialSettings did not take, in words ("/dev/ttyS0: serial
  // settings not taken: parity"); empty when it took them all or the device cannot tell.
  virtual std::string serialSettingsNotTaken() const { return {}; }
  virtual bool getTimeouts(SerialTimeouts& timeouts) = 0;
  virtual bool setTimeouts(const SerialTimeouts& timeouts) = 0;
  virtual bool setEventMask(std::uint32_t mask) = 0;
  virtual bool getModemStatus(std::uint32_t& status) = 0;
};

}  // namespace vorn::platform
