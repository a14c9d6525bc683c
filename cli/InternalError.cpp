/*
 * Runs the body and turns any exception that escapes it into one line on `err` and kInternalError.
 */
#include "cli/InternalError.h"

#include <exception>
#include <string>

#include "cli/ExitCodes.h"

namespace vorn::cli {

int runGuarded(const std::function<int()>& body, std::ostream& err) {
  std::string what;
  try {
    return body();
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
    what = "unknown exception";
  }
  // std::endl flushes, so the line is written out even if the process ends right after.
  err << "vorn: internal error: " << what << std::endl;
  return kInternalError;
}

}  // namespace vorn::cli
