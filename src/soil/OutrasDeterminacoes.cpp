/*
 * Sets up the fertigram window for organic matter, the two pH values and the CTC. Each of the four
 * charts is filled from a table that gives, per unit code, four class limits and a chart title.
 */
#include "soil/OutrasDeterminacoes.h"

using ModuloAdubacao::Determinacao;

namespace {
const GraficoDef kMateriaOrganica{Determinacao::MO,
                                  {{0, {0.3, 0.6, 1.2, 2.4}, "Teor de matéria orgânica, %"}}};
const GraficoDef kPHAgua{Determinacao::PHAgua, {{0, {5.1, 5.6, 6.1, 6.6}, "pH (água)"}}};
const GraficoDef kPHCloreto{Determinacao::PHCloreto,
                            {{0, {4.5, 5, 5.5, 6}, "pH (cloreto de cálcio)"}}};
// Only the CTC has two tables, one for each of its unit codes, with limits ten times apart. The
// other determinations have no unit choice and use code 0.
const GraficoDef kCTC{
    Determinacao::CTC,
    {{1, {3, 5, 10, 20}, "CTC, meq/100g"}, {2, {30, 50, 100, 200}, "CTC, mmolc/dm³"}}};
}  // namespace

OutrasDeterminacoes::OutrasDeterminacoes() : Fertigrama(kName, {0, 0, 11910, 8340}) {
  SetBackColor(ui::kBlack);
}

void OutrasDeterminacoes::Form_Load() {
  IniciaCarga(0);
  auto& c = this->c();
  for (ui::Chart* g : {&c.Grafico1, &c.Grafico4, &c.Grafico3, &c.Grafico2}) g->SetDrawMode(0);
  Preenche(c.Grafico1, kMateriaOrganica, false);
  Preenche(c.Grafico4, kPHAgua, false);
  Preenche(c.Grafico3, kPHCloreto, false);
  Preenche(c.Grafico2, kCTC, false);
  TerminaCarga();
}
