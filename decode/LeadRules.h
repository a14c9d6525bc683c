#pragma once

// Runs of CR are judged by what follows them: a firmware download sends 20 before its header, a
// DL-mode download 25 (5, a pause, 20), and the read stop one CR on its own.

#include "decode/Frame.h"

namespace vorn::decode {

// Judges two neighbouring frames as the decoder places them: a CR run by the frame after it
// (nothing after: the run ends the stream), a download by the frame before it (nothing before:
// the download begins the stream). Notes where the count differs from what the sender sends.
void judgeNeighbours(Frame* before, Frame* after);

}  // namespace vorn::decode
