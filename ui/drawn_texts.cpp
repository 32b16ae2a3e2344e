// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawn_texts.h"

#include <QTextItem>
#include <QWidget>

// Collects the texts a widget draws by rendering it with its children into a device whose engine
// records text items and ignores other shapes.
QStringList DrawnTexts::of(QWidget& widget) {
  DrawnTexts device(widget.size());
  widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return device.texts();
}

int DrawnTexts::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // At 96 dots per inch, 960 pixels are 10 inches or 254 mm; integer division drops the
    // fraction.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDepth: return 32;
    case PdmNumColors: return 1 << 24;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

void DrawnTexts::Engine::drawTextItem(const QPointF&, const QTextItem& item) { texts.append(item.text()); }
