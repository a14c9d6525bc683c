/*
 * Holds one process-wide PortState; resetPortState restores its defaults.
 */
#include "port/PortState.h"

namespace vorn::port {

PortState& portState() {
  static PortState state;
  return state;
}

void resetPortState() {
  portState() = PortState{};
}

}  // namespace vorn::port
