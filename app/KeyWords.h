#pragma once

#include <string>

namespace vorn::app {

// What a recognised key word asks of the main window.
enum class KeyWord {
  None,
  DlFirmware,  // "pqzrow": show the DL-mode firmware button instead of the binary one
  ChangeMode,  // "kelvanorbit": show the mode button
  BinaryFile,  // "wisp": show the binary file button instead of the DL-mode one
};

// Adds one typed character to `buffer` (the session's KeyBuffer). The buffer is cleared when it
// grows past 20 characters and when it holds a whole key word, so a key word counts only as the
// first characters after a clear.
KeyWord takeKeyCharacter(std::string& buffer, char typed);

}  // namespace vorn::app
