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
// one JSON object per event (start, progress, message, question, done, failed) for other programs
// (on standard output).
class Reporter {
 public:
  enum class Mode { Live, Plain, Quiet, Json };
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  Reporter(Mode mode, std::ostream& out, Clock clock = std::chrono::steady_clock::now);

  // In Json mode, each event goes to `sink` instead of the stream: one printer's events among
  // many.
  using EventSink = std::function<void(const nlohmann::json&)>;
  void sendEventsTo(EventSink sink) { sink_ = std::move(sink); }

  void start(std::string_view operation, std::string_view port);
  void progress(std::int64_t sent, std::int64_t total);
  // A message the window would show in a box: a failure or a note.
  void message(std::string_view text, std::string_view cause);
  void question(std::string_view text, bool answer);
  // The last event: done, or failed with the cause last told.
  void done(const TransferEnd& end);

 private:
  void progressLine(std::int64_t sent, std::int64_t total, bool final);
  std::string rateAndTimeLeft(std::int64_t sent, std::int64_t total) const;
  void endLiveLine();
  void emit(const nlohmann::json& event);

  Mode mode_;
  std::ostream& out_;
  EventSink sink_;
  Clock clock_;
  std::chrono::steady_clock::time_point started_{};
  std::chrono::steady_clock::time_point lastShown_{};
  std::int64_t lastSent_ = -1;
  std::int64_t lastTotal_ = 0;
  bool liveLineOpen_ = false;
  std::string target_;
  std::string lastCause_;
};

}  // namespace vorn::cli
