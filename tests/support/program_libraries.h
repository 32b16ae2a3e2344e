// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>

// What the dynamic loader brings in when the program starts, as ldd lists it; empty if ldd did not finish.
inline QByteArray programLibraries() {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(PELODEK_BINARY_DIR "/pelodek")});
  if (!ldd.waitForFinished(10000)) return {};
  return ldd.readAllStandardOutput();
}
