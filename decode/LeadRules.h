#pragma once

// Runs of CR are judged by what follows them: a firmware download sends 20 before its header, a
// DL-mode download 25 (5, a pause, 20), and the read stop one CR on its own.

#include <vector>

#include "decode/Frame.h"

namespace vorn::decode {

// Notes on each CR run and download frame where the count differs from what the sender sends.
void judgeCarriageReturns(std::vector<Frame>& frames);

}  // namespace vorn::decode
