// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt_text.h"

// Reads and sets the clipboard through QGuiApplication, which must exist first. Content without
// text, such as an image alone, gives nullopt, unlike an empty text.
std::optional<std::u16string> QtClipboard::text() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return toU16(data->text());
}

void QtClipboard::setText(const std::u16string& text) { QGuiApplication::clipboard()->setText(toQString(text)); }
