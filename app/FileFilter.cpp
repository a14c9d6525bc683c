#include "app/FileFilter.h"

#include <QStringList>

namespace vorn::app {
namespace {

// "*.*" means every file, names without a dot among them; Qt would read it literally and hide
// those names on Linux.
QString qtPattern(const QString& pattern) {
  return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

QString qtPatterns(const QString& patternList) {
  QStringList patterns;
  for (const QString& pattern : patternList.split(';')) {
    if (!pattern.trimmed().isEmpty()) patterns << qtPattern(pattern.trimmed());
  }
  return patterns.join(' ');
}

}  // namespace

// A description left without patterns (the empty piece after a trailing "|" among them) is
// dropped.
QString toQtFileFilter(std::string_view filter) {
  const QStringList parts =
      QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
  QStringList qtFilters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    qtFilters << parts[i].trimmed() + " (" + qtPatterns(parts[i + 1]) + ")";
  return qtFilters.join(";;");
}

}  // namespace vorn::app
