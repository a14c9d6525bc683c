#include "decode/CaptureFile.h"

#include <filesystem>
#include <fstream>

#include "common/FileReasons.h"

namespace vorn::decode {

namespace {

CaptureRead notOpened(std::string why) {
  CaptureRead read;
  read.opened = false;
  read.failure = std::move(why);
  return read;
}

}  // namespace

// No FIFO to wait for here: a path names a file or a device, read as it comes.
CaptureRead readCaptureFile(const std::string& path, const ReadLimits& limits) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return notOpened(std::string(common::kIsFolder));
  if (!std::filesystem::exists(path, error)) return notOpened(std::string(common::kNoSuchFile));
  std::ifstream file(path, std::ios::binary);
  if (!file) return notOpened(std::string(common::kAccessRefused));
  const auto size = std::filesystem::file_size(path, error);
  const std::uint64_t known = error ? 0 : size;
  if (known > limits.maxSize) {
    CaptureRead read;
    read.failure = overBoundText(limits.maxSize);
    return read;
  }
  return readBounded(file, limits.maxSize, known);
}

}  // namespace vorn::decode
