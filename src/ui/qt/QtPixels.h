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

// Makes the C library map every block of 128 kB or more on its own, so that
// a freed picture, conversion or window surface goes back to the system at
// once. glibc otherwise moves such blocks into its heap once the first one
// is freed, and the holes they leave there stay with the process. Called
// once, at start.
void MapLargeBlocksApart();

}  // namespace ui::qt
