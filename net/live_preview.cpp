#include "net/live_preview.h"

#include <system_error>

#include "core/document_path.h"
#include "core/messages.h"
#include "net/browser.h"

namespace {
constexpr char16_t kNoServer[] = u"ﾗｲﾌﾞﾌﾟﾚﾋﾞｭｰを開始できません。";
constexpr char16_t kNoBrowser[] = u"ﾌﾞﾗｳｻﾞを起動できません。";

void startPreview(App& app, DocumentRecord& record) {
  std::string address;
  try {
    address = app.preview->serve(record.number, documentFile(*record.window));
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

std::optional<PreviewText> textOf(const DocumentRecord& record) {
  return PreviewText{record.number, record.window->txtPad().textSnapshot(), record.format.encoding,
                     record.format.byteOrderMark};
}
}  // namespace

void toggleLivePreview(App& app) {
  PadWindow* pad = app.ui.activePad();
  DocumentRecord* record = pad ? app.registry.recordOf(*pad) : nullptr;
  if (!record) return;
  if (!record->previewAddress.empty()) {
    app.preview->stopServing(record->number);
    record->previewAddress.clear();
    return;
  }
  startPreview(app, *record);
}

void livePreviewAfterCommand(App& app) {
  app.registry.forEachOpen([&](DocumentRecord& record) {
    if (record.previewAddress.empty()) return;
    try {
      app.preview->serve(record.number, documentFile(*record.window));
    } catch (const Failure&) {
      // Already served: the server is running, and the page keeps its old folder.
    }
  });
  app.preview->showChangesNow();
}

void livePreviewDocumentChanged(App& app, const PadWindow& pad) {
  app.preview->documentChanged(app.registry.numberOf(pad));
}

void livePreviewDocumentClosed(App& app, const PadWindow& pad) {
  const DocumentRecord* record = app.registry.recordOf(pad);
  if (record && !record->previewAddress.empty()) app.preview->stopServing(record->number);
}

std::optional<PreviewText> previewTextOf(App& app, int32_t document) {
  const DocumentRecord* record = app.registry.record(document);
  if (!record || record->closed || !record->window) return std::nullopt;
  return textOf(*record);
}

std::optional<PreviewText> previewTextAt(App& app, const std::filesystem::path& file) {
  std::optional<PreviewText> found;
  app.registry.forEachOpen([&](const DocumentRecord& record) {
    if (found) return;
    const std::optional<std::filesystem::path> own = documentFile(*record.window);
    std::error_code ec;
    if (own && std::filesystem::weakly_canonical(*own, ec) == file && !ec) found = textOf(record);
  });
  return found;
}
