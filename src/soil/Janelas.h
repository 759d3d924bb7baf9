#pragma once

#include <memory>
#include <vector>

#include "ui/Form.h"

namespace soil {

// Creates this subsystem's windows (not loaded).
std::vector<std::unique_ptr<ui::Form>> CriaJanelas();

}  // namespace soil
