#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "download/FontChoice.h"
#include "download/Session.h"
#include "platform/Platform.h"

namespace vorn::download {

enum class GaugeColor { Blue, Red };

// The progress window and its gauge, as the operations drive them.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void setForeColor(GaugeColor color) = 0;
  virtual void setMaxValue(std::int32_t value) = 0;
  // The gauge keeps the value within its minimum and maximum.
  virtual void setProgress(std::int32_t value) = 0;
  virtual std::int32_t progress() const = 0;
  virtual std::int32_t maxValue() const = 0;
};

// The main window as the operations see it. The Qt window, the test recorder and a terminal front
// end implement it, so one operation body serves all of them.
class OperatorWindow {
 public:
  virtual ~OperatorWindow() = default;

  virtual platform::Platform& platform() = 0;
  virtual Session& session() = 0;
  // Port code of the current connection choice (300 USB, 0 LPT1, 1..8 COMn, -1 none).
  virtual int GetPortCode() = 0;
  // The connection as the operator chose or typed it, for messages.
  virtual std::string portChoiceText() = 0;
  // An application-modal message box with an OK button.
  virtual void showMessage(std::string_view text) = 0;
  // The same box for a failure, with a second line that says its cause.
  virtual void showFailure(std::string_view text, std::string_view cause) = 0;
  // A box that only lets the operator get ready before the bytes go; returns when dismissed.
  virtual void confirmBeforeSending(std::string_view text) = 0;

  // File operations.
  virtual std::string executableFolder() = 0;  // with its trailing separator
  // The file-open dialog; nothing when the operator cancels.
  virtual std::optional<std::string> chooseFile(std::string_view filter,
                                                std::string_view initialFolder) = 0;
  // The font selection dialog, filled afresh, while the window stays usable: the font on OK;
  // nothing on Cancel, on closing the dialog, on OK without a font, or when the operator turns to
  // another window of the program. Throws what reading the font list throws.
  virtual std::optional<FontChoice> chooseFont() = 0;
  virtual void setStatusBarText(std::string_view text) = 0;
  virtual void setCloseCommandEnabled(bool enabled) = 0;
  // Lets the window repaint and handle pending input between packets.
  virtual void processMessages() = 0;
  virtual ProgressView& progress() = 0;
  // Posts a close request that the message loop handles later.
  virtual void postClose() = 0;
  // Starts the window's timer; each tick advances the countdown (countdownTick) until it ends.
  virtual void startCountdownTimer(std::chrono::milliseconds interval) = 0;
};

}  // namespace vorn::download
