/*
 * Qt Test suite for the asset generator, covering page-text parsing, the arrow buttons on rendered
 * pages, how long text shrinks or is refused, byte-for-byte repeatable output and a named error
 * for a missing source text. The helpers in the unnamed namespace read little-endian fields and
 * decode a one-image .cur file independently of the writer. This lets a cursor on disk be compared
 * pixel for pixel with a freshly drawn one. writeTexts builds a source tree holding one text per
 * holder before generateAll runs. main selects the offscreen platform unless one is already set,
 * so the suite runs without a display.
 */
#include "Cursor.h"
#include "Generate.h"
#include "Pages.h"
#include "Text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <string_view>

using namespace assetgen;

namespace {

// Reads four bytes starting at byte offset `at`; the caller keeps `at + 4` within the array.
quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Returns an empty array when the file cannot be opened, so a comparison with a missing
// counterpart fails unless the other file is empty too.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a one-image .cur the way Windows does; returns the picture, or a null image.
QImage decodeCursor(const QByteArray& file, int* hotX, int* hotY)
{
    // 22 bytes is the 6-byte header plus one 16-byte directory entry. The word at offset 2 is the
    // type (2 for a cursor) and the word at 4 is the image count. The hot spot is at offsets 10
    // and 12, the image size at 14 and the image offset at 18.
    if (file.size() < 22 || le16(file, 2) != 2 || le16(file, 4) != 1)
        return {};
    *hotX = le16(file, 10);
    *hotY = le16(file, 12);
    const int at = int(le32(file, 18));
    const int w = int(le32(file, at + 4));
    // The bitmap header counts colour rows and mask rows together, so a 32 x 32 cursor stores 64
    // here.
    const int h = int(le32(file, at + 8)) / 2;
    // Accepts only 32 bits per pixel with compression 0, and only when the directory's byte count
    // equals everything from the image offset to the end of the file.
    if (le16(file, at + 14) != 32 || le32(file, at + 16) != 0 || int(le32(file, 14)) != file.size() - at)
        return {};
    // Colour rows start after the bitmap header, whose size is its own first dword.
    const int colour = at + int(le32(file, at));
    const int mask = colour + w * h * 4;
    // Mask rows are padded to whole dwords: width 32 gives 4 bytes per row, width 33 would give 8.
    const int maskStride = ((w + 31) / 32) * 4;
    // The file must end exactly after the mask. For 32 x 32 that is 22 + 40 + 4096 + 128 = 4286
    // bytes.
    if (mask + maskStride * h != file.size())
        return {};
    QImage image(w, h, QImage::Format_ARGB32);
    for (int row = 0; row < h; ++row) {
        const int y = h - 1 - row; // bottom-up
        for (int x = 0; x < w; ++x) {
            // Pixels are stored as blue, green, red, alpha bytes.
            const auto* px = reinterpret_cast<const uchar*>(file.constData() + colour + (row * w + x) * 4);
            // Mask bits run most significant first, so x = 9 reads byte 1 with bit 0x40.
            const bool transparent = uchar(file[mask + row * maskStride + x / 8]) & (0x80 >> (x % 8));
            // A set mask bit must coincide with zero alpha, pixel by pixel.
            if (transparent != (px[3] == 0))
                return {}; // mask and alpha disagree
            image.setPixel(x, y, qRgba(px[2], px[1], px[0], px[3]));
        }
    }
    return image;
}

// Each holder gets pages/<name>.txt in UTF-8, holding a heading line, a blank line and then the
// shared body.
void writeTexts(const QString& src, const QString& body)
{
    QDir().mkpath(src + QStringLiteral("/pages"));
    for (const Holder& h : holders()) {
        QFile f(src + QStringLiteral("/pages/%1.txt").arg(QLatin1String(h.name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("Título %1\n\n").arg(QLatin1String(h.name)) + body).toUtf8());
    }
}

// The probe point lies inside the button, where only the white arrow is brighter than grey 230.
// The green body without an arrow stays below that.
bool isArrow(const QImage& page, QPoint centre)
{
    return qGray(page.pixel(centre)) > 230; // white arrow on a green button
}

} // namespace

class AssetgenTest : public QObject {
    Q_OBJECT

private slots:
    void parsesHeadingParagraphsAndItems()
    {
        // Covers a leading byte-order mark, CRLF line ends, lines joined with one space, blank
        // lines separating blocks, "- " turned into a bullet marker, "2)" kept as its own marker
        // and {NomeAutor} replaced by the author argument.
        const PageText t = parsePageText(QStringLiteral("\uFEFFPragas — Vaquinha\r\n\r\nPrimeira linha\r\ncontinua "
                                                        "aqui.\r\n\r\n- item um\r\nsegue\r\n2) item dois\r\n\r\n"
                                                        "Por {NomeAutor}."),
                                         QStringLiteral("Ana Lima"), QStringLiteral("x"));
        QCOMPARE(t.heading, QStringLiteral("Pragas — Vaquinha"));
        QCOMPARE(t.blocks.size(), 4);
        QCOMPARE(t.blocks[0].text, QStringLiteral("Primeira linha continua aqui."));
        QVERIFY(t.blocks[0].marker.isEmpty());
        QCOMPARE(t.blocks[1].text, QStringLiteral("item um segue"));
        QCOMPARE(t.blocks[1].marker, QStringLiteral("\u2022"));
        QCOMPARE(t.blocks[2].marker, QStringLiteral("2)"));
        QCOMPARE(t.blocks[3].text, QStringLiteral("Por Ana Lima."));
    }

    // The window's click areas only work where the drawn buttons agree with them.
    void arrowsFollowThePageOrder()
    {
        // Holds the highest page number per name prefix: Pragas01 to Pragas05 give last["Pragas"]
        // = 5. The pattern splits a name into its non-digit prefix and trailing digits.
        QHash<QString, int> last;
        static const QRegularExpression split(QStringLiteral("^(\\D+)(\\d+)$"));
        for (const Holder& h : holders()) {
            const auto m = split.match(QLatin1String(h.name));
            last[m.captured(1)] = std::max(last.value(m.captured(1)), m.captured(2).toInt());
        }
        for (const Holder& h : holders()) {
            const QString name = QLatin1String(h.name);
            const auto m = split.match(name);
            const int n = m.captured(2).toInt();
            // A back arrow is expected on every page but the first of its group, and a forward
            // arrow on every page but the last.
            bool back = n > 1, forward = n < last[m.captured(1)];
            if (name == QStringLiteral("Calagem01")) { // leads back to the liming calculator
                back = true;
                forward = false;
            }
            if (name == QStringLiteral("Autores02"))
                back = forward = false;
            // Each page is rendered with a one-paragraph body. The two probes at (52, 61) and
            // (108, 61) are where the test expects the back and forward buttons.
            const QImage page = renderPage(h, {name, {{QStringLiteral("Texto."), {}}}});
            QCOMPARE(page.size(), QSize(h.width, h.height));
            QVERIFY2(isArrow(page, {52, 61}) == back, qPrintable(name));
            QVERIFY2(isArrow(page, {108, 61}) == forward, qPrintable(name));
        }
    }

    // Disease pages get a button and banner over their lowest 40 rows.
    void longTextShrinksAndStaysAboveTheOverlays()
    {
        const auto all = holders();
        const Holder& page = *std::find_if(all.begin(), all.end(),
                                           [](const Holder& h) { return h.name == std::string_view("Doencas01"); });
        QString body;
        // Seventeen copies of the sentence make one paragraph; two such paragraphs are meant to
        // need nearly the full text area.
        for (int i = 0; i < 17; ++i)
            body += QStringLiteral("Folhas com manchas escuras e halo amarelado. ");
        const QImage image = renderPage(page, {QStringLiteral("Doenças — Teste"), {{body, {}}, {body, {}}}});
        bool inked = false;
        // Some ink must appear in rows 380 to 439. Everything from row 440 down must be pure white
        // in the page render itself.
        for (int y = 380; y < 440; ++y)
            for (int x = 28; x < 300; ++x)
                inked = inked || image.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(inked, "the text should need almost the whole page");
        for (int y = 440; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));

        // Three times the body cannot fit even at the smallest size. renderPage must throw a
        // Failure whose message names the holder.
        try {
            renderPage(page, {QStringLiteral("Doenças — Teste"), {{body + body + body, {}}}});
            QFAIL("an overlong text must not be clipped silently");
        } catch (const Failure& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("Doencas01")));
        }
    }

    void writesLoadableFilesTheSameEveryTime()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString src = dir.filePath(QStringLiteral("src"));
        writeTexts(src, QStringLiteral("Um parágrafo curto.\n\n- e um item\n"));
        const Options one{dir.filePath(QStringLiteral("one")), src, QStringLiteral("Autor")};
        const Options two{dir.filePath(QStringLiteral("two")), src, QStringLiteral("Autor")};
        // The same sources and author are generated into two separate folders; every file from the
        // first run must match its twin byte for byte.
        generateAll(one);
        generateAll(two);

        int files = 0;
        QDirIterator it(one.out, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(one.out).relativeFilePath(path);
            const QByteArray bytes = readAll(path);
            ++files;
            QVERIFY2(bytes == readAll(QDir(two.out).filePath(relative)), qPrintable(relative));
            if (path.endsWith(QStringLiteral(".bmp"))) {
                // After the 14-byte file header, offset 28 is the bit count and offset 30 the
                // compression field of the bitmap header. They must read 24 and 0.
                QVERIFY2(bytes.startsWith("BM") && le16(bytes, 28) == 24 && le32(bytes, 30) == 0,
                         qPrintable(relative + QStringLiteral(" is not a plain 24-bit bitmap")));
            }
        }
        QVERIFY(files > 77);

        // The same names, images and hot spots that writeCursors uses.
        const struct {
            const char* name;
            QImage expected;
            int hotX, hotY;
        } cursors[] = {{"ImgCursorDefault.cur", arrowCursor(), 0, 0},
                       {"ImgCursorSelecionar.cur", handCursor(), 6, 0},
                       {"ImgCursorAguardar.cur", waitCursor(), 0, 0}};
        for (const auto& c : cursors) {
            const QByteArray bytes = readAll(one.out + QStringLiteral("/Principal/") + QLatin1String(c.name));
            // The soil-analysis copy must equal the main copy.
            QCOMPARE(readAll(one.out + QStringLiteral("/Adubacao01/") + QLatin1String(c.name)), bytes);
            int hotX = -1, hotY = -1;
            const QImage decoded = decodeCursor(bytes, &hotX, &hotY);
            QVERIFY2(!decoded.isNull(), c.name);
            QCOMPARE(QPoint(hotX, hotY), QPoint(c.hotX, c.hotY));
            QCOMPARE(decoded, c.expected.convertToFormat(QImage::Format_ARGB32));
            // The hot spot must fall on an opaque pixel of the decoded shape.
            QCOMPARE(qAlpha(decoded.pixel(hotX, hotY)), 255); // the hot spot is on the shape
        }
    }

    void missingTextIsNamed()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("src"));
        writeTexts(src, QStringLiteral("Texto."));
        const QString gone = src + QStringLiteral("/pages/Pragas05.txt");
        // Only Pragas05 is removed, so the run must stop on that file and the error must carry its
        // full path.
        QVERIFY(QFile::remove(gone));
        try {
            generateAll({dir.filePath(QStringLiteral("out")), src, {}});
            QFAIL("a missing page text must stop the run");
        } catch (const Failure& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(gone), e.what());
        }
    }
};

int main(int argc, char* argv[])
{
    // Keeps any platform chosen by the caller; otherwise it renders offscreen so fonts and
    // painting work without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AssetgenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AssetgenTest.moc"
