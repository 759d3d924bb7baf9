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

// Letters narrowed below this stretch of the installed face are no longer
// read at a glance: no caption is condensed further.
inline constexpr int kLegibleStretch = 80;

// The label's caption laid out in its CaptionArea. A caption designed on one
// line (lower than two lines, no line break, not sized to its text) that is
// too wide is drawn condensed, just enough to fit, down to kLegibleStretch;
// one that is too wide even then is drawn at kLegibleStretch all the same.
std::vector<CaptionPiece> LayOutCaption(const ui::Label& label);
// The same with `text` in place of the caption.
std::vector<CaptionPiece> LayOutCaption(const ui::Label& label, const QString& text);

// Whether `text`, as the label's caption, would lie whole inside its
// CaptionArea.
bool CaptionFits(const ui::Label& label, const QString& text);

// What a piece covers once drawn.
QRectF DrawnRect(const CaptionPiece& piece);

}  // namespace ui::qt
