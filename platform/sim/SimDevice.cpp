/*
 * Drives one handle's writes through virtual time. startWrite copies the buffer into a Transfer
 * and runs it up to the current clock. waitForWrite, writeProgress, cancelWrite and the platform's
 * catchUp run it further. runUntil moves it from one scripted stop (interrupt, failure, vanishing,
 * stall) to the next at the script's byte rate. Bytes land in the device's shared received buffer,
 * so byte positions and the one-time stall count across every handle on the same device. After
 * detach, each entry point returns early without touching the device entry.
 */
#include "platform/sim/SimDevice.h"

#include <algorithm>
#include <utility>

namespace vorn::sim {

namespace {

using platform::IoError;
using State = platform::WriteProgress::State;

// A synchronous write that has not finished after this much virtual time fails, as a driver's own
// time-out would end it; without it a device stalled for ever would hang the test.

}  // namespace

// Counts the handle on the shared entry; the open time is kept so that a CTS-low period in the
// script is measured from this open.
SimDevice::SimDevice(SimPlatform& platform, std::string name, SimPlatform::DeviceEntry& entry)
    : platform_(&platform), name_(std::move(name)), entry_(&entry), openedAtMs_(platform.nowMs_) {
  ++entry_->state.openHandles;
}

SimDevice::~SimDevice() {
  // A detached handle skips everything below, because the entry lives in the platform's device
  // map, which may already be gone.
  if (!platform_) return;
  // The transfer is first run up to the current clock so it can still finish; only one that is
  // still running is cancelled and counted in cancels.
  if (outstanding()) {
    catchUp();
    if (outstanding()) endByCancel();
  }
  // Closing always loses the bytes still in flight, whether or not a transfer was outstanding.
  dropInFlight();
  --entry_->state.openHandles;
  std::erase(platform_->liveDevices_, this);
}

// What is still in flight never arrives.
void SimDevice::dropInFlight() {
  SimDeviceState& state = entry_->state;
  // inFlight counts the tail of received, so cutting that many bytes off the end removes exactly
  // those; on a vanished device the loss is not counted as cancelled.
  state.received.resize(state.received.size() - state.inFlight);
  if (!state.vanished) state.cancelledInFlight += state.inFlight;
  state.inFlight = 0;
}

void SimDevice::detach() {
  platform_ = nullptr;
}

bool SimDevice::outstanding() const {
  // A finished transfer stays in transfer_ so its progress can still be read; only a Running one
  // is outstanding.
  return transfer_ && transfer_->state == State::Running;
}

bool SimDevice::interrupted() const {
  return platform_->interruptSignal_ != 0;
}

void SimDevice::catchUp() {
  if (outstanding()) run(*transfer_, platform_->nowMs_);
}

void SimDevice::endByCancel() {
  transfer_->state = State::Failed;
  transfer_->error = IoError::Other;
  transfer_->endedAtMs = platform_->nowMs_;
  ++entry_->state.cancels;
}

std::uint64_t SimDevice::nextStopDistance(const Transfer& transfer) const {
  const DeviceScript& script = entry_->state.script;
  const std::uint64_t position = entry_->state.received.size();
  // Starts from the bytes left and shrinks to the nearest scripted point still ahead of the
  // position; points at or behind it are ignored, as are a stall that is over and an interrupt
  // already raised. Example: position 10, 100 bytes left and a failure at byte 40 give 30.
  std::uint64_t distance = transfer.bytes.size() - transfer.sent;
  auto limitTo = [&](std::uint64_t atByte) {
    if (atByte > position) distance = std::min(distance, atByte - position);
  };
  if (script.stall && !entry_->stall.over) limitTo(script.stall->atByte);
  if (script.failure) limitTo(script.failure->atByte);
  if (script.vanishAtByte) limitTo(*script.vanishAtByte);
  if (script.interrupt && !interrupted()) limitTo(script.interrupt->atByte);
  return distance;
}

void SimDevice::move(Transfer& transfer, std::uint64_t count) {
  auto from = transfer.bytes.begin() + static_cast<std::ptrdiff_t>(transfer.sent);
  entry_->state.received.insert(entry_->state.received.end(), from,
                                from + static_cast<std::ptrdiff_t>(count));
  transfer.sent += count;
  SimDeviceState& state = entry_->state;
  // inFlight grows with each move but is capped by the script's inFlightBytes, so it holds the
  // most recent bytes up to that limit; a cap of 0 keeps nothing in flight.
  state.inFlight = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(state.script.inFlightBytes, state.inFlight + count));
}

void SimDevice::end(Transfer& transfer, State state, IoError error) {
  transfer.state = state;
  transfer.error = error;
  // A transfer ends at the virtual time it has simulated to, not at the platform's clock.
  transfer.endedAtMs = transfer.simulatedToMs;
}

// Runs the transfer forward in virtual time up to `limitMs`, or until it ends, holds after an
// interrupt or reaches its time-out; a time-out within `limitMs` completes it short.
void SimDevice::run(Transfer& transfer, std::int64_t limitMs) {
  const auto deadline = transfer.deadlineMs;
  runUntil(transfer, deadline ? std::min(limitMs, *deadline) : limitMs);
  // Only reaching the deadline itself ends the transfer, and an interrupted transfer holds
  // instead. Example: deadline 200, limit 300, 80 of 100 bytes moved by 200: it completes at 200
  // with 80 sent and TimedOut.
  if (deadline && limitMs >= *deadline && transfer.state == State::Running && !interrupted()) {
    transfer.simulatedToMs = *deadline;
    end(transfer, State::Completed, IoError::TimedOut);
  }
}

// The script's interrupt goes off at its byte, at the virtual time that byte moved; from then on
// the transfer holds.
bool SimDevice::holdsAfterInterrupt(Transfer& transfer) {
  const DeviceScript& script = entry_->state.script;
  // raiseInterrupt keeps only the first signal, so repeating this on later passes changes nothing;
  // the result also covers an interrupt requested from outside.
  if (script.interrupt && entry_->state.received.size() >= script.interrupt->atByte) {
    platform_->raiseInterrupt(script.interrupt->signal, transfer.simulatedToMs);
  }
  return interrupted();
}

void SimDevice::runUntil(Transfer& transfer, std::int64_t limitMs) {
  SimDeviceState& state = entry_->state;
  const DeviceScript& script = state.script;
  // Each pass checks in a fixed order: vanishing comes first, then the hold. Failure, vanish point
  // and stall apply only once the position has reached them, and only then do bytes move.
  while (transfer.state == State::Running) {
    const std::uint64_t position = state.received.size();
    if (state.vanished) return end(transfer, State::Failed, IoError::Gone);
    const bool holds = holdsAfterInterrupt(transfer);
    // This comes before the hold test so that a write whose last byte raised the interrupt still
    // completes.
    if (transfer.sent == transfer.bytes.size()) return end(transfer, State::Completed);
    if (holds) return;
    if (script.failure && position >= script.failure->atByte) {
      return end(transfer, State::Failed, script.failure->error);
    }
    if (script.vanishAtByte && position >= *script.vanishAtByte) {
      // The device stays gone for every handle; because vanished is set first, the dropped
      // in-flight tail is not counted as cancelled.
      state.vanished = true;
      dropInFlight();
      return end(transfer, State::Failed, IoError::Gone);
    }
    if (script.stall && !entry_->stall.over && position >= script.stall->atByte) {
      auto& stall = entry_->stall;
      // The stall's start is fixed the first time any transfer reaches it and is kept across later
      // calls and handles.
      if (!stall.startedAtMs) stall.startedAtMs = transfer.simulatedToMs;
      if (!script.stall->duration) {
        // A stall with no duration never ends: the transfer only idles up to each limit.
        transfer.simulatedToMs = std::max(transfer.simulatedToMs, limitMs);
        return;
      }
      // Example: a stall started at 50 and lasting 100 ms ends at 150. With a limit of 120 the
      // transfer idles to 120 and returns; with a limit of 200 it jumps to 150, marks the stall
      // over and moves on.
      const std::int64_t endsAt = *stall.startedAtMs + script.stall->duration->count();
      if (endsAt > limitMs) {
        transfer.simulatedToMs = std::max(transfer.simulatedToMs, limitMs);
        return;
      }
      transfer.simulatedToMs = std::max(transfer.simulatedToMs, endsAt);
      // Credit earned before the stall is dropped, so the stalled time earns no bytes.
      transfer.rateCredit = 0;
      stall.over = true;
      continue;
    }
    const std::uint64_t distance = nextStopDistance(transfer);
    // A rate of 0 means no throttling: the bytes up to the next stop move at once without time
    // passing.
    if (script.bytesPerSecond == 0) {
      move(transfer, distance);
      continue;
    }
    // Credit counts bytes times 1000 so that a rate below 1000 bytes per second still moves.
    const std::uint64_t rate = script.bytesPerSecond;
    const std::int64_t span = std::max<std::int64_t>(0, limitMs - transfer.simulatedToMs);
    const std::uint64_t credit = static_cast<std::uint64_t>(span) * rate + transfer.rateCredit;
    if (credit / 1000 >= distance) {
      // Example at 500 bytes per second with 200 credit and 3 bytes to the stop: 2800 more is
      // needed, which takes ceil(2800 / 500) = 6 ms, and 3200 - 3000 = 200 credit carries over.
      const std::uint64_t needed = distance * 1000 - transfer.rateCredit;
      const std::uint64_t ms = (needed + rate - 1) / rate;
      transfer.simulatedToMs += static_cast<std::int64_t>(ms);
      transfer.rateCredit = transfer.rateCredit + ms * rate - distance * 1000;
      move(transfer, distance);
      continue;
    }
    // There is too little time for the whole distance: the whole bytes earned move and the
    // fraction carries over. Example: 1 ms at 500 bytes per second plus 200 credit gives 700, so
    // no byte moves and 700 is kept.
    move(transfer, credit / 1000);
    transfer.rateCredit = credit % 1000;
    transfer.simulatedToMs = limitMs;
    return;
  }
}

SimDevice::Transfer SimDevice::begin(platform::Bytes bytes) const {
  Transfer transfer;
  transfer.bytes.assign(bytes.begin(), bytes.end());
  // Simulation starts at the current clock, so time before the write never earns rate credit.
  transfer.simulatedToMs = platform_->nowMs_;
  return transfer;
}

std::optional<std::int64_t> SimDevice::writeDeadline(std::size_t size) const {
  const platform::SerialTimeouts& timeouts = entry_->state.timeouts;
  // There is no deadline unless the script honours write time-outs and at least one total field is
  // nonzero. Example: multiplier 2, constant 100 and a 50-byte write give a deadline 200 ms after
  // now.
  if (!entry_->state.script.honoursWriteTimeouts) return std::nullopt;
  if (timeouts.writeTotalMultiplier == 0 && timeouts.writeTotalConstant == 0) return std::nullopt;
  const auto total = static_cast<std::int64_t>(std::uint64_t{timeouts.writeTotalMultiplier} * size +
                                               timeouts.writeTotalConstant);
  return platform_->nowMs_ + total;
}

platform::WriteStart SimDevice::startWrite(platform::Bytes bytes) {
  using Start = platform::WriteStart::State;
  if (!platform_) return {Start::Failed, 0, IoError::Gone};
  // A write made while another is outstanding keeps this Failed with Other and leaves the running
  // transfer alone.
  platform::WriteStart start{Start::Failed, 0, IoError::Other};
  if (interrupted()) {
    start.error = IoError::Interrupted;
  } else if (!outstanding()) {
    transfer_ = begin(bytes);
    transfer_->deadlineMs = writeDeadline(bytes.size());
    // This runs only up to the current clock, so only what needs no time (an unthrottled move, a
    // failure point already reached) decides the result here; a transfer still Running is reported
    // Pending.
    run(*transfer_, platform_->nowMs_);
    start.transferred = static_cast<std::uint32_t>(transfer_->sent);
    start.error = transfer_->error;
    if (transfer_->state == State::Completed) {
      start.state = Start::Completed;
    } else if (transfer_->state == State::Running) {
      start.state = Start::Pending;
    }
  }
  // Every call is recorded, refused ones included, with the buffer as handed over.
  platform_->record(
      {name_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), platform_->nowMs_});
  return start;
}

bool SimDevice::waitForWrite(std::chrono::milliseconds timeout) {
  if (!platform_ || !outstanding()) return true;
  // The limit is never before now; a negative time-out waits 0.
  const std::int64_t limit = platform_->nowMs_ + std::max<std::int64_t>(0, timeout.count());
  run(*transfer_, limit);
  if (!outstanding()) {
    // On an ended transfer the clock moves only to when it ended, not through the whole time-out.
    platform_->advanceTo(transfer_->endedAtMs);
    return true;
  }
  // When interrupted, the clock goes to the interrupt's time, which advanceTo ignores if it is not
  // later than now, so the wait returns at once.
  platform_->advanceTo(interrupted() ? platform_->interruptedAtMs_ : limit);
  return false;
}

platform::WriteProgress SimDevice::writeProgress() {
  if (!platform_ || !transfer_) return {State::Completed, 0};
  catchUp();
  // Scripts that do not count while pending report 0 bytes until the transfer ends.
  if (transfer_->state == State::Running && !entry_->state.script.countsWhilePending) {
    return {State::Running, 0};
  }
  return {transfer_->state, static_cast<std::uint32_t>(transfer_->sent), transfer_->error};
}

platform::WriteProgress SimDevice::cancelWrite() {
  if (!platform_ || !transfer_) return {State::Completed, 0};
  // Catching up first lets a transfer that should already have ended report its real end rather
  // than a cancel.
  catchUp();
  if (outstanding()) endByCancel();
  return {transfer_->state, static_cast<std::uint32_t>(transfer_->sent), transfer_->error};
}

platform::Delivery SimDevice::drain(std::chrono::milliseconds timeout) {
  using Delivery = platform::Delivery;
  if (!platform_) return {};
  SimDeviceState& state = entry_->state;
  if (state.vanished) {
    // The third field is true only when the script keeps no bytes in flight.
    return {Delivery::State::Lost, 0, state.script.inFlightBytes == 0, IoError::Gone};
  }
  state.inFlight = 0;  // the time given lets the transfer in flight end
  // Example: undrainedBytes 10 with 4 bytes received leaves 4 waiting; with nothing received, the
  // default Delivery comes back at once.
  const auto stuck = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(state.script.undrainedBytes, state.received.size()));
  if (stuck == 0) return {};
  // An interrupted drain returns without letting time pass.
  if (!interrupted()) {
    platform_->advanceTo(platform_->nowMs_ + std::max<std::int64_t>(0, timeout.count()));
  }
  return {Delivery::State::Waiting, stuck, true, IoError::None};
}

bool SimDevice::isSerialLine() const {
  // The COM prefix is compared exactly; any other name needs the script's flag.
  return name_.starts_with("\\\\.\\COM") || (entry_ != nullptr && entry_->state.script.serialLine);
}

bool SimDevice::getSerialSettings(platform::SerialSettings& settings) {
  if (!usable()) return false;
  settings = entry_->state.settings;
  return true;
}

bool SimDevice::setSerialSettings(const platform::SerialSettings& settings) {
  if (!usable() || entry_->state.script.rejectsSerialSettings) return false;
  entry_->state.settings = settings;
  return true;
}

bool SimDevice::getTimeouts(platform::SerialTimeouts& timeouts) {
  if (!usable()) return false;
  timeouts = entry_->state.timeouts;
  return true;
}

bool SimDevice::setTimeouts(const platform::SerialTimeouts& timeouts) {
  if (!usable()) return false;
  entry_->state.timeouts = timeouts;
  return true;
}

bool SimDevice::setEventMask(std::uint32_t mask) {
  if (!usable()) return false;
  entry_->state.eventMask = mask;
  return true;
}

bool SimDevice::getModemStatus(std::uint32_t& status) {
  const DeviceScript& script = entry_->state.script;
  if (!usable() || script.modemStatusFails) return false;
  if (script.noModemLines) {
    status = platform::kModemCtsOn;
    return true;
  }
  const bool ctsLow =
      script.ctsLowForever ||
      (script.ctsLowFor && platform_->nowMs_ < openedAtMs_ + script.ctsLowFor->count());
  status = ctsLow ? 0 : platform::kModemCtsOn;
  return true;
}

bool SimDevice::usable() const {
  return platform_ && !entry_->state.vanished;
}

}  // namespace vorn::sim
