#pragma once

#include "Common.h"

namespace assetgen {

// Writes every picture the program loads. Throws Failure on the first problem.
// Needs a QGuiApplication for the fonts.
void generateAll(const Options& options);

} // namespace assetgen
