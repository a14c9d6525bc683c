#include "cli/RecordFile.h"

#include <cerrno>
#include <cstring>

#include "cli/JsonLine.h"
#include "platform/FileSync.h"

namespace vorn::cli {

std::unique_ptr<RecordFile> RecordFile::open(const std::string& path, std::string& why) {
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
  std::lock_guard lock(mutex_);
  const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  return written && std::fflush(file_) == 0 && platform::syncToDisk(file_);
}

}  // namespace vorn::cli
