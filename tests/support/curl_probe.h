// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <string>

// What a real HTTP client (curl) got back.
struct HttpAnswer {
  int status = 0;
  std::string headers;  // as sent, one per line
  std::string body;

  // The first value of the header, or "" when it is missing (names compared without case).
  std::string header(const std::string& name) const {
    const QString wanted = QString::fromStdString(name + ":");
    for (const QString& line : QString::fromStdString(headers).split(QStringLiteral("\r\n"))) {
      if (line.startsWith(wanted, Qt::CaseInsensitive)) return line.mid(wanted.size()).trimmed().toStdString();
    }
    return {};
  }
};

// Asks with curl; the program's events go on meanwhile, as the preview's server asks the window's thread.
// extra are further curl arguments (-X POST, -H "Host: ..."); the path is sent as it is written.
inline HttpAnswer curlRequest(const std::string& url, const QStringList& extra = {}) {
  QProcess curl;
  curl.start(QStringLiteral("curl"),
             QStringList{QStringLiteral("-s"), QStringLiteral("-i"), QStringLiteral("--path-as-is"),
                         QStringLiteral("--max-time"), QStringLiteral("10")} +
                 extra + QStringList{QString::fromStdString(url)});
  // Events handled here may take the end of curl, after which waitForFinished says false.
  while (curl.state() != QProcess::NotRunning && !curl.waitForFinished(5)) QCoreApplication::processEvents();
  const std::string out = curl.readAllStandardOutput().toStdString();
  HttpAnswer answer;
  const size_t end = out.find("\r\n\r\n");
  answer.headers = out.substr(0, end);
  if (end != std::string::npos) answer.body = out.substr(end + 4);
  const size_t space = answer.headers.find(' ');
  if (space != std::string::npos) answer.status = std::atoi(answer.headers.c_str() + space + 1);
  return answer;
}
