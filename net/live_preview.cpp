// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/live_preview.h"

#include <system_error>

#include "core/messages.h"
#include "net/browser.h"

namespace {
// Switches the live preview of a document on and off and supplies the server with the text of open
// documents. A record's previewAddress is the shared state: it is empty while the document is not
// served. toggleLivePreview sets or clears it, livePreviewAfterCommand serves again the records
// that have one, and previewTextOf and previewTextAt look up text by document number or by file.
constexpr char16_t kNoServer[] = u"ﾗｲﾌﾞﾌﾟﾚﾋﾞｭｰを開始できません。";
constexpr char16_t kNoBrowser[] = u"ﾌﾞﾗｳｻﾞを起動できません。";

// The address is recorded only after both the server and the browser have started. If the browser
// fails, serving is stopped again and the address stays empty, so the next toggle makes a fresh
// start.
void startPreview(App& app, Document& record) {
  std::string address;
  try {
    address = app.preview->serve(record.number, record.file());
  } catch (const Failure& f) {
    showMessage(app, std::u16string(kNoServer) + u"\r\n" + f.description());
    return;
  }
  try {
    runBrowser(app, fromUtf8(address));
  } catch (const Failure& f) {
    app.preview->stopServing(record.number);
    showMessage(app, std::u16string(kNoBrowser) + u"\r\n" + f.description());
    return;
  }
  record.previewAddress = address;
}

std::optional<PreviewText> textOf(const Document& record) {
  return PreviewText{record.number, record.window->txtPad().textSnapshot(), record.format.encoding,
                     record.format.byteOrderMark};
}
}  // namespace

void toggleLivePreview(App& app) {
  PadWindow* pad = app.ui.activePad();
  Document* record = pad ? app.documents.recordOf(*pad) : nullptr;
  if (!record) return;
  if (!record->previewAddress.empty()) {
    app.preview->stopServing(record->number);
    record->previewAddress.clear();
    return;
  }
  startPreview(app, *record);
}

void livePreviewAfterCommand(App& app) {
  app.documents.forEachOpen([&](Document& record) {
    if (record.previewAddress.empty()) return;
    try {
      // Called again with the record's present file, since a command may have given it another
      // one. The returned address is not needed.
      app.preview->serve(record.number, record.file());
    } catch (const Failure&) {
      // Already served: the server is running, and the page keeps its old folder.
    }
  });
  // Comes after the loop, so that pages reloaded now already find their new folders.
  app.preview->showChangesNow();
}

void livePreviewDocumentChanged(App& app, const PadWindow& pad) {
  app.preview->documentChanged(app.documents.numberOf(pad));
}

void livePreviewDocumentClosed(App& app, const PadWindow& pad) {
  const Document* record = app.documents.recordOf(pad);
  if (record && !record->previewAddress.empty()) app.preview->stopServing(record->number);
}

std::optional<PreviewText> previewTextOf(App& app, int32_t document) {
  const Document* record = app.documents.record(document);
  if (!record || record->closed() || !record->window) return std::nullopt;
  return textOf(*record);
}

std::optional<PreviewText> previewTextAt(App& app, const std::filesystem::path& file) {
  std::optional<PreviewText> found;
  app.documents.forEachOpen([&](const Document& record) {
    // The first match wins; the loop has no early exit, so later records are just passed over.
    if (found) return;
    const std::optional<std::filesystem::path>& own = record.file();
    std::error_code ec;
    // Only the document's own path is resolved here, so the caller must pass file in canonical
    // form for the two to compare equal. weakly_canonical also accepts a path whose last parts do
    // not exist yet.
    if (own && std::filesystem::weakly_canonical(*own, ec) == file && !ec) found = textOf(record);
  });
  return found;
}
