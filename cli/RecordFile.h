#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace vorn::cli {

// The --record file: one JSON line per printer, appended by whichever transfer ends, each line
// written whole, flushed and put on the disk before the next, so that a crash or a power cut loses
// at most the printers still under way.
class RecordFile {
 public:
  // Opens `path` for appending, made when missing; nothing when it cannot be, with the system's
  // words in `why`.
  static std::unique_ptr<RecordFile> open(const std::string& path, std::string& why);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // False when the line could not be written whole.
  bool append(const nlohmann::json& entry);

 private:
  explicit RecordFile(std::FILE* file) : file_(file) {}

  std::mutex mutex_;
  std::FILE* file_;
};

// The record file `path` names, when one is named, opened for the run into `record`; false, told on
// standard error, when it cannot be.
bool openRecord(const std::optional<std::string>& path, std::unique_ptr<RecordFile>& record);

}  // namespace vorn::cli
