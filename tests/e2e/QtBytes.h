#pragma once

#include <QByteArray>

#include "tests/support/WireStreams.h"

namespace vorn::test {

// A reference stream in the form the Qt tests compare.
inline QByteArray toQByteArray(const Bytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

}  // namespace vorn::test
