/*
 * Gives each rule break two spellings: a sentence for the text report and a hyphenated identifier
 * for the JSON breaks list.
 */
#include "decode/RuleBreak.h"

namespace vorn::decode {

// Each enumerator has a case; the return after the switch covers a value outside the enumerators,
// which the underlying type allows.
std::string_view describe(RuleBreak rule) {
  switch (rule) {
    case RuleBreak::SizeLeadingZero:
      return "size has leading zeros";
    case RuleBreak::SizeOverLimit:
      return "size over the limit of this download";
    case RuleBreak::SlotNotLetter:
      return "slot not A to Z";
    case RuleBreak::HeaderTooLong:
      // The 71 matches kLongestHeader in SlotFrames.cpp; the two must change together.
      return "header over 71 bytes";
    case RuleBreak::LeadMissing:
      return "its leading CRs are missing";
    case RuleBreak::FirmwareLeadCount:
      return "a firmware download sends 20 CRs before its header";
    case RuleBreak::DlLeadCount:
      return "a DL-mode download sends 25 CRs before its header";
    case RuleBreak::StrayCrRun:
      return "CRs outside a download's lead (a read stop is one CR)";
    case RuleBreak::UnknownChannel:
      return "channel not 0, 25 or 49";
  }
  return "rule broken";
}

// These identifiers appear in the JSON output, so renaming one changes what programs reading it
// see.
std::string_view ruleName(RuleBreak rule) {
  switch (rule) {
    case RuleBreak::SizeLeadingZero:
      return "size-leading-zero";
    case RuleBreak::SizeOverLimit:
      return "size-over-limit";
    case RuleBreak::SlotNotLetter:
      return "slot-not-letter";
    case RuleBreak::HeaderTooLong:
      return "header-too-long";
    case RuleBreak::LeadMissing:
      return "lead-missing";
    case RuleBreak::FirmwareLeadCount:
      return "firmware-lead-count";
    case RuleBreak::DlLeadCount:
      return "dl-lead-count";
    case RuleBreak::StrayCrRun:
      return "stray-cr-run";
    case RuleBreak::UnknownChannel:
      return "unknown-channel";
  }
  return "rule-broken";
}

}  // namespace vorn::decode
