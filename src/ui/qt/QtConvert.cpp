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

struct FontFamily {
  const char* old;
  const char* installed;
};

constexpr FontFamily kFontFamilies[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Serif", "Liberation Serif"},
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
  QString family = QString::fromStdString(font.name);
  for (const FontFamily& mapped : kFontFamilies) {
    if (font.name == mapped.old) family = QString::fromLatin1(mapped.installed);
  }
  QFont result(family);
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
