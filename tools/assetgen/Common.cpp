/*
 * Shared helpers for every generator. fail turns a message into a thrown Failure that ends the
 * run, canvas makes opaque images, and save writes BMP or JPEG with fixed headers. pathFor joins
 * names under the output folder; sans and serif build pixel-sized fonts.
 */
#include "Common.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace assetgen {

void fail(const QString& message)
{
    // The message is converted to UTF-8 so callers can show it with QString::fromUtf8.
    throw Failure(message.toStdString());
}

QImage canvas(int width, int height, const QColor& fill)
{
    // RGB32 has no alpha channel, so the picture stays opaque whatever the fill.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void save(const QImage& image, const QString& path, Kind kind)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        fail(QStringLiteral("cannot create the folder for %1").arg(path));
    // RGB888 makes Qt's BMP writer emit plain 24-bit rows, which the old loader expects.
    QImage out = image.convertToFormat(kind == Kind::Bmp ? QImage::Format_RGB888 : QImage::Format_RGB32);
    // Fixed resolution so the header bytes never depend on the screen setup.
    out.setDotsPerMeterX(3780);
    out.setDotsPerMeterY(3780);
    QImageWriter writer(path, kind == Kind::Bmp ? "BMP" : "JPEG");
    if (kind == Kind::Jpeg)
        writer.setQuality(90);
    if (!writer.write(out))
        fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

QString pathFor(const Options& options, const QString& relative)
{
    return QDir(options.out).filePath(relative);
}

// Sizes are set in pixels, so text measures the same regardless of screen DPI.
static QFont face(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont sans(int pixels, bool bold, bool italic)
{
    return face(QStringLiteral("Liberation Sans"), pixels, bold, italic);
}

QFont serif(int pixels, bool bold, bool italic)
{
    return face(QStringLiteral("Liberation Serif"), pixels, bold, italic);
}

} // namespace assetgen
