// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/style_sheet.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {

// Rows checked by index, each with its initial value unless given.
StyleRows checkedRows(std::initializer_list<int> indexes,
                      std::initializer_list<std::pair<int, std::u16string>> values = {}) {
  StyleRows rows;
  // Each row first gets its property's initial value, so a row that is merely checked writes that
  // default: index 8 alone gives color:red. Given values come last and do not check their row.
  for (int i = 0; i < kStylePropertyCount; ++i)
    rows[static_cast<size_t>(i)].value = kStyleProperties[static_cast<size_t>(i)].initialValue;
  for (int i : indexes) rows[static_cast<size_t>(i)].checked = true;
  for (const auto& [i, v] : values) rows[static_cast<size_t>(i)].value = v;
  return rows;
}

}  // namespace

// Kind 0 makes an opening and a closing tag, 2 a rule with the tag as selector, 4 just a STYLE
// attribute with a leading space, 1 the bare declarations and 3 nothing. The font family stands in
// single quotes inside a STYLE attribute, where double quotes would end the value, and in double
// quotes elsewhere. A unit is written even after an empty value, as in margin-top:px.
TEST(BldStl, BuildsEachKindFromTheCheckedRows) {
  struct Case {
    const char* name;
    int32_t kind;
    std::u16string tag;
    StyleRows rows;
    std::u16string opening;
    std::u16string closing;
  };
  const Case cases[] = {
      {"kind 0, two rows", 0, u"P", checkedRows({15, 8}), uR"(<P STYLE="color:red;font-weight:bold">)", u"</P>"},
      {"kind 0, nothing checked", 0, u"H1", checkedRows({}), uR"(<H1 STYLE="">)", u"</H1>"},
      {"kind 0, font family", 0, u"DIV", checkedRows({13}), uR"(<DIV STYLE="font-family:'ＭＳ ゴシック'">)", u"</DIV>"},
      {"kind 0, other tag left at its space", 0, u" ", checkedRows({8}), uR"(<  STYLE="color:red">)", u"</ >"},
      {"kind 2, font family", 2, u"H1", checkedRows({13}), uR"(H1{font-family:"ＭＳ ゴシック"})", u""},
      {"kind 2, empty tag", 2, u"", checkedRows({1}), u"{background:white}", u""},
      {"kind 4, font family", 4, u"BODY", checkedRows({13}), uR"( STYLE="font-family:'ＭＳ ゴシック'")", u""},
      {"kind 4, nothing checked", 4, u"P", checkedRows({}), uR"( STYLE="")", u""},
      {"kind 1 after a late change", 1, u"P", checkedRows({8, 13}), uR"(color:red;font-family:"ＭＳ ゴシック")", u""},
      {"kind 3 after a late change", 3, u"P", checkedRows({}), u"", u""},
      {"empty value with a unit", 2, u"P", checkedRows({2}, {{2, u""}}), u"P{margin-top:px}", u""},
      {"values exactly as typed", 0, u"span", checkedRows({0, 12}, {{0, u" a b.gif"}, {12, u"\""}}),
       uR"(<span STYLE="background:url( a b.gif);line-height:"%">)", u"</span>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StyleText t = bldStl(c.kind, c.tag, c.rows);
    EXPECT_EQ(t.opening, c.opening);
    EXPECT_EQ(t.closing, c.closing);
  }
}

TEST(BldStl, AllSeventeenRowsInIndexOrder) {
  // The indexes are passed backwards, so the ascending output proves that order comes from the
  // rows and not from the caller. The numbers 1 to 7 all differ, so a value written under the
  // wrong property would show.
  StyleRows rows = checkedRows({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                               {{2, u"1"}, {3, u"2"}, {4, u"3"}, {6, u"4"}, {7, u"5"}, {10, u"6"}, {14, u"7"}});
  EXPECT_EQ(bldStl(2, u"P", rows).opening,
            uR"(P{background:url(.gif);background:white;margin-top:1px;margin-left:2px;margin-right:3px;)"
            uR"(position:absolute;top:4px;left:5px;color:red;text-align:center;text-indent:6pt;)"
            uR"(text-decoration:underline;line-height:130%;font-family:"ＭＳ ゴシック";font-size:7pt;)"
            uR"(font-weight:bold;font-style:italic})");
}

TEST(StyleTag, OptionCaptionOtherTextOrNothing) {
  EXPECT_EQ(styleTag(0, u"X"), u"BODY");
  EXPECT_EQ(styleTag(1, u"X"), u"P");
  EXPECT_EQ(styleTag(9, u"X"), u"H6");
  // Only this option uses the typed text, and its blanks stay. With -1, no option chosen, the tag
  // is empty and the text is ignored.
  EXPECT_EQ(styleTag(kOtherTagOption, u" table "), u" table ");
  EXPECT_EQ(styleTag(-1, u"X"), u"");
}

TEST(StyleKindOk, FixedKindsInsertAtOnceTheOthersOpenThePropertyDialog) {
  struct Case {
    int kind;
    std::u16string text;  // of the selection "x"
    bool propertyDialog;
  };
  const Case cases[] = {
      {0, u"x", true}, {1, uR"(<STYLE TYPE="text/css">x</STYLE>)", false},
      {2, u"x", true}, {3, uR"(<LINK REL="stylesheet" TYPE="text/css" HREF="mystyle.css">x)", false},
      {4, u"x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TestApp t;
    FakePad& pad = t.openPad(u"x");
    pad.pad.setSelLength(1);
    confirmStyleKind(t.app, t.features.styleSheet, c.kind);
    EXPECT_EQ(t.features.styleSheet.kind, c.kind);
    EXPECT_EQ(pad.pad.Text(), c.text);
    EXPECT_EQ(t.ui.shownDialogs, c.propertyDialog ? std::vector<Dialog>{Dialog::Stl2} : std::vector<Dialog>{});
    // Kinds 1 and 3 change the text at once and so leave a snapshot of x. The others only open the
    // next dialog, so neither the text nor the undo record may change yet.
    EXPECT_EQ(t.undo().text, c.propertyDialog ? u"" : u"x");
  }
}

TEST(StyleKindOk, NoSelectedOptionKeepsTheKind) {
  TestApp t;
  FakePad& pad = t.openPad(u"x");
  t.features.styleSheet.kind = 3;
  // With -1 the stored kind stays 3 and is still acted on. Nothing is selected here, so the LINK
  // tag goes in at the caret, before x.
  confirmStyleKind(t.app, t.features.styleSheet, -1);
  EXPECT_EQ(t.features.styleSheet.kind, 3);
  EXPECT_EQ(pad.pad.Text(), uR"(<LINK REL="stylesheet" TYPE="text/css" HREF="mystyle.css">x)");
}

TEST(StylePropertiesOk, ReadsTheKindWhenPressed) {
  TestApp t;
  FakePad& pad = t.openPad(u"x");
  pad.pad.setSelLength(1);
  confirmStyleKind(t.app, t.features.styleSheet, 0);
  confirmStyleProperties(t.app, t.features.styleSheet, u"P", checkedRows({8, 15}));
  EXPECT_EQ(pad.pad.Text(), uR"(<P STYLE="color:red;font-weight:bold">x</P>)");

  // The kind dialog confirmed again with kind 1 while the property dialog stays open.
  pad.pad.setText(u"y");
  pad.pad.setSelLength(1);
  confirmStyleKind(t.app, t.features.styleSheet, 1);
  EXPECT_EQ(pad.pad.Text(), uR"(<STYLE TYPE="text/css">y</STYLE>)");
  pad.pad.setText(u"y");
  pad.pad.setSelLength(1);
  // The kind comes from the shared styleSheet state at the moment of confirming. This dialog was
  // opened for kind 0, but kind 1 was stored since, so the same rows now give bare declarations
  // with no closing part, directly followed by the y.
  confirmStyleProperties(t.app, t.features.styleSheet, u"P", checkedRows({8, 15}));
  EXPECT_EQ(pad.pad.Text(), u"color:red;font-weight:boldy");
  EXPECT_EQ(t.undo().text, u"y");
}

TEST(StylePropertiesOk, WithoutADocumentNothingHappens) {
  TestApp t;
  confirmStyleProperties(t.app, t.features.styleSheet, u"P", checkedRows({8}));
  confirmStyleKind(t.app, t.features.styleSheet, 1);
  // The kind is stored even with no document open; only the insertion is left out.
  EXPECT_EQ(t.features.styleSheet.kind, 1);
  EXPECT_FALSE(t.app.documents.anyOpen());
}
