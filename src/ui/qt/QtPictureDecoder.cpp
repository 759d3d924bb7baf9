#include "ui/qt/QtPictureDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <memory>

namespace ui::qt {
namespace {

int LittleEndian16(const QByteArray& data, int offset) {
  return static_cast<unsigned char>(data[offset]) |
         (static_cast<unsigned char>(data[offset + 1]) << 8);
}

// A cursor file is an icon directory of type 2 whose first entry holds the
// hot spot where an icon keeps its planes and bit count.
bool IsCursor(const QByteArray& data) {
  constexpr int kDirectoryAndFirstEntry = 6 + 16;
  return data.size() >= kDirectoryAndFirstEntry && LittleEndian16(data, 0) == 0 &&
         LittleEndian16(data, 2) == 2 && LittleEndian16(data, 4) >= 1;
}

}  // namespace

ui::PicturePtr QtPictureDecoder::Decode(const std::string& path, std::string& error) {
  QFile file(QString::fromStdString(path));
  if (!QFileInfo(file).isFile()) {
    error = kFileMissing;
    return nullptr;
  }
  QByteArray data;
  if (file.open(QIODevice::ReadOnly)) data = file.readAll();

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

  QImage image;
  if (data.isEmpty() || !image.loadFromData(data, format) || image.isNull()) {
    error = kFileBroken;
    return nullptr;
  }
  // The formats the raster painter draws without converting on every paint.
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                        : QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  auto native = std::make_shared<const QImage>(std::move(image));
  return std::make_shared<const ui::Picture>(path, width, height, std::move(native), hotX, hotY);
}

const QImage& ImageOf(const ui::Picture& picture) {
  return *static_cast<const QImage*>(picture.Native());
}

}  // namespace ui::qt
