#pragma once

// Shared by the drawings of Art.cpp and ArtHealth.cpp; each works in a 100 x 100 box.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace assetgen::art {

// Repeatable scatter in 0..1; pictures must come out byte-identical every run.
qreal scatter(int a, int b);
void soilStrip(QPainter& p, qreal top);
void label(QPainter& p, const QRectF& r, const QString& text, int size, const QColor& colour);
void sack(QPainter& p, const QString& word, const QColor& band, const QColor& spill);

void weed(QPainter& p, int variant);
void insect(QPainter& p, int variant);
void disease(QPainter& p, int variant);
void control(QPainter& p, int variant);

} // namespace assetgen::art
