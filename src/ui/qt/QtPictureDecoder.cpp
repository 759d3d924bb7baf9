#include "ui/qt/QtPictureDecoder.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Files.h"
#include "ui/qt/QtPixels.h"

namespace ui::qt {
namespace {

int LittleEndian16(const QByteArray& data, int offset) {
  return static_cast<unsigned char>(data[offset]) |
         (static_cast<unsigned char>(data[offset + 1]) << 8);
}

std::uint32_t LittleEndian32(const QByteArray& data, int offset) {
  return static_cast<std::uint32_t>(LittleEndian16(data, offset)) |
         (static_cast<std::uint32_t>(LittleEndian16(data, offset + 2)) << 16);
}

// A bitmap whose pixel rows end before its headers say they do. Run-length
// data has no size known in advance; the reader itself checks it.
bool BitmapCutShort(const QByteArray& data) {
  constexpr int kFileHeader = 14;
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') return false;
  if (data.size() < kFileHeader + 12) return true;
  const qint64 pixels = LittleEndian32(data, 10);
  qint64 width = 0;
  qint64 height = 0;
  int bits = 0;
  if (LittleEndian32(data, 14) == 12) {  // the oldest header, sizes in 16 bits
    width = LittleEndian16(data, 18);
    height = LittleEndian16(data, 20);
    bits = LittleEndian16(data, 24);
  } else {
    if (data.size() < kFileHeader + 20) return true;
    width = static_cast<qint32>(LittleEndian32(data, 18));
    height = static_cast<qint32>(LittleEndian32(data, 22));
    bits = LittleEndian16(data, 28);
    const qint64 compression = LittleEndian32(data, 30);
    constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
      return false;
    }
  }
  const qint64 rowBytes = (width * bits + 31) / 32 * 4;
  if (rowBytes <= 0) return false;  // nonsense the reader refuses on its own
  if (data.size() < pixels) return true;
  return (data.size() - pixels) / rowBytes < std::abs(height);
}

// A JPEG image ends with its end-of-image marker, which one cut short never
// reaches. Segments are stepped over by their length, so a marker inside one
// (an embedded thumbnail's) does not count.
bool PhotoCutShort(const QByteArray& data) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
  const qsizetype size = data.size();
  if (size < 3 || b[0] != 0xFF || b[1] != 0xD8) return false;
  qsizetype i = 2;
  while (i + 1 < size) {
    const unsigned char marker = b[i + 1];
    if (b[i] != 0xFF || marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) {
      ++i;  // coded data, a stuffed byte, fill or a restart marker
    } else if (marker == 0xD9) {
      return false;
    } else if (i + 3 < size) {
      i += 2 + ((b[i + 2] << 8) | b[i + 3]);
    } else {
      break;
    }
  }
  return true;
}

// A cursor file is an icon directory of type 2 whose first entry holds the
// hot spot where an icon keeps its planes and bit count.
bool IsCursor(const QByteArray& data) {
  constexpr int kDirectoryAndFirstEntry = 6 + 16;
  return data.size() >= kDirectoryAndFirstEntry && LittleEndian16(data, 0) == 0 &&
         LittleEndian16(data, 2) == 2 && LittleEndian16(data, 4) >= 1;
}

// The plain 24-bit bitmap, the page pictures' kind, read straight into three
// bytes per pixel: one pass, where Qt's reader gives four bytes per pixel
// that would have to be converted again. Any other bitmap, or one whose
// pixels do not fit the file, is left to Qt.
QImage ReadPlainBitmap(const QByteArray& data) {
  constexpr int kFileHeader = 14;
  constexpr int kInfoHeader = 40;
  if (data.size() < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return {};
  const std::uint32_t pixels = LittleEndian32(data, 10);
  const auto width = static_cast<std::int32_t>(LittleEndian32(data, 18));
  const auto height = static_cast<std::int32_t>(LittleEndian32(data, 22));
  if (LittleEndian32(data, 14) < kInfoHeader || LittleEndian16(data, 26) != 1 ||
      LittleEndian16(data, 28) != 24 || LittleEndian32(data, 30) != 0) {
    return {};
  }
  constexpr std::int32_t kLargest = 16384;
  if (width <= 0 || width > kLargest || height == 0 || height < -kLargest || height > kLargest) {
    return {};
  }
  const int rows = height < 0 ? -height : height;
  const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
  if (pixels < kFileHeader + kInfoHeader || qsizetype(pixels) + stride * rows > data.size()) {
    return {};
  }
  QImage image(width, rows, QImage::Format_RGB888);
  if (image.isNull()) return {};
  const auto* file = reinterpret_cast<const unsigned char*>(data.constData()) + pixels;
  for (int y = 0; y < rows; ++y) {
    // Rows are stored bottom-up unless the height is negative; pixels as B, G, R.
    const unsigned char* from = file + stride * (height < 0 ? y : rows - 1 - y);
    unsigned char* to = image.scanLine(y);
    for (int x = 0; x < width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return image;
}

}  // namespace

ui::PicturePtr QtPictureDecoder::Decode(const std::string& path, std::string& error,
                                        ui::PictureUse use) {
  // By the path's own bytes: a folder's name need not be UTF-8.
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, error)) return nullptr;
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));

  int hotX = 0;
  int hotY = 0;
  const char* format = nullptr;  // found from the content
  if (IsCursor(data)) {
    hotX = LittleEndian16(data, 10);
    hotY = LittleEndian16(data, 12);
    // Read it as the icon it otherwise is, whatever the ico reader thinks of type 2.
    data[2] = 1;
    format = "ico";
  }

  // A file cut short decodes in part, with no error: refused like any broken one.
  if (data.isEmpty() || BitmapCutShort(data) || PhotoCutShort(data)) {
    error = kFileBroken;
    return nullptr;
  }
  const bool held = use == ui::PictureUse::Held;
  QImage image = held && format == nullptr ? ReadPlainBitmap(data) : QImage();
  if (image.isNull() && (!image.loadFromData(data, format) || image.isNull())) {
    error = kFileBroken;
    return nullptr;
  }
  if (image.hasAlphaChannel()) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else if (held) {
    // Three bytes per pixel: held pictures stay in memory to the end.
    if (image.format() != QImage::Format_RGB888) {
      image = ToRgb888(image.convertToFormat(QImage::Format_RGB32));
    }
  } else {
    // The format the raster painter draws without converting on every paint.
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  const int width = image.width();
  const int height = image.height();
  auto native = std::make_shared<const QImage>(std::move(image));
  return std::make_shared<const ui::Picture>(path, width, height, std::move(native), hotX, hotY);
}

const QImage& ImageOf(const ui::Picture& picture) {
  return *static_cast<const QImage*>(picture.Native());
}

}  // namespace ui::qt
