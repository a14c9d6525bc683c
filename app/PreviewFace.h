#pragma once

#include <QFont>
#include <QString>

namespace vorn::app {

// `base` in the face a font list names, style included: "DejaVu Sans Bold Oblique" is the family
// DejaVu Sans (the longest installed family the name begins with) in its Bold Oblique style. A
// name that begins with no installed family is taken whole as the family, for the system to find
// a font in its place.
QFont previewFace(const QFont& base, const QString& faceName);

}  // namespace vorn::app
