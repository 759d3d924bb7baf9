#pragma once

#include <QImage>

namespace ui::qt {

// Pixel rows between three bytes per pixel (QImage::Format_RGB888: R, G, B)
// and four (QImage::Format_RGB32 in memory: B, G, R, 255). On this thread,
// in one pass: Qt's own conversions of large pictures wake a thread pool.
void RowToRgb32(const uchar* from, uchar* to, int width);
void RowToRgb888(const uchar* from, uchar* to, int width);

// A whole picture; anything but the other format comes back unchanged.
QImage ToRgb32(const QImage& rgb888);
QImage ToRgb888(const QImage& rgb32);

}  // namespace ui::qt
