/*
 * Sets the session's transfer flag only when it is clear, and only the holder clears it.
 */
#include "download/TransferGuard.h"

namespace vorn::download {

TransferGuard::TransferGuard(bool& running) : running_(running) {
  if (running_) return;
  running_ = true;
  held_ = true;
}

TransferGuard::~TransferGuard() {
  if (held_) running_ = false;
}

}  // namespace vorn::download
