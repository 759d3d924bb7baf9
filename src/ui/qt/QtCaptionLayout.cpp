#include "ui/qt/QtCaptionLayout.h"

#include <QFontMetricsF>
#include <algorithm>

#include "ui/qt/QtConvert.h"

namespace ui::qt {
namespace {

int NaturalStretch(const QFont& font) { return font.stretch() > 0 ? font.stretch() : 100; }

// Narrower as a whole: the letters and the bold's added spacing alike.
QFont Condensed(const QFont& font, int stretch) {
  QFont narrow(font);
  narrow.setStretch(stretch);
  if (font.letterSpacingType() == QFont::AbsoluteSpacing) {
    narrow.setLetterSpacing(QFont::AbsoluteSpacing,
                            font.letterSpacing() * stretch / NaturalStretch(font));
  }
  return narrow;
}

bool WithinWidth(const QRectF& drawn, const QRectF& place) {
  return drawn.left() >= place.left() && drawn.right() <= place.right();
}

// Narrows a one-line piece just enough to fit its place: the widest stretch
// that fits, found from the one the widths suggest, but none narrower than
// the letters stay legible. False when that does not fit either; the piece
// is then left at the floor.
bool Condense(CaptionPiece& piece) {
  const QFont natural = piece.font;
  const int full = NaturalStretch(natural);
  const int floor = std::min(kLegibleStretch, full);
  const auto fits = [&](int stretch) {
    piece.font = Condensed(natural, stretch);
    return WithinWidth(DrawnRect(piece), piece.place);
  };
  const qreal width = DrawnRect(piece).width();
  int stretch = width > 0 ? static_cast<int>(full * piece.place.width() / width) : full;
  stretch = std::clamp(stretch, floor, std::max(floor, full - 1));
  while (stretch > floor && !fits(stretch)) --stretch;
  while (stretch + 1 < full && fits(stretch + 1)) ++stretch;
  return fits(stretch);
}

}  // namespace

// One logical pixel in, whatever the scale, so that a caption lays out alike
// at any font size; that is never less than the border's one screen pixel,
// and the label clips its caption to what lies inside that line.
QRect CaptionArea(const ui::Label& label) {
  QRect area(QPoint(0, 0), ToPixels(label.Geometry()).size());
  if (label.Border() == ui::BorderStyle::FixedSingle) area.adjust(1, 1, -1, -1);
  return area;
}

// A run of blanks inside a caption is where a small raised or lowered
// character of another label stands: the text up to the last such run keeps
// its place and only what follows is condensed, so the blanks stay under
// their characters.
std::vector<CaptionPiece> LayOutCaption(const ui::Label& label) {
  return LayOutCaption(label, ToDisplayText(label.Caption()));
}

std::vector<CaptionPiece> LayOutCaption(const ui::Label& label, const QString& text) {
  if (text.isEmpty()) return {};
  const QRectF area = CaptionArea(label);
  const QFont font = ToQFont(label.Font());
  const int flags =
      static_cast<int>(ToQtAlignment(label.Align())) | Qt::AlignTop | Qt::TextShowMnemonic;
  const CaptionPiece wrapped{text, font, area, flags | Qt::TextWordWrap};
  const bool oneLine = !label.AutoSize() && !text.contains(QLatin1Char('\n')) &&
                       area.height() < 2 * QFontMetricsF(font).lineSpacing();
  CaptionPiece line{text, font, area, flags};
  if (!oneLine || WithinWidth(DrawnRect(line), area)) return {wrapped};

  const qsizetype blanks = text.lastIndexOf(QLatin1String("  "));
  if (blanks > 0) {
    const qsizetype cut = blanks + 2;
    const CaptionPiece kept{text.left(cut), font, area,
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic};
    const qreal rest = DrawnRect(kept).right();
    CaptionPiece condensed{text.mid(cut), font,
                           QRectF(rest, area.top(), area.right() - rest, area.height()), flags};
    if (rest < area.right() && Condense(condensed)) return {kept, condensed};
  }
  Condense(line);
  return {line};
}

bool CaptionFits(const ui::Label& label, const QString& text) {
  const QRectF area = CaptionArea(label);
  const std::vector<CaptionPiece> pieces = LayOutCaption(label, text);
  return std::all_of(pieces.begin(), pieces.end(),
                     [&](const CaptionPiece& piece) { return area.contains(DrawnRect(piece)); });
}

QRectF DrawnRect(const CaptionPiece& piece) {
  return QFontMetricsF(piece.font).boundingRect(piece.place, piece.flags, piece.text);
}

}  // namespace ui::qt
