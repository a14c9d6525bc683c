#include "decode/LeadRules.h"

#include <cstdint>

namespace vorn::decode {

namespace {

// How many CRs the sender puts right before a frame of this kind; 0 for none.
std::uint64_t leadCount(FrameKind kind) {
  if (kind == FrameKind::Firmware) return 20;
  if (kind == FrameKind::DlFirmware) return 25;
  return 0;
}

RuleBreak otherLeadCount(FrameKind kind) {
  return kind == FrameKind::Firmware ? RuleBreak::FirmwareLeadCount : RuleBreak::DlLeadCount;
}

// A read stop directly before a download cannot be told from a longer lead; it counts as one.
void judgeRun(Frame& run, const Frame* next) {
  const std::uint64_t wanted = next != nullptr ? leadCount(next->kind) : 0;
  if (wanted > 0 && run.length != wanted) run.breaks.push_back(otherLeadCount(next->kind));
  if (wanted == 0 && run.length > 1) run.breaks.push_back(RuleBreak::StrayCrRun);
}

}  // namespace

void judgeNeighbours(Frame* before, Frame* after) {
  const bool afterRun = before != nullptr && before->kind == FrameKind::CarriageReturns;
  if (afterRun) judgeRun(*before, after);
  if (after != nullptr && leadCount(after->kind) > 0 && !afterRun)
    after->breaks.push_back(RuleBreak::LeadMissing);
}

}  // namespace vorn::decode
