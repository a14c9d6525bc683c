// The main of the window tests: one application object for the whole run, the program's own (it
// gives windows their icon and shows what an event handler throws), on the offscreen platform
// unless the environment names another, made before GoogleTest runs a test.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/StartUp.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  vorn::app::GuardedApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
