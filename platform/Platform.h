#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/InstalledFont.h"
#include "platform/IoError.h"
#include "platform/QuestionBox.h"
#include "platform/Registry.h"

namespace vorn::platform {

enum class OpenMode { Synchronous, Overlapped };

// Whether the current user may use a device, and how to get there when not.
struct DeviceAccess {
  bool present = false;
  bool openable = false;  // present, and this user may read and write it
  // Not openable: the group whose members may, when joining it would let this user in.
  std::string groupToJoin;
};

// The operating-system services that the port layer and the operations use. Device names are the
// Windows ones ("LPT1", "\\.\COM3", a USB interface path); a backend maps them to its devices.
class Platform {
 public:
  virtual ~Platform() = default;

  // Opens an existing device for reading and writing; nothing on failure, with its cause in
  // `error` when given.
  virtual std::unique_ptr<Device> open(std::string_view name, OpenMode mode,
                                       IoError* error = nullptr) = 0;

  // The device a Windows name stands for here ("/dev/lp0" for "LPT1"), for messages.
  virtual std::string devicePath(std::string_view name) = 0;
  // Whether that device exists now and this user may open it, asked without opening it.
  virtual DeviceAccess deviceAccess(std::string_view name) = 0;

  // The signal that asked the program to stop (SIGINT, SIGTERM, SIGHUP), 0 while none did; the
  // first one stays. From then on nothing waits for a device: an outstanding overlapped transfer
  // sends nothing more and stays outstanding, and waitForWrite and drain return at once, so that
  // the caller cancels it and tells IoError::Interrupted; a write started afterwards, or a
  // synchronous write that the signal cuts short, fails with IoError::Interrupted.
  virtual int interruptSignal() = 0;

  // May end early once interruptSignal() is non-zero.
  virtual void sleep(std::chrono::milliseconds duration) = 0;
  // Local clock time in milliseconds.
  virtual std::int64_t clockMs() = 0;

  virtual const Registry& registry() = 0;
  // The installed TrueType fonts that the font selection dialog offers, sorted by name without
  // regard to case (FontListRules.h), read afresh on every call.
  virtual FontListing installedFonts() = 0;

  // The operator's question box; front ends may put their own in place.
  QuestionBox& questions() { return *questionBox_; }
  void setQuestionBox(QuestionBox& box) { questionBox_ = &box; }

 protected:
  explicit Platform(QuestionBox& defaultBox) : questionBox_(&defaultBox) {}

 private:
  QuestionBox* questionBox_;
};

}  // namespace vorn::platform
