#pragma once

#include <array>
#include <vector>

#include "soil/ModuloAdubacaoSolo.h"
#include "ui/Form.h"

// What the four fertigram windows share: four charts in a two-by-two grid,
// each one determination against its four fertility classes.
struct FertigramaControls {
  explicit FertigramaControls(ui::Form& form) : f(form) {}
  ui::Form& f;

  // The top-left chart's size sets the grid; the load places the others.
  ui::Chart Grafico1{f, "Grafico1", {0, 0, 5880, 3840}};        // top left
  ui::Chart Grafico2{f, "Grafico2", {6000, 120, 5655, 3615}};   // top right
  ui::Chart Grafico3{f, "Grafico3", {120, 3960, 5655, 3615}};   // bottom left
  ui::Chart Grafico4{f, "Grafico4", {6000, 3960, 5655, 3615}};  // bottom right

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
};

// Classes and title of a chart for one unit code (0: a determination
// without a unit code).
struct ClassesDaUnidade {
  int codigo;
  std::array<double, 4> classes;
  const char* titulo;
};

struct GraficoDef {
  ModuloAdubacao::Determinacao determinacao;
  std::vector<ClassesDaUnidade> porCodigo;
  bool comoTexto = false;  // phosphorus and sulphur pass whole-number text
};

// A chart of the nutrient's share of the CTC. It is shown only when the
// nutrient and the CTC are both in meq/100 g or both in mmolc/dm³.
struct GraficoCTCDef {
  ModuloAdubacao::Determinacao nutriente;
  int codigoMeq100g;  // the nutrient's code for meq/100 g
  int codigoMmolc;    // and for mmolc/dm³
  std::array<double, 4> classes;
  const char* titulo;
};

class Fertigrama : public ui::FormOf<FertigramaControls> {
 public:
  using FormOf::FormOf;

  static constexpr const char* kRotulos[5] = {"Baixa", "Média", "Alta", "Muito alta", "Atual"};

 protected:
  void Wire(FertigramaControls& c) override;

  // Load steps 1 to 3: hourglass, caption, grid from the top-left chart at
  // (origem, origem).
  void IniciaCarga(int origem);
  void TerminaCarga();
  // guardaDrawMode: false where the window stored DrawMode earlier.
  void Preenche(ui::Chart& grafico, const GraficoDef& def, bool guardaDrawMode = true);
  void PreencheCTC(ui::Chart& grafico, const GraficoCTCDef& def);

 private:
  void PassaDados(ui::Chart& grafico, bool comoTexto);
  void MenuVoltar_Click();
};
