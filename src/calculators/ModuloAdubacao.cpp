/*
 * Resets the calculator state declared in ModuloAdubacao.h.
 */
#include "calculators/ModuloAdubacao.h"

namespace ModuloAdubacao {

// Empties the 40 variables that the header declares, each listed once; a variable added to the
// header but not here would keep its value across a restart. Emptying the compute guards is what
// keeps each window's load from computing before its lists are filled.
void ReiniciaCalculadoras() {
  for (Valor* v : {&FracaoPeneira1,
                   &FracaoPeneira2,
                   &FracaoPeneira3,
                   &FracaoPeneira4,
                   &TeorCalcioCalcario,
                   &TeorMagnesioCalcario,
                   &SaturacaoDesejada,
                   &SaturacaoAtual,
                   &CTCCalagem,
                   &DensidadeCalagem,
                   &ProfundidadeCorrecao,
                   &MassaAtomicaCalcio,
                   &MassaAtomicaMagnesio,
                   &ValenciaCalcio,
                   &ValenciaMagnesio,
                   &ReatividadePeneira1,
                   &ReatividadePeneira2,
                   &ReatividadePeneira3,
                   &ReatividadePeneira4,
                   &ReatividadeCalcario,
                   &RendimentoN,
                   &FatorMateriaOrganica,
                   &EficienciaN,
                   &ConstanteA,
                   &ConstanteB,
                   &ConstanteC,
                   &ConstanteS,
                   &DoseN,
                   &RendimentoAlmejado,
                   &DensidadeDoSolo,
                   &FosforoSolo,
                   &EficienciaFosfatagem,
                   &TeorP2O5,
                   &ManutencaoP,
                   &CorrecaoP,
                   &PotassioSolo,
                   &CTCPotassio,
                   &EficienciaPotassagem,
                   &TeorK2O,
                   &ManutencaoK}) {
    v->reset();
  }
}

}  // namespace ModuloAdubacao
