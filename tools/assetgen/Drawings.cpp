/*
 * Vector drawing helpers for pages, pictures and icons: a round arrow button, leaves and
 * trifoliate leaves, cloud, drop and sun shapes, seeds and pods, a plant drawn from a PlantLook, a
 * centre-pivot irrigation rig and a field landscape. The painting functions save and restore the
 * painter, so callers keep their pen, brush and transform; the path builders return shapes without
 * drawing. Scatter comes from the jitter hash, so repeated runs paint the same pixels. stageLook
 * chooses a PlantLook for a stage and cropPlant turns it into drawing. fieldScene layers sky, sun
 * and clouds, hills, soil, crop rows and optionally pivotRig.
 */
#include "Drawings.h"

#include "Common.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    // Blends linearly in RGB after clamping t to 0..1, so t = 0.5 between black and white gives
    // grey 0.5. The result is opaque because alpha is not blended.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Cheap repeatable scatter; pictures must come out byte-identical every run.
qreal jitter(int a, int b)
{
    // Unsigned arithmetic wraps, so the hash is defined and repeatable. h % 1000 divided by 999
    // gives values from 0 to exactly 1.0 in steps of 1/999.
    unsigned h = unsigned(a) * 73856093u ^ unsigned(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h % 1000) / 999.0;
}

// With y pointing down, positive angles turn clockwise on screen: along(90, 10) is (0, 10),
// straight down.
QPointF along(qreal degrees, qreal distance)
{
    const qreal r = qDegreesToRadians(degrees);
    return {std::cos(r) * distance, std::sin(r) * distance};
}

} // namespace

// Layers a shadow offset down and to the right, a pale ring of radius r, a green gradient body of
// radius r - 3 and a dark edge at r - 0.5. An optional white arrow follows. At 0 degrees the arrow
// points right, and 180 turns it left.
void roundButton(QPainter& p, QPointF c, qreal r, std::optional<qreal> arrowDegrees)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45)); // soft shadow lifts it off light backgrounds
    p.drawEllipse(c + QPointF(0.8, 1.6), r + 0.4, r + 0.4);
    p.setBrush(QColor(0xe3, 0xf3, 0xd8));
    p.drawEllipse(c, r, r);
    QRadialGradient body(c + QPointF(-r * 0.35, -r * 0.45), r * 1.45);
    body.setColorAt(0.0, QColor(0x8b, 0xcc, 0x62));
    body.setColorAt(1.0, QColor(0x22, 0x6a, 0x20));
    p.setBrush(body);
    p.drawEllipse(c, r - 3, r - 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2c, 0x5f, 0x25), 1.0));
    p.drawEllipse(c, r - 0.5, r - 0.5);
    if (arrowDegrees) {
        p.translate(c);
        p.rotate(*arrowDegrees);
        const qreal s = r - 3;
        // Measured in units of the body radius s: the tip is at 0.64 s, the tail at -0.58 s, the
        // shaft half-height is 0.2 s and the head half-height 0.54 s.
        const QPolygonF arrow{{s * 0.64, 0},         {s * 0.02, -s * 0.54}, {s * 0.02, -s * 0.2},
                              {-s * 0.58, -s * 0.2}, {-s * 0.58, s * 0.2},  {s * 0.02, s * 0.2},
                              {s * 0.02, s * 0.54}};
        p.setPen(QPen(QColor(0x1d, 0x4f, 0x1b, 110), 1.0));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    }
    p.restore();
}

QPainterPath leafShape(qreal length, qreal width)
{
    // Ovate with a drawn-out tip, widest about a third of the way along.
    const qreal l = length, w = width / 2;
    // Runs from the base at the origin to the tip at (length, 0); the lower half mirrors the
    // upper.
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(l * 0.04, -w * 0.9, l * 0.38, -w * 1.12, l * 0.66, -w * 0.62);
    path.cubicTo(l * 0.8, -w * 0.36, l * 0.9, -w * 0.12, l, 0);
    path.cubicTo(l * 0.9, w * 0.12, l * 0.8, w * 0.36, l * 0.66, w * 0.62);
    path.cubicTo(l * 0.38, w * 1.12, l * 0.04, w * 0.9, 0, 0);
    return path;
}

void leaf(QPainter& p, QPointF at, qreal degrees, qreal length, qreal width, const QColor& fill)
{
    p.save();
    p.translate(at);
    p.rotate(degrees);
    // Shades across the leaf's width, lighter on one side. The outline is 2.5 % of the length, but
    // no thinner than 0.6, and the midrib runs from 4 % to 85 % of the length.
    QLinearGradient shade(0, -width / 2, 0, width / 2);
    shade.setColorAt(0, fill.lighter(118));
    shade.setColorAt(1, fill.darker(112));
    p.setBrush(shade);
    p.setPen(QPen(fill.darker(150), std::max(0.6, length * 0.025)));
    p.drawPath(leafShape(length, width));
    p.setPen(QPen(fill.darker(135), std::max(0.5, length * 0.02)));
    p.drawLine(QPointF(length * 0.04, 0), QPointF(length * 0.85, 0));
    p.restore();
}

void trifoliate(QPainter& p, QPointF at, qreal degrees, qreal size, const QColor& fill)
{
    // The short stalk is 18 % of size. The two side leaflets angle off at 68 degrees and are 78 %
    // as long. The terminal leaflet is drawn last, from 5 % further out, so it covers their bases.
    const QPointF fork = at + along(degrees, size * 0.18);
    p.save();
    p.setPen(QPen(fill.darker(150), std::max(0.8, size * 0.04), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at, fork);
    p.restore();
    leaf(p, fork, degrees - 68, size * 0.78, size * 0.5, fill.darker(106));
    leaf(p, fork, degrees + 68, size * 0.78, size * 0.5, fill.darker(106));
    leaf(p, fork + along(degrees, size * 0.05), degrees, size, size * 0.62, fill);
}

QPainterPath cloudShape(const QRectF& b)
{
    QPainterPath path;
    // Four ellipses and a rounded base overlap. With winding fill, overlaps still count as inside,
    // and simplified() merges them into one outline.
    path.setFillRule(Qt::WindingFill);
    const qreal w = b.width(), h = b.height();
    path.addEllipse(QRectF(b.left(), b.top() + h * 0.38, w * 0.42, h * 0.62));
    path.addEllipse(QRectF(b.left() + w * 0.18, b.top() + h * 0.06, w * 0.42, h * 0.8));
    path.addEllipse(QRectF(b.left() + w * 0.44, b.top(), w * 0.36, h * 0.72));
    path.addEllipse(QRectF(b.left() + w * 0.6, b.top() + h * 0.32, w * 0.4, h * 0.68));
    path.addRoundedRect(QRectF(b.left() + w * 0.12, b.top() + h * 0.5, w * 0.76, h * 0.5), h * 0.2, h * 0.2);
    return path.simplified();
}

QPainterPath dropShape(QPointF c, qreal r)
{
    QPainterPath path;
    // The round bottom is a circle of radius r at c, and the tip is 2.3 r above c. The arc sweeps
    // -180 degrees, clockwise on screen, from the right through the bottom to the left.
    path.moveTo(c.x(), c.y() - 2.3 * r);
    path.cubicTo(c.x() + r * 0.25, c.y() - 1.6 * r, c.x() + r, c.y() - r, c.x() + r, c.y());
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, -180);
    path.cubicTo(c.x() - r, c.y() - r, c.x() - r * 0.25, c.y() - 1.6 * r, c.x(), c.y() - 2.3 * r);
    path.closeSubpath();
    return path;
}

void sun(QPainter& p, QPointF c, qreal r, int rays)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xb8, 0x26));
    // Rays are drawn before the disc so it covers their bases. Each ray is a triangle spanning ±7
    // degrees at 1.15 r and reaching 1.75 r; 12 rays sit 30 degrees apart.
    for (int i = 0; i < rays; ++i) {
        const qreal a = 360.0 * i / rays;
        const QPolygonF ray{c + along(a - 7, r * 1.15), c + along(a, r * 1.75), c + along(a + 7, r * 1.15)};
        p.drawPolygon(ray);
    }
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(0xff, 0xf0, 0x8a));
    g.setColorAt(1, QColor(0xf7, 0xb2, 0x1c));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xe0, 0x95, 0x10), std::max(0.8, r * 0.06)));
    p.drawEllipse(c, r, r);
    p.restore();
}

void kidneySeed(QPainter& p, QPointF c, qreal length, qreal degrees, const QColor& coat)
{
    p.save();
    p.translate(c);
    p.rotate(degrees);
    // The seed is 0.62 times as wide as it is long. The lower edge rises to 0.38 w at the middle
    // for the kidney notch, and a pale line marks the hilum there.
    const qreal w = length * 0.62;
    QPainterPath kidney;
    kidney.moveTo(-length / 2, 0);
    kidney.cubicTo(-length / 2, -w * 0.7, length / 2, -w * 0.7, length / 2, 0);
    kidney.cubicTo(length / 2, w * 0.65, length * 0.15, w * 0.6, 0, w * 0.38);
    kidney.cubicTo(-length * 0.15, w * 0.6, -length / 2, w * 0.65, -length / 2, 0);
    QRadialGradient g(QPointF(-length * 0.15, -w * 0.2), length * 0.7);
    g.setColorAt(0, coat.lighter(135));
    g.setColorAt(1, coat.darker(115));
    p.setBrush(g);
    p.setPen(QPen(coat.darker(170), std::max(0.6, length * 0.04)));
    p.drawPath(kidney);
    p.setPen(QPen(QColor(0xf6, 0xf1, 0xe4), std::max(0.8, length * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-length * 0.08, w * 0.28), QPointF(length * 0.08, w * 0.28)); // hilum
    p.restore();
}

QPainterPath podShape(QPointF hang, qreal length, qreal degrees)
{
    const qreal w = length * 0.17;
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.cubicTo(length * 0.3, -w * 1.2, length * 0.8, -w * 1.1, length, -w * 0.6);
    shape.lineTo(length * 1.08, -w * 1.1); // the little beak
    shape.cubicTo(length * 0.95, w * 0.6, length * 0.35, w * 1.1, 0, 0);
    // The shape is built hanging from the origin, then rotated and moved so it hangs from `hang`
    // at `degrees`.
    return QTransform().translate(hang.x(), hang.y()).rotate(degrees).map(shape);
}

void pod(QPainter& p, QPointF hang, qreal length, qreal degrees, const QColor& fill, int grains)
{
    p.save();
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(165), std::max(0.7, length * 0.035)));
    p.drawPath(podShape(hang, length, degrees));
    p.translate(hang);
    p.rotate(degrees);
    const qreal w = length * 0.17;
    p.setPen(Qt::NoPen);
    p.setBrush(fill.darker(118));
    for (int i = 0; i < grains; ++i) {
        // Grain centres spread evenly over 20 % to 85 % of the length. Four grains sit at about
        // 0.28, 0.44, 0.61 and 0.77 of it, each 0.075 of the length wide. With zero grains the
        // loop does not run.
        const qreal x = length * (0.2 + 0.65 * (i + 0.5) / grains);
        p.drawEllipse(QPointF(x, -w * 0.15), length * 0.3 / grains, w * 0.5);
    }
    p.restore();
}

PlantLook stageLook(int stage)
{
    // V0..V4 vegetative, R5..R9 reproductive.
    static const std::array<PlantLook, 10> looks = [] {
        std::array<PlantLook, 10> l{};
        l[0].seedOnly = true;
        l[1].cotyledons = true;
        l[2].cotyledons = true;
        l[2].primaryLeaves = true;
        l[3].primaryLeaves = true;
        l[3].trifoliates = 1;
        l[4].primaryLeaves = true;
        l[4].trifoliates = 3;
        l[5].trifoliates = 5;
        l[5].buds = 3;
        l[6].trifoliates = 5;
        l[6].flowers = 4;
        l[7].trifoliates = 5;
        l[7].flowers = 2;
        l[7].pods = 3;
        l[7].grain = 0.0;
        l[8].trifoliates = 5;
        l[8].pods = 4;
        l[8].grain = 1.0;
        l[9].trifoliates = 3;
        l[9].pods = 4;
        l[9].grain = 1.0;
        l[9].dry = 1.0;
        return l;
    }();
    // Out-of-range stages are clamped, so -1 gives the seed and 12 gives the ripe plant.
    return looks.at(std::size_t(std::clamp(stage, 0, 9)));
}

PlantLook grownLook()
{
    PlantLook look;
    look.trifoliates = 5;
    look.flowers = 2;
    look.pods = 3;
    look.grain = 1.0;
    return look;
}

void cropPlant(QPainter& p, QPointF base, qreal height, const PlantLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Pens and leaf sizes never scale below a 40-pixel plant, so a 20-pixel plant gets leaves as
    // large as a 40-pixel one.
    const qreal unit = std::max(height, 40.0);
    // look.dry blends leaves, stem and pods toward straw colours; 0 keeps them green.
    const QColor leafInk = mix(ink::leaf, QColor(0xd6, 0xb3, 0x45), look.dry);
    const QColor stemInk = mix(ink::stem, QColor(0xad, 0x8b, 0x50), look.dry);
    const QColor podInk = mix(QColor(0x8c, 0xbf, 0x4e), QColor(0xd8, 0xc0, 0x8a), look.dry);

    QPen rootPen(QColor(0xee, 0xe3, 0xc8), std::max(0.8, unit * 0.012), Qt::SolidLine, Qt::RoundCap);
    p.setPen(rootPen);
    p.setBrush(Qt::NoBrush);
    // A seed-only plant is drawn below the soil line at 35 % of height, with one curved root. It
    // returns before any stem is drawn.
    if (look.seedOnly) {
        const QPointF seed = base + QPointF(0, height * 0.35);
        QPainterPath root;
        root.moveTo(seed + QPointF(height * 0.1, height * 0.03));
        root.cubicTo(seed + QPointF(height * 0.25, height * 0.15), seed + QPointF(height * 0.05, height * 0.35),
                     seed + QPointF(height * 0.12, height * 0.55));
        rootPen.setWidthF(std::max(1.0, height * 0.035));
        p.setPen(rootPen);
        p.drawPath(root);
        kidneySeed(p, seed, height * 0.36, -15, QColor(0xcf, 0xa8, 0x6e));
        p.restore();
        return;
    }
    for (int i = 0; i < 5; ++i) { // fibrous roots under the soil line
        // Five roots spread from -2 to 2 times 6 % of unit; odd ones reach slightly deeper, to
        // 0.17 instead of 0.14.
        const qreal spread = (i - 2) * unit * 0.06;
        QPainterPath root;
        root.moveTo(base);
        root.quadTo(base + QPointF(spread * 0.4, unit * 0.08), base + QPointF(spread, unit * (0.14 + 0.03 * (i % 2))));
        p.drawPath(root);
    }

    // lean moves the top sideways by 35 % of the height.
    const QPointF top = base + QPointF(look.lean * height * 0.35, -height);
    QPainterPath stem;
    stem.moveTo(base);
    stem.cubicTo(base + QPointF(-look.lean * height * 0.05, -height * 0.45),
                 top + QPointF(-look.lean * height * 0.25, height * 0.3), top);
    p.setPen(QPen(stemInk, std::max(1.2, unit * 0.03), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(stem);

    const qreal leafSize = unit * 0.3;
    struct Node {
        QPointF at;
        qreal degrees;
    };
    std::vector<Node> nodes;
    const int n = look.trifoliates;
    const qreal firstNode = look.primaryLeaves ? 0.32 : 0.28;
    for (int i = 0; i < n; ++i) {
        // A single trifoliate sits at the top. Otherwise the nodes spread evenly from firstNode +
        // 0.12 up to the top: three nodes without primary leaves land at 0.40, 0.70 and 1.0 along
        // the stem.
        const qreal t = n == 1 ? 1.0 : firstNode + 0.12 + (1.0 - firstNode - 0.12) * i / (n - 1);
        const int side = i % 2 == 0 ? 1 : -1;
        // Nodes alternate sides, and the angle from vertical shrinks 6 degrees per node: the first
        // points at -38 degrees. The last node points straight up, and lean tilts every node by up
        // to 15 degrees.
        const qreal degrees = (i == n - 1 ? -90.0 : -90.0 + side * (52.0 - 6.0 * i)) + look.lean * 15;
        nodes.push_back({stem.pointAtPercent(t), degrees});
    }

    if (look.cotyledons) {
        // Cotyledons sit at the top only when nothing else grows; otherwise they sit at 22 % of
        // the stem.
        const QPointF c = n == 0 && !look.primaryLeaves ? top : stem.pointAtPercent(0.22);
        const qreal s = leafSize * (look.primaryLeaves ? 0.32 : 0.42);
        p.setPen(QPen(QColor(0x9c, 0x86, 0x3a), std::max(0.6, s * 0.06)));
        p.setBrush(QColor(0xd9, 0xc2, 0x6a));
        // Pie angles are in sixteenths of a degree. The first pie covers the left half-ellipse and
        // the second the right half.
        p.drawPie(QRectF(c.x() - s * 1.05, c.y() - s * 0.55, s, s * 1.1), 90 * 16, 180 * 16);
        p.drawPie(QRectF(c.x() + s * 0.05, c.y() - s * 0.55, s, s * 1.1), -90 * 16, 180 * 16);
    }
    if (look.primaryLeaves) {
        const QPointF c = n == 0 ? top : stem.pointAtPercent(firstNode);
        const qreal s = leafSize * (n == 0 ? 0.95 : 0.8);
        // An opposite pair angled up and out on each side.
        leaf(p, c, -152, s, s * 0.78, leafInk);
        leaf(p, c, -28, s, s * 0.78, leafInk);
    }

    // Petioles first so the leaflets cover their ends.
    p.setPen(QPen(stemInk, std::max(0.9, unit * 0.015), Qt::SolidLine, Qt::RoundCap));
    std::vector<QPointF> leafAt;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The top node gets a short stalk of 15 % of leafSize; the others get 55 %.
        const qreal reach = i + 1 == nodes.size() ? leafSize * 0.15 : leafSize * 0.55;
        const QPointF end = nodes[i].at + along(nodes[i].degrees, reach);
        p.drawLine(nodes[i].at, end);
        leafAt.push_back(end);
    }
    // With no nodes the plant stops here. The pod and bloom loops below index nodes with at(),
    // which would throw on an empty vector.
    if (nodes.empty()) {
        p.restore();
        return;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Past dry 0.5, every other node loses its leaf.
        if (look.dry > 0.5 && i % 2 == 1)
            continue; // ripe plants have shed leaves
        const qreal s = leafSize * (i + 1 == nodes.size() ? 0.75 : 0.95);
        trifoliate(p, leafAt[i], nodes[i].degrees, s, i % 2 ? leafInk.darker(108) : leafInk);
    }
    for (int i = 0; i < look.pods; ++i) {
        // Pods cycle over every node but the top: with five nodes they use nodes 0 to 3, and with
        // one node they use node 0.
        const Node& node = nodes.at(std::size_t(i % std::max(1, n - 1)));
        const qreal side = i % 2 == 0 ? -1 : 1;
        // Pods hang down at 90 degrees, tilting alternately left and right by 28 degrees plus 8
        // more per pair. Grains show only when grain is above 0.5.
        pod(p, node.at + QPointF(side * 2, 0), leafSize * 1.25, 90 + side * (28 + 8 * (i / 2)), podInk,
            look.grain > 0.5 ? 4 : 0);
    }
    if (look.runner) {
        QPainterPath tip;
        tip.moveTo(top);
        tip.cubicTo(top + QPointF(height * 0.12, -height * 0.1), top + QPointF(-height * 0.08, -height * 0.18),
                    top + QPointF(height * 0.06, -height * 0.28));
        p.setPen(QPen(stemInk, std::max(0.9, unit * 0.014), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tip);
    }
    const int blooms = look.buds + look.flowers;
    for (int i = 0; i < blooms; ++i) {
        // Buds come first, then flowers, cycling over all nodes. Each further round through the
        // nodes lifts the bloom by another 0.12 leafSize.
        const Node& node = nodes.at(std::size_t(i % std::max(1, n)));
        const qreal side = i % 2 == 0 ? 1 : -1;
        const QPointF at = node.at + QPointF(side * leafSize * 0.18, -leafSize * 0.12 * (1 + i / std::max(1, n)));
        p.setPen(QPen(stemInk, std::max(0.7, unit * 0.01)));
        p.drawLine(node.at, at);
        if (i < look.buds) {
            p.setBrush(mix(ink::leafLight, look.flower, 0.4));
            p.setPen(QPen(ink::leafDark, 0.6));
            p.drawEllipse(at, leafSize * 0.07, leafSize * 0.1);
        } else {
            const qreal r = leafSize * 0.12;
            p.setPen(QPen(look.flower.darker(150), 0.6));
            p.setBrush(look.flower);
            // The two wing petals below are lighter than the standard petal above.
            p.drawEllipse(at + QPointF(0, -r * 0.4), r, r * 0.85); // standard petal
            p.setBrush(look.flower.lighter(125));
            p.drawEllipse(at + QPointF(-r * 0.55, r * 0.35), r * 0.55, r * 0.5);
            p.drawEllipse(at + QPointF(r * 0.55, r * 0.35), r * 0.55, r * 0.5);
        }
    }
    p.restore();
}

void pivotRig(QPainter& p, QPointF tower, qreal length, qreal height, int towers, const QColor& spray)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor steel(0x8d, 0x98, 0xa3);
    const qreal pipeY = tower.y() - height;
    const qreal sag = height * 0.12;
    // The pipe starts at the tower top and runs `length` to the right. It sags by 4t(1 - t) times
    // half of 12 % of height and also drops 5 % of height toward the far end. For height 100 the
    // middle lies 6 + 2.5 = 8.5 below pipeY.
    auto pipeAt = [&](qreal x) {
        const qreal t = (x - tower.x()) / length;
        return QPointF(x, pipeY + sag * 4 * t * (1 - t) * 0.5 + t * height * 0.05);
    };
    // Water first, so the steel reads in front of it.
    p.setPen(Qt::NoPen);
    QColor mist = spray;
    mist.setAlpha(60);
    p.setBrush(mist);
    // A translucent band runs from 3 % to 98 % of the pipe down to ground level.
    QPainterPath curtain; // the falling water as a soft veil under the pipe
    curtain.moveTo(pipeAt(tower.x() + length * 0.03));
    for (int i = 1; i <= 20; ++i)
        curtain.lineTo(pipeAt(tower.x() + length * (0.03 + 0.95 * i / 20.0)));
    curtain.lineTo(QPointF(tower.x() + length * 0.98, tower.y()));
    curtain.lineTo(QPointF(tower.x() + length * 0.03, tower.y()));
    p.drawPath(curtain);
    QColor drop = spray;
    drop.setAlpha(190);
    p.setBrush(drop);
    // Ninety drops take their position, fall and sideways drift from jitter with second arguments
    // 3, 5 and 7. This keeps the three values unrelated but the same on every run.
    for (int i = 0; i < 90; ++i) {
        const QPointF from = pipeAt(tower.x() + length * (0.04 + 0.94 * jitter(i, 3)));
        const qreal fall = height * (0.2 + 0.75 * jitter(i, 5));
        const qreal r = std::max(0.9, height * 0.03);
        p.drawEllipse(from + QPointF((jitter(i, 7) - 0.5) * height * 0.3, fall), r * 0.75, r);
    }
    QPen pen(steel.darker(125), std::max(1.0, height * 0.04), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // The tower rises 15 % of height above the pipe and carries a small box.
    p.drawLine(tower, QPointF(tower.x(), pipeY - height * 0.15)); // centre tower
    p.setBrush(steel);
    p.drawRect(QRectF(tower.x() - height * 0.08, pipeY - height * 0.22, height * 0.16, height * 0.12));
    QPainterPath pipe;
    pipe.moveTo(pipeAt(tower.x()));
    for (int i = 1; i <= 20; ++i)
        pipe.lineTo(pipeAt(tower.x() + length * i / 20.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pipe);
    pen.setWidthF(std::max(0.6, height * 0.015));
    p.setPen(pen);
    // Sixteen V-shaped braces hang 16 % of height below the pipe.
    for (int i = 0; i < 16; ++i) { // the truss under the pipe
        const qreal x0 = tower.x() + length * i / 16.0;
        const qreal x1 = tower.x() + length * (i + 1) / 16.0;
        const QPointF lower = pipeAt((x0 + x1) / 2) + QPointF(0, height * 0.16);
        p.drawLine(pipeAt(x0), lower);
        p.drawLine(lower, pipeAt(x1));
    }
    pen.setWidthF(std::max(0.9, height * 0.03));
    p.setPen(pen);
    // Towers are spaced evenly, with the last at the pipe's end. Each is an A-frame on two wheels,
    // and the ground line drops with the pipe toward the end.
    for (int i = 1; i <= towers; ++i) {
        const qreal x = tower.x() + length * i / towers;
        const QPointF top = pipeAt(x);
        const qreal ground = tower.y() + height * 0.05 * i / towers;
        p.drawLine(top, QPointF(x - height * 0.28, ground));
        p.drawLine(top, QPointF(x + height * 0.28, ground));
        p.setBrush(QColor(0x3a, 0x3a, 0x3a));
        p.drawEllipse(QPointF(x - height * 0.28, ground), height * 0.07, height * 0.07);
        p.drawEllipse(QPointF(x + height * 0.28, ground), height * 0.07, height * 0.07);
    }
    p.restore();
}

void fieldScene(QPainter& p, const QRectF& r, const FieldLook& look)
{
    p.save();
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing);
    // horizon is the fraction of r's height where the sky ends.
    const qreal hy = r.top() + r.height() * look.horizon;
    QLinearGradient skyFill(r.topLeft(), QPointF(r.left(), hy));
    skyFill.setColorAt(0, QColor(0xa8, 0xd8, 0xf2));
    skyFill.setColorAt(1, QColor(0xec, 0xf7, 0xfc));
    // One extra pixel of sky overlaps the hills, so no gap shows between them.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), hy - r.top() + 1), skyFill);
    if (look.sunAndClouds) {
        // The sun and clouds are placed in the band between the quietTop fraction and the horizon.
        // The sun's radius is 9 % of the smaller of the band height and the width.
        const qreal quiet = r.top() + r.height() * look.quietTop;
        const qreal span = hy - quiet;
        sun(p, QPointF(r.right() - r.width() * 0.17, quiet + span * 0.32), std::min(r.width(), span) * 0.09, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawPath(cloudShape(QRectF(r.left() + r.width() * 0.1, quiet + span * 0.18, r.width() * 0.26, span * 0.3)));
        p.drawPath(cloudShape(QRectF(r.left() + r.width() * 0.46, quiet + span * 0.45, r.width() * 0.2, span * 0.22)));
    }
    // Two rows of hills give the horizon some depth.
    const std::array<QColor, 2> hills{QColor(0xb5, 0xd8, 0x9c), QColor(0x92, 0xc4, 0x6f)};
    for (int k = 0; k < 2; ++k) {
        QPainterPath hill;
        // The second hill row starts 1.2 % of the height lower and is flatter.
        const qreal base = hy + k * r.height() * 0.012;
        hill.moveTo(r.left(), base);
        hill.cubicTo(r.left() + r.width() * (0.2 + 0.1 * k), base - r.height() * (0.07 - 0.03 * k),
                     r.left() + r.width() * (0.55 - 0.1 * k), base + r.height() * 0.02, r.right(),
                     base - r.height() * (0.04 + 0.02 * k));
        hill.lineTo(r.right(), base + r.height() * 0.03);
        hill.lineTo(r.left(), base + r.height() * 0.03);
        p.setPen(Qt::NoPen);
        p.setBrush(hills[std::size_t(k)]);
        p.drawPath(hill);
    }
    const qreal ground = hy + r.height() * 0.02;
    QLinearGradient soilFill(QPointF(0, ground), QPointF(0, r.bottom()));
    soilFill.setColorAt(0, QColor(0xc7, 0xa2, 0x75));
    soilFill.setColorAt(1, QColor(0x94, 0x66, 0x3c));
    p.fillRect(QRectF(r.left(), ground, r.width(), r.bottom() - ground), soilFill);

    // Rows converge on a point at the centre, 5 % of the height above the soil line. The clip to
    // the soil region below cuts off their tips above it.
    const QPointF vanish(r.center().x(), ground - r.height() * 0.05);
    for (int i = 0; i < look.rows; ++i) {
        const qreal u = (i + 0.5) / look.rows;
        // Row feet spread from 0.6 widths left of r to 1.6 widths right of its left edge, below
        // the bottom, so the outer rows leave the frame at the sides.
        const QPointF foot(r.left() - r.width() * 0.6 + u * r.width() * 2.2, r.bottom() + r.height() * 0.05);
        const QPointF foot2 = foot + QPointF(r.width() * 0.09, 0);
        const QPointF v2 = vanish + QPointF(0.5, 0);
        QPolygonF band{vanish, foot, foot2, v2};
        p.setBrush(QColor(0x5c, 0x9a, 0x3c));
        p.setClipRect(QRectF(r.left(), ground, r.width(), r.bottom() - ground));
        p.drawPolygon(band);
        for (int k = 0; k < 26; ++k) {
            // The 1.7 power packs plants toward the vanishing point, and their size grows with t,
            // which gives the depth effect.
            const qreal t = std::pow((k + 0.5) / 26.0, 1.7);
            const QPointF at = vanish + (foot - vanish) * t + (foot2 - foot) * t * 0.5;
            const qreal s = 1.0 + t * r.width() * 0.05;
            // jitter(i, k) picks one of two greens per plant, the same choice on every run.
            p.setBrush(jitter(i, k) > 0.5 ? ink::leaf : QColor(0x6d, 0xb0, 0x45));
            p.drawEllipse(at, s, s * 0.7);
            p.drawEllipse(at + QPointF(s * 0.6, -s * 0.3), s * 0.7, s * 0.5);
        }
    }
    // The clip widens back to all of r before the rig, so the rig can rise into the sky.
    p.setClipRect(r);
    if (look.pivot)
        pivotRig(p, QPointF(r.left() + r.width() * 0.08, ground + r.height() * 0.2), r.width() * 0.96,
                 r.height() * 0.14, 3, QColor(0x6c, 0xb8, 0xec));
    p.restore();
}

} // namespace assetgen
