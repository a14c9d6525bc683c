#pragma once

#include <QString>

namespace vorn::app {

// `plain` as rich text in lines of about `columns` characters, broken only at its spaces and not
// wrapped again: a label wraps a word too long for its width anywhere, which cuts a path such as
// /dev/usb/lp0 in two; a word kept whole on its line widens the box instead.
QString wordsKeptWhole(const QString& plain, int columns = 60);

}  // namespace vorn::app
