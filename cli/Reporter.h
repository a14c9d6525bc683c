#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "download/Outcome.h"
#include "platform/NativePlatform.h"

namespace vorn::cli {

// How a transfer ended, as its last event tells it.
struct TransferEnd {
  download::Outcome outcome = download::Outcome::Completed;
  int exitCode = 0;
  std::optional<std::int64_t>
      bytes;                       // of the file, that the far end took; nothing when not counted
  std::optional<std::string> crc;  // the checksum sent, for an operation that has one
};

// What the terminal front end tells while it works: a live progress line on a terminal, a plain
// line every few seconds otherwise, nothing but failures when quiet (all on standard error), or
// one JSON object per event (start, progress, waiting, waited, message, question, done, failed)
// for other programs (on standard output). When the printer takes nothing for a while, the live
// line counts the wait; a plain report tells when the wait began and how long it lasted.
class Reporter {
 public:
  enum class Mode { Live, Plain, Quiet, Json };
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  using Columns = std::function<int()>;

  Reporter(Mode mode, std::ostream& out, Clock clock = std::chrono::steady_clock::now,
           Columns columns = platform::standardErrorColumns);

  Mode mode() const { return mode_; }

  // In Json mode, each event goes to `sink` instead of the stream: one printer's events among
  // many.
  using EventSink = std::function<void(const nlohmann::json&)>;
  void sendEventsTo(EventSink sink) { sink_ = std::move(sink); }

  void start(std::string_view operation, std::string_view port);
  void progress(std::int64_t sent, std::int64_t total);
  // While the port waits on the printer, told again and again: `sent` of `total` went so far.
  void waiting(std::int64_t sent, std::int64_t total);
  // A message the window would show in a box: a failure or a note.
  void message(std::string_view text, std::string_view cause);
  // Before the terminal asks a question of its own: the live line ends, so the question starts
  // on a line of its own.
  void beforeQuestion();
  void question(std::string_view text, bool answer);
  // The printer restarts after an image: `left` of `whole` to go (see RestartCountdown.h).
  void restarting(std::chrono::seconds left, std::chrono::seconds whole);
  // The last event: done, or failed with the cause last told.
  void done(const TransferEnd& end);

 private:
  void progressLine(std::int64_t sent, std::int64_t total, bool final);
  std::string rateAndTimeLeft(std::int64_t sent, std::int64_t total) const;
  void endLiveLine();
  void stallBegins(std::int64_t sent, std::int64_t total);
  void stallEnds();
  std::chrono::seconds stillFor() const;
  void emit(const nlohmann::json& event);

  Mode mode_;
  std::ostream& out_;
  EventSink sink_;
  Clock clock_;
  Columns columns_;
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::time_point lastShown_{};
  std::int64_t lastSent_ = -1;
  std::int64_t lastTotal_ = 0;
  bool liveLineOpen_ = false;
  std::int64_t latestSent_ = -1;
  std::chrono::steady_clock::time_point lastMoved_{};  // when the count last went up
  bool stalled_ = false;
  std::string target_;
  std::string lastCause_;
};

}  // namespace vorn::cli
