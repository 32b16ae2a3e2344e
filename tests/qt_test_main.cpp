// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <filesystem>

#include "ui/start/program_setup.h"

namespace {

// Every test starts in the folder the test program started in, so the tests pass alike in one process and
// one per process (a test may leave behind a current folder that it has since deleted).
class TestIsolation : public ::testing::EmptyTestEventListener {
 public:
  TestIsolation() : folder_(std::filesystem::current_path()) {}

  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    std::filesystem::current_path(folder_, ec);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  std::filesystem::path folder_;
};

// A modal box that nobody answers would wait for ever: after a while it fails the running test and closes.
class StrayModalWatchdog : public QObject {
 public:
  StrayModalWatchdog() : patienceMs_(qEnvironmentVariableIntValue("PELODEK_TEST_MODAL_PATIENCE_MS")) {
    if (patienceMs_ <= 0) patienceMs_ = 8000;
    timer_.callOnTimeout(this, &StrayModalWatchdog::look);
    timer_.start(100);
  }

 private:
  void look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != watched_) {
      watched_ = modal;
      since_.start();
      return;
    }
    if (!modal || since_.elapsed() < patienceMs_) return;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    ADD_FAILURE() << "a modal window nobody answered: \"" << modal->windowTitle().toStdString() << "\" "
                  << (box ? box->text().toStdString() : std::string());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(QDialog::Rejected);
    } else {
      modal->close();
    }
    watched_ = nullptr;
  }

  int patienceMs_;
  QTimer timer_;
  QPointer<QWidget> watched_;
  QElapsedTimer since_;
};

}  // namespace

// One offscreen QApplication for every platform and widget test, set up as the program sets itself up.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setUpJapaneseEnvironment(app);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestIsolation);
  StrayModalWatchdog watchdog;
  return RUN_ALL_TESTS();
}
