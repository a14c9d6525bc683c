#include "platform/posix/PosixPlatform.h"

#include <csignal>
#include <thread>

#include "platform/posix/DevicePaths.h"
#include "platform/posix/OpenDevice.h"

namespace vorn::posix {

using platform::IoError;

PosixPlatform::PosixPlatform() : platform::Platform(terminalQuestions_) {
  std::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<platform::Device> PosixPlatform::open(std::string_view name,
                                                      platform::OpenMode mode, IoError* error) {
  IoError cause = IoError::NotFound;
  std::unique_ptr<platform::Device> device;
  if (auto path = devicePathFor(name)) device = openDevice(*path, mode, cause);
  if (error != nullptr) *error = cause;
  return device;
}

std::string PosixPlatform::devicePath(std::string_view name) {
  return devicePathFor(name).value_or(std::string(name));
}

void PosixPlatform::sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

std::int64_t PosixPlatform::clockMs() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

std::string PosixPlatform::windowsFolder() {
  return "/usr/share/fonts";
}

}  // namespace vorn::posix
