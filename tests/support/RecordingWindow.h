#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/GaugeRange.h"
#include "download/OperatorWindow.h"
#include "download/Session.h"
#include "platform/sim/SimPlatform.h"

namespace vorn::test {

// A progress window that keeps the gauge rules and remembers what was done to it.
class RecordingProgress : public download::ProgressView {
 public:
  void show() override {
    visible = true;
    ++shows;
  }
  void hide() override { visible = false; }
  void setForeColor(download::GaugeColor color) override { foreColor = color; }
  void setMaxValue(std::int32_t value) override { range.setMaxValue(value); }
  void setProgress(std::int32_t value) override { range.setProgress(value); }
  // As the window's gauge does.
  void showBytesSent(std::int64_t sent) override {
    lastSent = sent;
    range.setProgress(download::gaugePositionAfter(sent));
  }
  // As the window's gauge does; every wait is kept.
  void showWaiting(std::int64_t confirmed, std::chrono::milliseconds waited) override {
    waits.push_back({confirmed, waited});
    range.setProgress(download::gaugePositionAfter(lastSent + confirmed));
  }
  std::int32_t progress() const override { return range.progress(); }
  std::int32_t maxValue() const override { return range.maxValue(); }

  struct Wait {
    std::int64_t confirmed;
    std::chrono::milliseconds waited;
  };
  download::GaugeRange range;
  std::int64_t lastSent = 0;
  std::vector<Wait> waits;
  download::GaugeColor foreColor = download::GaugeColor::Blue;
  bool visible = false;
  int shows = 0;
};

// The main window as a recorder that plays every role: scripted port code, file and font choice
// and arguments; every message, status text and Close-command change is kept in order. It passes
// wherever an operation wants the window.
class RecordingWindow : public download::OperatorChoices,
                        public download::OperatorMessages,
                        public download::WindowChrome {
 public:
  RecordingWindow(sim::SimPlatform& sim, download::Session& session)
      : sim_(sim), session_(session) {}

  operator download::OperatorWindow() {
    return {session_, sim_, *this, *this, progressView, *this, sim_.scriptedQuestions()};
  }

  std::optional<platform::PortId> portChoice() override { return port; }
  std::string portChoiceText() override { return portText; }
  void showMessage(std::string_view text) override {
    messages.emplace_back(text);
    if (onMessage) onMessage(messages.back());
  }
  // Kept with the messages: the window shows it as a message box.
  void confirmBeforeSending(std::string_view text) override { showMessage(text); }
  void showFailure(std::string_view text, std::string_view cause) override {
    messages.emplace_back(text);
    failureCauses.emplace_back(cause);
  }
  std::string executableFolder() override { return "/opt/vorn/"; }
  std::optional<std::string> chooseFile(std::string_view filter,
                                        std::string_view initialFolder) override {
    dialogFilter = std::string(filter);
    dialogFolder = std::string(initialFolder);
    ++dialogs;
    return chosenFile;
  }
  std::optional<download::FontChoice> chooseFont() override {
    ++fontDialogs;
    if (onChooseFont) onChooseFont();
    return chosenFont;
  }
  void setStatusBarText(std::string_view text) override { statusTexts.emplace_back(text); }
  void setCloseCommandEnabled(bool enabled) override { closeCommandChanges.push_back(enabled); }
  void processMessages() override {
    ++messagePumps;
    if (onProcessMessages) onProcessMessages();
  }
  void keepAlive() override { ++keepAlives; }
  void postClose() override { ++closePosts; }
  void startCountdownTimer(std::chrono::milliseconds interval) override {
    timerIntervals.push_back(interval);
  }

  bool closeCommandEnabled() const {
    return closeCommandChanges.empty() || closeCommandChanges.back();
  }
  std::string statusBar() const { return statusTexts.empty() ? "" : statusTexts.back(); }

  std::optional<platform::PortId> port = platform::PortId::parallel();
  std::string portText = "LPT1";
  std::optional<std::string> chosenFile;
  std::optional<download::FontChoice> chosenFont;
  std::function<void()> onChooseFont;  // while the font dialog would be open
  std::function<void()> onProcessMessages;
  std::function<void(const std::string&)> onMessage;  // while the box would be open

  std::vector<std::string> messages;
  std::vector<std::string> failureCauses;
  std::vector<std::string> statusTexts;
  std::vector<bool> closeCommandChanges;
  std::string dialogFilter;
  std::string dialogFolder;
  int dialogs = 0;
  int fontDialogs = 0;
  int messagePumps = 0;
  int keepAlives = 0;
  int closePosts = 0;
  std::vector<std::chrono::milliseconds> timerIntervals;
  RecordingProgress progressView;

 private:
  sim::SimPlatform& sim_;
  download::Session& session_;
};

}  // namespace vorn::test
