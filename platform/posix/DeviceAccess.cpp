#include "platform/posix/DeviceAccess.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vorn::posix {

namespace {

// The group's name when its members may read and write the file; empty otherwise, and for root's
// group, which nobody is told to join.
std::string groupThatMayWrite(const struct stat& status) {
  constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
  if ((status.st_mode & kGroupReadWrite) != kGroupReadWrite || status.st_gid == 0) return {};
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (getgrgid_r(status.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return {};
  }
  return found->gr_name;
}

}  // namespace

platform::DeviceAccess accessOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  if (::access(path.c_str(), R_OK | W_OK) == 0) return {true, true, {}};
  return {true, false, groupThatMayWrite(status)};
}

}  // namespace vorn::posix
