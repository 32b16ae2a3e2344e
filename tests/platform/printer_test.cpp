// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <vector>

#include "core/failure.h"
#include "platform/qt_printer.h"
#include "support/temp_folder.h"

namespace {
// A word as pdftotext places it, in points from the page's top-left corner.
struct Word {
  // Counts from 1, because wordsOf() raises it at each page mark before that page's words.
  int page;
  double xMin, yMin, xMax, yMax;
  QString text;
};

// Has pdftotext write its word boxes to standard output and reads them back in the order given. If
// the tool cannot run, the result is empty, so callers check the size before they index.
std::vector<Word> wordsOf(const std::filesystem::path& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"),
             {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
  tool.waitForFinished(30000);
  const QString html = QString::fromUtf8(tool.readAllStandardOutput());
  std::vector<Word> words;
  int page = 0;
  // One pattern with two alternatives keeps page marks and words in document order, which is how a
  // word learns its page. A page mark fills none of the five captures.
  static const QRegularExpression pattern(QStringLiteral(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = pattern.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5)});
  }
  return words;
}

// Returns the tool's table as it is; callers search it for a name, since an embedded font's name
// may carry a subset prefix.
QString fontsOf(const std::filesystem::path& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdffonts"), {QString::fromStdString(pdf.string())});
  tool.waitForFinished(30000);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

constexpr double kMarginPoints = 1200.0 / 20.0;  // 20 twips to the point
// In points. With the 60-point margins, text may run from 60 to 535.
constexpr double kA4Width = 595.0;

TEST(Printer, TextStartsAtTheMarginInTheDocumentsFont) {
  TempFolder folder;
  const auto pdf = folder / "out.pdf";
  QtPrinter(pdf.string()).printText({u"IPAGothic", 12.0f, false, false}, 1200, u"日本語の文書\r\nsecond line\r\n");
  const std::vector<Word> words = wordsOf(pdf);
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words[0].text, QStringLiteral("日本語の文書"));
  EXPECT_NEAR(words[0].xMin, kMarginPoints, 2.0);
  EXPECT_NEAR(words[0].yMin, kMarginPoints, 4.0);
  EXPECT_EQ(words[1].text, QStringLiteral("second"));
  EXPECT_NEAR(words[1].xMin, kMarginPoints, 2.0);  // every line keeps the margin
  // One point of overlap is allowed, as the word boxes of neighbouring lines may touch.
  EXPECT_GT(words[1].yMin, words[0].yMax - 1);
  EXPECT_TRUE(fontsOf(pdf).contains(QStringLiteral("IPAGothic")));
}

TEST(Printer, BoldAndItalicReachThePage) {
  TempFolder folder;
  const auto pdf = folder / "styled.pdf";
  QtPrinter(pdf.string()).printText({u"DejaVu Sans", 10.5f, true, true}, 1200, u"styled");
  EXPECT_TRUE(fontsOf(pdf).contains(QStringLiteral("DejaVuSans-BoldOblique")));
  const std::vector<Word> words = wordsOf(pdf);
  ASSERT_EQ(words.size(), 1u);
  // The box is about a line high: 10.5 * 1.2 = 12.6, so 9.6 to 15.6 passes.
  EXPECT_NEAR(words[0].yMax - words[0].yMin, 10.5 * 1.2, 3.0);
}

TEST(Printer, LongLinesWrapAtTheMarginAndNewPagesStartAtTheTopMargin) {
  TempFolder folder;
  const auto pdf = folder / "long.pdf";
  std::u16string text;
  // Sixty words without a line break are far wider than the 475 points between the margins, so
  // they must wrap.
  for (int i = 0; i < 60; ++i) text += u"word" + fromUtf8(std::to_string(i)) + u" ";
  text += u"\r\n";
  // At 12 points or more a line, 120 lines need at least 1440 points, while a page has 842 - 120 =
  // 722. A second page is certain.
  for (int i = 0; i < 120; ++i) text += u"line" + fromUtf8(std::to_string(i)) + u"\r\n";
  QtPrinter(pdf.string()).printText({u"DejaVu Sans", 12.0f, false, false}, 1200, text);

  const std::vector<Word> words = wordsOf(pdf);
  ASSERT_FALSE(words.empty());
  int wrappedRows = 0;
  // Below any position on the page, so the first word counts as a new row.
  double lastY = -1;
  for (const Word& w : words) {
    EXPECT_GE(w.xMin, kMarginPoints - 2.0) << w.text.toStdString();
    EXPECT_LE(w.xMax, kA4Width - kMarginPoints + 2.0) << w.text.toStdString();
    // A changed yMin means a new row, and the row's first word must stand at the left margin.
    if (w.text.startsWith(QStringLiteral("word")) && w.yMin != lastY) {
      ++wrappedRows;
      lastY = w.yMin;
      EXPECT_NEAR(w.xMin, kMarginPoints, 2.0);
    }
  }
  EXPECT_GT(wrappedRows, 1);
  // Every word arrives, and the second page starts at the top margin.
  EXPECT_EQ(std::count_if(words.begin(), words.end(),
                          [](const Word& w) { return w.text.startsWith(QStringLiteral("line")); }),
            120);
  const auto second = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.page == 2; });
  ASSERT_NE(second, words.end());
  EXPECT_NEAR(second->xMin, kMarginPoints, 2.0);
  EXPECT_NEAR(second->yMin, kMarginPoints, 4.0);
  // The lowest edge allowed is 842 - 60 + 2 = 784.
  for (const Word& w : words) EXPECT_LE(w.yMax, 842.0 - kMarginPoints + 2.0);
}

TEST(Printer, NoDefaultPrinterIsAFailure) {
  // With no path given, printing goes to the default printer, so a machine that has one would
  // really print.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  try {
    QtPrinter().printText({u"IPAGothic", 11.0f, false, false}, 1200, u"x");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_FALSE(f.description().empty());
    EXPECT_FALSE(f.isCancel());
  }
}
}  // namespace
