#include "app/FileFilter.h"

#include <QStringList>

namespace vorn::app {

QString toQtFileFilter(std::string_view filter) {
  const QStringList parts =
      QString::fromLatin1(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
  QStringList qtFilters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    qtFilters << parts[i].trimmed() + " (" + patterns.trimmed() + ")";
  }
  return qtFilters.join(";;");
}

}  // namespace vorn::app
