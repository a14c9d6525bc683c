#include "platform/sim/SimPlatform.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/sim/SimDevice.h"

namespace vorn::sim {

SimPlatform::SimPlatform()
    : platform::Platform(questions_), questions_([this] { return nowMs_; }) {}

SimPlatform::~SimPlatform() {
  for (SimDevice* device : liveDevices_) device->detach();
}

SimDeviceState& SimPlatform::addDevice(const std::string& name, DeviceScript script) {
  auto& entry = devices_[name];
  const int stillOpen = entry ? entry->state.openHandles : 0;
  if (!entry) entry = std::make_unique<DeviceEntry>();
  *entry = DeviceEntry{};
  entry->state.script = std::move(script);
  entry->state.openHandles = stillOpen;
  return entry->state;
}

SimDeviceState& SimPlatform::device(const std::string& name) {
  return devices_.at(name)->state;
}

bool SimPlatform::hasDevice(const std::string& name) const {
  return devices_.count(name) != 0;
}

void SimPlatform::advance(std::chrono::milliseconds duration) {
  advanceTo(nowMs_ + std::max<std::int64_t>(0, duration.count()));
}

void SimPlatform::sleep(std::chrono::milliseconds duration) {
  const std::int64_t ms = std::max<std::int64_t>(0, duration.count());
  sleptMs_ += ms;
  advanceTo(nowMs_ + ms);
}

void SimPlatform::advanceTo(std::int64_t atMs) {
  if (atMs <= nowMs_) return;
  nowMs_ = atMs;
  for (SimDevice* device : liveDevices_) device->catchUp();
}

void SimPlatform::record(WriteCall call) {
  writes_.push_back(std::move(call));
  if (onWrite) onWrite(writes_.back());
}

std::unique_ptr<platform::Device> SimPlatform::open(std::string_view name, platform::OpenMode mode,
                                                    platform::IoError* error) {
  const std::string key(name);
  const auto found = devices_.find(key);
  platform::IoError cause = platform::IoError::None;
  if (found == devices_.end() || found->second->state.vanished) {
    cause = platform::IoError::NotFound;
  } else if (found->second->state.script.openError) {
    cause = *found->second->state.script.openError;
  }
  opens_.push_back({key, mode, cause == platform::IoError::None, nowMs_});
  if (error) *error = cause;
  if (cause != platform::IoError::None) return nullptr;

  auto device = std::make_unique<SimDevice>(*this, key, *found->second);
  liveDevices_.push_back(device.get());
  return device;
}

// SimDevice --------------------------------------------------------------------------------------

namespace {
// A synchronous write that has not finished after this much virtual time fails, as a driver's own
// time-out would end it; without it a device stalled for ever would hang the test.
constexpr std::int64_t kSyncWriteLimitMs = 60000;
}  // namespace

SimDevice::SimDevice(SimPlatform& platform, std::string name, SimPlatform::DeviceEntry& entry)
    : platform_(&platform), name_(std::move(name)), entry_(&entry), openedAtMs_(platform.nowMs_) {
  ++entry_->state.openHandles;
}

SimDevice::~SimDevice() {
  if (!platform_) return;
  if (outstanding()) {
    catchUp();
    if (outstanding()) endByCancel();
  }
  --entry_->state.openHandles;
  std::erase(platform_->liveDevices_, this);
}

void SimDevice::detach() {
  platform_ = nullptr;
}

bool SimDevice::outstanding() const {
  return transfer_ && transfer_->state == platform::WriteProgress::State::Running;
}

void SimDevice::catchUp() {
  if (outstanding()) run(*transfer_, platform_->nowMs_);
}

void SimDevice::endByCancel() {
  transfer_->state = platform::WriteProgress::State::Failed;
  transfer_->error = platform::IoError::Other;
  transfer_->endedAtMs = platform_->nowMs_;
  ++entry_->state.cancels;
}

std::uint64_t SimDevice::nextStopDistance(const Transfer& transfer) const {
  const DeviceScript& script = entry_->state.script;
  const std::uint64_t position = entry_->state.received.size();
  std::uint64_t distance = transfer.bytes.size() - transfer.sent;
  auto limitTo = [&](std::uint64_t atByte) {
    if (atByte > position) distance = std::min(distance, atByte - position);
  };
  if (script.stall && !entry_->stall.over) limitTo(script.stall->atByte);
  if (script.failure) limitTo(script.failure->atByte);
  if (script.vanishAtByte) limitTo(*script.vanishAtByte);
  return distance;
}

void SimDevice::move(Transfer& transfer, std::uint64_t count) {
  auto from = transfer.bytes.begin() + static_cast<std::ptrdiff_t>(transfer.sent);
  entry_->state.received.insert(entry_->state.received.end(), from,
                                from + static_cast<std::ptrdiff_t>(count));
  transfer.sent += count;
}

void SimDevice::end(Transfer& transfer, platform::WriteProgress::State state,
                    platform::IoError error) {
  transfer.state = state;
  transfer.error = error;
  transfer.endedAtMs = transfer.simulatedToMs;
}

// Runs the transfer forward in virtual time up to `limitMs` or until it ends.
void SimDevice::run(Transfer& transfer, std::int64_t limitMs) {
  using State = platform::WriteProgress::State;
  SimDeviceState& state = entry_->state;
  const DeviceScript& script = state.script;
  while (transfer.state == State::Running) {
    const std::uint64_t position = state.received.size();
    if (state.vanished) return end(transfer, State::Failed, platform::IoError::Gone);
    if (transfer.sent == transfer.bytes.size()) return end(transfer, State::Completed);
    if (script.failure && position >= script.failure->atByte) {
      return end(transfer, State::Failed, script.failure->error);
    }
    if (script.vanishAtByte && position >= *script.vanishAtByte) {
      state.vanished = true;
      return end(transfer, State::Failed, platform::IoError::Gone);
    }
    if (script.stall && !entry_->stall.over && position >= script.stall->atByte) {
      auto& stall = entry_->stall;
      if (!stall.startedAtMs) stall.startedAtMs = transfer.simulatedToMs;
      if (!script.stall->duration) {
        transfer.simulatedToMs = std::max(transfer.simulatedToMs, limitMs);
        return;
      }
      const std::int64_t endsAt = *stall.startedAtMs + script.stall->duration->count();
      if (endsAt > limitMs) {
        transfer.simulatedToMs = std::max(transfer.simulatedToMs, limitMs);
        return;
      }
      transfer.simulatedToMs = std::max(transfer.simulatedToMs, endsAt);
      transfer.rateCredit = 0;
      stall.over = true;
      continue;
    }
    const std::uint64_t distance = nextStopDistance(transfer);
    if (script.bytesPerSecond == 0) {
      move(transfer, distance);
      continue;
    }
    // Credit counts bytes times 1000 so that a rate below 1000 bytes per second still moves.
    const std::uint64_t rate = script.bytesPerSecond;
    const std::int64_t span = std::max<std::int64_t>(0, limitMs - transfer.simulatedToMs);
    const std::uint64_t credit = static_cast<std::uint64_t>(span) * rate + transfer.rateCredit;
    if (credit / 1000 >= distance) {
      const std::uint64_t needed = distance * 1000 - transfer.rateCredit;
      const std::uint64_t ms = (needed + rate - 1) / rate;
      transfer.simulatedToMs += static_cast<std::int64_t>(ms);
      transfer.rateCredit = transfer.rateCredit + ms * rate - distance * 1000;
      move(transfer, distance);
      continue;
    }
    move(transfer, credit / 1000);
    transfer.rateCredit = credit % 1000;
    transfer.simulatedToMs = limitMs;
    return;
  }
}

SimDevice::Transfer SimDevice::begin(platform::Bytes bytes) const {
  Transfer transfer;
  transfer.bytes.assign(bytes.begin(), bytes.end());
  transfer.simulatedToMs = platform_->nowMs_;
  return transfer;
}

platform::SyncWriteResult SimDevice::write(platform::Bytes bytes) {
  if (!platform_) return {false, 0, platform::IoError::Gone};
  const std::int64_t calledAt = platform_->nowMs_;
  platform::SyncWriteResult result{false, 0, platform::IoError::Other};
  if (!outstanding()) {
    Transfer transfer = begin(bytes);
    run(transfer, calledAt + kSyncWriteLimitMs);
    const bool completed = transfer.state == platform::WriteProgress::State::Completed;
    const bool failed = transfer.state == platform::WriteProgress::State::Failed;
    platform_->advanceTo(failed || completed ? transfer.endedAtMs : calledAt + kSyncWriteLimitMs);
    result = {
        completed, static_cast<std::uint32_t>(transfer.sent),
        completed ? platform::IoError::None : (failed ? transfer.error : platform::IoError::Other)};
  }
  platform_->record(
      {name_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), calledAt, false});
  return result;
}

platform::WriteStart SimDevice::startWrite(platform::Bytes bytes) {
  using State = platform::WriteProgress::State;
  if (!platform_) return {platform::WriteStart::State::Failed, 0, platform::IoError::Gone};
  platform::WriteStart start{platform::WriteStart::State::Failed, 0, platform::IoError::Other};
  if (!outstanding()) {
    transfer_ = begin(bytes);
    run(*transfer_, platform_->nowMs_);
    start.transferred = static_cast<std::uint32_t>(transfer_->sent);
    if (transfer_->state == State::Completed) {
      start.state = platform::WriteStart::State::Completed;
      start.error = platform::IoError::None;
    } else if (transfer_->state == State::Failed) {
      start.error = transfer_->error;
    } else {
      start.state = platform::WriteStart::State::Pending;
      start.error = platform::IoError::None;
    }
  }
  platform_->record(
      {name_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), platform_->nowMs_, true});
  return start;
}

bool SimDevice::waitForWrite(std::chrono::milliseconds timeout) {
  if (!platform_ || !outstanding()) return true;
  const std::int64_t limit = platform_->nowMs_ + std::max<std::int64_t>(0, timeout.count());
  run(*transfer_, limit);
  if (outstanding()) {
    platform_->advanceTo(limit);
    return false;
  }
  platform_->advanceTo(transfer_->endedAtMs);
  return true;
}

platform::WriteProgress SimDevice::writeProgress() {
  if (!platform_ || !transfer_) return {platform::WriteProgress::State::Completed, 0};
  catchUp();
  return {transfer_->state, static_cast<std::uint32_t>(transfer_->sent), transfer_->error};
}

void SimDevice::cancelWrite() {
  if (!platform_ || !outstanding()) return;
  catchUp();
  if (outstanding()) endByCancel();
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
  if (!usable() || script.noModemLines) return false;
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
