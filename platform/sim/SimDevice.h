#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/sim/SimPlatform.h"

namespace vorn::sim {

// One open handle on a virtual device. Transfers move in virtual time: nothing happens between
// two looks at the clock, and every look (progress, wait, a sleep of the platform) catches the
// transfer up with it.
//
// A write that reaches a failure point or vanishes fails with the bytes it moved before that
// point; when it started with the device already there, the count is 0.
class SimDevice final : public platform::Device {
 public:
  SimDevice(SimPlatform& platform, std::string name, SimPlatform::DeviceEntry& entry);
  ~SimDevice() override;
  SimDevice(const SimDevice&) = delete;
  SimDevice& operator=(const SimDevice&) = delete;

  // A COM port's name, or a device its script calls one.
  bool isSerialLine() const override;
  platform::WriteStart startWrite(platform::Bytes bytes) override;
  bool waitForWrite(std::chrono::milliseconds timeout) override;
  platform::WriteProgress writeProgress() override;
  platform::WriteProgress cancelWrite() override;
  // Ends the transfer in flight; reports the script's undrained bytes (at most what the device
  // accepted) as waiting after the whole time, with none Taken at once; a vanished device as Lost.
  platform::Delivery drain(std::chrono::milliseconds timeout) override;

  bool getSerialSettings(platform::SerialSettings& settings) override;
  bool setSerialSettings(const platform::SerialSettings& settings) override;
  bool getTimeouts(platform::SerialTimeouts& timeouts) override;
  bool setTimeouts(const platform::SerialTimeouts& timeouts) override;
  bool setEventMask(std::uint32_t mask) override;
  bool getModemStatus(std::uint32_t& status) override;

  // The platform calls these.
  void catchUp();
  void detach();  // the platform is going away before this handle

 private:
  struct Transfer {
    std::vector<std::uint8_t> bytes;  // a copy: the sim never reads the caller's buffer later
    std::uint64_t sent = 0;
    std::int64_t simulatedToMs = 0;
    std::uint64_t rateCredit = 0;  // bytes x 1000 earned but not yet moved
    platform::WriteProgress::State state = platform::WriteProgress::State::Running;
    platform::IoError error = platform::IoError::None;
    std::int64_t endedAtMs = 0;
    std::optional<std::int64_t> deadlineMs;  // set by the write time-outs
  };

  Transfer begin(platform::Bytes bytes) const;
  std::optional<std::int64_t> writeDeadline(std::size_t size) const;
  void run(Transfer& transfer, std::int64_t limitMs);
  void runUntil(Transfer& transfer, std::int64_t limitMs);
  bool holdsAfterInterrupt(Transfer& transfer);
  std::uint64_t nextStopDistance(const Transfer& transfer) const;
  void move(Transfer& transfer, std::uint64_t count);
  static void end(Transfer& transfer, platform::WriteProgress::State state,
                  platform::IoError error = platform::IoError::None);
  void endByCancel();
  void dropInFlight();
  bool outstanding() const;
  bool usable() const;
  bool interrupted() const;

  SimPlatform* platform_;
  std::string name_;
  SimPlatform::DeviceEntry* entry_;
  std::int64_t openedAtMs_;
  std::optional<Transfer> transfer_;
};

}  // namespace vorn::sim
