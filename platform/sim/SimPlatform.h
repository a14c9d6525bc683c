#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/DeviceScript.h"
#include "platform/sim/ScriptedQuestions.h"
#include "platform/sim/SimRegistry.h"

namespace vorn::sim {

class SimDevice;

// One write call as the device received it: the buffer handed over, whatever came of it.
struct WriteCall {
  std::string device;
  std::vector<std::uint8_t> bytes;
  std::int64_t atMs = 0;  // virtual time of the call
};

struct OpenCall {
  std::string name;
  bool succeeded = false;
  std::int64_t atMs = 0;
};

// The observable state of one virtual device.
struct SimDeviceState {
  DeviceScript script;
  std::vector<std::uint8_t> received;   // every byte the device accepted, in order
  std::uint32_t inFlight = 0;           // the last bytes of `received` that are still in flight
  std::uint64_t cancelledInFlight = 0;  // bytes in flight that a close cancelled
  platform::SerialSettings settings{};
  platform::SerialTimeouts timeouts{};
  std::uint32_t eventMask = 0;
  int openHandles = 0;  // handles open right now
  int cancels = 0;      // cancelled transfers
  bool vanished = false;
};

// Virtual printers, a virtual clock that every sleep and wait advances, an in-memory registry and
// scripted answers. Nothing here sleeps for real.
//
// Devices are kept under the name Windows opens them by (windowsDeviceName: "LPT1", "\\.\COM3", a
// USB interface path, a path) and match it exactly. USB discovery walks the in-memory registry. A
// write that reaches a failure point fails with the bytes it moved before the point (0 when it
// started there). A write on a device
// that honours write time-outs (DeviceScript) and got them set completes, at the latest,
// multiplier * n + constant ms after it started, with what moved by then (IoError::TimedOut when
// that is not all). Closing a handle with a transfer outstanding cancels the transfer (counted in
// `cancels`).
//
// Once the program is asked to stop (requestInterrupt, or a device's script), no byte moves any
// more: a write started afterwards fails with IoError::Interrupted; an outstanding overlapped
// transfer holds until cancelled, and waiting for it or draining returns at once. Sleeps still take
// their whole virtual time.
class SimPlatform : public platform::Platform {
 public:
  SimPlatform();
  ~SimPlatform() override;

  // Adds (or replaces) a virtual device under its Windows name: "LPT1", "\\.\COM3", a USB path.
  SimDeviceState& addDevice(const std::string& name, DeviceScript script = {});
  SimDeviceState& device(const std::string& name);
  bool hasDevice(const std::string& name) const;

  const std::vector<WriteCall>& writes() const { return writes_; }
  const std::vector<OpenCall>& opens() const { return opens_; }
  // Called after every write call is recorded (tests look at the window state from here).
  std::function<void(const WriteCall&)> onWrite;
  // Called at the end of every wait of a watch (watchUsbPrinters), to change what is attached.
  std::function<void()> onArrivalWait;

  std::int64_t now() const { return nowMs_; }
  void advance(std::chrono::milliseconds duration);
  std::int64_t totalSleptMs() const { return sleptMs_; }

  // Asks the program to stop now, as the signal would (0 asks nothing). The first request is the
  // one kept.
  void requestInterrupt(int signal);
  // Virtual time of the kept request.
  std::int64_t interruptedAt() const { return interruptedAtMs_; }

  SimRegistry& simRegistry() { return registry_; }
  // Answers the port's questions from a script, timed on the virtual clock.
  ScriptedQuestions& scriptedQuestions() { return questions_; }
  // Where the files of the fonts in the registry lie (a real folder in tests).
  void setFontFolder(std::string folder) { fontFolder_ = std::move(folder); }
  // The file of the font folder that the font key's bare file name stands for.
  std::string fontFolderPath(std::string_view file) const {
    return fontFolder_ + "/" + std::string(file);
  }

  // Opens a virtual device by the name it was added under, as open() does for its port.
  platform::OpenedDevice openByName(const std::string& name);
  // A port override the user set but left empty (as VORN_LPT1= would be).
  void setConfigurationProblem(const platform::PortId& port, std::string problem);

  // Platform
  platform::OpenedDevice open(const platform::PortId& port) override;
  // Virtual devices have no other name.
  std::string devicePath(const platform::PortId& port) override;
  platform::DeviceAccess deviceAccess(const platform::PortId& port) override;
  std::optional<std::string> configurationProblem(const platform::PortId& port) override;
  platform::UsbPrinterList usbPrinters() override;
  // Each wait sleeps its limit on the virtual clock, then calls onArrivalWait.
  std::unique_ptr<platform::PrinterArrivals> watchUsbPrinters() override;
  int interruptSignal() override { return interruptSignal_; }
  void sleep(std::chrono::milliseconds duration) override;
  std::int64_t clockMs() override { return nowMs_; }
  // The font key's walk over the in-memory registry, the files in the font folder.
  platform::FontListing installedFonts() override;

 private:
  friend class SimDevice;
  // Where a device stands in its one-time stall; kept with the device, not a handle, because
  // byte positions count across handles.
  struct StallProgress {
    std::optional<std::int64_t> startedAtMs;
    bool over = false;
  };
  struct DeviceEntry {
    SimDeviceState state;
    StallProgress stall;
  };

  void record(WriteCall call);
  void raiseInterrupt(int signal, std::int64_t atMs);
  // Moves the clock on and lets every open handle's transfer catch up with it.
  void advanceTo(std::int64_t atMs);

  std::map<std::string, std::unique_ptr<DeviceEntry>> devices_;
  std::vector<SimDevice*> liveDevices_;
  std::vector<WriteCall> writes_;
  std::vector<OpenCall> opens_;
  std::vector<std::pair<platform::PortId, std::string>> configurationProblems_;
  std::int64_t nowMs_ = 0;
  std::int64_t sleptMs_ = 0;
  int interruptSignal_ = 0;
  std::int64_t interruptedAtMs_ = 0;
  SimRegistry registry_;
  ScriptedQuestions questions_;
  std::string fontFolder_ = "C:\\WINDOWS\\Fonts";
};

}  // namespace vorn::sim
