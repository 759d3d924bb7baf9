#pragma once

#include "Common.h"

namespace assetgen {

// Main window, calculator and soil-analysis pictures, plus the program icon.
void writePictures(const Options& options);

} // namespace assetgen
