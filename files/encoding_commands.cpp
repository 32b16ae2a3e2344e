#include "files/encoding_commands.h"

#include <exception>

#include "core/busy_guard.h"
#include "core/messages.h"
#include "core/reported.h"
#include "core/usable_text.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "files/save_guard.h"

namespace {
constexpr char16_t kUntitled[] = u"無題";
constexpr char16_t kNoCopyPlace[] =
    u" は上書きで保存します。その前に保存する内容の写しを置ける場所がありません"
    u"（状態ﾌｫﾙﾀﾞ、ﾍﾟｰｼﾞのﾌｫﾙﾀﾞ、一時ﾌｫﾙﾀﾞのどれにも書き込めません）。\r\n"
    u"写しなしで保存しますか？ 保存の途中で異常終了すると、このﾌｧｲﾙの内容は失われます。";
constexpr char16_t kTooLarge[] = u"ﾌｧｲﾙが大きすぎるため、開くことができません。";

// An untitled document has no file to read: the choice is the encoding of its first save.
void reopenIn(App& app, EncodingChoice choice) {
  PadWindow* pad = app.ui.activePad();
  DocumentRecord* record = pad ? app.registry.recordOf(*pad) : nullptr;
  if (!record) return;
  if (pad->Caption().starts_with(kUntitled)) {
    record->format.encoding = choice.encoding;
    record->format.byteOrderMark = choice.byteOrderMark;
    return;
  }
  if (record->changed && showMessage(app, pad->Caption() + u"は変更されています。\r\n変更を捨てて開き直しますか？",
                                     MsgButtons::OkCancel) != MsgResult::Ok)
    return;
  try {
    BusyGuard busy(app.ui, BusyScope::Screen);
    const std::optional<std::string> bytes = readDocumentBytes(pad->Caption(), app.settings.maxOpenBytes);
    busy.done();
    if (!bytes) {
      showMessage(app, kTooLarge);
      return;
    }
    const DocumentText document = decodeDocumentAs(*bytes, choice.encoding, choice.byteOrderMark);
    EditBuffer& box = pad->txtPad();
    box.setText(document.text);
    record->changed = false;
    record->format = document.format;
    record->undo = UndoRecord{box.Text(), 0};
    app.journal->documentDone(app.registry.numberOf(*pad));
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"opnFil");
  }
}

void saveIn(App& app, EncodingChoice choice) {
  PadWindow* pad = app.ui.activePad();
  DocumentRecord* record = pad ? app.registry.recordOf(*pad) : nullptr;
  if (!record) return;
  FileFormat format = record->format;
  format.encoding = choice.encoding;
  format.byteOrderMark = choice.byteOrderMark;
  if (!pad->Caption().starts_with(kUntitled)) {
    saveActiveDocument(app, &format);
    return;
  }
  // Save as writes in the document's own format, so it takes the choice first.
  record->format = format;
  savAsFil(app);
}
}  // namespace

std::u16string encodingName(Encoding encoding, bool byteOrderMark) {
  switch (encoding) {
    case Encoding::ShiftJis: return u"日本語 (Shift_JIS)";
    case Encoding::EucJp: return u"EUC-JP";
    case Encoding::Utf8: return byteOrderMark ? u"UTF-8 (BOM 付き)" : u"UTF-8";
    case Encoding::Utf16Le: return u"UTF-16 LE";
    case Encoding::Utf16Be: return u"UTF-16 BE";
    case Encoding::Iso2022Jp: return u"ISO-2022-JP";
  }
  return {};
}

std::u16string lineEndName(LineEnd lineEnd) {
  switch (lineEnd) {
    case LineEnd::CrLf: return u"CR LF";
    case LineEnd::Lf: return u"LF";
    case LineEnd::Cr: return u"CR";
    case LineEnd::Mixed: return u"混在";
  }
  return {};
}

void encodingCommand(App& app, int index) {
  const auto count = static_cast<int>(kEncodingChoices.size());
  if (index < 0 || index >= 2 * count) return;
  if (index < count)
    reopenIn(app, kEncodingChoices[static_cast<size_t>(index)]);
  else
    saveIn(app, kEncodingChoices[static_cast<size_t>(index - count)]);
}

bool saveActiveDocument(App& app, const FileFormat* target) {
  PadWindow* pad = app.ui.activePad();
  if (!pad || !isUsable(pad->Caption())) return false;
  DocumentRecord* record = app.registry.recordOf(*pad);
  try {
    FileFormat format = target ? *target : record ? record->format : FileFormat{};
    // Asked before the busy pointer, and nothing is written when the user cancels.
    if (!confirmSave(app, pad->txtPad(), format)) return false;
    const BusyGuard busy(app.ui, BusyScope::Screen);
    writeDocumentFile(pad->Caption(), pad->txtPad().Text(), format, [&] {
      return showMessage(app, pad->Caption() + kNoCopyPlace, MsgButtons::YesNo) == MsgResult::Yes;
    });
    if (record) {
      record->format = format;
      record->changed = false;
    }
    app.journal->documentDone(app.registry.numberOf(*pad));
    return true;
  } catch (const std::exception& e) {
    const Failure f = asFailure(e);
    if (!f.isCancel()) reportFailure(app, f, u"savFil");
    return false;
  }
}
