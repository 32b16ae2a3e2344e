// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/encoding_commands.h"

#include <exception>

#include "core/busy_guard.h"
#include "core/messages.h"
#include "core/reported.h"
#include "files/document_file.h"
#include "files/file_commands.h"
#include "files/save_guard.h"

namespace {
// Carries out the encoding choices for the active document, either reading its file again or
// saving it. encodingCommand picks the action and the choice from one index. Reopening replaces
// the text, format and undo record together, while saving goes through saveActiveDocument, or
// through savAsFil when there is no file yet. After a successful reopening or a save by
// saveActiveDocument, the changed mark is cleared and the journal is told that the document is
// done.
constexpr char16_t kNoCopyPlace[] =
    u" は上書きで保存します。その前に保存する内容の写しを置ける場所がありません"
    u"（状態ﾌｫﾙﾀﾞ、ﾍﾟｰｼﾞのﾌｫﾙﾀﾞ、一時ﾌｫﾙﾀﾞのどれにも書き込めません）。\r\n"
    u"写しなしで保存しますか？ 保存の途中で異常終了すると、このﾌｧｲﾙの内容は失われます。";

// An untitled document has no file to read: the choice is the encoding of its first save.
void reopenIn(App& app, EncodingChoice choice) {
  Document* record = app.documents.active(app.ui);
  if (!record) return;
  if (!record->hasFile()) {
    record->format.encoding = choice.encoding;
    record->format.byteOrderMark = choice.byteOrderMark;
    return;
  }
  if (record->changed() && showMessage(app, record->title() + u"は変更されています。\r\n変更を捨てて開き直しますか？",
                                       MsgButtons::OkCancel) != MsgResult::Ok)
    return;
  try {
    PadWindow& pad = *record->window;
    BusyGuard busy(app.ui, BusyScope::Screen);
    const std::optional<std::string> bytes = readDocumentBytes(pathText(*record->file()), app.settings.maxOpenBytes);
    // Ends the busy state before the message below can wait for the user.
    busy.done();
    if (!bytes) {
      showMessage(app, kTooLarge);
      return;
    }
    // Up to here the document is untouched, so a failed read or decoding leaves its text and
    // format as they were.
    const DocumentText document = decodeDocumentAs(*bytes, choice.encoding, choice.byteOrderMark);
    EditBuffer& box = pad.txtPad();
    box.setText(document.text);
    app.documents.clearChanged(pad);
    // Takes the decoded format and not the choice: it holds the line end, and a mark found in the
    // file even if the choice was UTF-8 without one.
    record->format = document.format;
    record->undo = UndoRecord{box.Text(), 0};
    app.journal->documentDone(record->number);
  } catch (const std::exception& e) {
    reportFailure(app, asFailure(e), u"opnFil");
  }
}

void saveIn(App& app, EncodingChoice choice) {
  Document* record = app.documents.active(app.ui);
  if (!record) return;
  // Changes a copy, so a cancelled or failed save of an existing file leaves the record's format
  // alone.
  FileFormat format = record->format;
  format.encoding = choice.encoding;
  format.byteOrderMark = choice.byteOrderMark;
  if (record->hasFile()) {
    saveActiveDocument(app, &format);
    return;
  }
  // Save as writes in the document's own format, so it takes the choice first.
  record->format = format;
  savAsFil(app);
}
}  // namespace

void encodingCommand(App& app, int index) {
  const auto count = static_cast<int>(kEncodingChoices.size());
  // With four choices, 0 to 3 reopen and 4 to 7 save; index 6 saves in choice 2, UTF-8 with a
  // mark.
  if (index < 0 || index >= 2 * count) return;
  if (index < count)
    reopenIn(app, kEncodingChoices[static_cast<size_t>(index)]);
  else
    saveIn(app, kEncodingChoices[static_cast<size_t>(index - count)]);
}

// A null target means the document's own format. The result is false without a document, without a
// file, on cancel and on failure.
bool saveActiveDocument(App& app, const FileFormat* target) {
  Document* record = app.documents.active(app.ui);
  if (!record || !record->hasFile()) return false;
  PadWindow& pad = *record->window;
  const std::u16string path = pathText(*record->file());
  try {
    FileFormat format = target ? *target : record->format;
    // Asked before the busy pointer, and nothing is written when the user cancels.
    if (!confirmSave(app, pad.txtPad(), format)) return false;
    const BusyGuard busy(app.ui, BusyScope::Screen);
    writeDocumentFile(path, pad.txtPad().Text(), format,
                      [&] { return showMessage(app, path + kNoCopyPlace, MsgButtons::YesNo) == MsgResult::Yes; });
    // Reached only when the write did not throw, so the record never names a format that the file
    // was not written in by this save.
    record->format = format;
    app.documents.clearChanged(pad);
    app.journal->documentDone(record->number);
    return true;
  } catch (const std::exception& e) {
    const Failure f = asFailure(e);
    // A cancel was the user's own decision and is not reported, but it still counts as not saved.
    if (!f.isCancel()) reportFailure(app, f, u"savFil");
    return false;
  }
}
