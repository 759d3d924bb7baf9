#pragma once

#include "Art.h"
#include "Common.h"
#include "Text.h"

#include <QImage>

#include <span>

namespace assetgen {

// Which of the two round buttons at the top left carries an arrow.
enum class Nav { Next, Prev, Both, None };

struct Holder {
    const char* name;
    Kind kind;
    int width;
    int height;
    Nav nav;
    Art art;
    int variant;
};

std::span<const Holder> holders();
QString pageFile(const Options& options, const Holder& holder);   // source text
QString pictureFile(const Options& options, const Holder& holder); // written picture

// Fails, naming the holder, when the text cannot fit even at the smallest size.
QImage renderPage(const Holder& holder, const PageText& text);
void writePages(const Options& options);

} // namespace assetgen
