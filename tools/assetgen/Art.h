#pragma once

#include <QRectF>

class QPainter;

namespace assetgen {

// Small drawings that sit beside the text of the reference pages.
enum class Art {
    None,
    Sun,
    Thermometer,
    Rain,
    Wind,
    Stage,       // growth stage 0..9, -1 a grown plant
    Habit,       // plant habit 0..2
    Rows,        // variant changes the plant density
    Nutrient,    // 0 pale leaf, 1 leaf sample, 2 soil sample
    Lime,
    Water,       // 0 sprinkler, 1 drop over soil, 2 centre pivot
    Chemigation, // variant changes the mixture's colour
    Weed,        // remainder by 6: grass, yellow heads, spike, shrub, creeper, finger spikes; quotient: shade
    Insect,      // remainder by 7: beetle, caterpillar, whitefly, mite, leafhopper, leaf miner, thrips
    Disease,     // one look per disease page, in page order
    Control,     // remainder by 6: spray, shield, treated seed, rotation, calendar, seed sack
    Book,
};

// Draws into a square box; the variant picks among the looks of the kind.
void drawArt(QPainter& p, Art art, int variant, const QRectF& box);

} // namespace assetgen
