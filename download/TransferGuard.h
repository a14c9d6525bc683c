#pragma once

namespace vorn::download {

// Marks the one printer transfer that may run at a time. Operations let the message loop run
// between packets, so a click can start a second operation in the middle of a transfer; two byte
// streams must never interleave on one printer. An operation takes the guard for its whole run and
// does nothing when the guard is already held.
class TransferGuard {
 public:
  // Takes the guard when `running` (the session's flag) is clear; see held().
  explicit TransferGuard(bool& running);
  // Gives the guard back when this object took it.
  ~TransferGuard();
  TransferGuard(const TransferGuard&) = delete;
  TransferGuard& operator=(const TransferGuard&) = delete;

  bool held() const { return held_; }

 private:
  bool& running_;
  bool held_ = false;
};

}  // namespace vorn::download
