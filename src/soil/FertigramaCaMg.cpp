/*
 * Calcium and magnesium fertigrams. The left column plots each nutrient against the classes for
 * its unit code, and the right column plots its share of the CTC. The share chart is shown only
 * for nutrient code 2 with CTC code 1, or nutrient code 3 with CTC code 2.
 */
#include "soil/FertigramaCaMg.h"

using ModuloAdubacao::Determinacao;

namespace {
const GraficoDef kCalcio{Determinacao::Ca,
                         {{1, {20, 30, 40, 50}, "Teor de cálcio, meq/dm³"},
                          {2, {2, 3, 4, 5}, "Teor de cálcio, meq/100g"},
                          {3, {20, 30, 40, 50}, "Teor de cálcio, mmolc/dm³"}}};
const GraficoCTCDef kCalcioCTC{
    Determinacao::Ca, 2, 3, {12, 24, 48, 60}, "Teor relativo de Cálcio, %CTC"};
const GraficoDef kMagnesio{Determinacao::Mg,
                           {{1, {2, 4, 8, 16}, "Teor de magnésio, meq/dm³"},
                            {2, {0.2, 0.4, 0.8, 1.6}, "Teor de magnésio, meq/100g"},
                            {3, {2, 4, 8, 16}, "Teor de magnésio, mmolc/dm³"}}};
const GraficoCTCDef kMagnesioCTC{
    Determinacao::Mg, 2, 3, {4, 8, 15, 20}, "Teor relativo de magnésio, %CTC"};
}  // namespace

FertigramaCaMg::FertigramaCaMg() : Fertigrama(kName, {0, 0, 11910, 8340}) {
  SetBackColor(ui::kBlack);
}

void FertigramaCaMg::Form_Load() {
  // An origin of 0 starts the grid at the window's corner.
  IniciaCarga(0);
  Preenche(c().Grafico1, kCalcio);
  PreencheCTC(c().Grafico2, kCalcioCTC);
  Preenche(c().Grafico3, kMagnesio);
  PreencheCTC(c().Grafico4, kMagnesioCTC);
  TerminaCarga();
}
