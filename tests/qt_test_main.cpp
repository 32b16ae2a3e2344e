#include <QApplication>
#include <gtest/gtest.h>

#include "ui/program_setup.h"

// One offscreen QApplication for every platform and widget test, set up as the program sets itself up.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setUpJapaneseEnvironment(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
