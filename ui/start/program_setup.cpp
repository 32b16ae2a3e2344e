// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/program_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Loads Qt's Japanese translation, registers substitutes for the Windows font names, and finds the
// companion files by looking for PelodekC.ini beside the executable.
void setUpJapaneseEnvironment(QApplication& app) {
  auto* translator = new QTranslator(&app);
  // The application owns the translator, which has to live as long as it is installed. If loading
  // fails, Qt's own texts stay untranslated.
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                             {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  QFont::insertSubstitution(QStringLiteral("System"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

// Needs the QApplication to exist, since applicationDirPath depends on it.
std::filesystem::path companionFolder() {
  std::filesystem::path beside = QCoreApplication::applicationDirPath().toStdString();
  if (std::filesystem::exists(beside / "PelodekC.ini")) return beside;
  return std::filesystem::path(PELODEK_DATA_DIR);
}
