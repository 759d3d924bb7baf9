#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <stdexcept>

namespace assetgen {

// Any problem ends the run: a half-drawn picture set must not look finished.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] void fail(const QString& message);

enum class Kind { Bmp, Jpeg };

struct Options {
    QString out;    // the program's assets folder
    QString src;    // source assets folder, holds pages/<Holder>.txt
    QString author; // replaces {NomeAutor}
};

// Opaque canvas; every picture but the icon and cursors is opaque.
QImage canvas(int width, int height, const QColor& fill = Qt::white);
// BMP is written 24-bit, JPEG at quality 90; folders are created as needed.
void save(const QImage& image, const QString& path, Kind kind);
QString pathFor(const Options& options, const QString& relative);

QFont sans(int pixels, bool bold = false, bool italic = false);
QFont serif(int pixels, bool bold = false, bool italic = false);

// The few colours shared by pages, pictures and icons.
namespace ink {
inline const QColor text{0x1e, 0x24, 0x1e};
inline const QColor heading{0x1d, 0x5a, 0x22};
inline const QColor leaf{0x4a, 0x97, 0x37};
inline const QColor leafDark{0x2b, 0x66, 0x25};
inline const QColor leafLight{0x9c, 0xcf, 0x72};
inline const QColor stem{0x5c, 0x8a, 0x2e};
inline const QColor soil{0x9a, 0x6b, 0x42};
inline const QColor soilDark{0x6e, 0x48, 0x2a};
inline const QColor water{0x3b, 0x93, 0xd6};
} // namespace ink

} // namespace assetgen
