#include "download/TransferGuard.h"

namespace vorn::download {
namespace {

bool& transferRunning() {
  static bool running = false;
  return running;
}

}  // namespace

TransferGuard::TransferGuard() {
  if (transferRunning()) return;
  transferRunning() = true;
  held_ = true;
}

TransferGuard::~TransferGuard() {
  if (held_) transferRunning() = false;
}

bool TransferGuard::busy() {
  return transferRunning();
}

void TransferGuard::reset() {
  transferRunning() = false;
}

}  // namespace vorn::download
