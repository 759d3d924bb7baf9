#pragma once

#include "Common.h"

#include <QByteArray>
#include <QImage>

namespace assetgen {

// 32x32 Windows cursor: 32-bit BGRA colour rows plus the 1-bit AND mask.
// Fully transparent pixels are the ones set in the mask.
QByteArray cursorFile(const QImage& image, int hotX, int hotY);

QImage arrowCursor();
QImage handCursor();  // index fingertip at (6, 0)
QImage waitCursor();  // arrow with a small hourglass

void writeCursors(const Options& options);

} // namespace assetgen
