/*
 * Builds the --record JSON line for one printer's ended transfer from its UnitState and the job,
 * with the end time written as UTC text to the millisecond.
 */
#include "cli/UnitRecord.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace vorn::cli {

std::string utcTimeText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto day = floor<days>(time);
  const year_month_day date{day};
  // floor<days> gives the start of the UTC day, so hh_mm_ss splits what is left into the hour,
  // minute, second and millisecond; at 10:20:30.1237 the subseconds come out as 123, which %03d
  // prints.
  const hh_mm_ss clock{floor<milliseconds>(time - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                int(clock.minutes().count()), int(clock.seconds().count()),
                int(clock.subseconds().count()));
  return text;
}

nlohmann::json unitRecord(const UnitState& unit, const TransferJob& job,
                          std::chrono::system_clock::time_point endedAt) {
  nlohmann::json entry = {{"time", utcTimeText(endedAt)},
                          {"serial", unit.printer.instance},
                          {"device", unit.printer.device},
                          {"operation", job.name}};
  if (job.file) {
    entry["file"] = *job.file;
    std::error_code error;
    // The size is read only when the record is made, and the error_code overload is used, so a
    // missing or unreadable file leaves out "size" instead of throwing.
    const auto size = std::filesystem::file_size(*job.file, error);
    if (!error) entry["size"] = size;
  }
  if (unit.crc) entry["crc"] = *unit.crc;
  entry["bytes"] = unit.bytes;
  entry["outcome"] = unit.outcome;
  entry["exit_code"] = unit.exitCode;
  // There is a cause only when the transfer did not complete, meaning it never ended or it ended
  // with a nonzero exit code.
  if (!unit.completed()) entry["cause"] = unit.cause;
  return entry;
}

}  // namespace vorn::cli
