#pragma once

#include "soil/Fertigrama.h"

// Phosphorus, sulphur, potassium and potassium's share of the CTC.
class FertigramaPKS : public Fertigrama {
 public:
  static constexpr const char* kName = "FertigramaPKS";
  FertigramaPKS();
  void Form_Load() override;
};
