#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "ui/Control.h"
#include "ui/Types.h"

class QMouseEvent;

namespace ui::qt {

// 0x00BBGGRR, or a system colour (high bit set) taken from the palette.
QColor ToQColor(ui::Color color);

// The old fonts by the metric-compatible ones installed with the program.
QFont ToQFont(const ui::Font& font);

// Twips to pixels; edges are converted, so neighbours stay flush.
QRect ToPixels(const ui::Rect& rect);

Qt::Alignment ToQtAlignment(ui::Alignment alignment);

// Captions and message texts: UTF-8, lines separated by CR or CR LF.
QString ToDisplayText(const std::string& text);

// Buttons, shift keys and position in twips, as the MouseMove handlers get them.
ui::MouseArgs ToMouseArgs(const QMouseEvent& event);

}  // namespace ui::qt
