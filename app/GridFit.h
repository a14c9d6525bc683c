#pragma once

#include <QRect>

class QTableView;

namespace vorn::app {

// Places `grid` within `bounds` so that it shows whole texts and whole rows: every column as wide
// as its widest text, the last one taking what the view has left (no empty column beside it), a
// sideways scroll bar when the texts are wider than the view, and the height cut down to a whole
// number of rows when the rows do not all fit.
void fitGrid(QTableView& grid, const QRect& bounds);

}  // namespace vorn::app
