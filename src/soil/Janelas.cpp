/*
 * Builds the soil subsystem's six windows, the soil-analysis window first, and hands their
 * ownership to the caller. Before that, it clears every stored determination, unit code and chart
 * datum.
 */
#include "soil/Janelas.h"

#include "soil/Adubacao01.h"
#include "soil/FertigramaCaMg.h"
#include "soil/FertigramaPKS.h"
#include "soil/Micronutrientes.h"
#include "soil/ModuloAdubacaoSolo.h"
#include "soil/OutrasDeterminacoes.h"
#include "soil/UnidadesSolo.h"

namespace soil {

std::vector<std::unique_ptr<ui::Form>> CriaJanelas() {
  // A new run starts with no soil analysis.
  ModuloAdubacao::ReiniciaSolo();
  std::vector<std::unique_ptr<ui::Form>> janelas;
  janelas.push_back(std::make_unique<Adubacao01>());
  janelas.push_back(std::make_unique<UnidadesSolo>());
  janelas.push_back(std::make_unique<FertigramaPKS>());
  janelas.push_back(std::make_unique<FertigramaCaMg>());
  janelas.push_back(std::make_unique<Micronutrientes>());
  janelas.push_back(std::make_unique<OutrasDeterminacoes>());
  return janelas;
}

}  // namespace soil
