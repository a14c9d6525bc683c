/*
 * Reads a capture from a path on POSIX. It opens without blocking so that a FIFO with no writer
 * cannot hang the open, and it refuses folders. For a FIFO it waits up to limits.writerWait for a
 * writer, then switches back to blocking reads. It hands readBounded a read callback, the size
 * bound and, for regular files only, the size on disk. Failures before any read are marked as not
 * opened; later ones leave opened at its default.
 */
#include "decode/CaptureFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/FileReasons.h"

namespace vorn::decode {

namespace {

// Closes the descriptor on every return path. Copying is deleted so that a descriptor never has
// two closers. A negative value from a failed open is never closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

CaptureRead notOpened(std::string why) {
  CaptureRead read;
  read.opened = false;
  read.failure = std::move(why);
  return read;
}

CaptureRead failed(std::string why) {
  CaptureRead read;
  read.failure = std::move(why);
  return read;
}

// ENOENT and EACCES map to the shared reasons; every other errno gets the system's own text.
std::string openFailure(int error) {
  if (error == ENOENT) return std::string(common::kNoSuchFile);
  if (error == EACCES) return std::string(common::kAccessRefused);
  return std::strerror(error);
}

// Opened without blocking, a FIFO reads as empty until a writer comes; poll waits for the first
// bytes, or for a writer that closes without writing, within the given time.
bool writerCame(int fd, std::chrono::milliseconds wait) {
  pollfd watch{fd, POLLIN, 0};
  int ready = 0;
  do {
    // A signal (EINTR) retries with the full wait. A timeout (0) or any other error ends in false.
    ready = ::poll(&watch, 1, static_cast<int>(wait.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

std::string noWriterText(std::chrono::milliseconds wait) {
  return "a FIFO that no writer sent anything to within " + std::to_string(wait.count()) +
         " ms (see --wait)";
}

std::ptrdiff_t readSome(int fd, std::span<std::uint8_t> room) {
  ssize_t count = 0;
  do {
    // EINTR is retried; any other negative count is passed on to readBounded unchanged.
    count = ::read(fd, room.data(), room.size());
  } while (count < 0 && errno == EINTR);
  return count;
}

}  // namespace

CaptureRead readCaptureFile(const std::string& path, const ReadLimits& limits) {
  // O_NONBLOCK lets the open of a FIFO return at once even with no writer. O_CLOEXEC keeps the
  // descriptor from passing to child processes.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return notOpened(openFailure(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return notOpened(std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return notOpened(std::string(common::kIsFolder));
  if (S_ISFIFO(info.st_mode) && !writerCame(fd.get(), limits.writerWait))
    return failed(noWriterText(limits.writerWait));
  // From here on reads block as usual (a terminal, a FIFO whose writer pauses).
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

  // The stat size is trusted only for regular files. A regular file over maxSize is refused before
  // a byte is read; other kinds pass 0 as the expected size.
  const bool regular = S_ISREG(info.st_mode);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (regular && size > limits.maxSize) return failed(overBoundText(limits.maxSize));
  // The lambda captures the plain int by value. The Descriptor still owns it and closes it only
  // after readBounded has returned.
  const int descriptor = fd.get();
  return readBounded(
      [descriptor](std::span<std::uint8_t> room) { return readSome(descriptor, room); },
      limits.maxSize, regular ? size : 0);
}

}  // namespace vorn::decode
