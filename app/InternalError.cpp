/*
 * Reports an exception that escaped to the top on the given stream, and also in an error box when
 * a QCoreApplication exists and boxes can be seen.
 */
#include "app/InternalError.h"

#include <QCoreApplication>

#include "app/CommandLineReport.h"
#include "app/StartUp.h"

namespace vorn::app {

int reportInternalError(std::exception_ptr error, std::ostream& err) {
  const QString text = exceptionText(error);
  err << "vorn-download: internal error: "
      << (text.isEmpty() ? std::string("unknown exception") : text.toStdString()) << std::endl;
  if (QCoreApplication::instance() != nullptr && boxesCanBeSeen()) showErrorBox(error);
  return kInternalErrorExit;
}

}  // namespace vorn::app
