#include "decode/RunDecode.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "decode/RenderJson.h"
#include "decode/RenderText.h"
#include "decode/StreamDecoder.h"

namespace vorn::decode {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

bool readAll(std::istream& in, std::vector<std::uint8_t>& bytes) {
  std::size_t used = 0;
  while (in) {
    bytes.resize(used + kChunk);
    in.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(kChunk));
    used += static_cast<std::size_t>(in.gcount());
  }
  bytes.resize(used);
  return in.eof() && !in.bad();
}

std::string openFailure(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EACCES) return "access refused";
  return std::strerror(error);
}

void unreadable(std::ostream& err, const std::string& name, const std::string& why) {
  err << "vorn inspect: Cannot open file " << name << " (" << why << ")\n";
}

}  // namespace

int runDecode(std::istream& in, const std::string& name, bool json, std::ostream& out,
              std::ostream& err) {
  std::vector<std::uint8_t> capture;
  if (!readAll(in, capture)) {
    unreadable(err, name, "read error");
    return kDecodeUnreadable;
  }
  const auto frames = decodeStream(capture);
  out << (json ? renderJson(frames) : renderText(frames));
  return allComplete(frames) ? kDecodeComplete : kDecodeIncomplete;
}

int runDecode(const std::string& path, bool json, std::ostream& out, std::ostream& err) {
  if (path == "-") return runDecode(std::cin, "standard input", json, out, err);
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    unreadable(err, path, "it is a folder");
    return kDecodeUnreadable;
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    unreadable(err, path, openFailure(errno));
    return kDecodeUnreadable;
  }
  return runDecode(file, path, json, out, err);
}

}  // namespace vorn::decode
