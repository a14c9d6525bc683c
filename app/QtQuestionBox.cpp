#include "app/QtQuestionBox.h"

#include <QMessageBox>
#include <iostream>

#include "app/CommandLineReport.h"

namespace vorn::app {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// In an unattended run where nobody can see the box, nobody can answer it: the answer is No,
// and standard error says so, so that the run ends instead of waiting for ever.
bool QtQuestionBox::askYesNo(std::string_view text, std::string_view caption) {
  if (unattended_ && !boxesCanBeSeen()) {
    std::cerr << failureLine(caption, text) << ": no one can answer, so No" << std::endl;
    return false;
  }
  const auto answer = QMessageBox::question(nullptr, fromUtf8(caption), fromUtf8(text),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return answer == QMessageBox::Yes;
}

}  // namespace vorn::app
