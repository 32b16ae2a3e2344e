// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_guard.h"

#include <cstdio>

#include "core/file_format.h"
#include "core/messages.h"
#include "core/raw_byte.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "files/charset_declaration.h"

namespace {
constexpr char16_t kCannotHold[] = u"で保存できない文字があります。";
constexpr char16_t kChoices[] =
    u"[はい] 文字参照 (&#xE9; など) にして保存します。\r\n"
    u"[いいえ] UTF-8 で保存します。\r\n"
    u"[キャンセル] 保存しません。";

std::u16string hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return fromUtf8(text);
}

// How a character is shown in a message: itself, or its code where it is a raw byte or a control.
std::u16string shown(char32_t c) {
  if (c <= 0xFFFF && isRawByteUnit(static_cast<char16_t>(c))) {
    char text[24];
    std::snprintf(text, sizeof text, "ﾊﾞｲﾄ %02X",
                  static_cast<unsigned>(static_cast<unsigned char>(rawByteOf(static_cast<char16_t>(c)))));
    return fromUtf8(text);
  }
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF)) return hex(c);
  std::u16string s;
  appendUtf16(s, c);
  return s + u" (" + hex(c) + u")";
}
}  // namespace

UnfitReport findUnfitCharacters(std::u16string_view text, Encoding encoding, size_t shownCount) {
  UnfitReport report;
  int32_t line = 1;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      // Every encoding holds ASCII as itself; only the line count needs it.
      if (unit == u'\n' || (unit == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))) ++line;
      ++i;
      continue;
    }
    const char32_t c = nextCodePoint(text, i);
    const Fit fit = fitOf(c, encoding);
    if (fit != Fit::Changed && fit != Fit::Missing) continue;
    if (report.count++ >= shownCount) continue;
    UnfitCharacter unfit{c, line, fit, {}};
    if (fit == Fit::Changed) {
      std::u16string one;
      appendUtf16(one, c);
      unfit.becomes = encodeText(one, encoding, Unfit::Replace);
    }
    report.first.push_back(std::move(unfit));
  }
  return report;
}

std::u16string unfitMessage(const UnfitReport& report, Encoding encoding) {
  std::u16string text = encodingName(encoding, false) + kCannotHold + u"\r\n";
  for (const UnfitCharacter& c : report.first) {
    text += u"  " + toDecimal(c.line) + u" 行目：" + shown(c.character);
    if (c.fit == Fit::Changed) text += u" → " + decodeText(c.becomes, encoding) + u" に変わります";
    text += u"\r\n";
  }
  if (report.count > report.first.size())
    text += u"  ほかに " + toDecimal(static_cast<int64_t>(report.count - report.first.size())) + u" 文字\r\n";
  return text + u"\r\n" + kChoices;
}

namespace {
// The declaration names another encoding than the file will be in: offer to correct it. Only a
// declaration within the first 1,024 bytes of the file as it will be written counts.
MsgResult askAboutDeclaration(App& app, EditBuffer& box, const FileFormat& format) {
  const std::u16string text = box.Text();
  const std::optional<CharsetDeclaration> found = findCharsetDeclaration(std::u16string_view(text));
  if (!found || found->encoding == format.encoding) return MsgResult::No;
  // UTF-16 pages are declared as UTF-8, which a browser reads them as anyway.
  if (found->encoding == Encoding::Utf8 &&
      (format.encoding == Encoding::Utf16Le || format.encoding == Encoding::Utf16Be))
    return MsgResult::No;
  const size_t end = found->offset + found->length;
  if (encodeText(std::u16string_view(text).substr(0, end), format.encoding, Unfit::CharacterReference).size() >
      kDeclarationWindow)
    return MsgResult::No;
  const std::u16string label = labelOf(format.encoding);
  const MsgResult answer =
      showMessage(app,
                  u"このﾍﾟｰｼﾞは charset=" + text.substr(found->offset, found->length) + u" と宣言しています。\r\n" +
                      encodingName(format.encoding, format.byteOrderMark) + u" で保存するので、宣言を charset=" +
                      label + u" に直しますか？",
                  MsgButtons::YesNoCancel);
  if (answer != MsgResult::Yes) return answer;
  // Into the text box, so the page on screen says what the file says; the caret stays where it was.
  const int32_t start = box.SelStart();
  const int32_t length = box.SelLength();
  const auto labelStart = static_cast<int32_t>(found->offset);
  const auto labelEnd = static_cast<int32_t>(end);
  const auto shift = static_cast<int32_t>(label.size()) - static_cast<int32_t>(found->length);
  box.setSelStart(labelStart);
  box.setSelLength(static_cast<int32_t>(found->length));
  box.setSelText(label);
  const auto moved = [&](int32_t position) {
    return position >= labelEnd ? position + shift : std::min(position, labelStart);
  };
  const int32_t newStart = moved(start);
  box.setSelStart(newStart);
  box.setSelLength(moved(start + length) - newStart);
  return MsgResult::Yes;
}
}  // namespace

bool confirmSave(App& app, EditBuffer& box, FileFormat& format) {
  const UnfitReport report = findUnfitCharacters(box.Text(), format.encoding);
  if (report.count > 0) {
    switch (showMessage(app, unfitMessage(report, format.encoding), MsgButtons::YesNoCancel)) {
      case MsgResult::Yes: break;  // written as character references
      case MsgResult::No:
        format.encoding = Encoding::Utf8;
        format.byteOrderMark = false;
        break;
      default: return false;
    }
  }
  return askAboutDeclaration(app, box, format) != MsgResult::Cancel;
}
