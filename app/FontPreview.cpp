/*
 * Cuts a display name at "(TrueType)": "Arial (TrueType)" gives caption "Arial " and family
 * "Arial".
 */
#include "app/FontPreview.h"

namespace vorn::app {

FontPreview fontPreviewOf(const QString& displayName) {
  const qsizetype at = displayName.indexOf(QLatin1String("(TrueType)"));
  if (at < 0) return {};
  return {displayName.left(at), displayName.left(at > 0 ? at - 1 : 0)};
}

}  // namespace vorn::app
