#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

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

// A piece of a label's caption as the label draws it: `text` in `font` with
// QPainter::drawText(place, flags, text), in the label's own coordinates.
struct CaptionPiece {
  QString text;
  QFont font;
  QRectF place;
  int flags = 0;
};

// Where a label draws its caption: its rectangle inside the border.
QRect CaptionArea(const ui::Label& label);

// The label's caption laid out in its CaptionArea. A caption designed on one
// line (lower than two lines, no line break, not sized to its text) that is
// too wide is drawn condensed, just enough to fit.
std::vector<CaptionPiece> LayOutCaption(const ui::Label& label);

// What a piece covers once drawn.
QRectF DrawnRect(const CaptionPiece& piece);

// Captions and message texts: UTF-8, lines separated by CR or CR LF.
QString ToDisplayText(const std::string& text);

// Buttons, shift keys and position in twips, as the MouseMove handlers get them.
ui::MouseArgs ToMouseArgs(const QMouseEvent& event);

}  // namespace ui::qt
