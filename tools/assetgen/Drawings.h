#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace assetgen {

// Green round button with a light rim; the arrow is white and points along
// `arrowDegrees` (0 = right, 180 = left, -90 = up). No value: a plain button.
void roundButton(QPainter& p, QPointF centre, qreal radius, std::optional<qreal> arrowDegrees);

// A leaflet lying along +x from the origin, widest near its base.
QPainterPath leafShape(qreal length, qreal width);
void leaf(QPainter& p, QPointF at, qreal degrees, qreal length, qreal width, const QColor& fill);
// Trifoliate leaf: three leaflets on a short stalk pointing along `degrees`.
void trifoliate(QPainter& p, QPointF at, qreal degrees, qreal size, const QColor& fill);
QPainterPath cloudShape(const QRectF& box);
// Tear drop whose round part is centred on `centre`, tip upwards.
QPainterPath dropShape(QPointF centre, qreal radius);
void sun(QPainter& p, QPointF centre, qreal radius, int rays);
void kidneySeed(QPainter& p, QPointF centre, qreal length, qreal degrees, const QColor& coat);
QPainterPath podShape(QPointF hang, qreal length, qreal degrees);
void pod(QPainter& p, QPointF hang, qreal length, qreal degrees, const QColor& fill, int grains);

// What a plant of the crop shows at a given moment of its life.
struct PlantLook {
    bool seedOnly = false;   // just sown: seed with its first root
    bool cotyledons = false;
    bool primaryLeaves = false;
    int trifoliates = 0;
    int buds = 0;
    int flowers = 0;
    int pods = 0;
    qreal grain = 0;         // how full the pods are, 0..1
    qreal dry = 0;           // 0 green .. 1 ripe
    qreal lean = 0;          // -1..1: stems bending sideways (climbing habits)
    bool runner = false;     // long twining tip
    QColor flower{0xc9, 0x8b, 0xd8};
};
// Looks for the ten growth stages, sowing (0) to ripening (9).
PlantLook stageLook(int stage);
PlantLook grownLook();
void cropPlant(QPainter& p, QPointF base, qreal height, const PlantLook& look);

struct FieldLook {
    qreal horizon = 0.42;  // fraction of the height
    int rows = 9;
    bool pivot = false;
    bool sunAndClouds = true;
    qreal quietTop = 0;    // height fraction of sky kept free of clouds
};
void fieldScene(QPainter& p, const QRectF& box, const FieldLook& look);
// Centre-pivot span from the tower at `tower` towards +x, `length` long.
void pivotRig(QPainter& p, QPointF tower, qreal length, qreal height, int towers, const QColor& spray);

} // namespace assetgen
