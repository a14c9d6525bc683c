#pragma once

#include <QString>

namespace vorn::app {

// `plain` as rich text whose lines break only at its spaces: a label wraps a word too long for
// its width anywhere, which cuts a path such as /dev/usb/lp0 in two; each word kept whole widens
// the box instead.
QString wordsKeptWhole(const QString& plain);

}  // namespace vorn::app
