#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

#include "ui/Control.h"

namespace ui::qt {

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

}  // namespace ui::qt
