#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "download/WindowChrome.h"

namespace vorn::cli {

// A terminal has no window around the operations, but it keeps what they would show in the status
// bar: the count of the file's bytes the far end took ("513 Bytes"), and after a firmware image its
// checksum ("513 Bytes  CRC=1A2B"), and whether the restart countdown began. The rest of the chrome
// does nothing.
class StatusBarRecord final : public download::WindowChrome {
 public:
  void setStatusBarText(std::string_view text) override { text_ = text; }
  void setCloseCommandEnabled(bool) override {}
  void processMessages() override {}
  void keepAlive() override {}
  void postClose() override {}
  void startCountdownTimer(std::chrono::milliseconds) override { countdownStarted_ = true; }

  // Nothing until a count was shown.
  std::optional<std::int64_t> bytes() const;
  // Nothing unless the operation showed a checksum.
  std::optional<std::string> crc() const;
  // Whether the operation began the countdown of the printer's restart.
  bool countdownStarted() const { return countdownStarted_; }

 private:
  std::string text_;
  bool countdownStarted_ = false;
};

}  // namespace vorn::cli
