#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "download/OperatorWindow.h"
#include "download/PacketSender.h"
#include "download/TransferFrame.h"

namespace vorn::download {

// A file that the printer stores under one of its slots: fonts and code tables.
struct SlottedFile {
  std::string_view command;  // "TTF", "TTF_TABLE"
  int slot = 0;              // 0 for TA .. 25 for TZ
  std::string name;          // what the header calls it
  std::string path;
  PacketPlan plan;
};

// The slot item that `slotText` names, in any case; any other text is refused with a message that
// names the box by its label.
std::optional<int> slotOrRefusal(const OperatorWindow& window, std::string_view label,
                                 std::string_view slotText);

// Sends the file under its slot: a name that would break the header, a file of 2 GiB or more and
// a header longer than the printer's buffer are refused before the port opens; then the port opens
// ("Open port failed"), the file is read whole, and the header and the body go out by the plan. The
// progress window is hidden at the end, and a stop is told with its count.
Outcome sendSlottedFile(TransferFrame& frame, const OperatorWindow& window,
                        const SlottedFile& file);

}  // namespace vorn::download
