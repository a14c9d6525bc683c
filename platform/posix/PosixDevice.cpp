/*
 * Implements Device on a locked descriptor by delegation: transfers go to the BackgroundWriter,
 * drain to checkDelivery, serial settings and modem lines to the SerialLine functions, while
 * time-outs and the event mask are only stored here. Members are built in header order, handle_
 * first and writer_ last, and destroyed in reverse.
 */
#include "platform/posix/PosixDevice.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/Interrupts.h"
#include "platform/posix/IoErrors.h"
#include "platform/posix/SerialLine.h"

namespace vorn::posix {

using platform::IoError;
using std::chrono::milliseconds;

PosixDevice::PosixDevice(int fd, std::string path, bool terminal, std::optional<termios> lineFound)
    : handle_(fd, terminal),
      fd_(fd),
      terminal_(terminal),
      farEnd_(farEndKindOf(fd)),
      savedLine_(fd, lineFound),
      path_(std::move(path)),
      writer_(fd, terminal_) {}

platform::WriteStart PosixDevice::startWrite(platform::Bytes bytes) {
  return writer_.start(bytes, writeTimeLimit(bytes.size()));
}

std::optional<milliseconds> PosixDevice::writeTimeLimit(std::size_t size) const {
  // No limit unless the descriptor is a terminal with at least one write time-out set.
  if (!terminal_ || (timeouts_.writeTotalMultiplier == 0 && timeouts_.writeTotalConstant == 0)) {
    return std::nullopt;
  }
  // Computed in 64 bits; multiplier 2, constant 100 and 500 bytes give 2 * 500 + 100 = 1100 ms.
  const auto ms = std::uint64_t{timeouts_.writeTotalMultiplier} * size +
                  std::uint64_t{timeouts_.writeTotalConstant};
  return milliseconds(static_cast<milliseconds::rep>(ms));
}

bool PosixDevice::waitForWrite(milliseconds timeout) {
  return writer_.wait(timeout);
}

platform::WriteProgress PosixDevice::writeProgress() {
  return writer_.progress();
}

// Progress is read only after cancel() returns, so it describes the cancelled transfer.
platform::WriteProgress PosixDevice::cancelWrite() {
  writer_.cancel();
  return writeProgress();
}

platform::Delivery PosixDevice::drain(milliseconds timeout) {
  return checkDelivery(fd_, farEnd_, timeout);
}

bool PosixDevice::getSerialSettings(platform::SerialSettings& settings) {
  return terminal_ && readSerialSettings(fd_, settings);
}

bool PosixDevice::setSerialSettings(const platform::SerialSettings& settings) {
  // Fills serialNotTaken_, returned by serialSettingsNotTaken(), with what the driver did not
  // take.
  return terminal_ && writeSerialSettings(fd_, path_, settings, serialNotTaken_);
}

bool PosixDevice::getTimeouts(platform::SerialTimeouts& timeouts) {
  if (!terminal_) return false;
  timeouts = timeouts_;
  return true;
}

bool PosixDevice::setTimeouts(const platform::SerialTimeouts& timeouts) {
  if (!terminal_) return false;
  timeouts_ = timeouts;
  return true;
}

bool PosixDevice::setEventMask(std::uint32_t mask) {
  if (!terminal_) return false;
  eventMask_ = mask;
  return true;
}

// Not limited to terminals: a descriptor without modem lines is answered with CTS on.
bool PosixDevice::getModemStatus(std::uint32_t& status) {
  return readModemStatus(fd_, status);
}

}  // namespace vorn::posix
