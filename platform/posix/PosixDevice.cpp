#include "platform/posix/PosixDevice.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/posix/IoErrors.h"
#include "platform/posix/SerialLine.h"

namespace vorn::posix {

using platform::IoError;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// Some drivers report room for output that the next write then refuses; a short rest keeps that
// from spinning.
constexpr milliseconds kSpuriousReadyRest{1};

int pollTimeout(Clock::duration left) {
  auto ms = std::chrono::ceil<milliseconds>(left).count();
  return ms > 1000000 ? 1000000 : static_cast<int>(ms);
}

}  // namespace

PosixDevice::PosixDevice(int fd, std::string path, bool terminal)
    : fd_(fd), path_(std::move(path)), terminal_(terminal) {}

PosixDevice::~PosixDevice() {
  if (transfer_.phase == Phase::Running) cancelWrite();
  if (terminal_) (void)ioctl(fd_, TIOCNXCL);
  ::close(fd_);
}

platform::SyncWriteResult PosixDevice::write(platform::Bytes bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n == 0 || errno == EAGAIN) {
      waitUntilWritable(milliseconds(-1));
    } else if (errno != EINTR) {
      return {false, static_cast<std::uint32_t>(sent), writeErrorFrom(errno)};
    }
  }
  return {true, static_cast<std::uint32_t>(sent), IoError::None};
}

platform::WriteStart PosixDevice::startWrite(platform::Bytes bytes) {
  transfer_ = {bytes.data(), bytes.size(), 0, Phase::Running, IoError::None};
  pushTransfer();
  auto sent = static_cast<std::uint32_t>(transfer_.sent);
  switch (transfer_.phase) {
    case Phase::Completed:
      return {platform::WriteStart::State::Completed, sent, IoError::None};
    case Phase::Failed:
      return {platform::WriteStart::State::Failed, sent, transfer_.error};
    default:
      return {platform::WriteStart::State::Pending, sent, IoError::None};
  }
}

void PosixDevice::pushTransfer() {
  if (transfer_.phase != Phase::Running) return;
  while (transfer_.sent < transfer_.size) {
    ssize_t n = ::write(fd_, transfer_.data + transfer_.sent, transfer_.size - transfer_.sent);
    if (n > 0) {
      transfer_.sent += static_cast<std::size_t>(n);
    } else if (n == 0 || errno == EAGAIN) {
      return;
    } else if (errno != EINTR) {
      failTransfer(writeErrorFrom(errno));
      return;
    }
  }
  transfer_.phase = Phase::Completed;
  transfer_.data = nullptr;
}

void PosixDevice::failTransfer(IoError error) {
  transfer_.phase = Phase::Failed;
  transfer_.error = error;
  transfer_.data = nullptr;
}

bool PosixDevice::waitForWrite(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  bool deviceReady = false;
  for (;;) {
    std::size_t before = transfer_.sent;
    pushTransfer();
    if (transfer_.phase != Phase::Running) return true;
    auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    if (deviceReady && transfer_.sent == before) std::this_thread::sleep_for(kSpuriousReadyRest);
    deviceReady = waitUntilWritable(std::chrono::ceil<milliseconds>(left));
  }
}

// True when the device reported room (or a condition that the next write will report).
bool PosixDevice::waitUntilWritable(milliseconds timeout) {
  pollfd watch{fd_, POLLOUT, 0};
  int timeoutMs = timeout.count() < 0 ? -1 : pollTimeout(timeout);
  return ::poll(&watch, 1, timeoutMs) > 0;
}

platform::WriteProgress PosixDevice::writeProgress() {
  pushTransfer();
  auto sent = static_cast<std::uint32_t>(transfer_.sent);
  switch (transfer_.phase) {
    case Phase::Running:
      return {platform::WriteProgress::State::Running, sent, IoError::None};
    case Phase::Failed:
      return {platform::WriteProgress::State::Failed, sent, transfer_.error};
    default:
      return {platform::WriteProgress::State::Completed, sent, IoError::None};
  }
}

void PosixDevice::cancelWrite() {
  if (transfer_.phase != Phase::Running) return;
  failTransfer(IoError::Other);
  // What the driver still queues would otherwise go out later, or hold up close() until the
  // line drains.
  if (terminal_) (void)tcflush(fd_, TCOFLUSH);
}

bool PosixDevice::getSerialSettings(platform::SerialSettings& settings) {
  return terminal_ && readSerialSettings(fd_, settings);
}

bool PosixDevice::setSerialSettings(const platform::SerialSettings& settings) {
  return terminal_ && writeSerialSettings(fd_, path_, settings);
}

// Linux has no per-port write time-outs; the supervised write does its own timing, so they are
// only kept to be read back.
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

bool PosixDevice::getModemStatus(std::uint32_t& status) {
  return readModemStatus(fd_, status);
}

}  // namespace vorn::posix
