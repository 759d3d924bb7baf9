/*
 * Turns each help page's text file into the picture the program shows for it. A fixed table of
 * holders gives each page its name, image format, pixel size, which of the two top buttons carry
 * arrows, and what art and variant sit beside the text. writePages checks that every text file
 * exists before it renders any page, then reads, renders and saves the pages in table order.
 * renderPage draws the top band and buttons and fits the heading by stepping through sizes and
 * line counts. It then fits the body by measuring with no painter, and paints with the first size
 * and art box that fit.
 */
#include "Pages.h"

#include "Drawings.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <array>

namespace assetgen {

namespace {

// One-letter aliases keep each table row short enough to scan in columns.
constexpr Kind B = Kind::Bmp;
constexpr Kind J = Kind::Jpeg;

// clang-format off
constexpr std::array<Holder, 77> table{{
    {"Clima01", J, 520, 480, Nav::Next, Art::Rain, 0},
    {"Clima02", J, 520, 480, Nav::Both, Art::Sun, 0},
    {"Clima03", J, 520, 480, Nav::Both, Art::Thermometer, 0},
    {"Clima04", J, 520, 480, Nav::Prev, Art::Wind, 0},
    {"Fenologia01", J, 520, 480, Nav::Next, Art::Stage, -1},
    {"Fenologia02", B, 515, 473, Nav::Both, Art::Stage, 0},
    {"Fenologia03", B, 513, 477, Nav::Both, Art::Stage, 1},
    {"Fenologia04", B, 516, 478, Nav::Both, Art::Stage, 2},
    {"Fenologia05", B, 520, 481, Nav::Both, Art::Stage, 3},
    {"Fenologia06", B, 515, 464, Nav::Both, Art::Stage, 4},
    {"Fenologia07", B, 513, 472, Nav::Both, Art::Stage, 5},
    {"Fenologia08", B, 512, 472, Nav::Both, Art::Stage, 6},
    {"Fenologia09", B, 516, 472, Nav::Both, Art::Stage, 7},
    {"Fenologia10", B, 517, 473, Nav::Both, Art::Stage, 8},
    {"Fenologia11", B, 516, 482, Nav::Prev, Art::Stage, 9},
    {"Tipo01", J, 520, 480, Nav::Next, Art::Habit, 0},
    {"Tipo02", J, 520, 480, Nav::Both, Art::Habit, 1},
    {"Tipo03", J, 520, 480, Nav::Prev, Art::Habit, 2},
    {"Populacao01", B, 516, 470, Nav::Next, Art::Rows, 0},
    {"Populacao02", B, 512, 447, Nav::Both, Art::Rows, 1},
    {"Populacao03", J, 520, 480, Nav::Prev, Art::Rows, 2},
    {"Nutricao01", B, 520, 480, Nav::Next, Art::Nutrient, 0},
    {"Nutricao02", J, 520, 480, Nav::Both, Art::Nutrient, 1},
    {"Nutricao03", B, 520, 480, Nav::Prev, Art::Nutrient, 2},
    {"Calagem01", B, 520, 480, Nav::Prev, Art::Lime, 0},
    {"Irrigacao01", B, 520, 480, Nav::Next, Art::Water, 0},
    {"Irrigacao02", B, 520, 480, Nav::Both, Art::Water, 1},
    {"Irrigacao03", B, 520, 480, Nav::Prev, Art::Water, 2},
    {"Quimigacao01", B, 520, 480, Nav::Next, Art::Chemigation, 0},
    {"Quimigacao02", B, 520, 480, Nav::Prev, Art::Chemigation, 1},
    {"Daninhas01", B, 520, 480, Nav::Next, Art::Weed, 0},
    {"Daninhas02", B, 520, 480, Nav::Both, Art::Weed, 1},
    {"Daninhas03", B, 520, 480, Nav::Both, Art::Weed, 5},
    {"Daninhas04", B, 520, 480, Nav::Both, Art::Weed, 6},
    {"Daninhas05", B, 520, 480, Nav::Both, Art::Weed, 2},
    {"Daninhas06", B, 520, 480, Nav::Both, Art::Weed, 3},
    {"Daninhas07", B, 520, 480, Nav::Both, Art::Weed, 9},
    {"Daninhas08", B, 520, 480, Nav::Both, Art::Weed, 8},
    {"Daninhas09", B, 520, 480, Nav::Both, Art::Weed, 12},
    {"Daninhas10", B, 520, 480, Nav::Both, Art::Weed, 11},
    {"Daninhas11", B, 520, 480, Nav::Both, Art::Weed, 7},
    {"Daninhas12", B, 520, 480, Nav::Prev, Art::Weed, 4},
    {"Pragas01", J, 520, 480, Nav::Next, Art::Insect, 3},
    {"Pragas02", J, 520, 480, Nav::Both, Art::Insect, 4},
    {"Pragas03", J, 520, 480, Nav::Both, Art::Insect, 1},
    {"Pragas04", B, 520, 480, Nav::Both, Art::Insect, 8},
    {"Pragas05", J, 520, 480, Nav::Both, Art::Insect, 15},
    {"Pragas06", J, 520, 480, Nav::Both, Art::Insect, 5},
    {"Pragas07", J, 520, 480, Nav::Both, Art::Insect, 2},
    {"Pragas08", J, 520, 480, Nav::Both, Art::Insect, 6},
    {"Pragas09", J, 520, 480, Nav::Prev, Art::Insect, 0},
    {"Doencas01", B, 520, 480, Nav::Next, Art::Disease, 0},
    {"Doencas02", B, 520, 480, Nav::Both, Art::Disease, 1},
    {"Doencas03", B, 520, 480, Nav::Both, Art::Disease, 2},
    {"Doencas04", B, 520, 480, Nav::Both, Art::Disease, 3},
    {"Doencas05", B, 520, 480, Nav::Both, Art::Disease, 4},
    {"Doencas06", B, 520, 480, Nav::Both, Art::Disease, 5},
    {"Doencas07", B, 520, 480, Nav::Both, Art::Disease, 6},
    {"Doencas08", B, 520, 480, Nav::Both, Art::Disease, 7},
    {"Doencas09", B, 520, 480, Nav::Both, Art::Disease, 8},
    {"Doencas10", B, 520, 480, Nav::Both, Art::Disease, 9},
    {"Doencas11", B, 520, 480, Nav::Both, Art::Disease, 10},
    {"Doencas12", B, 520, 480, Nav::Both, Art::Disease, 11},
    {"Doencas13", J, 520, 480, Nav::Prev, Art::Disease, 12},
    {"MedContDoenca01", B, 520, 480, Nav::Next, Art::Control, 0},
    {"MedContDoenca02", B, 520, 480, Nav::Both, Art::Control, 1},
    {"MedContDoenca03", B, 520, 480, Nav::Both, Art::Control, 2},
    {"MedContDoenca04", B, 520, 480, Nav::Both, Art::Control, 3},
    {"MedContDoenca05", B, 520, 480, Nav::Both, Art::Control, 4},
    {"MedContDoenca06", B, 520, 480, Nav::Both, Art::Control, 5},
    {"MedContDoenca07", B, 520, 480, Nav::Both, Art::Control, 6},
    {"MedContDoenca08", B, 520, 480, Nav::Both, Art::Control, 7},
    {"MedContDoenca09", B, 520, 480, Nav::Both, Art::Control, 8},
    {"MedContDoenca10", B, 520, 480, Nav::Both, Art::Control, 9},
    {"MedContDoenca11", B, 520, 480, Nav::Both, Art::Control, 10},
    {"MedContDoenca12", B, 520, 480, Nav::Prev, Art::Control, 11},
    {"Autores02", B, 503, 398, Nav::None, Art::Book, 0},
}};
// clang-format on

// The window lays transparent click areas and, on some pages, a button and
// banner over these spots; the drawing has to agree with them.
constexpr QPointF prevButton(52, 61);
// Both buttons sit on the same row, 56 px apart; with the 18 px radius the back button spans x
// 34..70 and the forward button x 90..126.
constexpr QPointF nextButton(108, 61);
constexpr qreal buttonRadius = 18;
// The band's gradient and its 2 px rule end here, and the heading area is measured from it: its
// height is bandBottom - 34 = 58, so the heading occupies y 30..88.
constexpr qreal bandBottom = 92;
// Body text starts 12 px below the bottom of the rule at y 94.
constexpr qreal bodyTop = 106;
// renderPage takes the smaller of this and the page height minus 12, so a 447 px page stops its
// body at 435 while a 480 px page stops at 440.
constexpr qreal lastUsefulRow = 440; // overlays cover the rows below on disease pages
// Applied to both sides, so a 520 px page has a body 464 px wide whose right edge is at x 492.
constexpr qreal sideMargin = 28;

// Tried in order until the text fits: bigger type first, the drawing given up last.
struct Fit {
    // Body font size in pixels.
    int pixels;
    // Side of the square art box at the body's top right; 0 leaves the art rectangle empty.
    int art;
};
// On a 520 px page the first entry puts the art at x 332..492, y 106..266. The entries with art 0
// let a size be tried once more without art before the next smaller size is tried.
constexpr std::array<Fit, 9> fits{{{15, 160}, {15, 130}, {14, 130}, {13, 120}, {13, 100},
                                   {12, 110}, {12, 0},   {11, 96},  {11, 0}}};
// A heading on one line reads better, even a little smaller.
struct HeadingFit {
    // Heading font size in pixels.
    int pixels;
    // Line count passed to flowHeading.
    int lines;
};
// Every one-line entry, down to 18 px, comes before any two-line one, so a heading that fits on
// one line at 18 px never grows to two lines at 22 px.
constexpr std::array<HeadingFit, 10> headingFits{
    {{22, 1}, {21, 1}, {20, 1}, {19, 1}, {18, 1}, {22, 2}, {20, 2}, {18, 2}, {17, 2}, {16, 2}}};

} // namespace

// The span views the static table, so callers walk the pages in the order written above.
std::span<const Holder> holders()
{
    return table;
}

// Resolves under options.src, e.g. Clima01 becomes pages/Clima01.txt.
QString pageFile(const Options& options, const Holder& holder)
{
    return QDir(options.src).filePath(QStringLiteral("pages/%1.txt").arg(QLatin1String(holder.name)));
}

// The extension follows the holder's kind: Fenologia02 gives Fenologia02/Picture.bmp and Clima01
// gives Clima01/Picture.jpg, both resolved through pathFor.
QString pictureFile(const Options& options, const Holder& holder)
{
    return pathFor(options, QStringLiteral("%1/Picture.%2")
                                .arg(QLatin1String(holder.name), holder.kind == Kind::Bmp ? "bmp" : "jpg"));
}

QImage renderPage(const Holder& holder, const PageText& text)
{
    // Used only to name the holder in failure messages.
    const QString name = QLatin1String(holder.name);
    QImage image = canvas(holder.width, holder.height);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Vertical wash from light green at the top to near-white at bandBottom, with a darker 2 px
    // rule painted right beneath it.
    QLinearGradient band(0, 0, 0, bandBottom);
    band.setColorAt(0, QColor(0xe2, 0xf1, 0xd6));
    band.setColorAt(1, QColor(0xf6, 0xfb, 0xf1));
    p.fillRect(QRectF(0, 0, holder.width, bandBottom), band);
    p.fillRect(QRectF(0, bandBottom, holder.width, 2), QColor(0xa4, 0xcc, 0x88));

    // Both sets both flags and None sets neither, so a None page shows two plain buttons.
    const bool back = holder.nav == Nav::Prev || holder.nav == Nav::Both;
    const bool forward = holder.nav == Nav::Next || holder.nav == Nav::Both;
    // 180 points the back arrow left and 0 points the forward arrow right; nullopt draws the
    // button without an arrow.
    roundButton(p, prevButton, buttonRadius, back ? std::optional<qreal>(180) : std::nullopt);
    roundButton(p, nextButton, buttonRadius, forward ? std::optional<qreal>(0) : std::nullopt);

    // Starts at x 145, clear of the forward button's right edge at 126, and stops 18 px short of
    // the right side; on a 520 px page the area is 357 by 58 px.
    const QRectF headingArea(145, 30, holder.width - 145 - 18, bandBottom - 34);
    bool headed = false;
    p.setPen(ink::heading);
    // The loop stops at the first entry flowHeading accepts; if none is accepted, the page fails
    // rather than overflowing the band.
    for (const HeadingFit& fit : headingFits) {
        if (flowHeading(&p, text.heading, sans(fit.pixels, true), headingArea, fit.lines)) {
            headed = true;
            break;
        }
    }
    if (!headed)
        fail(QStringLiteral("%1: the heading \"%2\" is too long for the page").arg(name, text.heading));

    // The 12 px guard only takes effect on pages shorter than 452 px.
    const qreal limit = std::min(lastUsefulRow, holder.height - 12.0);
    const QRectF body(sideMargin, bodyTop, holder.width - 2 * sideMargin, limit - bodyTop);
    for (const Fit& fit : fits) {
        const QFont font = sans(fit.pixels);
        QRectF art;
        // Without art, or on an entry whose art is 0, the rectangle stays a default empty QRectF.
        if (holder.art != Art::None && fit.art > 0)
            art = QRectF(body.right() - fit.art, body.top(), fit.art, fit.art);
        // This first pass, with a null painter, only measures. flowBlocks returns the bottom of
        // the laid-out text, and any result below body.bottom() moves on to the next entry.
        if (flowBlocks(nullptr, text.blocks, font, body, art) > body.bottom())
            continue;
        // The second pass repeats the same font and art box, so the painted text matches what was
        // just measured; the art is then drawn into that same box.
        p.setPen(ink::text);
        flowBlocks(&p, text.blocks, font, body, art);
        drawArt(p, holder.art, holder.variant, art);
        return image;
    }
    // Reached only when all nine entries overflow; the message quotes the last entry's 11 px.
    fail(QStringLiteral("%1: the text does not fit on the page even at %2 px; shorten it")
             .arg(name)
             .arg(fits.back().pixels));
}

void writePages(const Options& options)
{
    // Every missing file is collected first so one run lists them all, and nothing is rendered or
    // written until all exist.
    QStringList missing;
    for (const Holder& holder : holders())
        if (!QFileInfo::exists(pageFile(options, holder)))
            missing << pageFile(options, holder);
    if (!missing.isEmpty())
        fail(QStringLiteral("missing page text file(s):\n  %1").arg(missing.join(QStringLiteral("\n  "))));

    // Each page is read, rendered and saved in turn, so a page that fails stops the loop after the
    // earlier pages have already been saved.
    for (const Holder& holder : holders()) {
        const PageText text = readPageText(pageFile(options, holder), options.author);
        // Saved in the holder's format to the path pictureFile gives.
        save(renderPage(holder, text), pictureFile(options, holder), holder.kind);
    }
}

} // namespace assetgen
