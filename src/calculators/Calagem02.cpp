/*
 * Computes the lime need in t/ha for the window that Calagem02Controls lays out. Eleven lists fill
 * module variables through kListas, whose order matches both the Combo1 indexes and the positions
 * in kLugarDasListas; ProfundidadeCorrecao, filled last, is the compute guard. The load writes
 * captions through tables of pointers to label members. It also sets the atomic masses, valences
 * and sieve reactivities before filling the lists, so the first computation, raised when the last
 * list is filled, already sees them. Calcula_Click checks that the four fractions add up to 100
 * hundredths and that the weighted reactivity is positive before it shows the two result labels.
 */
#include "calculators/Calagem02.h"

#include <array>
#include <cmath>

#include "calculators/ModuloAdubacao.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;
using calculators::ListaNumerica;

namespace {
using C = Calagem02Controls;

// In the order the load fills them; z, the compute guard, comes last.
const std::array<ListaNumerica, 11> kListas{{
    {&FracaoPeneira1, 0.05, 0, 1, 0.01, "0.00"},
    {&FracaoPeneira2, 0.05, 0, 1, 0.01, "0.00"},
    {&FracaoPeneira3, 0.1, 0, 1, 0.01, "0.00"},
    {&FracaoPeneira4, 0.8, 0, 1, 0.01, "0.00"},
    {&TeorCalcioCalcario, 0.2, 0.05, 0.6, 0.01, "0.00"},
    {&TeorMagnesioCalcario, 0.1, 0, 0.45, 0.01, "0.00"},
    {&SaturacaoDesejada, 55, 50, 80, 1, "0"},
    {&SaturacaoAtual, 35, 5, 50, 1, "0"},
    {&CTCCalagem, 5, 1, 40, 0.1, "0.0"},
    {&DensidadeCalagem, 1.3, 0.9, 1.6, 0.1, "0.0"},
    {&ProfundidadeCorrecao, 0.2, 0.05, 0.4, 0.01, "0.00"},
}};

// Form position of Combo1 index i, which holds the same input as kListas[i]: the four sieve lists
// in a right-hand column, then seven lists in a left-hand one.
const std::array<ui::Rect, 11> kLugarDasListas{{
    {9000, 840, 1095, 315},
    {9000, 1200, 1095, 315},
    {9000, 1560, 1095, 315},
    {9000, 1920, 1095, 315},
    {2520, 2280, 1095, 315},
    {2520, 2640, 1095, 315},
    {2520, 3960, 1095, 315},
    {2520, 4320, 1095, 315},
    {2520, 4680, 1095, 315},
    {2520, 5040, 1095, 315},
    {2520, 5400, 1095, 315},
}};

// Names a label as a member pointer, so one static table can caption the controls of whichever
// window instance PoeTextos receives.
struct Texto {
  ui::Label C::*label;
  const char* texto;
};

const Texto kSimbolos[] = {
    {&C::Label1, "Vd, %"},      {&C::Label2, "Va, %"}, {&C::Label3, "T, meq/100g"},
    {&C::Label4, "d, g/cm³"},   {&C::Label5, "z, m"},  {&C::Label6, "Tca, kg/kg"},
    {&C::Label7, "Tmg, kg/kg"},
};

const Texto kFracoes[] = {
    {&C::Label17, "% do calcário que fica retido na peneira 10 (3,0 mm) (reatividade de 0,0%)"},
    {&C::Label18,
     "% do calcário que passa na peneira 10 e fica retido na peneira 20 (0,84 mm) (reatividade "
     "de 20,0%)"},
    {&C::Label19,
     "% do calcário que passa na peneira 20 e fica retido na peneira 50 (0,3 mm) (reatividade "
     "de 60,0%)"},
    {&C::Label20, "% do calcário que passa na peneira 50 (reatividade de 100,0%)"},
};

const Texto kTextos[] = {
    {&C::Label22, "% (meq/100meq) de saturação por bases desejada"},
    {&C::Label23, "% (meq/100meq) de saturação por bases atual"},
    {&C::Label24, "Capacidade de troca catiônica"},
    {&C::Label25, "Massa específica (ou densidade) do solo"},
    {&C::Label26, "Profundidade de correção"},
    {&C::Label27, "Teor de cálcio no calcário"},
    {&C::Label28, "Teor de magnésio no calcário"},
    {&C::Label29, "Massa atômica do cálcio"},
    {&C::Label30, "Massa atômica do magnésio"},
    {&C::Label31, "Número de meq por unidade de mmol de cálcio (numericamente igual à valência)"},
    {&C::Label32, "Número de meq por unidade de mmol de magnésio (numericamente igual à valência)"},
    {&C::Label33, "DADOS RERERENTES AO CALCÁRIO"},
    {&C::Label34, "DADOS RERERENTES AO SOLO"},
};

// Sets the caption of each listed label; the template takes the array size, so tables of any
// length work.
template <size_t N>
void PoeTextos(C& c, const Texto (&textos)[N]) {
  for (const Texto& t : textos) (c.*t.label).SetCaption(t.texto);
}

// The fractions as the lists hold them: whole hundredths.
long Centesimos(const ModuloAdubacao::Valor& fracao) { return std::lround(Num(fracao) * 100); }
}  // namespace

// Styles the labels in the first list as green on white, then overrides some of them. Label33 and
// Label34 become black section headings, and Label21 and Label16 become bordered, centred result
// boxes: the first in system window colours, the second white on green. Combo1 indexes 0 to 10 are
// created in kLugarDasListas order.
Calagem02Controls::Calagem02Controls(ui::Form& form) : f(form) {
  using calculators::TextoVerde;
  for (ui::Label* l :
       {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,
        &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label17,
        &Label18, &Label19, &Label20, &Label22, &Label23, &Label24, &Label25, &Label26,
        &Label27, &Label28, &Label29, &Label30, &Label31, &Label32}) {
    TextoVerde(*l);
  }
  for (ui::Label* l : {&Label26, &Label29, &Label30, &Label31, &Label32}) {
    l->SetBackStyle(ui::BackStyle::Transparent);
  }
  for (ui::Label* l : {&Label33, &Label34}) {
    l->SetBackColor(ui::kWhite);
    l->SetForeColor(ui::kBlack);
    l->SetFont({"Arial", 8.25, true});
  }
  for (ui::Label* l : {&Label21, &Label16}) {
    l->SetFont({"Arial", 12, true});
    l->SetAlignment(ui::Alignment::Center);
    l->SetBorder(ui::BorderStyle::FixedSingle);
  }
  Label21.SetBackColor(ui::kSysWindowBackground);
  Label21.SetForeColor(ui::kSysWindowText);
  Label16.SetBackColor(calculators::kVerde);
  Label16.SetForeColor(ui::kWhite);

  calculators::Ilustracao(Image1, "Calagem02/Image1.bmp");
  for (int i = 0; i < static_cast<int>(kLugarDasListas.size()); ++i) {
    Combo1.Add(f, "Combo1", i, kLugarDasListas[i]);
  }
}

// The guard is emptied first, so filling the earlier lists, whose selection raises Click, never
// starts a computation.
void Calagem02::Form_Load() {
  ProfundidadeCorrecao.reset();  // nothing is computed while the window is built
  IniciaCarga();
  PoeTextos(c(), kSimbolos);

  // Fixed constants, set before the lists so the first computation uses them. The loop below shows
  // each with one decimal and its unit, for example 40.1 mg/mmol.
  MassaAtomicaCalcio = 40.1;
  MassaAtomicaMagnesio = 24.3;
  ValenciaCalcio = 2;
  ValenciaMagnesio = 2;
  const struct {
    ui::Label C::*simbolo;
    const char* nome;
    ui::Label C::*valor;
    double numero;
    const char* unidade;
  } constantes[] = {
      {&C::Label8, "Mca", &C::Label9, *MassaAtomicaCalcio, " mg/mmol"},
      {&C::Label10, "Mmg", &C::Label11, *MassaAtomicaMagnesio, " mg/mmol"},
      {&C::Label12, "Vca", &C::Label13, *ValenciaCalcio, " meq/mmol"},
      {&C::Label14, "Vmg", &C::Label15, *ValenciaMagnesio, " meq/mmol"},
  };
  for (const auto& k : constantes) {
    (c().*k.simbolo).SetCaption(k.nome);
    (c().*k.valor).SetCaption(ui::FormatNumber(k.numero, "0.0") + k.unidade);
  }

  EscondeResultados();
  PoeTextos(c(), kFracoes);
  // The share of each sieve fraction that reacts, also set before the lists are filled.
  ReatividadePeneira1 = 0;
  ReatividadePeneira2 = 0.2;
  ReatividadePeneira3 = 0.6;
  ReatividadePeneira4 = 1;
  PoeTextos(c(), kTextos);

  // Index i fills Combo1[i] from kListas[i]. The z list comes last, and filling it raises the
  // first computation.
  for (int i = 0; i < static_cast<int>(kListas.size()); ++i) {
    calculators::PreencheLista(c().Combo1[i], kListas[i]);
  }
  ui::SetPointer(ui::PointerKind::Arrow);
}

void Calagem02::Combo1_Click(int index) {
  const ListaNumerica& lista = kListas.at(index);
  *lista.variavel = calculators::ValorEscolhido(c().Combo1[index], lista);
  EscondeResultados();
  if (ProfundidadeCorrecao) Calcula_Click();
}

void Calagem02::EscondeResultados() {
  c().Label16.SetVisible(false);
  c().Label21.SetVisible(false);
}

// With the default fractions 0.05, 0.05, 0.1 and 0.8, the hundredths add up to 5 + 5 + 10 + 80 =
// 100 and the check passes. The sum soma is used only in the message.
void Calagem02::Calcula_Click() {
  const double soma =
      ((Num(FracaoPeneira1) + Num(FracaoPeneira2)) + Num(FracaoPeneira3)) + Num(FracaoPeneira4);
  // Compared on whole hundredths: the double sum of fractions that do add up
  // to 1 can miss it in the last bit.
  const long centesimos = Centesimos(FracaoPeneira1) + Centesimos(FracaoPeneira2) +
                          Centesimos(FracaoPeneira3) + Centesimos(FracaoPeneira4);
  // Any other total hides the old results, reports the double sum with two decimals, sets the
  // pointer back to the arrow and stops.
  if (centesimos != 100) {
    EscondeResultados();
    ui::MsgBox(
        "O usuário preencheu de forma indevida o campo referente ao item DADOS REFERENTES À "
        "REATIVIDADE DO CALCÁRIO (a soma das reatividades parciais deve ser igual a 1) (soma "
        "atual das reatividades: " +
            ui::FormatNumber(soma, "0.00") + ")",
        ui::MessageIcon::Information, TarvelModulo::Mensagem[0]);
    ui::SetPointer(ui::PointerKind::Arrow);
    return;
  }

  // Weighted reactivity, also stored in ReatividadeCalcario. With the defaults it is 0.2 x 0.05 +
  // 0.6 x 0.1 + 1 x 0.8 = 0.87, shown as 87.0 %.
  const double R = Num(ReatividadePeneira1) * Num(FracaoPeneira1) +
                   Num(ReatividadePeneira2) * Num(FracaoPeneira2) +
                   Num(ReatividadePeneira3) * Num(FracaoPeneira3) +
                   Num(ReatividadePeneira4) * Num(FracaoPeneira4);
  ReatividadeCalcario = R;
  // All of the lime on the coarsest sieve: it does not react, and the need
  // would be a division by zero.
  if (R <= 0) {
    EscondeResultados();
    ui::MsgBox(
        "O calcário escolhido não tem reatividade (todo ele fica retido na peneira 10); não é "
        "possível calcular a necessidade de calagem.",
        ui::MessageIcon::Information, TarvelModulo::Mensagem[0]);
    ui::SetPointer(ui::PointerKind::Arrow);
    return;
  }

  // Both result labels are shown only after both checks have passed.
  c().Label16.SetVisible(true);
  c().Label21.SetVisible(true);
  c().Label21.SetCaption("Reatividade do calcário: " + ui::FormatNumber(R * 100, "0.0") + " %");

  const double Mca = Num(MassaAtomicaCalcio);
  const double Mmg = Num(MassaAtomicaMagnesio);
  // With the defaults, the numerator is 20 x 5 x 1.3 x 0.2 x 40.1 x 24.3, about 25335.2. The
  // divisor is 0.87 x (2 x 0.2 x 24.3 + 2 x 0.1 x 40.1) = 0.87 x 17.74, about 15.434. Dividing and
  // then dividing by 1000 gives about 1.64, shown as 1.6 t/ha.
  const double NC = ((((((Num(SaturacaoDesejada) - Num(SaturacaoAtual)) * Num(CTCCalagem)) *
                        Num(DensidadeCalagem)) *
                       Num(ProfundidadeCorrecao)) *
                      Mca) *
                     Mmg) /
                    (R * ((Num(ValenciaCalcio) * Num(TeorCalcioCalcario)) * Mmg +
                          (Num(ValenciaMagnesio) * Num(TeorMagnesioCalcario)) * Mca)) /
                    1000;
  c().Label16.SetCaption("QUANTIDADE RECOMENDADA: " + ui::FormatNumber(NC, "0.0") +
                         " t/ha (Necessidade de calagem)");
  ui::SetPointer(ui::PointerKind::Arrow);
}
