#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/WireStreams.h"

namespace vorn::test {

inline Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// An empty file in the folder, as a capture or a device that must exist; its path.
inline std::string emptyFile(const TempDir& folder, const std::string& name) {
  const std::string path = folder / name;
  writeFile(path, "");
  return path;
}

// A file of `size` bytes of every value in the folder; its path.
inline std::string randomFile(const TempDir& folder, const std::string& name, std::size_t size) {
  const std::string path = folder / name;
  writeBytes(path, randomImage(size));
  return path;
}

}  // namespace vorn::test
