#pragma once

#include "download/OperatorChoices.h"
#include "download/OperatorMessages.h"
#include "download/ProgressView.h"
#include "download/Session.h"
#include "download/WindowChrome.h"
#include "platform/Platform.h"
#include "platform/QuestionBox.h"

namespace vorn::download {

// The main window as the operations see it: the session's state, the system, and each role the
// window plays. The Qt window, the test recorder and the terminal fill it, so one operation body
// serves all of them; the terminal, which has no window, gives NoWindowChrome.
struct OperatorWindow {
  Session& session;
  platform::Platform& platform;
  OperatorChoices& choices;
  OperatorMessages& messages;
  ProgressView& progress;
  WindowChrome& chrome;
  // Asks the operator whether to keep waiting for a printer that stalls.
  platform::QuestionBox& questions;
};

}  // namespace vorn::download
