#include <QApplication>
#include <gtest/gtest.h>

// One offscreen QApplication for every platform and widget test.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
