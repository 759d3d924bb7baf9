#pragma once

#include "soil/Fertigrama.h"

// Calcium and magnesium, each with its share of the CTC.
class FertigramaCaMg : public Fertigrama {
 public:
  static constexpr const char* kName = "FertigramaCaMg";
  FertigramaCaMg();
  void Form_Load() override;
};
