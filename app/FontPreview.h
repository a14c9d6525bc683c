#pragma once

#include <QString>

namespace vorn::app {

// What the preview line shows for a listed font: its display name up to "(TrueType)", the space
// before it included, as the caption; the same without its last character as the font family.
// A name without "(TrueType)" gives an empty caption, and an empty family leaves the preview's
// font as it was.
struct FontPreview {
  QString caption;
  QString family;
};

FontPreview fontPreviewOf(const QString& displayName);

}  // namespace vorn::app
