// Weeds, pests, diseases and their control measures.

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

namespace assetgen::art {

namespace {

// Weeds: the variant's remainder by six picks the plant, the quotient a second shade.
struct WeedLook {
    // Fill for every leaf of the weed; weed() sets it to a darker green when alt is true and to
    // ink::leaf otherwise.
    QColor green;
    // True when the variant's quotient by six is odd. Only weedSpike reads it, to change the stem
    // colour and the top of the plant.
    bool alt;
    // The whole variant number, used as the scatter seed. weedGrass and weedFingers read it, so
    // two variants with the same remainder still get different blade angles and lengths.
    int seed;
};

// Fans nine blades out of the base point (50,88) at −150° to −30° in 15° steps. For i = 8, a =
// −150 + 120 = −30. Each angle is nudged by (scatter − 0.5)·8 and each length is 52 plus
// 20·scatter, so the fan varies with w.seed.
void weedGrass(QPainter& p, const WeedLook& w)
{
    for (int i = 0; i < 9; ++i) {
        const qreal a = -150 + i * 15;
        leaf(p, {50, 88}, a + (scatter(i, w.seed) - 0.5) * 8, 52 + 20 * scatter(i, w.seed + 9), 6, w.green);
    }
    p.setPen(QPen(QColor(0x8a, 0x7a, 0x3a), 1.2));
    // The seed stalk leans right to (56,14). The grains below shift 0.4 left for each 4 down, so
    // they roughly follow its slope back toward the base.
    p.drawLine(QPointF(50, 88), QPointF(56, 14));
    p.setBrush(QColor(0xb9, 0xa2, 0x52));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(55.5 - i * 0.4, 14 + i * 4), 2.2, 1.5);
}

// Puts three mirrored leaf pairs at heights 78, 60 and 42. Each pair is 4 shorter than the one
// below, and the two angles close in by 8° per level. Three flower heads on their own stalks from
// (50,30) sit at x 38, 50 and 62, with the middle one 6 lower.
void weedHeads(QPainter& p, const WeedLook& w) // upright, small yellow flower heads
{
    p.setPen(QPen(ink::stem, 2));
    p.drawLine(QPointF(50, 88), QPointF(50, 26));
    for (int i = 0; i < 3; ++i) {
        leaf(p, {50, 78.0 - i * 18}, -160 + i * 8, 28 - i * 4, 12, w.green);
        leaf(p, {50, 78.0 - i * 18}, -20 - i * 8, 28 - i * 4, 12, w.green);
    }
    for (int i = 0; i < 3; ++i) {
        const QPointF c(38 + i * 12, 20 + (i % 2) * 6);
        p.setPen(QPen(ink::stem, 1));
        p.drawLine(QPointF(50, 30), c);
        p.setPen(QPen(QColor(0xc5, 0x92, 0x10), 0.8));
        p.setBrush(QColor(0xf5, 0xcf, 0x2a));
        p.drawEllipse(c, 5, 5);
        p.setBrush(QColor(0x9a, 0x6a, 0x10));
        p.drawEllipse(c, 2, 2);
    }
}

// Draws five leaves that alternate sides: even i points at −150°, odd i at −30°, climbing 11 per
// leaf from y 80. The stem is reddish unless alt. Without alt, a brown rounded spike caps the stem
// and the function returns early. With alt, a rosette of five lighter leaves and four pale dots
// replaces the spike.
void weedSpike(QPainter& p, const WeedLook& w) // tall; a dense spike, or a leafy crown when alt
{
    p.setPen(QPen(w.alt ? ink::stem : QColor(0xa0, 0x3c, 0x3c), 2.4));
    p.drawLine(QPointF(50, 88), QPointF(50, 30));
    for (int i = 0; i < 5; ++i) {
        const int side = i % 2 ? 1 : -1;
        leaf(p, {50, 80.0 - i * 11}, -90 + side * 60, 26 - i * 2.5, 16, w.green);
    }
    p.setPen(Qt::NoPen);
    if (!w.alt) {
        p.setBrush(QColor(0x9c, 0x7c, 0x3a));
        p.drawRoundedRect(QRectF(46, 8, 8, 26), 4, 4);
        return;
    }
    for (int i = 0; i < 5; ++i)
        leaf(p, {50, 30}, -170 + i * 40, 16, 9, w.green.lighter(115));
    p.setBrush(QColor(0xd8, 0xd0, 0x6a));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(44 + i * 4, 22 + (i % 2) * 3), 1.8, 1.8);
}

// Builds one path from three separate strokes: the main stem and two side branches starting at y
// 64 and 52. It is drawn with no brush so only the strokes show.
void weedShrub(QPainter& p, const WeedLook& w) // branching, five-petal yellow flowers
{
    QPainterPath stems;
    stems.moveTo(50, 88);
    stems.lineTo(50, 22);
    stems.moveTo(50, 64);
    stems.lineTo(28, 40);
    stems.moveTo(50, 52);
    stems.lineTo(72, 30);
    p.setPen(QPen(QColor(0x7a, 0x6a, 0x3a), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stems);
    // Leaf anchors along the stems; the parity of the index sends each leaf left (−150°) or right
    // (−30°).
    const std::array<QPointF, 7> at{{{50, 76}, {50, 58}, {40, 53}, {36, 46}, {62, 40}, {50, 36}, {66, 36}}};
    for (std::size_t i = 0; i < at.size(); ++i)
        leaf(p, at[i], i % 2 ? -30 : -150, 18, 10, w.green);
    // Each flower sits 2 above the end of a stem or branch. Its five petals are spaced 1.2566 rad,
    // about 72°, apart on a 3.2 radius, with an orange centre drawn last.
    for (const QPointF& c : {QPointF(28, 38), QPointF(72, 28), QPointF(50, 20)}) {
        p.setPen(QPen(QColor(0xc5, 0x92, 0x10), 0.6));
        p.setBrush(QColor(0xf7, 0xd4, 0x3a));
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(c + QPointF(std::cos(k * 1.2566) * 3.2, std::sin(k * 1.2566) * 3.2), 2.6, 2.6);
        p.setBrush(QColor(0xe0, 0x9a, 0x20));
        p.drawEllipse(c, 1.5, 1.5);
    }
}

// The loop mirrors one runner: side −1 draws the left curve and side 1 the right, each from
// (50,86) out to (50 ± 40, 44).
void weedCreeper(QPainter& p, const WeedLook& w) // creeping stems, narrow leaves, blue flowers
{
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath runner;
        runner.moveTo(50, 86);
        runner.cubicTo(50 + side * 12, 70, 50 + side * 30, 64, 50 + side * 40, 44);
        p.setPen(QPen(QColor(0x7a, 0x9a, 0x4a), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(runner);
        for (int k = 1; k <= 3; ++k)
            leaf(p, runner.pointAtPercent(k / 3.6), -90 + side * (35 + k * 10), 24, 9, w.green);
        const QPointF tip = runner.pointAtPercent(1.0);
        p.setPen(QPen(QColor(0x2a, 0x4a, 0xa0), 0.8));
        p.setBrush(QColor(0x4a, 0x78, 0xd8));
        p.drawEllipse(tip + QPointF(-3.5, 0), 4, 4);
        p.drawEllipse(tip + QPointF(3.5, 0), 4, 4);
        p.setBrush(QColor(0xf4, 0xd0, 0x30));
        p.drawEllipse(tip + QPointF(0, 3), 1.5, 1.5);
    }
}

// Draws six grass blades from −130° to −50° in 16° steps, each 36 plus up to 6·scatter long. A
// stalk then runs to top (52,28).
void weedFingers(QPainter& p, const WeedLook& w) // grassy base, stalk ending in finger-like spikes
{
    for (int i = 0; i < 6; ++i)
        leaf(p, {50, 88}, -130 + i * 16, 36 + 6 * scatter(i, w.seed), 5, w.green);
    const QPointF top(52, 28);
    p.setPen(QPen(QColor(0x6a, 0x8a, 0x3a), 1.6));
    p.drawLine(QPointF(50, 88), top);
    for (int i = 0; i < 5; ++i) {
        // The five spikes sit at −165, −128, −91, −54 and −17 degrees, converted to radians for
        // cos and sin. Each is 16 long from the stalk top.
        const qreal a = qDegreesToRadians(-165.0 + i * 37);
        const QPointF end = top + QPointF(std::cos(a), std::sin(a)) * 16;
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x3a), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(top, end);
    }
}

using WeedFn = void (*)(QPainter&, const WeedLook&);
// The index into this table is the variant's remainder by six, so the order must match the weed
// list in the Art enum.
const std::array<WeedFn, 6> weeds{weedGrass, weedHeads, weedSpike, weedShrub, weedCreeper, weedFingers};

} // namespace

// Draws the soil strip first so the weed covers it. Variant 8 gives 8 % 6 = 2, weedSpike, and 8 /
// 6 = 1 is odd, so it gets the leafy crown in the darker green. Variant 14 is also weedSpike, but
// 14 / 6 = 2 is even, so it gets the plain spike. A negative variant gives a negative remainder,
// which becomes a huge size_t, and at() then throws std::out_of_range.
void weed(QPainter& p, int variant)
{
    soilStrip(p, 86);
    const bool alt = variant / 6 % 2 == 1;
    weeds.at(std::size_t(variant % 6))(p, {alt ? QColor(0x5b, 0x8f, 0x2c) : ink::leaf, alt, variant});
}

namespace {

// The large leaflet behind pests and under disease marks.
const QTransform bigLeafPlace = QTransform().translate(16, 86).rotate(-45);
// Shared by bigLeaf and veins, so the midrib, which stops at 0.9 of this length, always ends
// inside the outline.
constexpr qreal bigLeafLength = 88;

// Maps a leaf outline built along the local x axis through bigLeafPlace. rotate(−45) with y
// pointing down turns that axis up and to the right. The tip (88,0) lands near (78.2, 23.8) from
// the base (16,86). The same path serves as fill, clip region and scatter area.
QPainterPath bigLeaf()
{
    return bigLeafPlace.map(leafShape(bigLeafLength, 58));
}

// Works in the leaf's local frame and maps each end point through bigLeafPlace, so the veins
// follow the rotated leaf. The midrib runs from x 2 to 79.2. Five vein pairs leave it at x 12 to
// 60, each slanting 12 forward. They reach out 22 − 3.2k: 18.8 at k = 1, down to 6 at k = 5 near
// the tip.
void veins(QPainter& p, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    const QTransform& t = bigLeafPlace;
    p.drawLine(t.map(QPointF(2, 0)), t.map(QPointF(bigLeafLength * 0.9, 0)));
    for (int k = 1; k <= 5; ++k)
        for (int side = -1; side <= 1; side += 2) {
            const qreal x = k * 12.0;
            p.drawLine(t.map(QPointF(x, 0)), t.map(QPointF(x + 12, side * (22 - k * 3.2))));
        }
}

// A pale healthy leaf drawn under every pest before insect() moves the origin.
void backingLeaf(QPainter& p)
{
    p.setPen(QPen(QColor(0x7d, 0xad, 0x5e), 1));
    p.setBrush(QColor(0xd4, 0xeb, 0xc0));
    p.drawPath(bigLeaf());
    veins(p, QColor(0xb6, 0xd8, 0x9c), 1.0);
}

// Spreads the rows of leg pairs evenly over −1..1. With three pairs the rows are −1, 0 and 1; with
// four (the mite) they are −1, −1/3, 1/3 and 1. Each leg is a bent line: from near the body centre
// to a knee at ±spread sideways, then a foot 5 further out and row·6 + 3 down.
void legs(QPainter& p, QPointF c, qreal spread, qreal reach, const QColor& colour, int pairs = 3)
{
    p.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < pairs; ++i) {
        // A single pair gets row 0, which avoids dividing by pairs − 1 = 0.
        const qreal row = pairs == 1 ? 0 : -1 + 2.0 * i / (pairs - 1);
        for (int side = -1; side <= 1; side += 2) {
            const QPointF knee = c + QPointF(side * spread, row * reach * 0.5);
            p.drawLine(c + QPointF(side * 2, row * 4), knee);
            p.drawLine(knee, knee + QPointF(side * 5, row * 6 + 3));
        }
    }
}

// Pests: the remainder by seven picks the animal, the quotient a colour.
void bugBeetle(QPainter& p, int tint)
{
    // Legs and antennae are drawn before the body, so the shell hides their inner ends. Tint 0
    // gives a green shell; any other tint gives orange.
    legs(p, {0, 2}, 15, 14, QColor(0x2a, 0x2a, 0x20));
    p.setPen(QPen(QColor(0x2a, 0x2a, 0x20), 1));
    p.drawLine(QPointF(-3, -20), QPointF(-10, -34));
    p.drawLine(QPointF(3, -20), QPointF(10, -34));
    p.setBrush(QColor(0x3a, 0x2a, 0x20));
    p.drawEllipse(QPointF(0, -18), 6, 5);
    p.setBrush(tint ? QColor(0xd9, 0x8a, 0x20) : QColor(0x5d, 0xa1, 0x32));
    p.drawEllipse(QPointF(0, 4), 13, 19);
    p.drawLine(QPointF(0, -14), QPointF(0, 22));
    p.setBrush(QColor(0xf4, 0xdc, 0x3a));
    p.setPen(Qt::NoPen);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k)
            p.drawEllipse(QPointF(side * 6.5, -6 + k * 10), 3, 3.4);
}

// Tint picks the body colour modulo three, and only tint 1 curls the body.
void bugCaterpillar(QPainter& p, int tint)
{
    static const std::array<QColor, 3> bodies{QColor(0x7c, 0xb8, 0x3c), QColor(0x6e, 0x62, 0x56),
                                              QColor(0xa6, 0xc4, 0x48)};
    const QColor body = bodies.at(std::size_t(tint % 3));
    const bool curled = tint == 1; // cutworms roll up when disturbed
    p.setPen(QPen(body.darker(150), 0.8));
    QPointF head;
    // Segments go from k = 9 down to 0, so lower k overlaps higher k. k = 9 is stored as the head
    // position.
    for (int k = 9; k >= 0; --k) {
        const qreal a = qDegreesToRadians(200.0 - k * 30);
        // Curled segments sit on a radius-20 circle at 200° − 30k, which spans 270° from 200° down
        // to −70°. Straight ones run from x −32 to 31 with a sin(0.7k)·5 wobble.
        const QPointF c = curled ? QPointF(std::cos(a) * 20, std::sin(a) * 20)
                                 : QPointF(-32 + k * 7, std::sin(k * 0.7) * 5);
        p.setBrush(body);
        p.drawEllipse(c, 5.5, 6);
        p.setBrush(body.lighter(150));
        p.drawEllipse(c + QPointF(0, 2.5), 1.2, 1.2);
        if (k == 9)
            head = c;
    }
    p.setBrush(QColor(0x4a, 0x3a, 0x20));
    // The head is drawn last, on top. When curled it covers segment 9; when straight it sits 6
    // beyond it.
    p.drawEllipse(curled ? head : head + QPointF(6, -1), 5, 5);
}

// Three flies sit at x −18, 0 and 18, with the middle one 16 lower, scaled 1, 0.85 and 0.7. save
// and restore keep each fly's translate and scale from carrying over to the next.
void bugWhitefly(QPainter& p, int)
{
    for (int k = 0; k < 3; ++k) {
        p.save();
        p.translate(k * 18 - 18, (k % 2) * 16 - 6);
        p.scale(1 - k * 0.15, 1 - k * 0.15);
        p.setPen(QPen(QColor(0xa8, 0xb0, 0xb0), 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-7, 2), 9, 5);
        p.drawEllipse(QPointF(7, 2), 9, 5);
        p.setBrush(QColor(0xf0, 0xd8, 0x40));
        p.drawEllipse(QPointF(0, 0), 2.8, 9);
        p.restore();
    }
}

// The lens handle is drawn first and the translucent white glass over it. The mite gets four leg
// pairs inside the glass.
void bugMite(QPainter& p, int) // too small to see: shown under a lens
{
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 18), QPointF(34, 34));
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 2.2));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(0, 0), 25, 25);
    legs(p, {0, 0}, 9, 12, QColor(0xb0, 0x98, 0x50), 4);
    p.setPen(QPen(QColor(0xb0, 0x98, 0x50), 0.8));
    p.setBrush(QColor(0xf4, 0xe8, 0xb8));
    p.drawEllipse(QPointF(0, 1), 7, 10);
}

void bugLeafhopper(QPainter& p, int tint)
{
    const QColor body = tint ? QColor(0x9a, 0xc8, 0x4a) : QColor(0x5d, 0xb0, 0x5d);
    legs(p, {0, 4}, 10, 10, body.darker(160));
    p.setPen(QPen(body.darker(160), 0.9));
    p.setBrush(body);
    // A wedge-shaped body polygon, widest just behind the head at y −10 and narrowing to a point
    // at y 28.
    p.drawPolygon(QPolygonF{{0, -16}, {9, -10}, {7, 24}, {0, 28}, {-7, 24}, {-9, -10}});
    p.setBrush(body.lighter(130));
    p.drawEllipse(QPointF(0, -14), 8, 4);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(-6, -14), 2, 2);
    p.drawEllipse(QPointF(6, -14), 2, 2);
}

// Four cubic segments wind from (−24,18) to (22,−28). The path is stroked twice: first wide and
// pale, then with a thin dotted line on top. The larva sits at the final end point.
void bugMiner(QPainter& p, int) // the winding tunnel a larva eats inside the leaf
{
    QPainterPath mine;
    mine.moveTo(-24, 18);
    mine.cubicTo(-30, 4, -10, 8, -14, -4);
    mine.cubicTo(-18, -16, 4, -14, 2, -2);
    mine.cubicTo(0, 10, 18, 8, 14, -8);
    mine.cubicTo(12, -18, 24, -22, 22, -28);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xf4, 0xf0, 0xd8), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mine);
    p.setPen(QPen(QColor(0x9a, 0x92, 0x6a), 1.0, Qt::DotLine));
    p.drawPath(mine);
    p.setPen(QPen(QColor(0xb0, 0x98, 0x40), 0.6));
    p.setBrush(QColor(0xf0, 0xd8, 0x50));
    p.drawEllipse(QPointF(22, -28), 2.4, 4);
}

void bugThrips(QPainter& p, int)
{
    // Three thrips are rotated −30°, 5° and 40° at their own spots. Wings go first so the brown
    // body lies over them.
    const std::array<QPointF, 3> at{{{-14, -8}, {10, 6}, {-4, 22}}};
    for (std::size_t k = 0; k < at.size(); ++k) {
        p.save();
        p.translate(at[k]);
        p.rotate(-30.0 + 35.0 * k);
        p.setPen(QPen(QColor(0x4a, 0x3a, 0x20), 0.7));
        p.setBrush(QColor(0xe8, 0xe0, 0xc8));
        p.drawEllipse(QRectF(-5, -4, 4, 13)); // fringed wings
        p.drawEllipse(QRectF(1, -4, 4, 13));
        p.setBrush(QColor(0x8a, 0x62, 0x2a));
        p.drawEllipse(QRectF(-2.2, -9, 4.4, 20));
        p.restore();
    }
}

using BugFn = void (*)(QPainter&, int);
// Indexed by the variant's remainder by seven, so the order must match the insect list in the Art
// enum.
const std::array<BugFn, 7> bugs{bugBeetle, bugCaterpillar, bugWhitefly, bugMite, bugLeafhopper, bugMiner, bugThrips};

} // namespace

// Tint is the full quotient by seven, so unlike weed() it can reach 2 and beyond. The caterpillar
// takes it modulo three, and the other bugs treat any non-zero tint alike. Variant 8 gives
// caterpillar, tint 1: curled, brown body, turned 25°. Variant 15 gives caterpillar, tint 2:
// straight, pale green body. The bug is drawn around the origin after the translate to (50,52).
void insect(QPainter& p, int variant)
{
    backingLeaf(p);
    const int tint = variant / 7;
    p.save();
    p.translate(50, 52);
    p.rotate(tint ? 25 : -20);
    bugs.at(std::size_t(variant % 7))(p, tint);
    p.restore();
}

namespace {

// Disease marks scattered over `area`.
enum class Mark { Angular, Rust, Blight, Target, Halo, Mosaic, Mould };

// Tries up to 400 candidate points and keeps those inside area until wanted marks are placed: 26
// for mosaic, 16 for the rest. A small area can end with fewer. Candidate i takes x from
// scatter(i, seed) and y from scatter(i, seed + 50), each as 8 + 84·scatter. Its size is r = 2.5 +
// 3·scatter(i, seed + 99), so a given seed always gives the same pattern.
void marks(QPainter& p, const QPainterPath& area, Mark mark, int seed)
{
    const int wanted = mark == Mark::Mosaic ? 26 : 16;
    for (int i = 0, placed = 0; i < 400 && placed < wanted; ++i) {
        const QPointF c(8 + 84 * scatter(i, seed), 8 + 84 * scatter(i, seed + 50));
        if (!area.contains(c))
            continue;
        // placed is counted before the switch, so the mould test placed % 3 == 0 darkens the 3rd,
        // 6th and 9th marks, and so on.
        ++placed;
        const qreal r = 2.5 + 3 * scatter(i, seed + 99);
        switch (mark) {
        case Mark::Angular: // small spots squared off by the veins
            p.setPen(QPen(QColor(0x5a, 0x3a, 0x20), 0.6));
            p.setBrush(QColor(0x8a, 0x5a, 0x30));
            p.drawPolygon(QPolygonF{c + QPointF(-r, -r * 0.6), c + QPointF(r * 0.8, -r), c + QPointF(r, r * 0.7),
                                    c + QPointF(-r * 0.5, r)});
            break;
        case Mark::Rust:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe6, 0xe0, 0x80));
            p.drawEllipse(c, r * 0.9, r * 0.9);
            p.setBrush(QColor(0xa8, 0x4a, 0x1a));
            p.drawEllipse(c, r * 0.45, r * 0.45);
            break;
        case Mark::Blight:
            p.setPen(QPen(QColor(0xe4, 0xd2, 0x48), 1.6));
            p.setBrush(QColor(0x9a, 0x6a, 0x32));
            p.drawEllipse(c, r * 1.4, r * 1.1);
            break;
        case Mark::Target: // concentric rings
            p.setBrush(QColor(0xb8, 0x94, 0x62));
            // All three rings share one fill and are drawn largest first, so each smaller ellipse
            // covers the middle of the last and only the outlines show as rings.
            for (qreal k : {1.3, 0.85, 0.4}) {
                p.setPen(QPen(QColor(0x5a, 0x3a, 0x20), 0.7));
                p.drawEllipse(c, r * k, r * k);
            }
            break;
        case Mark::Halo: // tiny dead spot inside a wide pale ring
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xec, 0xe4, 0x6a, 210));
            p.drawEllipse(c, r * 1.6, r * 1.6);
            p.setBrush(QColor(0x7a, 0x4a, 0x22));
            p.drawEllipse(c, r * 0.4, r * 0.4);
            break;
        case Mark::Mosaic:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf0, 0xd8, 0x2a, 200));
            p.drawEllipse(c, r * 1.6, r * 1.1);
            break;
        case Mark::Mould: // cottony growth with black resting bodies
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 190));
            p.drawEllipse(c, r * 2, r * 1.5);
            if (placed % 3 == 0) {
                p.setBrush(QColor(0x20, 0x1a, 0x16));
                p.drawEllipse(c, r * 0.5, r * 0.35);
            }
            break;
        }
    }
}

// Draws the leaf with a gradient, outline and light veins. It then clips to the leaf so marks near
// the edge stay on it. With darkVeins, thick brown veins replace the marks, and mark and seed go
// unused. restore() removes the clip again.
void sickLeaf(QPainter& p, Mark mark, int seed, bool darkVeins = false)
{
    const QPainterPath shape = bigLeaf();
    QLinearGradient g(10, 92, 80, 20);
    g.setColorAt(0, ink::leaf.lighter(115));
    g.setColorAt(1, ink::leaf);
    p.setPen(QPen(ink::leafDark, 1.2));
    p.setBrush(g);
    p.drawPath(shape);
    veins(p, ink::leafLight, 1.0);
    p.save();
    p.setClipPath(shape);
    if (darkVeins)
        veins(p, QColor(0x4a, 0x2a, 0x1a), 1.8);
    else
        marks(p, shape, mark, seed);
    p.restore();
}

// Draws three pods hung from x 14 at y 30, 52 and 74, with angles −8, −2 and 4. A podShape path
// with the same arguments is collected for each, and the combined path is both the clip and the
// area where marks may fall.
void sickPods(QPainter& p, Mark mark, int seed)
{
    QPainterPath pods;
    for (int k = 0; k < 3; ++k) {
        const QPointF hang(14, 30 + k * 22);
        pod(p, hang, 70, -8 + k * 6, QColor(0x9c, 0xc8, 0x5a), 5);
        pods.addPath(podShape(hang, 70, -8 + k * 6));
    }
    p.save();
    p.setClipPath(pods);
    marks(p, pods, mark, seed);
    p.restore();
}

// Draws a grown plant with no pods. Wilting gets dryness 0.55 and the other two kinds 0.3.
void sickPlant(QPainter& p, int kind)
{
    // 0 wilting, 1 rotten roots, 2 white rot at the collar
    soilStrip(p, 64);
    PlantLook look = grownLook();
    look.pods = 0;
    look.dry = kind == 0 ? 0.55 : 0.3;
    cropPlant(p, {50, 64}, 50, look);
    p.setPen(Qt::NoPen);
    if (kind == 0) { // browned vessels showing along the stem
        p.setBrush(QColor(0x7a, 0x4a, 0x2a));
        p.drawRect(QRectF(49.2, 40, 1.6, 24));
    } else if (kind == 1) {
        p.setPen(QPen(QColor(0x8a, 0x3a, 0x22), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = -2; i <= 2; ++i)
            p.drawLine(QPointF(50, 64), QPointF(50 + i * 9, 86 - std::abs(i) * 3));
    } else {
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawEllipse(QPointF(50, 62), 9, 6);
        p.setBrush(QColor(0xc8, 0xa2, 0x6a));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(43 + i * 3.5, 62 + (i % 2) * 2.5), 1.2, 1.2);
    }
}

// One seedling stands at x 30. The second is drawn at the origin after a translate to (62,72) and
// a 72° clockwise turn, so it lies almost flat. A dark spot marks its base at the soil line.
void seedlings(QPainter& p) // one has toppled, pinched at the soil line
{
    soilStrip(p, 72);
    cropPlant(p, {30, 72}, 30, stageLook(2));
    p.save();
    p.translate(62, 72);
    p.rotate(72);
    cropPlant(p, {0, 0}, 30, stageLook(2));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x3a, 0x22));
    p.drawEllipse(QPointF(63, 71), 2.6, 2);
}

void spottedSeeds(QPainter& p)
{
    const std::array<QPointF, 5> at{{{30, 40}, {62, 34}, {44, 62}, {74, 62}, {30, 78}}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        kidneySeed(p, at[i], 26, -20.0 + 17.0 * i, QColor(0xd8, 0xbc, 0x86));
        // Only even indices get a stain, so 3 of the 5 seeds look spotted.
        if (i % 2 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x6a, 0x4a, 0x2a, 200));
            p.drawEllipse(at[i] + QPointF(-4, -2), 4, 3);
        }
    }
}

// In the order of the disease pages.
using SickFn = void (*)(QPainter&);
// Indexed directly by disease page. For the leaf and pod entries the seed equals the index, so no
// two share a mark pattern.
const std::array<SickFn, 13> sicknesses{
    [](QPainter& p) { sickLeaf(p, Mark::Target, 0); },          // alternaria
    [](QPainter& p) { sickLeaf(p, Mark::Angular, 1, true); },   // anthracnose
    [](QPainter& p) { sickLeaf(p, Mark::Blight, 2); },          // common bacterial blight
    [](QPainter& p) { sickLeaf(p, Mark::Rust, 3); },            // rust
    [](QPainter& p) { sickLeaf(p, Mark::Halo, 4); },            // wildfire
    [](QPainter& p) { sickPlant(p, 0); },                       // fusarium wilt
    [](QPainter& p) { sickPlant(p, 1); },                       // fusarium root rot
    [](QPainter& p) { sickLeaf(p, Mark::Angular, 7); },         // angular leaf spot
    [](QPainter& p) { sickPods(p, Mark::Mould, 8); },           // white mould
    [](QPainter& p) { sickLeaf(p, Mark::Mosaic, 9); },          // golden mosaic
    [](QPainter& p) { sickPlant(p, 2); },                       // collar rot
    seedlings,                                                  // damping-off
    spottedSeeds,                                               // seed-borne
};

} // namespace

// No modulo here: variant must be 0..12, or at() throws std::out_of_range.
void disease(QPainter& p, int variant)
{
    sicknesses.at(std::size_t(variant))(p);
}

namespace {

// Draws a plant at x 62, a boom from x 4 to 40 at y 20 and an orange nozzle. The mist colour is
// changed in place: alpha 120 for the cone, then 220 for the 14 droplets. The droplets use fixed
// seeds 3 and 4, so they are the same on every call. alt turns the mist green.
void controlSpray(QPainter& p, bool alt) // nozzle misting a plant
{
    soilStrip(p, 86);
    cropPlant(p, {62, 86}, 40, grownLook());
    p.setPen(QPen(QColor(0x50, 0x58, 0x60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 20), QPointF(40, 20));
    p.setBrush(QColor(0xe0, 0x6a, 0x20));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(38, 16, 8, 9));
    QColor mist = alt ? QColor(0x5d, 0xb0, 0x7a) : ink::water;
    mist.setAlpha(120);
    p.setBrush(mist);
    p.drawPolygon(QPolygonF{{46, 20}, {92, 40}, {70, 62}});
    mist.setAlpha(220);
    p.setBrush(mist);
    for (int i = 0; i < 14; ++i)
        p.drawEllipse(QPointF(52 + 36 * scatter(i, 3), 26 + 30 * scatter(i, 4)), 1.4, 1.4);
}

void controlShield(QPainter& p, bool) // resistant plants
{
    QPainterPath shield;
    shield.moveTo(50, 8);
    // Four cubics trace the shield from the top point (50,8) round to the bottom point (50,94) and
    // back. The leaf is drawn after the outline so it sits on the shield.
    shield.cubicTo(66, 16, 80, 16, 84, 16);
    shield.cubicTo(86, 56, 72, 78, 50, 94);
    shield.cubicTo(28, 78, 14, 56, 16, 16);
    shield.cubicTo(20, 16, 34, 16, 50, 8);
    p.setPen(QPen(ink::leafDark, 2));
    p.setBrush(QColor(0xe6, 0xf3, 0xde));
    p.drawPath(shield);
    leaf(p, {30, 70}, -45, 48, 32, ink::leaf);
}

void controlSeedTreatment(QPainter& p, bool)
{
    p.setPen(QPen(QColor(0x8a, 0x2a, 0x6a), 1));
    p.setBrush(QColor(0xd0, 0x5a, 0xa8));
    p.drawPath(dropShape({50, 30}, 10));
    // Two seeds share the drop's pink, and the third keeps a plain seed colour for contrast.
    kidneySeed(p, {28, 70}, 26, -20, QColor(0xc0, 0x4a, 0x8a));
    kidneySeed(p, {58, 76}, 26, 15, QColor(0xc0, 0x4a, 0x8a));
    kidneySeed(p, {78, 60}, 24, -40, QColor(0xd8, 0xb4, 0x7c));
}

void controlRotation(QPainter& p, bool) // arrows circling a plant
{
    soilStrip(p, 72);
    cropPlant(p, {50, 72}, 36, grownLook());
    p.setPen(QPen(ink::heading, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(12, 12, 76, 76);
    // Qt arc angles are in 1/16 degree, counter-clockwise from 3 o'clock. The two 140° arcs cover
    // 20°–160° and 200°–340°, leaving gaps near 180° and 0°. The arrowheads sit at the 160° end,
    // near (14,37), and the 340° end, near (86,63), so both arrows turn the same way.
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::heading);
    p.drawPolygon(QPolygonF{{10, 34}, {20, 38}, {10, 44}});
    p.drawPolygon(QPolygonF{{90, 66}, {80, 62}, {90, 56}});
}

void controlCalendar(QPainter& p, bool) // sowing at the right time
{
    p.setPen(QPen(QColor(0x6a, 0x74, 0x7c), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(20, 22, 60, 58), 5, 5);
    p.setBrush(QColor(0xc8, 0x3a, 0x2e));
    // The red header is a second rounded rectangle over the top of the white page, so its top
    // corners match the page's.
    p.drawRoundedRect(QRectF(20, 22, 60, 14), 5, 5);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            // Only cells 2 and 3 of the middle row are green; the other 13 are grey.
            const bool chosen = r == 1 && (c == 2 || c == 3);
            p.setBrush(chosen ? ink::leaf : QColor(0xd8, 0xde, 0xe2));
            p.drawRect(QRectF(25 + c * 10.5, 42 + r * 12, 8, 8));
        }
    p.setPen(QPen(QColor(0x55, 0x5f, 0x66), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34, 18), QPointF(34, 27));
    p.drawLine(QPointF(66, 18), QPointF(66, 27));
}

void controlSeedSack(QPainter& p, bool) // healthy seed
{
    sack(p, QStringLiteral("SEMENTES"), ink::leafDark, QColor(0xd8, 0xb4, 0x7c));
}

using ControlFn = void (*)(QPainter&, bool);
// Indexed by the variant's remainder by six, in the order of the control list in the Art enum.
const std::array<ControlFn, 6> controls{controlSpray,    controlShield,   controlSeedTreatment,
                                        controlRotation, controlCalendar, controlSeedSack};

} // namespace

void control(QPainter& p, int variant)
{
    // An odd quotient by six sets alt, and only controlSpray uses it. Variant 6 gives the green
    // spray; variant 12 gives the water-coloured one again.
    controls.at(std::size_t(variant % 6))(p, variant / 6 % 2 == 1);
}

} // namespace assetgen::art
