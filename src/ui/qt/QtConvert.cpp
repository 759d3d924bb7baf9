#include "ui/qt/QtConvert.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

struct SystemColor {
  ui::Color code;
  QPalette::ColorRole role;
};

constexpr SystemColor kSystemColors[] = {
    {ui::kSysWindowBackground, QPalette::Base},
    {ui::kSysWindowText, QPalette::WindowText},
    {ui::kSysButtonFace, QPalette::Button},
    {0x80000012, QPalette::ButtonText},
    {0x8000000D, QPalette::Highlight},
    {0x8000000E, QPalette::HighlightedText},
    {0x80000010, QPalette::Dark},
    {0x80000014, QPalette::Light},
};

// How an old font is drawn with an installed one. Arial has a metric twin;
// the old bitmap sans serif is narrower than any face installed here, and its
// bold was the regular face widened by one pixel per letter. The designed
// widths and blanks of every window were measured in those fonts.
struct FontFamily {
  const char* old;
  const char* installed;
  int stretch;         // percent of the installed face's width
  double boldSpacing;  // pixels added after every letter of the bold face
};

constexpr FontFamily kFontFamilies[] = {
    {"Arial", "Liberation Sans", 100, 0},
    {"MS Sans Serif", "Liberation Sans", 92, 1},
    {"MS Serif", "Liberation Serif", 100, 0},
};

int ToPixel(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / ui::TwipsPerPixel()));
}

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
// that fits, found from the one the widths suggest. False when none does.
bool Condense(CaptionPiece& piece) {
  const QFont natural = piece.font;
  const int full = NaturalStretch(natural);
  const auto fits = [&](int stretch) {
    piece.font = Condensed(natural, stretch);
    return WithinWidth(DrawnRect(piece), piece.place);
  };
  const qreal width = DrawnRect(piece).width();
  int stretch = width > 0 ? static_cast<int>(full * piece.place.width() / width) : full;
  stretch = std::clamp(stretch, 1, std::max(1, full - 1));
  while (stretch > 1 && !fits(stretch)) --stretch;
  while (stretch + 1 < full && fits(stretch + 1)) ++stretch;
  return fits(stretch);
}

}  // namespace

QColor ToQColor(ui::Color color) {
  if ((color & 0x80000000u) != 0) {
    QPalette::ColorRole role = QPalette::Window;
    for (const SystemColor& system : kSystemColors) {
      if (system.code == color) role = system.role;
    }
    return QGuiApplication::palette().color(QPalette::Active, role);
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QFont ToQFont(const ui::Font& font) {
  QFont result(QString::fromStdString(font.name));
  for (const FontFamily& mapped : kFontFamilies) {
    if (font.name != mapped.old) continue;
    result.setFamily(QString::fromLatin1(mapped.installed));
    result.setStretch(mapped.stretch);
    if (font.bold) result.setLetterSpacing(QFont::AbsoluteSpacing, mapped.boldSpacing);
  }
  result.setPointSizeF(font.size > 0 ? font.size : 8.25);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

QRect ToPixels(const ui::Rect& rect) {
  const int left = ToPixel(rect.left);
  const int top = ToPixel(rect.top);
  const int right = ToPixel(rect.left + rect.width);
  const int bottom = ToPixel(rect.top + rect.height);
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

Qt::Alignment ToQtAlignment(ui::Alignment alignment) {
  switch (alignment) {
    case ui::Alignment::Right:
      return Qt::AlignRight;
    case ui::Alignment::Center:
      return Qt::AlignHCenter;
    case ui::Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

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
  const QString text = ToDisplayText(label.Caption());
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

QRectF DrawnRect(const CaptionPiece& piece) {
  return QFontMetricsF(piece.font).boundingRect(piece.place, piece.flags, piece.text);
}

QString ToDisplayText(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

ui::MouseArgs ToMouseArgs(const QMouseEvent& event) {
  const Qt::MouseButtons buttons = event.buttons();
  const Qt::KeyboardModifiers keys = event.modifiers();
  ui::MouseArgs args;
  args.button = (buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
                (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
                (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
  args.shift = (keys.testFlag(Qt::ShiftModifier) ? 1 : 0) |
               (keys.testFlag(Qt::ControlModifier) ? 2 : 0) |
               (keys.testFlag(Qt::AltModifier) ? 4 : 0);
  const double twips = ui::TwipsPerPixel();
  args.x = event.position().x() * twips;
  args.y = event.position().y() * twips;
  return args;
}

}  // namespace ui::qt
