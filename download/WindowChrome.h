#pragma once

#include <chrono>
#include <string_view>

namespace vorn::download {

// What only a main window has around the operations: its status bar, its Close command, its
// message loop and its timer.
class WindowChrome {
 public:
  virtual ~WindowChrome() = default;
  virtual void setStatusBarText(std::string_view text) = 0;
  virtual void setCloseCommandEnabled(bool enabled) = 0;
  // Lets the window repaint and handle pending input between packets.
  virtual void processMessages() = 0;
  // While the port waits: repaints and answers the window system, but leaves the operator's
  // input for later, so that nothing starts during the wait.
  virtual void keepAlive() = 0;
  // Posts a close request that the message loop handles later.
  virtual void postClose() = 0;
  // Starts the window's timer; each tick advances the countdown (countdownTick) until it ends.
  virtual void startCountdownTimer(std::chrono::milliseconds interval) = 0;
};

// A front end without a window: none of it exists, so nothing happens.
class NoWindowChrome final : public WindowChrome {
 public:
  void setStatusBarText(std::string_view) override {}
  void setCloseCommandEnabled(bool) override {}
  void processMessages() override {}
  void keepAlive() override {}
  void postClose() override {}
  void startCountdownTimer(std::chrono::milliseconds) override {}
};

}  // namespace vorn::download
