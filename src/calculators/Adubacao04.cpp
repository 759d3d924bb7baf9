/*
 * Computes the potassium (K2O) need for the window that Adubacao04Controls lays out. Six numeric
 * lists feed module variables through kListas. The load fills those lists in order with
 * RendimentoAlmejado last, so the first computation starts only when that last list is filled and
 * every other input already holds a value. Each later list click stores the chosen value, hides
 * the results and recomputes. Calcula_Click adds a maintenance dose, taken from the target yield,
 * to a correction dose used only below 0.3 soil potassium, then writes both results into Frame4
 * and sizes the frame for the optional sowing warning.
 */
#include "calculators/Adubacao04.h"

#include <array>

#include "calculators/ModuloAdubacao.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;
using calculators::ListaNumerica;

namespace {
// In the order the load fills them; the yield, the compute guard, comes last.
const std::array<ListaNumerica, 6> kListas{{
    {&PotassioSolo, 0.15, 0.01, 0.6, 0.01, "0.00"},
    {&CTCPotassio, 5, 1, 40, 0.1, "0.0"},
    {&DensidadeDoSolo, 1.2, 0.9, 1.6, 0.1, "0.0"},
    {&EficienciaPotassagem, 0.7, 0.5, 0.8, 0.1, "0.0"},
    {&TeorK2O, 0.6, 0.2, 0.8, 0.1, "0.0"},
    {&RendimentoAlmejado, 1500, 600, 4000, 60, "0"},
}};

// From this soil potassium (cmolc/dm³) on, no correction is made.
constexpr double kPotassioSemCorrecao = 0.3;
// Weight of the correction dose C in the need A computed by Calcula_Click.
constexpr double kParcelaDaCorrecao = 0.02;
// From this need (kg/ha of K2O) on, the sowing limit is shown.
constexpr double kLimiteNaSemeadura = 50;
// Frame4 height that fits the two result lines only; the next value adds room for Label7, the
// warning line at y 1440.
constexpr int kAlturaResultados = 1545;
constexpr int kAlturaComAviso = 2055;
}  // namespace

// Labels that share a name across frames go into control arrays with an explicit index. Later code
// uses those indexes, not the creation order: Label28 holds only index 1, and Calcula_Click
// toggles it.
Adubacao04Controls::Adubacao04Controls(ui::Form& form) : f(form) {
  using calculators::Indice;
  using calculators::Quadro;
  using calculators::TextoVerde;
  constexpr auto kDireita = ui::Alignment::Right;

  Quadro(Frame3, "Teor de potássio no solo", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label9.Add(Frame3, "Label9", 0, {1080, 480, 1935, 255}), "Teor de potássio no solo",
             kDireita);
  TextoVerde(Label9.Add(Frame3, "Label9", 1, {720, 840, 2295, 255}),
             "Capacidade de troca catiônica", kDireita);
  TextoVerde(Label9.Add(Frame3, "Label9", 2, {720, 1200, 2295, 255}), "Densidade do solo",
             kDireita);
  // The unit texts leave two spaces, where Label5 indexes 5 and 6 put a lowered c and indexes 3
  // and 4 a raised 3.
  TextoVerde(Label10.Add(Frame3, "Label10", 0, {4320, 480, 705, 195}), "cmol  /dm")
      .SetAutoSize(true);
  TextoVerde(Label10.Add(Frame3, "Label10", 1, {4320, 840, 705, 195}), "cmol  /dm")
      .SetAutoSize(true);
  TextoVerde(Label10.Add(Frame3, "Label10", 2, {4320, 1200, 375, 255}), "g/cm");

  Quadro(Frame1, "Fertilizante potássico", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label3, "Eficiência da potassagem", kDireita);
  TextoVerde(Label22, "%");
  TextoVerde(Label4, "Teor de potássio (K", kDireita);
  TextoVerde(Label8, "O) no fertilizante");
  TextoVerde(Label23, "%");

  Quadro(Frame2, "Planta", ui::kBlack, calculators::kFonteQuadro);
  TextoVerde(Label1, "Rendimento almejado", kDireita);
  TextoVerde(Label6, "kg/ha");

  Quadro(Frame4, "Resultados", ui::kBlack, calculators::kFonteQuadro);
  for (ui::Label* l : {&Label26, &Label11, &Label7}) {
    TextoVerde(*l, {}, ui::Alignment::Left, calculators::kFonteNegrito);
  }

  Indice(Label5.Add(Frame1, "Label5", 0, {1830, 1050, 135, 255}), "2");
  Indice(Label5.Add(Frame4, "Label5", 1, {1800, 570, 75, 150}), "2").SetAutoSize(true);
  Indice(Label5.Add(Frame3, "Label5", 2, {4710, 1170, 135, 255}), "3");
  Indice(Label5.Add(Frame3, "Label5", 3, {5040, 480, 135, 255}), "3");
  Indice(Label5.Add(Frame3, "Label5", 4, {5040, 840, 135, 255}), "3");
  Indice(Label5.Add(Frame3, "Label5", 5, {4670, 600, 135, 255}), "c");
  Indice(Label5.Add(Frame3, "Label5", 6, {4670, 960, 135, 255}), "c");
  Indice(Label28.Add(Frame4, "Label28", 1, {3080, 1530, 75, 150}), "2").SetAutoSize(true);

  // Combo1 indexes 0 to 5 match kListas entry for entry, and both Form_Load and Combo1_Click
  // depend on that.
  Combo1.Add(Frame3, "Combo1", 0, {3120, 480, 1095, 315});
  Combo1.Add(Frame3, "Combo1", 1, {3120, 840, 1095, 315});
  Combo1.Add(Frame3, "Combo1", 2, {3120, 1200, 1095, 315});
  Combo1.Add(Frame1, "Combo1", 3, {3120, 480, 1095, 315});
  Combo1.Add(Frame1, "Combo1", 4, {3120, 960, 1095, 315});
  Combo1.Add(Frame2, "Combo1", 5, {3120, 480, 1095, 315});

  calculators::Ilustracao(Image1, "Adubacao04/Image1.bmp");
}

void Adubacao04::Form_Load() {
  RendimentoAlmejado.reset();  // nothing is computed while the window is built
  IniciaCarga();
  // Hidden until the first computation shows it again.
  c().Frame4.SetVisible(false);
  // Per PreencheLista, selecting an entry raises Click. Because the guard was emptied above, the
  // only list that triggers a computation is the yield list, filled last.
  for (int i = 0; i < static_cast<int>(kListas.size()); ++i) {
    calculators::PreencheLista(c().Combo1[i], kListas[i]);
  }
  ui::SetPointer(ui::PointerKind::Arrow);
}

void Adubacao04::Combo1_Click(int index) {
  // at() throws std::out_of_range for an index outside 0 to 5 instead of reading past the table.
  const ListaNumerica& lista = kListas.at(index);
  *lista.variavel = calculators::ValorEscolhido(c().Combo1[index], lista);
  // Old results are hidden first and come back only if the guard lets Calcula_Click run.
  c().Frame4.SetVisible(false);
  if (RendimentoAlmejado) Calcula_Click();
}

void Adubacao04::Calcula_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  const double K = Num(PotassioSolo);
  const double e = Num(EficienciaPotassagem);
  const double t = Num(TeorK2O);

  // Maintenance M, also stored in ManutencaoK. With the defaults (yield 1500, t 0.6, e 0.7): 1500
  // x 47 x 0.003 = 211.5, 39 x 0.6 x 0.7 = 16.38, so M is about 12.91.
  const double M = ((Num(RendimentoAlmejado) * 47) * 0.003) / ((39 * t) * e);
  ManutencaoK = M;
  c().Frame4.SetVisible(true);
  // C is zero from K 0.3 on. With the defaults K 0.15, CTC 5 and density 1.2: 39 x 0.15 x 5 x 1.2
  // x 20 = 702, and 702 / 0.42 is about 1671.4. Then A = 0.6 x 12.91 + 0.02 x 1671.4, about 41.2
  // kg/ha, which means about 68.6 kg/ha of fertilizer and no warning.
  const double C =
      K < kPotassioSemCorrecao
          ? ((((39 * (kPotassioSemCorrecao - K)) * Num(CTCPotassio)) * Num(DensidadeDoSolo)) * 20) /
                (t * e)
          : 0.0;
  // The correction enters at its share alone, not times the content.
  const double A = t * M + kParcelaDaCorrecao * C;

  // The double space after K is the gap where the small 2 of Label5 index 1 sits.
  c().Label26.SetCaption("Necessidade de K  O: " + ui::FormatNumber(A, "0.0") + " kg/ha");
  c().Label11.SetCaption(
      "Necessidade de fertilizante potássico: " + ui::FormatNumber(A / t, "0.0") + " kg/ha");
  // The warning starts at exactly 50, so A = 50 already shows it.
  const bool aviso = A >= kLimiteNaSemeadura;
  if (aviso) c().Label7.SetCaption("Aplicar no máximo 50 kg/ha de K  O na semeadura");
  c().Label7.SetVisible(aviso);
  // Label28 index 1 is the small 2 in the warning's K2O, so it is shown and hidden together with
  // the warning.
  c().Label28[1].SetVisible(aviso);
  c().Frame4.SetHeight(aviso ? kAlturaComAviso : kAlturaResultados);
  ui::SetPointer(ui::PointerKind::Arrow);
}
