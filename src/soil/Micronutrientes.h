#pragma once

#include "soil/Fertigrama.h"

// Copper, manganese, boron and zinc.
class Micronutrientes : public Fertigrama {
 public:
  static constexpr const char* kName = "Micronutrientes";
  Micronutrientes();
  void Form_Load() override;
};
