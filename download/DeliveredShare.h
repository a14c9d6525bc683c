#pragma once

#include <cstdint>

#include "download/PortWrites.h"
#include "platform/Device.h"

namespace vorn::download {

// What a transfer of file bytes followed by `bytesAfterFile` more comes to once the far
// end's delivery is known. Bytes the far end has not taken belong to the tail of what was written:
// first to what follows the file, then to the file itself. A far end that went away without
// telling what it left took at most what was written. A far end that is still there keeps what it
// has not taken yet (a stopped transfer's bytes still reach it), unless the transfer had gone out
// whole and only the wait for it was given up.
TransferOutcome afterDelivery(TransferOutcome written, const platform::Delivery& delivery,
                              std::int64_t bytesAfterFile);

}  // namespace vorn::download
