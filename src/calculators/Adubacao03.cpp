/*
 * Computes the P2O5 need and the phosphate fertilizer dose from five lists: soil phosphorus, soil
 * density, phosphating efficiency, P2O5 content and target yield. Each list is bound to a shared
 * ModuloAdubacao variable, and a pick stores its value and recomputes once the yield has a value.
 * Until the first compute, the results frame stays hidden with Image2 in its place.
 */
#include "calculators/Adubacao03.h"

#include <array>

#include "calculators/ModuloAdubacao.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;
using calculators::ListaNumerica;

namespace {
// In the order the load fills them; the yield, the compute guard, comes last.
const std::array<ListaNumerica, 5> kListas{{
    {&FosforoSolo, 20, 1, 100, 1, "0"},
    {&DensidadeDoSolo, 1.2, 0.9, 1.6, 0.1, "0.0"},
    {&EficienciaFosfatagem, 0.5, 0.1, 0.8, 0.01, "0.00"},
    {&TeorP2O5, 0.2, 0.1, 0.8, 0.01, "0.00"},
    {&RendimentoAlmejado, 1500, 600, 4000, 60, "0"},
}};

// From this soil phosphorus (mg/kg) on, no correction is made.
constexpr double kFosforoSemCorrecao = 40;

// Share of the correction applied, by soil phosphorus.
double FatorDeParcela(double fosforo) {
  // P of 15 or more gives 0.06, from 7 to below 15 gives 0.1, and below 7 gives 0.12.
  if (fosforo >= 15) return 0.06;
  if (fosforo >= 7) return 0.1;
  return 0.12;
}
}  // namespace

Adubacao03Controls::Adubacao03Controls(ui::Form& form) : f(form) {
  using calculators::Indice;
  using calculators::Quadro;
  using calculators::TextoVerde;
  constexpr auto kDireita = ui::Alignment::Right;

  Quadro(Frame3, "Teor de fósforo no solo", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label9_0, "Teor de fósforo (Resina) no solo", kDireita);
  TextoVerde(Label10_0, "mg/kg");
  TextoVerde(Label9_2, "Densidade do solo", kDireita);
  TextoVerde(Label10_2, "g/cm");

  Quadro(Frame1, "Fertilizante fosfatado", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label3, "Eficiência da fosfatagem", kDireita);
  TextoVerde(Label22, "%");
  TextoVerde(Label4.Add(Frame1, "Label4", 0, {240, 960, 1455, 255}), "Teor de fósforo (P",
             kDireita);
  TextoVerde(Label4.Add(Frame1, "Label4", 1, {1780, 960, 135, 255}), "O", kDireita);
  TextoVerde(Label8, ") no fertilizante");
  TextoVerde(Label23, "%");

  Quadro(Frame2, "Planta", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label1, "Rendimento almejado", kDireita);
  TextoVerde(Label6, "kg/ha");

  Quadro(Frame4, "Resultados", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label26, {}, ui::Alignment::Left, calculators::kFonteNegrito);
  TextoVerde(Label11, {}, ui::Alignment::Left, calculators::kFonteNegrito);

  // The digits 2 and 5 sit between the split "P" and "O" labels; 3 completes g/cm; the last pair
  // fills the gaps in Label26.
  Indice(Label5.Add(Frame1, "Label5", 0, {1680, 1080, 135, 255}), "2");
  Indice(Label5.Add(Frame1, "Label5", 1, {1920, 1080, 135, 255}), "5");
  Indice(Label5.Add(Frame3, "Label5", 2, {4725, 930, 135, 255}), "3");
  Indice(Label5.Add(Frame4, "Label5", 3, {1755, 600, 135, 255}), "2");
  Indice(Label5.Add(Frame4, "Label5", 4, {2040, 600, 135, 255}), "5");

  Combo1.Add(Frame3, "Combo1", 0, {3120, 480, 1095, 315});
  Combo1.Add(Frame3, "Combo1", 1, {3120, 960, 1095, 315});
  Combo1.Add(Frame1, "Combo1", 2, {3120, 480, 1095, 315});
  Combo1.Add(Frame1, "Combo1", 3, {3120, 960, 1095, 315});
  Combo1.Add(Frame2, "Combo1", 4, {3120, 480, 1095, 315});

  calculators::Ilustracao(Image2, "Adubacao03/Image2.jpg");
  calculators::Ilustracao(Image1, "Adubacao03/Image1.bmp");
}

void Adubacao03::Form_Load() {
  IniciaCarga();
  // The yield list is filled last, so the guard holds a value only once every other value is in
  // place.
  RendimentoAlmejado.reset();  // nothing is computed while the window is built
  c().Frame4.SetVisible(false);
  for (int i = 0; i < static_cast<int>(kListas.size()); ++i) {
    calculators::PreencheLista(c().Combo1[i], kListas[i]);
  }
  ui::SetPointer(ui::PointerKind::Arrow);
}

void Adubacao03::Combo1_Click(int index) {
  const ListaNumerica& lista = kListas.at(index);
  *lista.variavel = calculators::ValorEscolhido(c().Combo1[index], lista);
  // Calcula_Click hides it again, so it stays only while the yield is unset.
  c().Image2.SetVisible(true);
  if (RendimentoAlmejado) Calcula_Click();
}

void Adubacao03::Calcula_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  const double P = Num(FosforoSolo);
  const double e = Num(EficienciaFosfatagem);
  const double t = Num(TeorP2O5);

  // With yield 1500 and e 0.5: 1500 × 144 × 0.00145 / 32 ≈ 9.79 kg/ha.
  const double M = ((Num(RendimentoAlmejado) * 144) * 0.00145) / (64 * e);
  ManutencaoP = M;
  // For P 20 and density 1.2: 144 × 20 × 20 × 1.2 / 320 = 216; at 40 or more, 0.
  const double C =
      P < kFosforoSemCorrecao
          ? (((144 * (kFosforoSemCorrecao - P)) * 20) * Num(DensidadeDoSolo)) / (640 * e)
          : 0.0;
  CorrecaoP = C;
  // 9.79 + 0.06 × 216 ≈ 22.7 kg/ha; with t 0.2, the fertilizer comes to ≈ 113.7 kg/ha.
  const double A = M + FatorDeParcela(P) * C;

  // The spaces after P and O leave room for the Label5 digits.
  c().Label26.SetCaption("Necessidade de P  O  : " + ui::FormatNumber(A, "0.0") + " kg/ha");
  c().Label11.SetCaption(
      "Necessidade de fertilizante fosfatado: " + ui::FormatNumber(A / t, "0.0") + " kg/ha");
  c().Image2.SetVisible(false);
  c().Frame4.SetVisible(true);
  ui::SetPointer(ui::PointerKind::Arrow);
}
