#include "decode/CaptureBuffer.h"

namespace vorn::decode {

bool CaptureBuffer::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return true;
  void* grown = std::realloc(data_.get(), capacity);
  if (grown == nullptr) return false;
  // realloc has taken over the old block (freed or kept it).
  static_cast<void>(data_.release());
  data_.reset(static_cast<std::uint8_t*>(grown));
  capacity_ = capacity;
  return true;
}

}  // namespace vorn::decode
