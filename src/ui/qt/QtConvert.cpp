#include "ui/qt/QtConvert.h"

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
