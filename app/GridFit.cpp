/*
 * Sizes a table view's columns to their contents, widens the last one into the room left over, and
 * trims the view's height to whole rows. Whether each scroll bar is needed is decided from the
 * contents before the room is measured.
 */
#include "app/GridFit.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace vorn::app {
namespace {

int columnsWidth(const QTableView& grid) {
  int width = 0;
  for (int column = 0; column < grid.model()->columnCount(); ++column)
    width += grid.columnWidth(column);
  return width;
}

// The view inside the frame, less the scroll bars the contents need.
QSize viewSize(const QTableView& grid, const QRect& bounds, int rowsHeight, int textWidth) {
  const int bar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  const int width = bounds.width() - 2 * grid.frameWidth();
  const int height = bounds.height() - 2 * grid.frameWidth();
  // The vertical bar is decided first because it narrows the width the texts are compared with. A
  // sideways bar takes a bar's height, so rows that fitted may then overflow; the second test
  // catches that.
  bool upright = rowsHeight > height;
  const bool sideways = textWidth > width - (upright ? bar : 0);
  upright = upright || (sideways && rowsHeight > height - bar);
  return {width - (upright ? bar : 0), height - (sideways ? bar : 0)};
}

}  // namespace

void fitGrid(QTableView& grid, const QRect& bounds) {
  grid.horizontalHeader()->setResizeContentsPrecision(-1);  // every row, not the visible ones
  grid.resizeColumnsToContents();
  const int rowHeight = grid.verticalHeader()->defaultSectionSize();
  const int rowsHeight = grid.model()->rowCount() * rowHeight;
  const QSize view = viewSize(grid, bounds, rowsHeight, columnsWidth(grid));
  const int last = grid.model()->columnCount() - 1;
  const int spare = view.width() - columnsWidth(grid);
  if (last >= 0 && spare > 0) grid.setColumnWidth(last, grid.columnWidth(last) + spare);
  // Example: a view 100 high with rows of 18 that do not all fit gives 100 % 18 = 10 pixels off,
  // leaving 90, which is five whole rows.
  const int cutRow = rowsHeight > view.height() ? view.height() % rowHeight : 0;
  grid.setGeometry(bounds.adjusted(0, 0, 0, -cutRow));
}

}  // namespace vorn::app
