#include "download/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "common/FileReasons.h"

namespace vorn::download {

namespace {

std::string reasonFileCannotBeOpened(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return std::string(common::kNoSuchFile);
  if (std::filesystem::is_directory(status)) return std::string(common::kIsFolder);
  if (!std::filesystem::is_regular_file(status)) return std::string(common::kNotRegularFile);
  if (error == std::errc::permission_denied) return std::string(common::kAccessRefused);
  std::ifstream probe(path, std::ios::binary);
  return std::string(probe ? common::kReadError : common::kAccessRefused);
}

FileRead fail(std::string why) {
  return {std::nullopt, std::move(why)};
}

// The size on disk is a first guess; a file that grows or shrinks meanwhile is read to its end.
// Throws what the allocation throws.
std::vector<std::uint8_t> readToEnd(std::ifstream& file, std::uintmax_t sizeOnDisk) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sizeOnDisk));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  char chunk[65536];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
  }
  return bytes;
}

std::string notEnoughMemoryText(std::uintmax_t size) {
  return "not enough memory to hold the file (" + std::to_string(size) + " bytes)";
}

}  // namespace

FileRead readFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return fail(reasonFileCannotBeOpened(path));
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(reasonFileCannotBeOpened(path));
  const std::uintmax_t sizeOnDisk = fileSizeOf(path).value_or(0);
  // Memory that cannot hold the file (an allocation refused, or a size beyond what a vector can
  // take) is a reason like any other, told with the file's size.
  try {
    auto bytes = readToEnd(file, sizeOnDisk);
    if (file.bad()) return fail(std::string(common::kReadError));
    return {std::move(bytes), {}};
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return fail(notEnoughMemoryText(fileSizeOf(path).value_or(sizeOnDisk)));
}

std::optional<std::uintmax_t> fileSizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

std::string fileTooLargeText(const std::string& path) {
  return "The file " + path + " is too large: files of 2 GiB or more cannot be sent.";
}

}  // namespace vorn::download
