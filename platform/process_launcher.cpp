// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "core/failure.h"
#include "platform/qt_text.h"

// Starts programs detached and answers questions about programs, the environment and the desktop's
// handlers, converting between u16string and QString on the way. startDetached and resolvedPath
// first ask isExecutable, so both follow its rule for paths and bare names. Lookups that find
// nothing return an empty text, while a failed start throws Failure.
void ProcessLauncher::startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) {
  if (!isExecutable(program)) throw Failure(53, u"ファイルが見つかりません。");
  QStringList args;
  for (const auto& a : arguments) args << toQString(a);
  // Program and arguments go straight to exec: no shell ever sees them.
  QProcess process;
  process.setProgram(toQString(program));
  process.setArguments(args);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) throw Failure(75, u"プログラムを起動できません。");
}

bool ProcessLauncher::isExecutable(const std::u16string& program) {
  if (program.empty()) return false;
  const QString name = toQString(program);
  // A slash makes the name a path: "./tool" is tested as it stands, "tool" is searched for in
  // PATH.
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo info(name);
    return info.isFile() && info.isExecutable();
  }
  return !QStandardPaths::findExecutable(name).isEmpty();
}

std::u16string ProcessLauncher::resolvedPath(const std::u16string& program) {
  if (!isExecutable(program)) return {};
  const QString name = toQString(program);
  const QString file = name.contains(QLatin1Char('/')) ? name : QStandardPaths::findExecutable(name);
  return toU16(QFileInfo(file).canonicalFilePath());
}

std::u16string ProcessLauncher::ownProgram() {
  // The kernel's link to the running executable, so the result does not depend on how the program
  // was called.
  return toU16(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

std::u16string ProcessLauncher::environment(const std::u16string& name) {
  // An unset variable and an empty one both come back as empty text.
  return toU16(qEnvironmentVariable(toQString(name).toLocal8Bit().constData()));
}

std::u16string ProcessLauncher::desktopHandler(const std::u16string& mediaType) {
  constexpr int kWaitMs = 3000;
  QProcess query;
  query.setStandardInputFile(QProcess::nullDevice());
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), toQString(mediaType)});
  // Blocks the caller for up to three seconds. A tool that failed to start ends up here too; the
  // wait after kill collects the process before query is destroyed.
  if (!query.waitForFinished(kWaitMs)) {
    query.kill();
    query.waitForFinished();
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  return toU16(QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed());
}
