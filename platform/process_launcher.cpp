/*
 * Launches a program detached from this one, first putting its name through the same test that
 * callers can make on their own, and turns a failed test or a failed start into a Failure.
 */
#include "platform/process_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "core/failure.h"
#include "platform/qt_text.h"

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
  // A name with a slash is a path and is judged as it stands; a bare name such as "ls" is searched
  // for in PATH.
  if (name.contains(QLatin1Char('/'))) {
    const QFileInfo info(name);
    return info.isFile() && info.isExecutable();
  }
  return !QStandardPaths::findExecutable(name).isEmpty();
}
