#pragma once

// The ways a frame that reads well can still differ from anything a sender puts on the wire.

#include <cstdint>
#include <string_view>

namespace vorn::decode {

enum class RuleBreak : std::uint8_t {
  SizeLeadingZero,    // "0300": senders print sizes without leading zeros
  SizeOverLimit,      // over 2^31 - 1, or over 262,144 for a DL-mode image
  SlotNotLetter,      // a font or table slot outside A..Z
  HeaderTooLong,      // a font or table header over the printer's 71-byte buffer
  LeadMissing,        // a firmware download without the carriage returns sent before it
  FirmwareLeadCount,  // a CR run before a firmware header that is not 20 long
  DlLeadCount,        // a CR run before a DL-mode header that is not 25 long
  StrayCrRun,         // more than one CR outside a download's lead (a read stop is one CR)
  UnknownChannel,     // a channel other than 0, 25 or 49
};

// In words, for a person.
std::string_view describe(RuleBreak rule);
// As an identifier, for programs.
std::string_view ruleName(RuleBreak rule);

}  // namespace vorn::decode
