#pragma once

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/WireStreams.h"

namespace vorn::test {

inline void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A file of `size` bytes of every value in the folder; its path.
inline std::string randomFile(const TempDir& folder, const std::string& name, std::size_t size) {
  const std::string path = folder / name;
  writeBytes(path, randomImage(size));
  return path;
}

}  // namespace vorn::test
