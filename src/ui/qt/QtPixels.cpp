/*
 * Converts pixel rows between three and four bytes per pixel. When the processor has SSSE3, a byte
 * shuffle handles blocks of four pixels and a plain loop finishes each row; otherwise the plain
 * loop does the whole row. Whole pictures go through the same row functions, one row at a time.
 */
#include "ui/qt/QtPixels.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARVEL_SSSE3 1
#endif

namespace ui::qt {
namespace {

#ifdef TARVEL_SSSE3
bool HasSsse3() {
  // Asked of the processor once, at the first call, and kept for the process.
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Four pixels at a time; each gives how many pixels it did. Loads and stores
// are 16 bytes wide, so each stops while 16 bytes are left on both sides.
__attribute__((target("ssse3"))) int RowToRgb32Ssse3(const uchar* from, uchar* to, int width) {
  // Each four-byte output pixel takes bytes 2, 1, 0 of a three-byte input pixel; the -1 lanes come
  // out zero, and the OR sets them to 255. Only 12 of the 16 loaded bytes are used.
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  // With width 10, blocks start at x = 0 and 4 (28 <= 30); x = 8 would need bytes up to 40. So 8
  // is returned, and the plain loop does pixels 8 and 9.
  for (; 3 * x + 16 <= 3 * width; x += 4) {
    const __m128i rgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * x),
                     _mm_or_si128(_mm_shuffle_epi8(rgb, order), opaque));
  }
  return x;
}

__attribute__((target("ssse3"))) int RowToRgb888Ssse3(const uchar* from, uchar* to, int width) {
  // Keeps bytes 2, 1, 0 of each four-byte pixel. The -1 lanes zero the last four bytes of the
  // store, which the next block or the plain loop overwrites.
  const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  int x = 0;
  for (; 3 * x + 16 <= 3 * width; x += 4) {
    const __m128i bgra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * x));
    // The last 4 bytes stored are the next pixel's, written again after.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 3 * x), _mm_shuffle_epi8(bgra, order));
  }
  return x;
}
#endif

}  // namespace

void RowToRgb32(const uchar* from, uchar* to, int width) {
  int x = 0;
#ifdef TARVEL_SSSE3
  if (HasSsse3()) x = RowToRgb32Ssse3(from, to, width);
#endif
  auto* pixel = reinterpret_cast<quint32*>(to);
  for (from += 3 * x; x < width; ++x, from += 3) {
    pixel[x] = 0xFF000000u | (quint32(from[0]) << 16) | (quint32(from[1]) << 8) | from[2];
  }
}

void RowToRgb888(const uchar* from, uchar* to, int width) {
  int x = 0;
#ifdef TARVEL_SSSE3
  if (HasSsse3()) x = RowToRgb888Ssse3(from, to, width);
#endif
  const auto* pixel = reinterpret_cast<const quint32*>(from);
  for (to += 3 * x; x < width; ++x, to += 3) {
    to[0] = static_cast<uchar>(pixel[x] >> 16);
    to[1] = static_cast<uchar>(pixel[x] >> 8);
    to[2] = static_cast<uchar>(pixel[x]);
  }
}

namespace {
QImage ConvertRows(const QImage& image, QImage::Format from, QImage::Format to,
                   void (*row)(const uchar*, uchar*, int)) {
  // Any other input format is handed back as it came.
  if (image.format() != from) return image;
  QImage result(image.size(), to);
  // A null result means the allocation failed; Qt's own conversion is tried instead.
  if (result.isNull()) return image.convertToFormat(to);
  for (int y = 0; y < image.height(); ++y)
    row(image.constScanLine(y), result.scanLine(y), image.width());
  return result;
}
}  // namespace

QImage ToRgb32(const QImage& rgb888) {
  return ConvertRows(rgb888, QImage::Format_RGB888, QImage::Format_RGB32, RowToRgb32);
}

QImage ToRgb888(const QImage& rgb32) {
  return ConvertRows(rgb32, QImage::Format_RGB32, QImage::Format_RGB888, RowToRgb888);
}

void MapLargeBlocksApart() {
#ifdef __GLIBC__
  // Built without glibc, this does nothing.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace ui::qt
