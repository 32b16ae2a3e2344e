// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/style_sheet.h"

#include "html/tag_insertion.h"

// Builds style sheet text from the chosen kind, tag and property rows, and puts it around the
// selection. The kind is an index into the table of kinds and is kept in StyleSheetState:
// confirmStyleKind stores it and inserts a fixed text at once or shows the next dialog, and
// confirmStyleProperties later reads it to build the text from the rows. The other two tables are
// likewise read by position, so their order has to match the option and row numbers passed in.
const std::array<StyleKind, kStyleKindCount> kStyleKinds = {{
    {u"<ﾀｸﾞ名 STYLE=\"ﾌﾟﾛﾊﾟﾃｨ:値\">...</ﾀｸﾞ名>", false, u"", u""},
    {u"<STYLE TYPE=\"text/css\">...</STYLE>", true, u"<STYLE TYPE=\"text/css\">", u"</STYLE>"},
    {u"ﾀｸﾞ名{ﾌﾟﾛﾊﾟﾃｨ:値}", false, u"", u""},
    {u"<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"mystyle.css\">", true,
     u"<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"mystyle.css\">", u""},
    {u"STYLE=\"ﾌﾟﾛﾊﾟﾃｨ:値\" (既存ﾀｸﾞにSTYLEを追加する場合に使用)", false, u"", u""},
}};

const std::array<std::u16string_view, kStyleTagCount> kStyleTags = {
    u"BODY", u"P", u"DIV", u"SPAN", u"H1", u"H2", u"H3", u"H4", u"H5", u"H6",
};

// Name, starting value and unit of each row. Moving an entry shifts the rows after it, and
// kFontFamilyRow must still point at the font-family entry.
const std::array<StyleProperty, kStylePropertyCount> kStyleProperties = {{
    {u"background:url(", u".gif", u")"},
    {u"background:", u"white", u""},
    {u"margin-top:", u"", u"px"},
    {u"margin-left:", u"", u"px"},
    {u"margin-right:", u"", u"px"},
    {u"position:", u"absolute", u""},
    {u"top:", u"", u"px"},
    {u"left:", u"", u"px"},
    {u"color:", u"red", u""},
    {u"text-align:", u"center", u""},
    {u"text-indent:", u"", u"pt"},
    {u"text-decoration:", u"underline", u""},
    {u"line-height:", u"130", u"%"},
    {u"font-family:", u"ＭＳ ゴシック", u""},
    {u"font-size:", u"", u"pt"},
    {u"font-weight:", u"bold", u""},
    {u"font-style:", u"italic", u""},
}};

// Kind 2 with tag P, color red and font-size 12 gives the opening P{color:red;font-size:12pt} and
// an empty closing. Only kind 0 fills the closing; kinds 1 and 3 would get the bare declarations.
StyleText bldStl(int32_t kind, const std::u16string& tag, const StyleRows& rows) {
  StyleText t;
  switch (kind) {
    case 0: t.opening = u"<" + tag + u" STYLE=\""; break;
    case 2: t.opening = tag + u"{"; break;
    case 4: t.opening = u" STYLE=\""; break;
    default: break;
  }
  // Inside a STYLE="..." attribute a double quotation mark would end the attribute.
  const std::u16string quote = (kind == 0 || kind == 4) ? u"'" : u"\"";
  // The semicolon goes before every checked row but the first, so skipped rows leave no stray
  // separator.
  bool first = true;
  for (int i = 0; i < kStylePropertyCount; ++i) {
    const StyleRow& row = rows[static_cast<size_t>(i)];
    if (!row.checked) continue;
    if (!first) t.opening += u';';
    first = false;
    const StyleProperty& p = kStyleProperties[static_cast<size_t>(i)];
    t.opening += p.name;
    if (i == kFontFamilyRow)
      t.opening.append(quote).append(row.value).append(quote);
    else
      t.opening += row.value;
    t.opening += p.unit;
  }
  switch (kind) {
    case 0:
      t.opening += u"\">";
      t.closing = u"</" + tag + u">";
      break;
    case 2: t.opening += u'}'; break;
    case 4: t.opening += u'"'; break;
    default: break;
  }
  return t;
}

// An option outside the table that is not the other-tag option gives an empty string.
std::u16string styleTag(int selectedOption, const std::u16string& otherTag) {
  if (selectedOption >= 0 && selectedOption < kStyleTagCount)
    return std::u16string(kStyleTags[static_cast<size_t>(selectedOption)]);
  if (selectedOption == kOtherTagOption) return otherTag;
  return {};
}

void confirmStyleKind(App& app, StyleSheetState& styleSheet, int selectedKind) {
  if (selectedKind >= 0 && selectedKind < kStyleKindCount) styleSheet.kind = selectedKind;
  // The kind chosen earlier counts when nothing is selected, so decide by the stored kind, not by the option.
  if (styleSheet.kind >= 0 && styleSheet.kind < kStyleKindCount) {
    const StyleKind& k = kStyleKinds[static_cast<size_t>(styleSheet.kind)];
    if (k.fixedText) {
      wrapSelection(app, std::u16string(k.prefix), std::u16string(k.suffix));
      return;
    }
  }
  // Also reached when no valid kind has been stored yet.
  app.ui.showDialog(Dialog::Stl2);
}

void confirmStyleProperties(App& app, const StyleSheetState& styleSheet, const std::u16string& tag,
                            const StyleRows& rows) {
  const StyleText t = bldStl(styleSheet.kind, tag, rows);
  wrapSelection(app, t.opening, t.closing);
}
