/*
 * Paints the stand-alone pictures the program loads beside its text pages, plus its icon. A table
 * pairs each output path with a format, a pixel size and a painter function. writePictures makes a
 * canvas of that size, lets the function paint it and saves it, then writes the icon file last.
 * The painter functions build their scenes from the shared Drawings helpers, and several use
 * fitted to shrink a one-line label through a list of sizes until it fits, failing otherwise. Only
 * homePicture reads a page text file, and its layout changes with whether that file has body text.
 */
#include "Pictures.h"

#include "Cursor.h"
#include "Drawings.h"
#include "Text.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace assetgen {

namespace {

using Painter = void (*)(QPainter&, QSizeF, const Options&);

// Largest size from `sizes` at which `text` fits on one line of `width`.
QFont fitted(QFont font, const QString& text, qreal width, std::initializer_list<int> sizes)
{
    // Sizes are tried in the order given, so callers list them largest first. The font parameter
    // is a copy, so only its pixel size changes and the caller's font is untouched.
    for (int px : sizes) {
        font.setPixelSize(px);
        // horizontalAdvance measures the text as one unbroken line, so a fit here means no
        // wrapping is needed.
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
    }
    // Reached when no size fits, including when the size list is empty.
    fail(QStringLiteral("\"%1\" does not fit in %2 px").arg(text).arg(width));
}

// Fills the whole window background: a pale vertical wash, a 10 px green bar at the top, a 1 px
// line under the bar, and a rule near the bottom.
void background(QPainter& p, QSizeF s, const Options&)
{
    QLinearGradient wash(0, 0, 0, s.height());
    wash.setColorAt(0, QColor(0xfb, 0xfd, 0xf9));
    wash.setColorAt(1, QColor(0xec, 0xf5, 0xe5));
    p.fillRect(QRectF(QPointF(), s), wash);
    QLinearGradient top(0, 0, 0, 10);
    top.setColorAt(0, QColor(0x5c, 0x9e, 0x45));
    top.setColorAt(1, QColor(0xa9, 0xd3, 0x8c));
    p.fillRect(QRectF(0, 0, s.width(), 10), top);
    p.fillRect(QRectF(0, 10, s.width(), 1), QColor(0xd6, 0xea, 0xc8));
    // Faint leaves in the right margin and low corner, clear of the page area,
    // the topic column and the logo.
    p.setOpacity(0.16);
    // Three leaves share an anchor just inside the bottom-right corner and two share one at the
    // bottom-left, each drawn at 16% opacity.
    leaf(p, {1015, 790}, -140, 150, 90, ink::leaf);
    leaf(p, {1015, 790}, -105, 120, 70, ink::leafDark);
    leaf(p, {1000, 795}, -170, 110, 66, ink::leafLight);
    leaf(p, {8, 795}, -40, 130, 78, ink::leaf);
    leaf(p, {8, 795}, -75, 100, 60, ink::leafLight);
    // Back to full opacity, so the rule below is not faded.
    p.setOpacity(1);
    p.setPen(QPen(QColor(0xd3, 0xe6, 0xc5), 1));
    // The .5 offset centres the 1 px pen on a pixel row, so the antialiased line stays one pixel
    // wide; it sits 24.5 px above the bottom.
    p.drawLine(QPointF(0, s.height() - 24.5), QPointF(s.width(), s.height() - 24.5));
}

void frame(QPainter& p, QSizeF s, const Options&)
{
    p.setPen(QPen(QColor(0xe0, 0xea, 0xd9), 1));
    p.setBrush(Qt::NoBrush);
    // The same half-pixel inset puts the 1 px border on the outermost pixels of the image.
    p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
}

// Fills the panel with a vertical wash, a darker 2 px strip at its right edge and a soil mound
// along the bottom, then stands a grown plant and a smaller stage-4 plant on it.
void leftPanel(QPainter& p, QSizeF s, const Options&)
{
    QLinearGradient wash(0, 0, 0, s.height());
    wash.setColorAt(0, QColor(0xf6, 0xfb, 0xf2));
    wash.setColorAt(0.6, QColor(0xe9, 0xf4, 0xe1));
    wash.setColorAt(1, QColor(0xcf, 0xe6, 0xbf));
    p.fillRect(QRectF(QPointF(), s), wash);
    p.fillRect(QRectF(s.width() - 2, 0, 2, s.height()), QColor(0xbf, 0xdc, 0xaa));
    QPainterPath mound;
    mound.moveTo(0, s.height());
    // The curve rises from the bottom-left corner to 14 px above the bottom at the right edge; the
    // path then closes back along the bottom.
    mound.cubicTo(40, s.height() - 22, 150, s.height() - 30, s.width(), s.height() - 14);
    mound.lineTo(s.width(), s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb8, 0x93, 0x66));
    p.drawPath(mound);
    // Plant bases are raised 18 and 12 px off the bottom edge, into the mound.
    cropPlant(p, {150, s.height() - 18}, 78, grownLook());
    PlantLook young = stageLook(4);
    cropPlant(p, {62, s.height() - 12}, 46, young);
}

void logo(QPainter& p, QSizeF s, const Options&)
{
    p.fillRect(QRectF(QPointF(), s), Qt::white);
    const qreal w = s.width();
    const qreal h = s.height();
    // Four cubic segments run from the top centre around both sides, mirrored about w/2, with the
    // shield's point at the bottom centre.
    QPainterPath shield;
    shield.moveTo(w / 2, 2);
    shield.cubicTo(w * 0.7, 6, w - 4, 6, w - 3, 6);
    shield.cubicTo(w - 2, h * 0.55, w * 0.75, h * 0.8, w / 2, h - 2);
    shield.cubicTo(w * 0.25, h * 0.8, 2, h * 0.55, 3, 6);
    shield.cubicTo(4, 6, w * 0.3, 6, w / 2, 2);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x3f, 0x8f, 0x35));
    g.setColorAt(1, QColor(0x1b, 0x55, 0x1e));
    p.setPen(QPen(QColor(0x14, 0x40, 0x16), 1.2));
    p.setBrush(g);
    p.drawPath(shield);
    p.setPen(QPen(QColor(0xd8, 0xee, 0xc8), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(0xf1, 0xf9, 0xea));
    // leafShape is built along +x from the origin. The transform rotates it by -58 degrees about
    // that base and moves the base to (0.3w, 0.62h), so the leaf leans up and to the right.
    p.drawPath(QTransform().translate(w * 0.3, h * 0.62).rotate(-58).map(leafShape(30, 17)));
    p.setPen(QPen(QColor(0x2d, 0x73, 0x2a), 1.0));
    // The vein runs from the same base 13 px right and 21 px up. That is about 58 degrees above
    // horizontal, matching the leaf, and about 25 px long against the leaf's 30.
    p.drawLine(QPointF(w * 0.3, h * 0.62), QPointF(w * 0.3 + 13, h * 0.62 - 21));
    p.setPen(QPen(QColor(0x9c, 0xd0, 0xf0), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two wave strokes, 5 px apart, below the leaf.
    for (int i = 0; i < 2; ++i) {
        const qreal y = h * 0.72 + i * 5;
        QPainterPath wave;
        wave.moveTo(w * 0.28, y);
        wave.cubicTo(w * 0.4, y - 3, w * 0.5, y + 3, w * 0.72, y - 1);
        p.drawPath(wave);
    }
}

// A shaded pill with a label and the round "go up" button at its right end.
void labelledButton(QPainter& p, const QRectF& pill, const QString& text, int pixels, QPointF button, qreal radius)
{
    QLinearGradient shade(0, pill.top(), 0, pill.bottom());
    shade.setColorAt(0, QColor(0xf1, 0xf8, 0xec));
    shade.setColorAt(1, QColor(0xc2, 0xe0, 0xab));
    p.setPen(QPen(QColor(0x86, 0xb8, 0x66), 1));
    p.setBrush(shade);
    // A corner radius of half the height makes both ends fully round.
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // The available width runs from the pill's left edge to the button's left edge, less 14 px;
    // sizes from pixels down to pixels - 3 are tried.
    const QFont font = fitted(sans(pixels, true), text, button.x() - radius - pill.left() - 14,
                              {pixels, pixels - 1, pixels - 2, pixels - 3});
    p.setFont(font);
    p.setPen(ink::heading);
    // The text is right-aligned in a slot ending 8 px before the button's left edge, so it reads
    // up against the button; for the fungicide banner the slot spans x 12.5..393.5.
    const QRectF slot(pill.left() + 8, pill.top(), button.x() - radius - 8 - pill.left() - 8, pill.height());
    p.drawText(slot, Qt::AlignRight | Qt::AlignVCenter, text);
    // -90 turns the arrow upwards.
    roundButton(p, button, radius, -90);
}

void fungicideBanner(QPainter& p, QSizeF s, const Options&)
{
    // The click area over this banner covers x 258..443, y 10..37.
    labelledButton(p, QRectF(4.5, 6.5, s.width() - 9, 35), QStringLiteral("Fungicida Recomendado"), 17,
                   {415, 24}, 13.5);
}

// The pill fills the 180 px width; the button centre at x 162 with radius 14 covers x 148..176.
void controlBanner(QPainter& p, QSizeF s, const Options&)
{
    labelledButton(p, QRectF(0.5, 4.5, s.width() - 1, 31), QStringLiteral("Medidas de Controle"), 13,
                   {s.width() - 18, 20}, 14);
}

void homePicture(QPainter& p, QSizeF s, const Options& options)
{
    // With a text file, its heading becomes the title and its body sits beside the picture.
    const QString file = QDir(options.src).filePath(QStringLiteral("pages/FundoPrincipal.txt"));
    // Without the file, the title falls back to a fixed heading with no body blocks, which widens
    // the scene below to the full width.
    const bool withText = QFileInfo::exists(file);
    const PageText text = withText ? readPageText(file, options.author) : PageText{QStringLiteral("Tarvel"), {}};

    QLinearGradient wash(0, 0, 0, s.height());
    wash.setColorAt(0, Qt::white);
    wash.setColorAt(1, QColor(0xee, 0xf6, 0xe8));
    p.fillRect(QRectF(QPointF(), s), wash);
    p.setPen(ink::heading);
    // The title is shrunk through sizes from 48 to 24 px until it fits in the width less 40 px.
    p.setFont(fitted(sans(48, true), text.heading, s.width() - 40, {48, 44, 40, 36, 32, 28, 24}));
    p.drawText(QRectF(0, 10, s.width(), 62), Qt::AlignCenter, text.heading);
    p.setPen(QColor(0x3c, 0x5a, 0x3a));
    p.setFont(sans(16, false, true));
    p.drawText(QRectF(0, 70, s.width(), 24), Qt::AlignCenter,
               QStringLiteral("Sistema de apoio à produção da lavoura"));
    p.fillRect(QRectF(s.width() / 2 - 110, 100, 220, 2), QColor(0xa4, 0xcc, 0x88));

    const bool beside = !text.blocks.isEmpty();
    // With text, a 196 px wide scene at the left leaves room for it; without text, the scene spans
    // the width less 24 px on each side.
    const QRectF scene = beside ? QRectF(18, 116, 196, 322) : QRectF(24, 116, s.width() - 48, 318);
    QPainterPath rounded;
    rounded.addRoundedRect(scene, 12, 12);
    // The clip to the rounded scene is saved and restored, so the outline drawn afterwards is not
    // clipped.
    p.save();
    p.setClipPath(rounded);
    FieldLook look;
    look.horizon = 0.4;
    fieldScene(p, scene, look);
    // Plant bases sit 6 px below the scene, so the clip cuts them at its rounded bottom edge.
    cropPlant(p, {scene.left() + 44, scene.bottom() + 6}, 104, grownLook());
    cropPlant(p, {scene.right() - 40, scene.bottom() + 6}, 90, stageLook(6));
    p.restore();
    p.setPen(QPen(QColor(0x8d, 0xbb, 0x70), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded);
    if (!beside)
        return;

    // The body column starts 18 px right of the scene and leaves 18 px at the right; on the 510 px
    // image it spans x 232..492.
    const QRectF body(scene.right() + 18, scene.top(), s.width() - scene.right() - 36, scene.height());
    // Sizes step down from 15 to 11 px, and each is first measured with no painter.
    for (int px : {15, 14, 13, 12, 11}) {
        const qreal bottom = flowBlocks(nullptr, text.blocks, sans(px), body);
        if (bottom > body.bottom())
            continue;
        // The text is shifted down by half the unused height: text ending at y 338 in a body
        // ending at 438 moves 50 px down.
        p.setPen(ink::text);
        // centred against the picture rather than hanging from its top
        flowBlocks(&p, text.blocks, sans(px), body.translated(0, (body.bottom() - bottom) / 2));
        return;
    }
    fail(QStringLiteral("FundoPrincipal: the text of %1 does not fit beside the picture; shorten it").arg(file));
}

void tallPlants(QPainter& p, QSizeF s, const Options&)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(0xb9, 0xdf, 0xf4));
    sky.setColorAt(0.75, QColor(0xf2, 0xfa, 0xfd));
    p.fillRect(QRectF(QPointF(), s), sky);
    sun(p, {s.width() - 28, 30}, 12, 10);
    // A 50 px soil strip along the bottom; the first plant stands on its top edge and the second 4
    // px into it.
    QLinearGradient soil(0, s.height() - 50, 0, s.height());
    soil.setColorAt(0, ink::soil);
    soil.setColorAt(1, ink::soilDark);
    p.fillRect(QRectF(0, s.height() - 50, s.width(), 50), soil);
    cropPlant(p, {48, s.height() - 50}, 128, grownLook());
    // A copy of the grown look with its flowers and pods set to 3 and 2, so the two plants differ.
    PlantLook second = grownLook();
    second.flowers = 3;
    second.pods = 2;
    cropPlant(p, {104, s.height() - 46}, 100, second);
}

// Shared by the three nutrient pictures. It draws a field with its sun and clouds turned off plus
// one hand-placed cloud, two plants, a titled panel at the top, and a shaded letter badge.
void nutrientScene(QPainter& p, QSizeF s, const QString& title, const QString& symbol, const QColor& tint)
{
    FieldLook look;
    look.horizon = 0.5;
    look.sunAndClouds = false;
    fieldScene(p, QRectF(QPointF(), s), look);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(cloudShape(QRectF(22, 86, 120, 46)));
    // Bases 4 px below the image edge, so the stems run off the bottom.
    cropPlant(p, {62, s.height() + 4}, 160, grownLook());
    cropPlant(p, {s.width() - 80, s.height() + 4}, 136, stageLook(6));

    p.setBrush(QColor(255, 255, 255, 215));
    p.setPen(QPen(QColor(0x9c, 0xc8, 0x80), 1));
    p.drawRoundedRect(QRectF(14.5, 14.5, s.width() - 29, 52), 12, 12);
    p.setPen(ink::heading);
    // The title is shrunk from 32 to 26 px until it fits in the width less 60 px.
    p.setFont(fitted(sans(32, true), title, s.width() - 60, {32, 30, 28, 26}));
    p.drawText(QRectF(14, 14, s.width() - 28, 52), Qt::AlignCenter, title);

    // The badge is centred 66 px from the right edge at y 134. It stacks a soft shadow disc offset
    // down-right, a white ring 3 px wider than the badge, and the badge itself with its gradient
    // focus up-left of centre.
    const QPointF c(s.width() - 66, 134);
    const qreal r = 38;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(c + QPointF(1.5, 2.5), r + 3, r + 3);
    p.setBrush(Qt::white);
    p.drawEllipse(c, r + 3, r + 3);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    g.setColorAt(0, tint.lighter(145));
    g.setColorAt(1, tint.darker(115));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::white);
    p.setFont(sans(46, true));
    // The letter is centred in the badge's bounding square.
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, symbol);
}

void nitrogen(QPainter& p, QSizeF s, const Options&)
{
    nutrientScene(p, s, QStringLiteral("Nitrogênio"), QStringLiteral("N"), QColor(0x35, 0x74, 0xc0));
}

void phosphorus(QPainter& p, QSizeF s, const Options&)
{
    nutrientScene(p, s, QStringLiteral("Fósforo"), QStringLiteral("P"), QColor(0xd2, 0x7a, 0x24));
}

void potassium(QPainter& p, QSizeF s, const Options&)
{
    nutrientScene(p, s, QStringLiteral("Potássio"), QStringLiteral("K"), QColor(0x84, 0x4c, 0xac));
}

// A large letter P in a pale disc of radius 74, centred in a light rounded frame.
void phosphorusPending(QPainter& p, QSizeF s, const Options&)
{
    p.fillRect(QRectF(QPointF(), s), QColor(0xf5, 0xf9, 0xf1));
    p.setPen(QPen(QColor(0xcf, 0xe2, 0xc2), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 8, 8);
    const QPointF c(s.width() / 2, s.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xdd, 0xc2));
    p.drawEllipse(c, 74, 74);
    p.setPen(QColor(0xd2, 0x7a, 0x24));
    p.setFont(sans(118, true));
    p.drawText(QRectF(c.x() - 80, c.y() - 80, 160, 160), Qt::AlignCenter, QStringLiteral("P"));
}

void soilTitle(QPainter& p, QSizeF s, const Options&)
{
    const QString title = QStringLiteral("Resultado da análise química do solo");
    const QFont font = fitted(serif(34, true, true), title, s.width() - 30, {34, 32, 30, 28, 26});
    p.setFont(font);
    // The text box stops 8 px short of the bottom, leaving room for the rule drawn 9 px up.
    const QRectF box(0, 0, s.width(), s.height() - 8);
    // A light copy drawn 1.5 px down and right goes first and shows as a shadow beneath the title.
    p.setPen(QColor(0xbf, 0xdc, 0xaa));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, title);
    p.setPen(QColor(0x2a, 0x76, 0x26));
    p.drawText(box, Qt::AlignCenter, title);
    // The rule is as wide as the title's measured advance, centred under it, and fades to white at
    // both ends.
    const qreal width = QFontMetricsF(font).horizontalAdvance(title);
    QLinearGradient rule(s.width() / 2 - width / 2, 0, s.width() / 2 + width / 2, 0);
    rule.setColorAt(0, QColor(255, 255, 255));
    rule.setColorAt(0.5, QColor(0x7d, 0xb8, 0x5e));
    rule.setColorAt(1, QColor(255, 255, 255));
    p.fillRect(QRectF(s.width() / 2 - width / 2, s.height() - 9, width, 2), rule);
}

// A field with the pivot rig and with the top 11% of the sky free of clouds, then two plants
// running off the bottom edge.
void irrigatedField(QPainter& p, QSizeF s, const Options&)
{
    FieldLook look;
    look.horizon = 0.4;
    look.pivot = true;
    look.quietTop = 0.11; // a hover menu sits over the top of this picture
    fieldScene(p, QRectF(QPointF(), s), look);
    cropPlant(p, {48, s.height() + 4}, 118, grownLook());
    cropPlant(p, {s.width() - 56, s.height() + 4}, 100, stageLook(5));
}

// One output: the path passed to pathFor, the format, the pixel size and the function that paints
// it.
struct Picture {
    const char* path;
    Kind kind;
    int width;
    int height;
    Painter paint;
};

// writePictures paints and saves these in this order.
const std::array<Picture, 14> pictures{{
    {"Principal/Background.bmp", Kind::Bmp, 1024, 800, background},
    {"Principal/Quadro.bmp", Kind::Bmp, 800, 600, frame},
    {"Principal/Fundo.bmp", Kind::Bmp, 200, 458, leftPanel},
    {"Principal/Ilvar.bmp", Kind::Bmp, 45, 60, logo},
    {"Principal/Image6.bmp", Kind::Bmp, 457, 68, fungicideBanner},
    {"Principal/Image7.bmp", Kind::Bmp, 180, 40, controlBanner},
    {"FundoPrincipal/Imagem.bmp", Kind::Bmp, 510, 454, homePicture},
    {"Calagem02/Image1.bmp", Kind::Bmp, 140, 298, tallPlants},
    {"Adubacao02/Image1.jpg", Kind::Jpeg, 381, 463, nitrogen},
    {"Adubacao03/Image1.bmp", Kind::Bmp, 374, 459, phosphorus},
    {"Adubacao04/Image1.bmp", Kind::Bmp, 377, 456, potassium},
    {"Adubacao03/Image2.jpg", Kind::Jpeg, 349, 183, phosphorusPending},
    {"Adubacao01/Image1.bmp", Kind::Bmp, 601, 60, soilTitle},
    {"Adubacao01/Image2.bmp", Kind::Bmp, 328, 463, irrigatedField},
}};

QImage programIcon()
{
    // The image starts fully transparent, so the corners outside the rounded tile stay see-through
    // in the icon.
    QImage icon(48, 48, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 48, 48);
    tile.setColorAt(0, QColor(0x5d, 0xaa, 0x45));
    tile.setColorAt(1, QColor(0x1f, 0x62, 0x21));
    p.setPen(QPen(QColor(0x17, 0x4a, 0x19), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 45, 45), 10, 10);
    // A light leaf and a four-grain pod drawn over the tile.
    leaf(p, {16, 42}, -62, 30, 20, QColor(0x9c, 0xd4, 0x70));
    pod(p, {5, 31}, 34, -28, QColor(0xf4, 0xe6, 0xb4), 4);
    return icon;
}

} // namespace

void writePictures(const Options& options)
{
    for (const Picture& picture : pictures) {
        QImage image = canvas(picture.width, picture.height);
        {
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            // Each painter function gets the canvas size as a QSizeF and lays its scene out from
            // it.
            picture.paint(p, QSizeF(picture.width, picture.height), options);
        }
        save(image, pathFor(options, QLatin1String(picture.path)), picture.kind);
    }
    // The icon goes last, written as the bytes iconFile produces from the 48 px image.
    writeBytes(pathFor(options, QStringLiteral("Principal/Icone.ico")), iconFile(programIcon()));
}

} // namespace assetgen
