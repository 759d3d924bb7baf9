#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace assetgen {

// One paragraph, or one list item when it has a marker ("•", "1.").
struct Block {
    QString text;
    QString marker;
};

struct PageText {
    QString heading;
    QList<Block> blocks;
};

// Line 1 is the heading; paragraphs are split by blank lines. Lines inside a
// paragraph are joined unless they start a list item. {NomeAutor} becomes `author`.
PageText parsePageText(const QString& raw, const QString& author, const QString& origin);
PageText readPageText(const QString& file, const QString& author);

// Lays the blocks from the top of `area`; lines that would run into `avoid`
// are shortened to pass left of it. Draws only when `p` is given (with its
// current pen). Returns the bottom of the last line.
qreal flowBlocks(QPainter* p, const QList<Block>& blocks, const QFont& font, const QRectF& area,
                 const QRectF& avoid = {});

// Centres `text` vertically in `area` on at most `maxLines` lines. Returns
// false, drawing nothing, when it does not fit.
bool flowHeading(QPainter* p, const QString& text, const QFont& font, const QRectF& area, int maxLines,
                 Qt::Alignment horizontal = Qt::AlignLeft);

} // namespace assetgen
