/*
 * Keeps the virtual devices, clock, registry and scripted questions that SimDevice handles and the
 * platform interface read. Every open goes through openByName, which records the attempt and
 * registers the new handle in liveDevices_. advanceTo catches every live handle up whenever the
 * clock moves. The destructor detaches the handles so that none of them touches an entry after the
 * platform is gone.
 */
#include "platform/sim/SimPlatform.h"

#include <algorithm>
#include <utility>

#include "platform/WindowsDeviceName.h"
#include "platform/registry/FontsKeyWalk.h"
#include "platform/registry/UsbPrinterWalk.h"
#include "platform/sim/SimArrivals.h"
#include "platform/sim/SimDevice.h"

namespace vorn::sim {

// The questions are timed by this platform's virtual clock.
SimPlatform::SimPlatform() : questions_([this] { return nowMs_; }) {}

SimPlatform::~SimPlatform() {
  for (SimDevice* device : liveDevices_) device->detach();
}

SimDeviceState& SimPlatform::addDevice(const std::string& name, DeviceScript script) {
  // The entry object is reused rather than replaced, so handles already open keep a valid pointer;
  // its state and stall reset, but the open count carries over. Example: re-adding LPT1 with one
  // handle open keeps openHandles at 1, so closing that handle brings it to 0.
  auto& entry = devices_[name];
  const int stillOpen = entry ? entry->state.openHandles : 0;
  if (!entry) entry = std::make_unique<DeviceEntry>();
  *entry = DeviceEntry{};
  entry->state.script = std::move(script);
  entry->state.openHandles = stillOpen;
  return entry->state;
}

SimDeviceState& SimPlatform::device(const std::string& name) {
  // at throws std::out_of_range for an unknown name.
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
  // Only sleeps add to totalSleptMs; advance moves the clock without them.
  sleptMs_ += ms;
  advanceTo(nowMs_ + ms);
}

void SimPlatform::advanceTo(std::int64_t atMs) {
  // The clock never goes back, and an unchanged time catches no device up.
  if (atMs <= nowMs_) return;
  nowMs_ = atMs;
  for (SimDevice* device : liveDevices_) device->catchUp();
}

void SimPlatform::requestInterrupt(int signal) {
  raiseInterrupt(signal, nowMs_);
}

void SimPlatform::raiseInterrupt(int signal, std::int64_t atMs) {
  // A zero signal or a second request is ignored, so the first signal and its time are kept.
  if (signal == 0 || interruptSignal_ != 0) return;
  interruptSignal_ = signal;
  interruptedAtMs_ = atMs;
}

void SimPlatform::record(WriteCall call) {
  writes_.push_back(std::move(call));
  if (onWrite) onWrite(writes_.back());
}

platform::OpenedDevice SimPlatform::open(const platform::PortId& port) {
  return openByName(platform::windowsDeviceName(port));
}

platform::OpenedDevice SimPlatform::openByName(const std::string& key) {
  const auto found = devices_.find(key);
  platform::IoError cause = platform::IoError::None;
  // A vanished device opens as NotFound, the same as one never added.
  if (found == devices_.end() || found->second->state.vanished) {
    cause = platform::IoError::NotFound;
  } else if (found->second->state.script.openError) {
    cause = *found->second->state.script.openError;
  }
  // Each attempt is logged, whether it succeeded or not.
  opens_.push_back({key, cause == platform::IoError::None, nowMs_});
  if (cause != platform::IoError::None) return {nullptr, cause};

  auto device = std::make_unique<SimDevice>(*this, key, *found->second);
  liveDevices_.push_back(device.get());
  return {std::move(device), cause};
}

platform::FontListing SimPlatform::installedFonts() {
  return platform::walkFontsKey(registry_,
                                [this](std::string_view file) { return fontFolderPath(file); });
}

std::string SimPlatform::devicePath(const platform::PortId& port) {
  return platform::windowsDeviceName(port);
}

platform::DeviceAccess SimPlatform::deviceAccess(const platform::PortId& port) {
  const auto found = devices_.find(platform::windowsDeviceName(port));
  if (found == devices_.end() || found->second->state.vanished) return {};
  const DeviceScript& script = found->second->state.script;
  const bool refused = script.openError == platform::IoError::Refused;
  return {true, !refused, refused ? script.groupToJoin : std::string()};
}

void SimPlatform::setConfigurationProblem(const platform::PortId& port, std::string problem) {
  configurationProblems_.emplace_back(port, std::move(problem));
}

std::optional<std::string> SimPlatform::configurationProblem(const platform::PortId& port) {
  // The first problem set for a port wins; later ones for the same port are never returned.
  for (const auto& [configured, problem] : configurationProblems_) {
    if (configured == port) return problem;
  }
  return std::nullopt;
}

platform::UsbPrinterList SimPlatform::usbPrinters() {
  return platform::findUsbPrinters(registry_);
}

std::unique_ptr<platform::PrinterArrivals> SimPlatform::watchUsbPrinters() {
  // Waits go through sleep, so they count in totalSleptMs and catch open transfers up.
  return std::make_unique<SimArrivals>([this](std::chrono::milliseconds limit) { sleep(limit); },
                                       [this] {
                                         if (onArrivalWait) onArrivalWait();
                                       });
}

}  // namespace vorn::sim
