/*
 * Drives one overlapped write at a time on a CreateFile handle. startWrite issues the write,
 * waitForWrite and writeProgress follow it, and ended() stores the outcome in last_, which callers
 * see once running_ is false. event_ is reset before each write and set when the write ends; the
 * process-wide interrupt event can cut waits short. For a disk file, offset_ advances by each
 * transferred count, so every write lands after the previous one.
 */
#include "platform/win32/Win32Device.h"

#include <algorithm>

#include "platform/win32/Interrupts.h"
#include "platform/win32/SerialLine.h"
#include "platform/win32/Win32Errors.h"

namespace vorn::win32 {
namespace {

using platform::IoError;
using platform::WriteProgress;
using State = platform::WriteProgress::State;
using std::chrono::milliseconds;

constexpr DWORD kDrainPollMs = 10;

DWORD waitTime(milliseconds timeout) {
  // A negative timeout becomes 0 and a huge one INFINITE - 1, so a wait is never unbounded.
  return static_cast<DWORD>(std::clamp<milliseconds::rep>(timeout.count(), 0, INFINITE - 1));
}

bool interrupted() {
  return caughtInterruptSignal() != 0;
}

}  // namespace

Win32Device::Win32Device(HANDLE handle)
    : handle_(handle),
      diskFile_(GetFileType(handle) == FILE_TYPE_DISK),
      serialLine_(win32::isSerialLine(handle)) {
  LARGE_INTEGER size{};
  if (diskFile_ && GetFileSizeEx(handle_, &size))
    offset_ = static_cast<std::uint64_t>(size.QuadPart);
  event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

Win32Device::~Win32Device() {
  // This waits out any running write before closing, so pending_ and event_ are no longer in use
  // when they go.
  cancelWrite();
  CloseHandle(handle_);
  if (event_ != nullptr) CloseHandle(event_);
}

void Win32Device::prepareOverlapped() {
  pending_ = OVERLAPPED{};
  pending_.Offset = static_cast<DWORD>(offset_ & 0xFFFFFFFFu);
  pending_.OffsetHigh = static_cast<DWORD>(offset_ >> 32);
  pending_.hEvent = event_;
  // The event is cleared so a signal left by the previous write can't end the next wait early.
  ResetEvent(event_);
}

platform::WriteStart Win32Device::startWrite(platform::Bytes bytes) {
  using Start = platform::WriteStart::State;
  if (running_) return {Start::Failed, 0, IoError::Other};
  if (interrupted()) return {Start::Failed, 0, IoError::Interrupted};
  prepareOverlapped();
  if (WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &pending_)) {
    // The write completed at once. Setting running_ lets ended() clear it and advance the disk
    // offset, as for an asynchronous end.
    running_ = true;
    const WriteProgress done = waitUntilEnded();
    return {done.state == State::Completed ? Start::Completed : Start::Failed, done.transferred,
            done.error};
  }
  const DWORD error = GetLastError();
  if (error == ERROR_IO_PENDING) {
    running_ = true;
    return {Start::Pending, 0, IoError::None};
  }
  // Nothing was written; last_ keeps the cause for writeProgress.
  last_ = {State::Failed, 0, writeErrorFrom(error)};
  return {Start::Failed, 0, last_.error};
}

bool Win32Device::waitForWrite(milliseconds timeout) {
  if (!running_) return true;
  // After an interrupt there is no waiting: the result is true only if the write has already
  // ended.
  if (interrupted()) return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0;
  const HANDLE events[] = {event_, interruptEvent()};
  // A wait for any object returns the lowest signalled index, so a finished write counts even when
  // the interrupt is also set. The interrupt alone, or the timeout, gives false.
  return WaitForMultipleObjects(2, events, FALSE, waitTime(timeout)) == WAIT_OBJECT_0;
}

WriteProgress Win32Device::ended(bool ok, DWORD transferred, DWORD error) {
  running_ = false;
  // The offset advances on failure too, so a partly written file continues after the bytes that
  // got there.
  if (diskFile_) offset_ += transferred;
  last_ = ok ? WriteProgress{State::Completed, transferred, IoError::None}
             : WriteProgress{State::Failed, transferred, writeErrorFrom(error)};
  return last_;
}

// For a write that has ended or been cancelled: GetOverlappedResult returns at once.
WriteProgress Win32Device::waitUntilEnded() {
  DWORD transferred = 0;
  const bool ok = GetOverlappedResult(handle_, &pending_, &transferred, TRUE) != 0;
  return ended(ok, transferred, ok ? 0 : GetLastError());
}

WriteProgress Win32Device::writeProgress() {
  if (!running_) return last_;
  DWORD transferred = 0;
  if (GetOverlappedResult(handle_, &pending_, &transferred, FALSE)) {
    return ended(true, transferred, 0);
  }
  const DWORD error = GetLastError();
  if (error == ERROR_IO_INCOMPLETE) return {State::Running, 0, IoError::None};
  return ended(false, transferred, error);
}

// A cancelled write ends with ERROR_OPERATION_ABORTED and the count of what went before it.
WriteProgress Win32Device::cancelWrite() {
  if (!running_) return last_;
  CancelIo(handle_);
  const WriteProgress done = waitUntilEnded();
  // Any failed end, the abort included, is reported as Other, with the count written before it.
  if (done.state == State::Failed) last_.error = IoError::Other;
  return last_;
}

// A file is delivered once the system has written it back; a serial line once its output queue is
// empty. Other handles have nothing that can be told.
platform::Delivery Win32Device::drain(milliseconds timeout) {
  if (diskFile_) {
    if (FlushFileBuffers(handle_)) return {};
    return {platform::Delivery::State::Lost, 0, false, writeErrorFrom(GetLastError())};
  }
  const ULONGLONG deadline = GetTickCount64() + waitTime(timeout);
  std::uint32_t queued = queuedOutput(handle_);
  // For a handle that is no serial line, queuedOutput gives 0, so the loop is skipped and delivery
  // is reported at once. A 500 ms timeout polls about 50 times.
  while (queued > 0 && !interrupted() && GetTickCount64() < deadline) {
    // Waiting on the interrupt event instead of sleeping lets an interrupt end the poll at once.
    WaitForSingleObject(interruptEvent(), kDrainPollMs);
    queued = queuedOutput(handle_);
  }
  if (queued == 0) return {};
  return {platform::Delivery::State::Waiting, queued, true, IoError::None};
}

bool Win32Device::getSerialSettings(platform::SerialSettings& settings) {
  return readSerialSettings(handle_, settings);
}

bool Win32Device::setSerialSettings(const platform::SerialSettings& settings) {
  return writeSerialSettings(handle_, settings);
}

bool Win32Device::getTimeouts(platform::SerialTimeouts& timeouts) {
  return readTimeouts(handle_, timeouts);
}

bool Win32Device::setTimeouts(const platform::SerialTimeouts& timeouts) {
  return writeTimeouts(handle_, timeouts);
}

bool Win32Device::setEventMask(std::uint32_t mask) {
  return SetCommMask(handle_, mask) != 0;
}

bool Win32Device::getModemStatus(std::uint32_t& status) {
  return readModemStatus(handle_, status);
}

}  // namespace vorn::win32
