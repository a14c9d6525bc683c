#include "decode/LeadRules.h"

#include <cstdint>
#include <optional>

namespace vorn::decode {

namespace {

struct Lead {
  std::uint64_t count;
  RuleBreak otherCount;
};

std::optional<Lead> leadOf(FrameKind kind) {
  if (kind == FrameKind::Firmware) return Lead{20, RuleBreak::FirmwareLeadCount};
  if (kind == FrameKind::DlFirmware) return Lead{25, RuleBreak::DlLeadCount};
  return std::nullopt;
}

// A read stop directly before a download cannot be told from a longer lead; it counts as one.
void judgeRun(Frame& run, const Frame* next) {
  const auto lead = next != nullptr ? leadOf(next->kind) : std::nullopt;
  if (lead && run.length != lead->count) run.breaks.push_back(lead->otherCount);
  if (!lead && run.length > 1) run.breaks.push_back(RuleBreak::StrayCrRun);
}

}  // namespace

void judgeCarriageReturns(std::vector<Frame>& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Frame* next = i + 1 < frames.size() ? &frames[i + 1] : nullptr;
    if (frames[i].kind == FrameKind::CarriageReturns) judgeRun(frames[i], next);
    const bool afterRun = i > 0 && frames[i - 1].kind == FrameKind::CarriageReturns;
    if (leadOf(frames[i].kind) && !afterRun) frames[i].breaks.push_back(RuleBreak::LeadMissing);
  }
}

}  // namespace vorn::decode
