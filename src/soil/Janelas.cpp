#include "soil/Janelas.h"

namespace soil {

std::vector<std::unique_ptr<ui::Form>> CriaJanelas() {
  std::vector<std::unique_ptr<ui::Form>> janelas;
  return janelas;
}

}  // namespace soil
