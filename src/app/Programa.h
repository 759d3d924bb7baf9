#pragma once

#include <memory>
#include <vector>

#include "app/Principal.h"

// Every window of the program, one instance each, for the whole run.
class Programa {
 public:
  // The toolkit backend and the platform must be in place already.
  Programa();
  ~Programa();
  Programa(const Programa&) = delete;
  Programa& operator=(const Programa&) = delete;

  // Shows the main window; its load runs the start-up checks first.
  void Inicia();

  Principal& principal() { return *principal_; }

 private:
  std::unique_ptr<Principal> principal_;
  std::vector<std::unique_ptr<ui::Form>> janelas_;
};
