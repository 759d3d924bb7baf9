/*
 * Micronutrient fertigrams: copper, manganese, boron and zinc, one per chart. Each has one class
 * set that serves all three of its mass-unit codes.
 */
#include "soil/Micronutrientes.h"

using ModuloAdubacao::Determinacao;

namespace {
// The classes are the same in every unit; only the title follows the code.
GraficoDef MesmasClasses(Determinacao d, std::array<double, 4> classes, const char* ppm,
                         const char* mgDm3, const char* mgKg) {
  // Codes 1, 2 and 3 get the ppm, mg/dm³ and mg/kg titles. Any other code leaves the chart empty.
  return {d, {{1, classes, ppm}, {2, classes, mgDm3}, {3, classes, mgKg}}};
}

const GraficoDef kCobre =
    MesmasClasses(Determinacao::Cu, {0.3, 0.6, 1.2, 2.4}, "Teor de cobre no solo, ppm",
                  "Teor de cobre no solo, mg/dm³", "Teor de cobre no solo, mg/kg");
const GraficoDef kManganes =
    MesmasClasses(Determinacao::Mn, {5, 10, 20, 40}, "Teor de manganês, ppm",
                  "Teor de manganês, mg/dm³", "Teor de manganês, mg/kg");
const GraficoDef kBoro = MesmasClasses(Determinacao::B, {0.1, 0.2, 0.4, 0.8}, "Teor de boro, ppm",
                                       "Teor de boro, mg/dm³", "Teor de boro, mg/kg");
const GraficoDef kZinco = MesmasClasses(Determinacao::Zn, {0.5, 1, 2, 4}, "Teor de zinco, ppm",
                                        "Teor de zinco, mg/dm³", "Teor de zinco, mg/kg");
}  // namespace

Micronutrientes::Micronutrientes() : Fertigrama(kName, {0, 0, 11880, 8310}) {
  SetBackColor(ui::kBlack);
  // Of the fertigram windows here, only this one is kept off the taskbar.
  SetShowInTaskbar(false);
}

void Micronutrientes::Form_Load() {
  IniciaCarga(120);  // only this window sets its first chart in from the corner
  // With an origin of 120, Grafico1 sits at (120, 120), while the other three still take their
  // offsets from (0, 0).
  Preenche(c().Grafico1, kCobre);
  Preenche(c().Grafico2, kManganes);
  Preenche(c().Grafico3, kBoro);
  Preenche(c().Grafico4, kZinco);
  TerminaCarga();
}
