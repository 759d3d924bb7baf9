#pragma once

#include "Common.h"

#include <QByteArray>
#include <QImage>

namespace assetgen {

// Windows cursor / icon files holding one image: 32-bit BGRA colour rows plus
// the 1-bit AND mask, which marks the fully transparent pixels.
QByteArray cursorFile(const QImage& image, int hotX, int hotY);
QByteArray iconFile(const QImage& image);
void writeBytes(const QString& path, const QByteArray& bytes);

QImage arrowCursor();
QImage handCursor();  // index fingertip at (6, 0)
QImage waitCursor();  // arrow with a small hourglass

void writeCursors(const Options& options);

} // namespace assetgen
