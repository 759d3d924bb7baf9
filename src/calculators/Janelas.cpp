#include "calculators/Janelas.h"

namespace calculators {

std::vector<std::unique_ptr<ui::Form>> CriaJanelas() {
  std::vector<std::unique_ptr<ui::Form>> janelas;
  return janelas;
}

}  // namespace calculators
