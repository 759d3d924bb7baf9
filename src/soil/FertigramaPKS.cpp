/*
 * Phosphorus, sulphur, potassium and potassium's share of the CTC, one per chart in the grid.
 * Phosphorus and sulphur keep the same classes in all three mass units and pass their values as
 * whole-number text.
 */
#include "soil/FertigramaPKS.h"

using ModuloAdubacao::Determinacao;

namespace {
const GraficoDef kFosforo{Determinacao::P,
                          {{1, {7, 16, 40, 80}, "Teor de P-(Resina), ppm"},
                           {2, {7, 16, 40, 80}, "Teor de P-(Resina), mg/dm³"},
                           {3, {7, 16, 40, 80}, "Teor de P (Resina), mg/kg"}},
                          true};
const GraficoDef kEnxofre{Determinacao::S,
                          {{1, {2.5, 5, 11, 15}, "Teor de enxofre, ppm"},
                           {2, {2.5, 5, 11, 15}, "Teor de enxofre, mg/dm³"},
                           {3, {2.5, 5, 11, 15}, "Teor de enxofre, mg/kg"}},
                          true};
const GraficoDef kPotassio{Determinacao::K,
                           {{1, {16, 32, 64, 128}, "Teor de potássio, ppm"},
                            {2, {16, 32, 64, 128}, "Teor de potássio, mg/dm³"},
                            {3, {0.4, 0.8, 1.6, 3}, "Teor de potássio, meq/dm³"},
                            {4, {0.04, 0.08, 0.16, 0.3}, "Teor de potássio, meq/100g"},
                            {5, {0.4, 0.8, 1.6, 3}, "Teor de potássio, mmolc/dm³"}}};
// Potassium's CTC share appears only for code 4 (meq/100g) with CTC code 1, or code 5 (mmolc/dm³)
// with CTC code 2.
const GraficoCTCDef kPotassioCTC{
    Determinacao::K, 4, 5, {1, 2, 4, 5}, "Teor relativo de potássio, %CTC"};
}  // namespace

FertigramaPKS::FertigramaPKS() : Fertigrama(kName, {0, 0, 11910, 8340}) {
  SetBackColor(ui::kBlack);
}

void FertigramaPKS::Form_Load() {
  IniciaCarga(0);
  Preenche(c().Grafico1, kFosforo);
  c().Grafico2.SetDrawMode(0);  // sulphur's comes right after phosphorus' title
  // Passing false skips the DrawMode reset after filling, since DrawMode was set just above.
  Preenche(c().Grafico2, kEnxofre, false);
  Preenche(c().Grafico3, kPotassio);
  PreencheCTC(c().Grafico4, kPotassioCTC);
  TerminaCarga();
}
