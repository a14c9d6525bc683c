/*
 * Opens the record file for appending and writes each JSON line under a mutex, flushed and synced
 * before the lock is released, so concurrent appends do not interleave.
 */
#include "cli/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/JsonLine.h"
#include "platform/FileSync.h"

namespace vorn::cli {

std::unique_ptr<RecordFile> RecordFile::open(const std::string& path, std::string& why) {
  // "ab" creates a missing file and puts every write at its end, keeping the lines of earlier
  // runs.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    why = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<RecordFile>(new RecordFile(file));
}

RecordFile::~RecordFile() {
  std::fclose(file_);
}

bool RecordFile::append(const nlohmann::json& entry) {
  const std::string line = jsonLine(entry);
  // The line is built before locking, so only the write, flush and sync are serialized.
  std::lock_guard lock(mutex_);
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  return written && std::fflush(file_) == 0 && platform::syncToDisk(file_);
}

bool openRecord(const std::optional<std::string>& path, std::unique_ptr<RecordFile>& record) {
  // Naming no record file is not a failure; `record` is left as it was.
  if (!path) return true;
  std::string why;
  record = RecordFile::open(*path, why);
  if (record) return true;
  std::cerr << "vorn: the record file " << *path << " cannot be opened (" << why << ")\n";
  return false;
}

}  // namespace vorn::cli
