#pragma once

class QWidget;

namespace vorn::app {

// Runs the message loop, so that every window stays usable, until the modeless `dialog` is hidden
// (OK, Cancel, closed) or the operator, once the dialog had the focus, activates another window of
// the program. In that case the dialog is closed: a choice made in it later would reach nothing.
// Turning to another program ends nothing. Returns at once when the dialog is not shown.
void waitWhileDialogOpen(QWidget& dialog);

}  // namespace vorn::app
