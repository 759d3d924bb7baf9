#pragma once

#include "soil/Fertigrama.h"

// Organic matter, CTC and the two pH values.
class OutrasDeterminacoes : public Fertigrama {
 public:
  static constexpr const char* kName = "OutrasDeterminacoes";
  OutrasDeterminacoes();
  void Form_Load() override;
};
