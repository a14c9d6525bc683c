#pragma once

// The capture in memory: one block of bytes that grows at its end. It grows with realloc, which
// for a large block moves pages rather than copying bytes where the system can (Linux), so a
// capture read from a pipe is not held twice while it grows.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace vorn::decode {

class CaptureBuffer {
 public:
  std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }
  std::size_t size() const { return size_; }

  // Room for `capacity` bytes in all; false when the memory cannot be had.
  bool reserve(std::size_t capacity);
  // The free room after the bytes, to read into; commit() then adds what was read.
  std::span<std::uint8_t> room() { return {data_.get() + size_, capacity_ - size_}; }
  void commit(std::size_t count) { size_ += count; }

 private:
  struct Free {
    void operator()(std::uint8_t* data) const { std::free(data); }
  };
  std::unique_ptr<std::uint8_t, Free> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vorn::decode
