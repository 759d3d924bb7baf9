/*
 * Draws 32 x 32 cursor images and packs them, or icons, into one-image Windows .cur/.ico files.
 * Each shape is painted without smoothing into a boolean mask. outlined then turns pixels on the
 * shape's edge black and inner pixels white, leaving the rest transparent. container writes the
 * header, one directory entry, a 40-byte bitmap header, bottom-up BGRA rows and a 1-bit mask, with
 * nothing left uninitialised. writeCursors writes three cursors into two folders.
 */
#include "Cursor.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPainter>
#include <QPolygon>

#include <array>
#include <functional>

namespace assetgen {

namespace {

// Fixes both the mask dimensions and the size of every cursor image.
constexpr int side = 32;

void put16(QByteArray& out, quint16 v)
{
    // Low byte first: 0x1234 appends 0x34 and then 0x12.
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// Shapes are drawn as flat masks without smoothing so the outline stays one
// crisp pixel wide: every shape pixel touching the outside becomes black.
using Mask = std::array<std::array<bool, side>, side>;

// Draws white on black with no antialiasing hint, then thresholds red at 127 into a boolean per
// pixel. The inner braces end the painter before the pixels are read.
Mask rasterise(const std::function<void(QPainter&)>& draw)
{
    QImage scratch(side, side, QImage::Format_RGB32);
    scratch.fill(Qt::black);
    {
        QPainter p(&scratch);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        draw(p);
    }
    Mask mask{};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mask[y][x] = qRed(scratch.pixel(x, y)) > 127;
    return mask;
}

bool inside(const Mask& m, int x, int y)
{
    // Coordinates off the canvas count as outside, so shape pixels on the canvas border get a rim.
    return x >= 0 && y >= 0 && x < side && y < side && m[y][x];
}

// Paints the mask white with a black rim into `image` (ARGB32).
void outlined(QImage& image, const Mask& m)
{
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (!m[y][x])
                continue;
            // Only the four side neighbours are tested. A pixel touching the outside diagonally
            // stays white, which keeps the rim one pixel wide.
            const bool rim = !inside(m, x - 1, y) || !inside(m, x + 1, y) || !inside(m, x, y - 1) ||
                             !inside(m, x, y + 1);
            image.setPixel(x, y, rim ? 0xff000000u : 0xffffffffu);
        }
}

QImage blank()
{
    QImage image(side, side, QImage::Format_ARGB32);
    // Zero means alpha 0, so unpainted pixels are fully transparent.
    image.fill(0);
    return image;
}

// The arrow's tip is at (0, 0), matching the hot spot used for the arrow and wait cursors.
const QPolygon arrowOutline{{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}, {0, 0}};

} // namespace

// One-image .ico/.cur container. Written by hand: Qt's ICO writer leaves the
// mask's row padding uninitialised, so its files differ from run to run.
static QByteArray container(const QImage& source, bool cursor, int hotX, int hotY)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Each mask row is padded to a dword: 32 pixels need 4 bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    const quint32 colourBytes = quint32(w * h * 4);
    const quint32 maskBytes = quint32(maskStride * h);
    // For 32 x 32: 40 + 4096 + 128 = 4264 bytes.
    const quint32 imageBytes = 40 + colourBytes + maskBytes;

    QByteArray out;
    put16(out, 0);
    put16(out, cursor ? 2 : 1);
    put16(out, 1); // one image
    out.append(char(w)).append(char(h)).append(char(0)).append(char(0));
    // Cursors store the hot spot in these two words; icons store planes and bit depth there
    // instead.
    put16(out, quint16(cursor ? hotX : 1));  // icons: colour planes
    put16(out, quint16(cursor ? hotY : 32)); // icons: bits per pixel
    put32(out, imageBytes);
    put32(out, 22); // image data follows this 6 + 16 byte directory

    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2)); // colour rows and mask rows together
    // One plane, 32 bits, compression 0 and the pixel data size. The resolution and palette fields
    // that follow are zero.
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, colourBytes + maskBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    // Rows are written bottom-up, as the format stores them.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A fully transparent pixel is written as four zero bytes, so its hidden colour cannot
            // change the file.
            const QRgb c = qAlpha(row[x]) ? row[x] : 0;
            out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Zero-filled, so the padding bits are fixed. A set bit, most significant first, marks a
        // pixel with alpha 0.
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.append(bits);
    }
    return out;
}

QByteArray cursorFile(const QImage& image, int hotX, int hotY)
{
    return container(image, true, hotX, hotY);
}

QByteArray iconFile(const QImage& image)
{
    return container(image, false, 0, 0);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate replaces any older file. A failed open, short write or failed flush ends the run
    // with the path and Qt's error text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        fail(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
}

QImage arrowCursor()
{
    QImage image = blank();
    outlined(image, rasterise([](QPainter& p) { p.drawPolygon(arrowOutline); }));
    return image;
}

QImage handCursor()
{
    // finger columns: index 4..8, middle 8..12, ring 12..16, little 16..19
    struct Finger {
        int left, right, top;
    };
    // Each entry gives a finger's left and right columns and its top row. The index finger reaches
    // row 0, the others stop lower as if folded.
    static constexpr std::array<Finger, 4> fingers{{{4, 8, 0}, {8, 12, 6}, {12, 16, 7}, {16, 19, 9}}};
    const Mask hand = rasterise([](QPainter& p) {
        for (const Finger& f : fingers) {
            // The finger body runs from one row below its top down to row 14. The single top row
            // is one pixel narrower on each side, which rounds the tip.
            p.drawRect(QRect(QPoint(f.left, f.top + 1), QPoint(f.right, 14)));
            p.drawRect(QRect(QPoint(f.left + 1, f.top), QPoint(f.right - 1, f.top))); // rounded tip
        }
        // The palm spans rows 13 to 22, with a wrist one pixel narrower on each side below it.
        p.drawRect(QRect(QPoint(4, 13), QPoint(19, 22)));
        p.drawRect(QRect(QPoint(5, 23), QPoint(18, 24)));
        p.drawPolygon(QPolygon{{4, 13}, {1, 10}, {0, 11}, {0, 13}, {4, 19}}); // thumb
    });
    QImage image = blank();
    outlined(image, hand);
    // Creases between the folded fingers, from each fingertip down to the palm.
    for (std::size_t i = 1; i < fingers.size(); ++i)
        for (int y = fingers[i].top + 1; y <= 13; ++y)
            image.setPixel(fingers[i].left, y, 0xff000000u);
    // A one-pixel diagonal at (5, 14), (6, 15) and (7, 16).
    for (int y = 14; y <= 16; ++y) // the thumb's edge against the palm
        image.setPixel(5 + (y - 14), y, 0xff000000u);
    return image;
}

QImage waitCursor()
{
    // The arrow and the hourglass are masked separately, so each keeps its own rim. Because the
    // glass is outlined second, it is painted over the arrow where they overlap.
    const Mask arrow = rasterise([](QPainter& p) { p.drawPolygon(arrowOutline); });
    const Mask glass = rasterise([](QPainter& p) {
        p.drawRect(QRect(QPoint(14, 15), QPoint(25, 17)));
        p.drawRect(QRect(QPoint(14, 29), QPoint(25, 31)));
        p.drawPolygon(QPolygon{{15, 17}, {25, 17}, {21, 23}, {25, 29}, {15, 29}, {19, 23}});
    });
    QImage image = blank();
    outlined(image, arrow);
    outlined(image, glass);
    // Only white interior pixels become sand, so the black rims stay whole.
    const QRgb sand = 0xffe0a020u;
    for (int y = 19; y <= 20; ++y) // what is left on top
        for (int x = 18; x <= 22; ++x)
            if (image.pixel(x, y) == 0xffffffffu)
                image.setPixel(x, y, sand);
    // Rows 26 to 28 fill across the bulb as the heap. Rows 24 and 25 colour only column 20 as the
    // stream.
    for (int y = 24; y <= 28; ++y) // the heap below and the thin stream
        for (int x = 15; x <= 25; ++x)
            if (image.pixel(x, y) == 0xffffffffu && (y >= 26 || x == 20))
                image.setPixel(x, y, sand);
    return image;
}

void writeCursors(const Options& options)
{
    struct Cursor {
        const char* name;
        QImage image;
        int hotX, hotY;
    };
    // The hand's hot spot (6, 0) is the middle of the index fingertip row, which spans x 5 to 7.
    const std::array<Cursor, 3> cursors{{
        {"ImgCursorDefault.cur", arrowCursor(), 0, 0},
        {"ImgCursorSelecionar.cur", handCursor(), 6, 0},
        {"ImgCursorAguardar.cur", waitCursor(), 0, 0},
    }};
    // The soil-analysis window loads its own copies.
    for (const char* folder : {"Principal", "Adubacao01"})
        for (const Cursor& c : cursors)
            writeBytes(pathFor(options, QStringLiteral("%1/%2").arg(QLatin1String(folder), c.name)),
                       cursorFile(c.image, c.hotX, c.hotY));
}

} // namespace assetgen
