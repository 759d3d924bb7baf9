/*
 * Turns reference-page text into a heading plus a list of paragraph and list-item blocks, then
 * lays that text out with QTextLayout inside a rectangle. readPageText loads a UTF-8 file and
 * hands it to parsePageText, which reports bad input through fail(). flowBlocks and flowHeading
 * run the same layout whether or not a painter is given. With a null painter they only measure, so
 * a caller can test the fit or find the height first and then draw with the same arguments.
 */
#include "Text.h"

#include "Common.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace assetgen {

PageText parsePageText(const QString& raw, const QString& author, const QString& origin)
{
    // Strip a byte-order mark and turn CRLF and lone CR into LF, so the split on '\n' below works
    // for any line-ending style.
    QString text = raw;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("{NomeAutor}"), author);

    const QStringList lines = text.split(QLatin1Char('\n'));
    PageText page;
    page.heading = lines.value(0).simplified();
    if (page.heading.isEmpty())
        fail(QStringLiteral("%1: the first line must be the page heading").arg(origin));

    // A list item starts with "-", "*", a bullet or an en dash, or with one or two digits and "."
    // or ")", followed by whitespace. For "3) Mix well", group 1 is "3)" and group 2 is "Mix
    // well".
    static const QRegularExpression item(QStringLiteral("^([-*\u2022\u2013]|\\d{1,2}[.)])\\s+(.*)$"));
    bool open = false; // a paragraph is still collecting lines
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // simplified() collapses runs of whitespace, so a line holding only spaces counts as blank
        // and ends the open paragraph.
        const QString line = lines[i].simplified();
        if (line.isEmpty()) {
            open = false;
            continue;
        }
        const QRegularExpressionMatch m = item.match(line);
        if (m.hasMatch()) {
            const QString mark = m.captured(1);
            const bool numbered = mark.front().isDigit();
            // Numbered markers are kept as written, while every other mark becomes a bullet.
            page.blocks.append({m.captured(2), numbered ? mark : QStringLiteral("\u2022")});
            open = true;
        } else if (open) {
            // Because open is true, blocks is non-empty here, and the line continues the last
            // paragraph or list item.
            page.blocks.last().text += QLatin1Char(' ') + line;
        } else {
            page.blocks.append({line, {}});
            open = true;
        }
    }
    return page;
}

PageText readPageText(const QString& file, const QString& author)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read page text %1: %2").arg(file, f.errorString()));
    return parsePageText(QString::fromUtf8(f.readAll()), author, file);
}

qreal flowBlocks(QPainter* p, const QList<Block>& blocks, const QFont& font, const QRectF& area, const QRectF& avoid)
{
    const QFontMetricsF fm(font);
    // With a lineSpacing of 20, the pitch is ceil(22.4) = 23, the paragraph gap is round(11.5) =
    // 12, and the item gap is round(3.45) = 3.
    const qreal pitch = std::ceil(fm.lineSpacing() * 1.12);
    const qreal paragraphGap = std::round(pitch * 0.5);
    const qreal itemGap = std::round(pitch * 0.15);
    // The hanging indent is wide enough for a two-digit marker such as "00. ".
    const qreal indent = std::ceil(fm.horizontalAdvance(QStringLiteral("00. ")));
    const qreal clearance = 12; // air between text and the drawing
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    qreal y = area.top();
    qreal bottom = area.top();
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        if (i > 0)
            y += block.marker.isEmpty() || blocks[i - 1].marker.isEmpty() ? paragraphGap : itemGap;
        const qreal left = area.left() + (block.marker.isEmpty() ? 0 : indent);
        QTextLayout layout(block.text, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        const qreal firstBaseline = y + fm.ascent();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            qreal right = area.right();
            // A line is narrowed only when its band [y, y + pitch) overlaps avoid vertically. Its
            // right edge then stops clearance pixels left of avoid.
            if (!avoid.isEmpty() && y < avoid.bottom() && y + pitch > avoid.top())
                right = std::min(right, avoid.left() - clearance);
            line.setLineWidth(right - left);
            line.setPosition(QPointF(left, y));
            // The bottom is the glyph box of the last line, not y + pitch, so trailing spacing is
            // not counted. With no blocks, the function returns area.top().
            bottom = y + fm.height();
            y += pitch;
        }
        layout.endLayout();
        if (p) {
            // Each line already holds an absolute position, so the layout is drawn at the origin.
            layout.draw(p, QPointF());
            if (!block.marker.isEmpty()) {
                p->setFont(font);
                // Numbered markers start at the left edge, while bullets sit 35% of the way into
                // the indent. Both share the first line's baseline.
                const qreal x = block.marker.front().isDigit() ? area.left() : area.left() + indent * 0.35;
                p->drawText(QPointF(x, firstBaseline), block.marker);
            }
        }
    }
    return bottom;
}

bool flowHeading(QPainter* p, const QString& text, const QFont& font, const QRectF& area, int maxLines,
                 Qt::Alignment horizontal)
{
    const QFontMetricsF fm(font);
    const qreal pitch = std::ceil(fm.lineSpacing());
    QTextOption option(horizontal);
    option.setWrapMode(QTextOption::WordWrap);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    bool tooWide = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        // WordWrap cannot break a long word, so a line wider than the area (plus a 0.5 tolerance)
        // marks the heading as not fitting.
        tooWide = tooWide || line.naturalTextWidth() > area.width() + 0.5;
        ++count;
    }
    layout.endLayout();
    // For 3 lines with a pitch of 20 and a font height of 19, the height is 2 × 20 + 19 = 59.
    const qreal height = (count - 1) * pitch + fm.height();
    if (count > maxLines || tooWide || height > area.height())
        return false;
    if (p) {
        // Lines are positioned only when drawing, and the top offset centres the block vertically.
        const qreal top = area.top() + (area.height() - height) / 2;
        for (int i = 0; i < count; ++i)
            layout.lineAt(i).setPosition(QPointF(area.left(), top + i * pitch));
        layout.draw(p, QPointF());
    }
    return true;
}

} // namespace assetgen
