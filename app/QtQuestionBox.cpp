#include "app/QtQuestionBox.h"

#include <QMessageBox>

namespace vorn::app {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool QtQuestionBox::askYesNo(std::string_view text, std::string_view caption) {
  const auto answer = QMessageBox::warning(nullptr, fromUtf8(caption), fromUtf8(text),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return answer == QMessageBox::Yes;
}

}  // namespace vorn::app
