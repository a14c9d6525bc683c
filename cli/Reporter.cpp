/*
 * Turns a transfer's calls into what the chosen mode shows, from the start event to done. progress
 * and waiting share the movement state: a changed count ends any stall and stamps lastMoved_,
 * while an unchanged one in waiting begins a stall after kStallAfter. liveLineOpen_ is true while
 * the cursor sits on an unended \r line, which any other output first ends with a newline. In Json
 * mode every event goes through emit.
 */
#include "cli/Reporter.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/JsonLine.h"
#include "cli/LiveLine.h"

namespace vorn::cli {
namespace {

using namespace std::chrono_literals;
// The least time between progress lines; Json and Quiet use the live interval too.
constexpr auto kLiveInterval = 100ms;
constexpr auto kPlainInterval = 3s;
// A write outstanding this long with nothing taken is a stall worth telling; a slow serial line
// takes about half a second for a packet.
constexpr auto kStallAfter = 2s;

const char* outcomeName(download::Outcome outcome) {
  switch (outcome) {
    case download::Outcome::Completed:
      return "completed";
    case download::Outcome::NothingChosen:
      return "nothing chosen";
    case download::Outcome::Busy:
      return "busy";
    case download::Outcome::Refused:
      return "refused";
    case download::Outcome::PortFailed:
      return "port failed";
    case download::Outcome::Stopped:
      break;
  }
  return "stopped";
}

}  // namespace

Reporter::Reporter(Mode mode, std::ostream& out, Clock clock, Columns columns)
    : mode_(mode), out_(out), clock_(std::move(clock)), columns_(std::move(columns)) {}

// Flushed, so that a program reading the events sees each as it happens.
void Reporter::emit(const nlohmann::json& event) {
  // A sink takes the event in place of the stream, so the caller can tag it and write it itself.
  if (sink_) {
    sink_(event);
    return;
  }
  out_ << jsonLine(event) << std::flush;
}

void Reporter::start(std::string_view operation, std::string_view port) {
  started_ = lastShown_ = lastMoved_ = clock_();
  target_ = port;
  if (mode_ == Mode::Json) emit({{"event", "start"}, {"operation", operation}, {"port", port}});
}

void Reporter::progress(std::int64_t sent, std::int64_t total) {
  const auto now = clock_();
  // Any change of count is movement. stallEnds runs before lastMoved_ moves, so the waited time it
  // tells still runs to this moment.
  if (sent != latestSent_) {
    stallEnds();
    latestSent_ = sent;
    lastMoved_ = now;
  }
  // The final count is shown whatever the interval, so 513 of 513 prints even 10 ms after the last
  // line.
  const bool final = sent >= total;
  const auto interval = mode_ == Mode::Plain ? kPlainInterval : kLiveInterval;
  if (!final && now - lastShown_ < interval) return;
  // A repeat of what is shown is dropped; lastSent_ starts at -1, so the first count, even 0, is
  // shown.
  if (sent == lastSent_ && total == lastTotal_) return;
  lastShown_ = now;
  lastSent_ = sent;
  lastTotal_ = total;
  progressLine(sent, total, final);
}

void Reporter::progressLine(std::int64_t sent, std::int64_t total, bool final) {
  // Rounds down: 256 of 513 gives 49%, and a zero total counts as done. Only the plain line uses
  // it.
  const int percent = total > 0 ? static_cast<int>(sent * 100 / total) : 100;
  switch (mode_) {
    case Mode::Quiet:
      return;
    case Mode::Json:
      emit({{"event", "progress"}, {"sent", sent}, {"total", total}});
      return;
    case Mode::Live:
      out_ << '\r' << progressLineText(sent, total, rateAndTimeLeft(sent, total), columns_())
           << "\x1b[K" << std::flush;
      liveLineOpen_ = !final;
      if (final) out_ << '\n';
      return;
    case Mode::Plain:
      out_ << sent << " / " << total << " bytes (" << percent << "%) "
           << rateAndTimeLeft(sent, total) << '\n';
      return;
  }
}

void Reporter::waiting(std::int64_t sent, std::int64_t total) {
  if (sent != latestSent_) {
    progress(sent, total);
    return;
  }
  const auto now = clock_();
  // With lastMoved_ at 10.0 s, a call at 11.5 s does nothing; from 12.0 s on a stall is begun,
  // once.
  if (now - lastMoved_ < kStallAfter) return;
  if (!stalled_) stallBegins(sent, total);
  // Only the live line counts the wait on; Plain and Json told it once when it began.
  if (mode_ != Mode::Live || now - lastShown_ < kLiveInterval) return;
  lastShown_ = now;
  out_ << '\r' << waitingLineText(sent, total, stillFor(), columns_()) << "\x1b[K" << std::flush;
  liveLineOpen_ = true;
}

void Reporter::stallBegins(std::int64_t sent, std::int64_t total) {
  stalled_ = true;
  if (mode_ == Mode::Json) {
    emit({{"event", "waiting"}, {"sent", sent}, {"total", total}});
  } else if (mode_ == Mode::Plain) {
    out_ << "waiting for the printer";
    if (total > 0) out_ << ": " << sent << " / " << total << " bytes";
    out_ << '\n';
  }
}

void Reporter::stallEnds() {
  // Only a begun stall ends, so in Json a waited event always follows a waiting one.
  if (!stalled_) return;
  stalled_ = false;
  // The live line shows the count again at once.
  lastShown_ = {};
  if (mode_ == Mode::Json) {
    emit({{"event", "waited"}, {"seconds", stillFor().count()}});
  } else if (mode_ == Mode::Plain) {
    out_ << "waited " << stillFor().count() << " s for the printer\n";
  }
}

std::chrono::seconds Reporter::stillFor() const {
  return std::chrono::duration_cast<std::chrono::seconds>(clock_() - lastMoved_);
}

std::string Reporter::rateAndTimeLeft(std::int64_t sent, std::int64_t total) const {
  // The rate is the average since start: 51300 bytes after 10 s is 5.1 kB/s, and the 461700 left
  // of 513000 take 90 s, shown as 1:30 left.
  const double seconds = std::chrono::duration<double>(clock_() - started_).count();
  // Empty before any time or byte has passed, which also keeps the rate from being zero in the
  // division below.
  if (seconds <= 0.0 || sent <= 0) return "";
  const double rate = static_cast<double>(sent) / seconds;
  const auto left = static_cast<long long>(static_cast<double>(total - sent) / rate);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f kB/s, %lld:%02lld left", rate / 1000.0, left / 60,
                left % 60);
  return text;
}

void Reporter::endLiveLine() {
  if (!liveLineOpen_) return;
  out_ << '\n';
  liveLineOpen_ = false;
}

void Reporter::message(std::string_view text, std::string_view cause) {
  // Kept for a failed done event: the cause when given, otherwise the text.
  lastCause_ = cause.empty() ? text : cause;
  stallEnds();
  if (mode_ == Mode::Json) {
    emit({{"event", "message"}, {"text", text}, {"cause", cause}});
    return;
  }
  endLiveLine();
  out_ << "vorn: " << text;
  if (!cause.empty()) out_ << " (" << cause << ")";
  out_ << '\n';
}

void Reporter::beforeQuestion() {
  stallEnds();
  endLiveLine();
}

void Reporter::question(std::string_view text, bool answer) {
  stallEnds();
  if (mode_ == Mode::Json) {
    emit({{"event", "question"}, {"text", text}, {"answer", answer ? "yes" : "no"}});
    return;
  }
  endLiveLine();
}

void Reporter::restarting(std::chrono::seconds left, std::chrono::seconds whole) {
  // Only the first call has left equal to whole; Json and Plain tell just that one, while the live
  // line is redrawn on every call.
  const bool first = left == whole;
  switch (mode_) {
    case Mode::Quiet:
      return;
    case Mode::Json:
      if (first) emit({{"event", "restart"}, {"seconds", whole.count()}});
      return;
    case Mode::Plain:
      if (first) out_ << "the printer restarts now; it takes about " << whole.count() << " s\n";
      return;
    case Mode::Live:
      out_ << "\rthe printer restarts now: ";
      if (left.count() > 0) {
        out_ << left.count() << " s left\x1b[K" << std::flush;
        liveLineOpen_ = true;
      } else {
        out_ << whole.count() << " s passed\x1b[K\n" << std::flush;
        liveLineOpen_ = false;
      }
      return;
  }
}

void Reporter::done(const TransferEnd& end) {
  stallEnds();
  if (mode_ != Mode::Json) {
    endLiveLine();
    return;
  }
  // Both are needed: a Completed outcome with a nonzero code counts as failed.
  const bool completed = end.outcome == download::Outcome::Completed && end.exitCode == 0;
  nlohmann::json event = {{"event", completed ? "done" : "failed"},
                          {"outcome", outcomeName(end.outcome)},
                          {"exit_code", end.exitCode},
                          {"target", target_}};
  // A transfer that stopped before its count was shown had sent nothing of the file.
  if (end.bytes || !completed) event["bytes"] = end.bytes.value_or(0);
  if (end.crc) event["crc"] = *end.crc;
  // A failure carries the last cause told, or an empty one if none was.
  if (!completed) event["cause"] = lastCause_;
  emit(event);
}

}  // namespace vorn::cli
