#pragma once

#include <QRectF>

class QPainter;

namespace assetgen {

// Small drawings that sit beside the text of the reference pages.
enum class Art {
    None,
    Sun,         // variant 1 adds a cloud
    Thermometer,
    Rain,
    Stage,       // variant: growth stage 0..9, -1 a grown plant
    Habit,       // variant: plant habit 0..2
    Rows,
    Nutrient,
    Lime,
    Water,
    Chemigation,
    Weed,
    Insect,
    Disease,
    Control,
    Book,
};

// Draws into a square box; the variant picks among the looks of the kind.
void drawArt(QPainter& p, Art art, int variant, const QRectF& box);

} // namespace assetgen
