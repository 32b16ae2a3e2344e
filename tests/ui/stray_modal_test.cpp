// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>

// Run only by the test below, in a process of its own: a box that nobody answers.
TEST(StrayModal, DISABLED_UnansweredBox) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelodek"), QStringLiteral("nobody answers"));
  // exec() returns only when the box is closed, which nothing here does, so the end of the run has
  // to come from outside this test.
  box.exec();
}

TEST(StrayModal, AnUnansweredBoxFailsItsTestInsteadOfHangingIt) {
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Set for the child process only. The 300 ms are far below the 20000 ms waited for the child, so
  // the child should give up first.
  env.insert(QStringLiteral("PELODEK_TEST_MODAL_PATIENCE_MS"), QStringLiteral("300"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // Runs this same program again. GoogleTest skips DISABLED_ tests unless told otherwise, and the
  // filter keeps the child from running the present test, which would start yet another child.
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                      QStringLiteral("--gtest_filter=StrayModal.DISABLED_*")});
  ASSERT_TRUE(run.waitForFinished(20000)) << "the test program hung";
  const QString output = QString::fromUtf8(run.readAll());
  EXPECT_NE(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("a modal window nobody answered"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("nobody answers"))) << output.toStdString();
}
