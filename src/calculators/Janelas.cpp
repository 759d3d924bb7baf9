/*
 * Empties every calculator variable, then creates the liming window and the three fertilization
 * windows in that order and hands their ownership to the caller.
 */
#include "calculators/Janelas.h"

#include "calculators/Adubacao02.h"
#include "calculators/Adubacao03.h"
#include "calculators/Adubacao04.h"
#include "calculators/Calagem02.h"
#include "calculators/ModuloAdubacao.h"

namespace calculators {

std::vector<std::unique_ptr<ui::Form>> CriaJanelas() {
  ModuloAdubacao::ReiniciaCalculadoras();
  std::vector<std::unique_ptr<ui::Form>> janelas;
  janelas.push_back(std::make_unique<Calagem02>());
  janelas.push_back(std::make_unique<Adubacao02>());
  janelas.push_back(std::make_unique<Adubacao03>());
  janelas.push_back(std::make_unique<Adubacao04>());
  return janelas;
}

}  // namespace calculators
