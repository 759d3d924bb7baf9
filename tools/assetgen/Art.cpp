/*
 * Draws small topic illustrations, each in its own 100 by 100 unit square that drawArt maps onto a
 * caller's box. drawArt picks a painter function from a table indexed by Art, paints a pale disc
 * as a backdrop, clips to it, runs the painter with the caller's variant, and then strokes the
 * disc's rim. The painters share the helpers in the art namespace: a deterministic scatter value,
 * a soil band, centred bold text and a labelled sack. Most painters read variant to choose between
 * sub-drawings, and some of them reject values outside their range by throwing.
 */
#include "Art.h"

#include "ArtKit.h"
#include "Common.h"
#include "Drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <array>
#include <cmath>

namespace assetgen {

namespace art {

// Hashes the pair (a, b) into a repeatable value from 0 to 1 inclusive. h % 1000 runs from 0 to
// 999, and dividing by 999 maps that onto the range. The same arguments always give the same
// value, so scattered details come out identical on every render.
qreal scatter(int a, int b)
{
    unsigned h = unsigned(a + 1) * 2654435761u ^ unsigned(b + 7) * 40503u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return (h % 1000) / 999.0;
}

// Fills from top down to the bottom edge at 100 with a vertical soil gradient. The gradient is
// anchored at top, so a shallow band still runs through the full range of colours.
void soilStrip(QPainter& p, qreal top)
{
    QLinearGradient g(0, top, 0, 100);
    g.setColorAt(0, ink::soil);
    g.setColorAt(1, ink::soilDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, top, 100, 100 - top));
}

// Leaves the painter's font and pen set to these values after it returns, so callers set their own
// pen again before drawing anything else.
void label(QPainter& p, const QRectF& r, const QString& text, int size, const QColor& colour)
{
    p.setFont(sans(size, true));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void sack(QPainter& p, const QString& word, const QColor& band, const QColor& spill)
{
    p.setPen(QPen(QColor(0xa0, 0x86, 0x55), 1.2));
    p.setBrush(QColor(0xec, 0xdf, 0xc2));
    QPainterPath bag;
    bag.moveTo(36, 20);
    bag.lineTo(64, 20);
    bag.cubicTo(78, 30, 80, 60, 76, 88);
    bag.lineTo(24, 88);
    bag.cubicTo(20, 60, 22, 30, 36, 20);
    p.drawPath(bag);
    p.setBrush(QColor(0xc9, 0xb3, 0x82));
    p.drawRect(QRectF(34, 14, 32, 7)); // folded top
    p.setBrush(band);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(27, 44, 46, 22), 3, 3);
    // Long words get the smaller font so that they fit the 46-unit band. For example, "CALCÁRIO"
    // has 8 characters and is drawn at size 8.
    label(p, QRectF(27, 44, 46, 22), word, word.size() > 4 ? 8 : 12, Qt::white);
    p.setBrush(spill);
    // Strews 14 grains below the bag. Using scatter with i for both coordinates places them at x
    // 14 to 86 and y 90 to 96, and the layout is the same on every render.
    for (int i = 0; i < 14; ++i)
        p.drawEllipse(QPointF(14 + 72 * scatter(i, 1), 90 + 6 * scatter(i, 2)), 2.2, 1.8);
}

} // namespace art

namespace {

using namespace art;

void artSun(QPainter& p, int)
{
    sun(p, {50, 50}, 19, 12);
}

void artThermometer(QPainter& p, int)
{
    sun(p, {76, 24}, 9, 10);
    p.setPen(QPen(QColor(0x6f, 0x7a, 0x84), 1.4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(41, 8, 16, 72), 8, 8);
    p.drawEllipse(QPointF(49, 80), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0x33, 0x2a));
    p.drawEllipse(QPointF(49, 80), 8.5, 8.5);
    p.drawRect(QRectF(45.5, 34, 7, 42));
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 1.0));
    // Draws seven tick marks from y 16 to 70, 9 units apart. Odd ticks stop at x 63, so they are
    // shorter than the even ticks, which reach 66.
    for (int i = 0; i < 7; ++i) {
        const qreal y = 16 + i * 9;
        p.drawLine(QPointF(59, y), QPointF(i % 2 ? 63 : 66, y));
    }
}

void artRain(QPainter& p, int)
{
    QLinearGradient g(0, 10, 0, 52);
    g.setColorAt(0, QColor(0xe9, 0xef, 0xf4));
    g.setColorAt(1, QColor(0xa9, 0xb9, 0xc8));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x7d, 0x8e, 0x9e), 1.2));
    p.drawPath(cloudShape(QRectF(12, 10, 76, 42)));
    p.setPen(QPen(ink::water.darker(130), 0.8));
    p.setBrush(ink::water);
    const std::array<QPointF, 6> drops{{{28, 66}, {48, 72}, {68, 64}, {36, 88}, {58, 90}, {78, 84}}};
    for (const QPointF& d : drops)
        p.drawPath(dropShape(d, 4.2));
}

void artWind(QPainter& p, int)
{
    soilStrip(p, 82);
    PlantLook look = grownLook();
    look.lean = 0.7;
    look.pods = 0;
    cropPlant(p, {54, 82}, 50, look);
    p.setPen(QPen(QColor(0x7a, 0x9c, 0xb8), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Draws three gusts 16 units apart. Each lower gust ends 6 units further left, and the arc
    // that curls it up moves left with it.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 26 + i * 16;
        QPainterPath gust;
        gust.moveTo(8, y);
        gust.cubicTo(24, y - 4, 34, y + 4, 44 - i * 6, y);
        gust.arcTo(QRectF(38 - i * 6, y - 10, 10, 10), -90, 200);
        p.drawPath(gust);
    }
    leaf(p, {78, 24}, 20, 10, 6, ink::leafLight);
}

void artStage(QPainter& p, int variant)
{
    // Heights grow with the stage; the seed drawing uses its own scale.
    static const std::array<qreal, 10> height{44, 24, 32, 40, 48, 52, 54, 54, 54, 52};
    // Variant 0 draws the seed stage with a higher soil line at 56 and its own height. Negative
    // variants draw the grown plant at height 54. Variants 1 to 9 read the height table, and
    // height.at throws for any variant above 9.
    if (variant == 0) { // the seed needs room below the soil line
        soilStrip(p, 56);
        cropPlant(p, {50, 56}, height[0], stageLook(0));
        return;
    }
    soilStrip(p, 78);
    if (variant < 0) {
        cropPlant(p, {50, 78}, 54, grownLook());
        return;
    }
    cropPlant(p, {50, 78}, height.at(std::size_t(variant)), stageLook(variant));
}

void artHabit(QPainter& p, int variant)
{
    soilStrip(p, 82);
    PlantLook look = grownLook();
    // Variant 0 is the bush, variant 1 the upright plant with a runner, and every other value
    // falls through to the sprawling form.
    if (variant == 0) { // compact bush ending in flowers
        look.trifoliates = 4;
        look.flowers = 3;
        cropPlant(p, {50, 82}, 52, look);
    } else if (variant == 1) { // upright with a short runner
        look.runner = true;
        cropPlant(p, {46, 82}, 62, look);
    } else { // sprawling, long runners
        look.lean = 0.9;
        look.runner = true;
        cropPlant(p, {30, 82}, 56, look);
    }
}

void artRows(QPainter& p, int variant)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc4, 0x9c, 0x6c));
    p.drawRoundedRect(QRectF(10, 20, 80, 68), 6, 6);
    // For non-negative variants this gives 5, 7 or 9 plants per row, repeating every three
    // variants. The plants are spread evenly over 52 units starting at y 28.
    const int perRow = 5 + 2 * (variant % 3);
    for (int row = 0; row < 3; ++row) {
        // The three rows sit at x 24, 46 and 68, which are 22 units apart. The top spacing arrow
        // spans exactly this gap.
        const qreal x = 24 + row * 22;
        p.setBrush(QColor(0xae, 0x85, 0x56));
        p.drawRect(QRectF(x - 3, 22, 6, 64));
        for (int k = 0; k < perRow; ++k) {
            const QPointF c(x, 28 + 52.0 * k / (perRow - 1));
            // Draws three leaves 120 degrees apart. Each row adds 20 degrees of rotation so the
            // rows do not look identical.
            for (int l = 0; l < 3; ++l)
                leaf(p, c, -90 + l * 120 + row * 20, 6.5, 5, ink::leaf);
        }
    }
    // spacing marks: between rows across the top, between plants on the right
    QPen mark(QColor(0x2b, 0x3a, 0x2b), 1.0);
    p.setPen(mark);
    p.setBrush(QColor(0x2b, 0x3a, 0x2b));
    // Draws a line with a filled arrowhead at each end, 4 units long and 4 units wide. d is the
    // unit direction from a to b, and n is d turned a quarter turn, which sets the width of each
    // head.
    auto arrowLine = [&](QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        p.drawPolygon(QPolygonF{a, a + d * 4 + n * 2, a + d * 4 - n * 2});
        p.drawPolygon(QPolygonF{b, b - d * 4 + n * 2, b - d * 4 - n * 2});
    };
    arrowLine({24, 13}, {46, 13});
    // The vertical arrow spans one gap between plants. With 5 plants per row this gap is 52 / 4 =
    // 13 units.
    arrowLine({82, 28}, {82, 28 + 52.0 / (perRow - 1)});
}

void nutrientLeaves(QPainter& p) // an old pale leaf below a young green one
{
    leaf(p, {10, 80}, -50, 62, 44, ink::leaf);
    leaf(p, {44, 92}, -62, 56, 40, QColor(0xd4, 0xd2, 0x5c));
}

void nutrientLab(QPainter& p) // leaf sample and a test tube
{
    trifoliate(p, {30, 84}, -70, 34, ink::leaf);
    // The translate and rotate are undone by restore, so they tilt only the tube and leave the
    // next drawing untouched.
    p.save();
    p.translate(70, 52);
    p.rotate(12);
    p.setPen(QPen(QColor(0x6f, 0x7a, 0x84), 1.2));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(-8, -34, 16, 66), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6c, 0xb4, 0x5a));
    p.drawRoundedRect(QRectF(-6, 2, 12, 28), 6, 6);
    p.setBrush(QColor(0x8a, 0x94, 0x9c));
    p.drawRect(QRectF(-10, -38, 20, 6));
    p.restore();
}

void nutrientSoil(QPainter& p) // soil layers with a sampling auger
{
    soilStrip(p, 40);
    p.fillRect(QRectF(0, 66, 100, 34), QColor(0xb0, 0x6a, 0x3c));
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 14), QPointF(50, 80));
    p.drawLine(QPointF(38, 14), QPointF(62, 14));
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 1.2));
    p.setBrush(QColor(0xee, 0xe6, 0xd2));
    p.drawRect(QRectF(64, 16, 22, 22)); // sample bag
    label(p, QRectF(64, 20, 22, 14), QStringLiteral("SOLO"), 6, QColor(0x6a, 0x48, 0x2a));
    cropPlant(p, {26, 40}, 22, stageLook(3));
}

using NutrientFn = void (*)(QPainter&);
// Ordered to match the values that artNutrient accepts. Only variants 0, 1 and 2 are valid, and
// .at throws for any other value.
const std::array<NutrientFn, 3> nutrientViews{nutrientLeaves, nutrientLab, nutrientSoil};

void artNutrient(QPainter& p, int variant)
{
    nutrientViews.at(std::size_t(variant))(p);
}

void artLime(QPainter& p, int)
{
    soilStrip(p, 86);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xf0, 0xea));
    QPainterPath pile;
    pile.moveTo(56, 88);
    pile.cubicTo(66, 64, 84, 64, 96, 88);
    p.drawPath(pile);
    p.save();
    // The transforms are applied to the sack's points in reverse order. A point maps to x' = -12 +
    // 0.9(x + 8) and y' = 0.9(y + 10), so the bag's base at (50, 88) lands near (40.2, 88.2), on
    // the soil beside the pile.
    p.translate(-12, 0);
    p.scale(0.9, 0.9);
    p.translate(8, 10);
    sack(p, QStringLiteral("CALCÁRIO"), QColor(0x5f, 0x6f, 0x80), QColor(0xf4, 0xf2, 0xec));
    p.restore();
}

void artWater(QPainter& p, int variant)
{
    // For non-negative variants, variant % 3 chooses the drawing: 2 gives the pivot, 1 gives a
    // large drop with ripples, and 0 gives a sprinkler between two plants.
    if (variant % 3 == 2) {
        soilStrip(p, 78);
        pivotRig(p, {16, 80}, 66, 36, 2, ink::water);
        return;
    }
    if (variant % 3 == 1) {
        soilStrip(p, 70);
        p.setPen(QPen(ink::water.darker(140), 1.2));
        QLinearGradient g(30, 10, 70, 66);
        g.setColorAt(0, ink::water.lighter(150));
        g.setColorAt(1, ink::water);
        p.setBrush(g);
        p.drawPath(dropShape({50, 46}, 17));
        p.setPen(QPen(QColor(0x7f, 0xb8, 0xe2), 1.4));
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(22 - i * 8, 76 + i * 5, 56 + i * 16, 10), 0, -180 * 16);
        return;
    }
    soilStrip(p, 84);
    cropPlant(p, {26, 84}, 26, grownLook());
    cropPlant(p, {74, 84}, 24, grownLook());
    p.setPen(QPen(QColor(0x6a, 0x74, 0x7c), 3));
    p.drawLine(QPointF(50, 86), QPointF(50, 40)); // riser
    p.setBrush(QColor(0x8a, 0x94, 0x9c));
    p.drawRect(QRectF(45, 34, 10, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(ink::water);
    for (int side = -1; side <= 1; side += 2) {
        // Traces a parabola out from the nozzle on each side. When t = 1, x is 50 ± 44, so 94 or
        // 6, and y is 34 - 26 + 40 = 48. Each drop also gets a smaller twin 3 units toward the
        // centre and 6 units lower.
        for (int i = 1; i <= 9; ++i) {
            const qreal t = i / 9.0;
            const QPointF at(50 + side * 44 * t, 34 - 26 * t + 40 * t * t);
            p.drawEllipse(at, 1.8, 1.8);
            p.drawEllipse(at + QPointF(side * -3, 6), 1.3, 1.3);
        }
    }
}

void artChemigation(QPainter& p, int variant)
{
    soilStrip(p, 80);
    // Odd variants give the green mixture and even variants give the blue one. The same colour
    // fills the pivot's spray and the tank's contents, so the two match.
    const QColor mixture = variant % 2 ? QColor(0x6d, 0xb6, 0x8e) : QColor(0x58, 0x9c, 0xd8);
    pivotRig(p, {30, 80}, 54, 36, 2, mixture);
    // injection tank feeding the pivot
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 1.2));
    p.setBrush(QColor(0xf3, 0xf5, 0xf6));
    p.drawRoundedRect(QRectF(4, 52, 20, 30), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(mixture);
    p.drawRoundedRect(QRectF(6, 64, 16, 16), 3, 3);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath hose;
    hose.moveTo(24, 58);
    hose.cubicTo(28, 52, 26, 70, 30, 60);
    p.drawPath(hose);
}

void artBook(QPainter& p, int)
{
    p.setPen(QPen(QColor(0x6a, 0x5a, 0x3a), 1.2));
    p.setBrush(QColor(0xfb, 0xf8, 0xef));
    p.drawPolygon(QPolygonF{{50, 40}, {10, 30}, {10, 80}, {50, 90}});
    p.drawPolygon(QPolygonF{{50, 40}, {90, 30}, {90, 80}, {50, 90}});
    p.setPen(QPen(QColor(0xb8, 0xb0, 0x98), 1));
    for (int i = 0; i < 5; ++i) {
        p.drawLine(QPointF(16, 42.0 + i * 8), QPointF(44, 49.0 + i * 8));
        p.drawLine(QPointF(56, 49.0 + i * 8), QPointF(84, 42.0 + i * 8));
    }
    leaf(p, {50, 40}, -120, 30, 18, ink::leaf);
    leaf(p, {50, 40}, -60, 30, 18, ink::leafDark);
}

using ArtFn = void (*)(QPainter&, int);
// Indexed by Art; None draws nothing.
const std::array<ArtFn, 17> painters{
    nullptr, artSun,   artThermometer, artRain, artWind,   artStage,    artHabit, artRows, artNutrient,
    artLime, artWater, artChemigation, weed,    insect,    disease,     control,  artBook,
};

} // namespace

void drawArt(QPainter& p, Art art, int variant, const QRectF& box)
{
    // painters.at throws if art lies outside the 17-entry table. A null entry or an empty box
    // returns before save, so the painter is left unchanged.
    const ArtFn fn = painters.at(std::size_t(art));
    if (!fn || box.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // Maps the 100-unit square onto the box. For example, a 200 by 150 box scales by 2 and 1.5, so
    // the drawing stretches to fill the box.
    p.scale(box.width() / 100.0, box.height() / 100.0);
    // A pale round backdrop ties the drawings of all topics together.
    QRadialGradient back(QPointF(50, 50), 50);
    back.setColorAt(0, QColor(0xf4, 0xfa, 0xef));
    back.setColorAt(1, QColor(0xe2, 0xf0, 0xd8));
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, 100, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawPath(disc);
    // Clipping to the disc hides any part of a drawing that extends past the circle.
    p.setClipPath(disc);
    fn(p, variant);
    // Clipping is turned off before the rim is stroked. If it stayed on, the outer half of the
    // 1.2-unit pen would be cut away.
    p.setClipping(false);
    p.setPen(QPen(QColor(0xb8, 0xd6, 0xa4), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disc);
    // Restores the caller's transform, clip, pen and brush, along with the render hint that was
    // set earlier.
    p.restore();
}

} // namespace assetgen
