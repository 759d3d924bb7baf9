/*
 * Computes a nitrogen dose from yield, organic matter and an efficiency set by application,
 * fertilizer and seeding. Each choice stores its value in the shared ModuloAdubacao variables and
 * recomputes, so Label10 shows the dose for the current choices. EficienciaN doubles as the
 * compute guard: it is reset during load so that filling the yield list computes nothing, then set
 * to match the first choices before a single compute.
 */
#include "calculators/Adubacao02.h"

#include <array>

#include "calculators/ModuloAdubacao.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;

namespace {
// The yield list: from 600 by 60; its end follows the cropping system.
constexpr double kRendimentoInicio = 600;
// List position i means 600 + 60·i kg/ha; Combo1_Click relies on this.
constexpr double kRendimentoPasso = 60;

// Yield and list end for "irrigado" and "sequeiro".
struct Cultivo {
  // The yield preselected when this system is picked, and the last value of its list.
  double rendimento;
  double fim;
};
constexpr std::array<Cultivo, 2> kCultivos{{{3000, 4000}, {1200, 3000}}};

// Efficiency by application ("com incorporação", "na superfície") and
// fertilizer (uréia, sulfato, nitrato); on the surface under direct seeding
// a tenth of it is lost as well.
constexpr double kEficiencia[2][3] = {{0.6, 0.75, 0.7}, {0.51, 0.6, 0.61}};
// For urea on the surface under direct seeding: 0.51 × 0.9 = 0.459.
constexpr double kPerdaNaSuperficieDireta = 0.9;

// Organic matter factor for the three Option30 choices, in button order.
constexpr std::array<double, 3> kMateriaOrganica{0.48, 0.55, 0.65};

const ui::Font kFonteOpcao{"MS Sans Serif", 9.75};
const ui::Font kFonteQuadroN{"MS Sans Serif", 9.75, true};

struct Opcao {
  ui::Rect lugar;
  const char* legenda;
};

// Buttons get indices from 0 in list order, so a handler's index selects the matching table entry.
void PoeOpcoes(ui::ControlArray<ui::OptionButton>& grupo, ui::Frame& quadro, const char* nome,
               std::initializer_list<Opcao> opcoes, const ui::Font& fonte) {
  int index = 0;
  for (const Opcao& o : opcoes) {
    ui::OptionButton& b = grupo.Add(quadro, nome, index++, o.lugar);
    b.SetBackColor(ui::kWhite);
    b.SetForeColor(calculators::kVerde);
    b.SetFont(fonte);
    b.SetCaption(o.legenda);
  }
  grupo[0].SetValue(true);  // the design choice; no handler is attached yet
}

// Returns the index of the set button, or the lower bound when none is set.
int Escolhida(ui::ControlArray<ui::OptionButton>& grupo) {
  for (int i = grupo.LBound(); i <= grupo.UBound(); ++i) {
    if (grupo[i].Value()) return i;
  }
  return grupo.LBound();
}
}  // namespace

Adubacao02Controls::Adubacao02Controls(ui::Form& form) : f(form) {
  using calculators::Quadro;
  calculators::Ilustracao(Image1, "Adubacao02/Image1.jpg");
  Quadro(Frame6, "Sistema de cultivo", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame5, "Rendimento almejado, kg/ha", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame7, "Sistema de semeadura", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame4, "Matéria orgânica no solo", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame1, "Aplicação", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame2, "Fertilizante", calculators::kVerde, kFonteQuadroN);
  Quadro(Frame3, "Quantidade total requerida", calculators::kVerde, kFonteQuadroN);

  Label10.SetBackColor(calculators::kVerde);
  Label10.SetForeColor(ui::kWhite);
  Label10.SetFont(calculators::kFonteQuadro);
  Label10.SetAlignment(ui::Alignment::Center);

  PoeOpcoes(Option10, Frame6, "Option10",
            {{{720, 360, 1095, 255}, "irrigado"}, {{2520, 360, 1215, 255}, "sequeiro"}},
            kFonteOpcao);
  Combo1.Add(Frame5, "Combo1", 0, {1680, 360, 1455, 315});
  PoeOpcoes(Option20, Frame7, "Option20",
            {{{720, 360, 1095, 255}, "direta"}, {{2520, 360, 1695, 255}, "convencional"}},
            kFonteOpcao);
  PoeOpcoes(Option30, Frame4, "Option30",
            {{{240, 360, 3255, 255}, "teor de matéria orgânica inferior a 2,5%"},
             {{240, 720, 3375, 255}, "teor de matéria orgânica entre 2,5% e 4,0%"},
             {{240, 1080, 3255, 255}, "teor de matéria orgânica superior a 4,0%"}},
            calculators::kFonteMolde);
  PoeOpcoes(
      Option1, Frame1, "Option1",
      {{{120, 360, 2055, 255}, "com incorporação"}, {{2520, 360, 1575, 255}, "na superfície"}},
      kFonteOpcao);
  PoeOpcoes(Option2, Frame2, "Option2",
            {{{120, 240, 765, 255}, "uréia"},
             {{120, 600, 2055, 255}, "sulfato de amônio "},
             {{120, 960, 2055, 255}, "nitrato de amônio"}},
            kFonteOpcao);
}

void Adubacao02::Wire(Adubacao02Controls& c) {
  Calculadora::Wire(c);
  c.Option10.OnClick = [this](int i) { Option10_Click(i); };
  c.Option20.OnClick = [this](int i) { Option20_Click(i); };
  c.Option30.OnClick = [this](int i) { Option30_Click(i); };
  c.Option1.OnClick = [this](int i) { Option1_Click(i); };
  c.Option2.OnClick = [this](int i) { Option2_Click(i); };
}

void Adubacao02::Form_Load() {
  EficienciaN.reset();  // nothing is computed while the window is built
  IniciaCarga();
  c().Label10.SetVisible(false);
  // Fixed constants of the dose formula in Calcula_Click.
  ConstanteA = 0.49;
  ConstanteB = 0.11;
  ConstanteC = 0.15;
  ConstanteS = 0.015;
  PreencheRendimento(kCultivos[0].rendimento, kCultivos[0].fim);
  // The option buttons open on their first choices, which these match.
  FatorMateriaOrganica = kMateriaOrganica[0];
  EficienciaN = kEficiencia[0][0];
  Calcula_Click();
  ui::SetPointer(ui::PointerKind::Arrow);
}

void Adubacao02::PreencheRendimento(double rendimento, double fim) {
  calculators::PreencheLista(
      c().Combo1[0], {&RendimentoN, rendimento, kRendimentoInicio, fim, kRendimentoPasso, "0"});
}

// Index 40 gives 600 + 40 × 60 = 3000. No compute runs while EficienciaN is unset, as during load.
void Adubacao02::Combo1_Click(int) {
  RendimentoN =
      kRendimentoInicio + static_cast<double>(c().Combo1[0].ListIndex()) * kRendimentoPasso;
  c().Label10.SetVisible(false);
  if (EficienciaN) Calcula_Click();
}

void Adubacao02::Option10_Click(int index) {
  // .at throws for an index past the two systems.
  const Cultivo& cultivo = kCultivos.at(index);
  PreencheRendimento(cultivo.rendimento, cultivo.fim);
  Calcula_Click();
}

void Adubacao02::Option20_Click(int) { AjustaEficiencia(); }
void Adubacao02::Option1_Click(int) { AjustaEficiencia(); }
void Adubacao02::Option2_Click(int) { AjustaEficiencia(); }

// All three groups are read, not only the clicked one, so any of the three handlers gives the same
// efficiency.
void Adubacao02::AjustaEficiencia() {
  const int aplicacao = Escolhida(c().Option1);
  const int fertilizante = Escolhida(c().Option2);
  double e = kEficiencia[aplicacao][fertilizante];
  const bool naSuperficie = aplicacao == 1;
  const bool direta = Escolhida(c().Option20) == 0;
  if (naSuperficie && direta) e *= kPerdaNaSuperficieDireta;
  EficienciaN = e;
  Calcula_Click();
}

void Adubacao02::Option30_Click(int index) {
  FatorMateriaOrganica = kMateriaOrganica.at(index);
  Calcula_Click();
}

// dose = Y(1−m)(b·c·a + (1−a)s) / (E·a); with yield 3000, m 0.48 and E 0.6 this gives 1560 ×
// 0.015735 / 0.294 ≈ 83.5 kg N/ha.
void Adubacao02::Calcula_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  const double Y = Num(RendimentoN);
  const double m = Num(FatorMateriaOrganica);
  const double a = Num(ConstanteA);
  const double b = Num(ConstanteB);
  const double cc = Num(ConstanteC);
  const double s = Num(ConstanteS);
  const double E = Num(EficienciaN);
  const double dose = (Y * (1 - m)) * ((b * cc) * a + (1 - a) * s) / (E * a);
  DoseN = dose;
  c().Label10.SetCaption(ui::FormatNumber(dose, "0.0") + " kg N/ha");
  c().Label10.SetVisible(true);
  ui::SetPointer(ui::PointerKind::Arrow);
}
