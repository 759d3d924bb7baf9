/*
 * Checks the liming window, which reports a limestone reactivity in Label21 and a recommended
 * amount in Label16. When the four sieve fractions are unusable, it shows one information message
 * box instead and hides both labels. A table of choices is applied under each decimal separator,
 * and only the messages raised by the last choice are checked. Other tests pin the lists and
 * constant captions at opening, the value stored for a list index, the repeated message while the
 * fractions stay off, and the fixed texts set at load.
 */
#include <gtest/gtest.h>

#include "calculators/Calagem02.h"
#include "calculators/CalculadoraFixture.h"
#include "calculators/ModuloAdubacao.h"

namespace {
// Combo1 indexes: F1 to F4 are the four sieve fractions, and the rest are the soil and limestone
// data.
enum Lista { F1, F2, F3, F4, Tca, Tmg, Vd, Va, Ctc, Dens, Prof };

// Prefix of the sum message; each case appends the current sum and a closing parenthesis.
const std::string kSomaErrada =
    "O usuário preencheu de forma indevida o campo referente ao item DADOS REFERENTES À "
    "REATIVIDADE DO CALCÁRIO (a soma das reatividades parciais deve ser igual a 1) (soma atual "
    "das reatividades: ";
const std::string kSemReatividade =
    "O calcário escolhido não tem reatividade (todo ele fica retido na peneira 10); não é "
    "possível calcular a necessidade de calagem.";

struct CasoCalagem {
  const char* nome;
  std::vector<std::pair<Lista, double>> escolhas;  // in this order, from the defaults
  // After the last choice: its message (empty: none), or the two results.
  std::string mensagem;
  const char* reatividade;
  const char* necessidade;
};

void PrintTo(const CasoCalagem& c, std::ostream* os) { *os << c.nome; }
}  // namespace

class Liming : public Calculadoras, public ::testing::WithParamInterface<CasoCalagem> {};

TEST_P(Liming, ShowsTheResultsOrTheMessageOfItsInputs) {
  const CasoCalagem& caso = GetParam();
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    Calagem02& janela = Abre<Calagem02>();
    auto& c = janela.c();
    // Every choice but the last is made before messages are counted. Intermediate steps, such as
    // zeroing F1 to F3, may break the sum for a moment and raise messages of their own.
    for (size_t i = 0; i + 1 < caso.escolhas.size(); ++i) {
      c.Combo1[caso.escolhas[i].first].Select(caso.escolhas[i].second);
    }
    // Index of the first message that the last choice may raise.
    const size_t antes = backend.Messages().size();
    if (!caso.escolhas.empty()) {
      c.Combo1[caso.escolhas.back().first].Select(caso.escolhas.back().second);
    }
    const auto mensagens = MensagensDesde(antes);

    if (caso.mensagem.empty()) {
      EXPECT_TRUE(mensagens.empty());
      EXPECT_TRUE(c.Label21.Visible());
      EXPECT_TRUE(c.Label16.Visible());
      EXPECT_EQ(c.Label21.Caption(),
                ComSeparador(std::string("Reatividade do calcário: ") + caso.reatividade + " %",
                             separador));
      EXPECT_EQ(c.Label16.Caption(),
                ComSeparador(std::string("QUANTIDADE RECOMENDADA: ") + caso.necessidade +
                                 " t/ha (Necessidade de calagem)",
                             separador));
    } else {
      // Exactly one box, with the information icon and the program title.
      ASSERT_EQ(mensagens.size(), 1u);
      EXPECT_EQ(mensagens[0].text, ComSeparador(caso.mensagem, separador));
      EXPECT_EQ(mensagens[0].icon, ui::MessageIcon::Information);
      EXPECT_EQ(mensagens[0].title, kTitulo);
      EXPECT_FALSE(c.Label21.Visible());
      EXPECT_FALSE(c.Label16.Visible());
    }
  }
}

// The single-fraction rows show the weight of each sieve: F1 0%, F2 20%, F3 60% and F4 100%. The
// defaults 0.05, 0.05, 0.10 and 0.80 give 0 + 1 + 6 + 80 = 87.0%. F4 at 0.75 makes the sum 0.95,
// and F1 at 0.5 makes it 1.45. Setting F1 to 0.10 after F4 at 0.75 brings the sum back to 1 and
// the reactivity to 82.0%. When the desired saturation equals the current one, no lime is needed.
INSTANTIATE_TEST_SUITE_P(
    Table, Liming,
    ::testing::Values(
        CasoCalagem{"Defaults", {}, "", "87.0", "1.6"},
        CasoCalagem{"AllPassingSieve50", {{F1, 0}, {F2, 0}, {F3, 0}, {F4, 1}}, "", "100.0", "1.4"},
        CasoCalagem{"AllOnSieve50", {{F1, 0}, {F2, 0}, {F4, 0}, {F3, 1}}, "", "60.0", "2.4"},
        CasoCalagem{"AllOnSieve20", {{F1, 0}, {F3, 0}, {F4, 0}, {F2, 1}}, "", "20.0", "7.1"},
        CasoCalagem{"DesiredEqualsCurrent", {{Vd, 50}, {Va, 50}}, "", "87.0", "0.0"},
        CasoCalagem{"FractionsShortOfOne", {{F4, 0.75}}, kSomaErrada + "0.95)", "", ""},
        CasoCalagem{"FractionsAddUpAgain", {{F4, 0.75}, {F1, 0.10}}, "", "82.0", "1.7"},
        CasoCalagem{"FractionsOverOne", {{F1, 0.5}}, kSomaErrada + "1.45)", "", ""},
        // Hundredths that add up to 100 although their double sum is not 1.
        CasoCalagem{"HundredthsSum0_6_58_36",
                    {{F1, 0}, {F2, 0.06}, {F3, 0.58}, {F4, 0.36}},
                    "",
                    "72.0",
                    "2.0"},
        CasoCalagem{"HundredthsSum11_58_22_9",
                    {{F1, 0.11}, {F2, 0.58}, {F3, 0.22}, {F4, 0.09}},
                    "",
                    "33.8",
                    "4.2"},
        CasoCalagem{"HundredthsSum69_1_20_10",
                    {{F1, 0.69}, {F2, 0.01}, {F3, 0.20}, {F4, 0.10}},
                    "",
                    "22.2",
                    "6.4"},
        CasoCalagem{"HundredthsSum25_32_33_10",
                    {{F1, 0.25}, {F2, 0.32}, {F3, 0.33}, {F4, 0.10}},
                    "",
                    "36.2",
                    "3.9"},
        // All of it on the coarsest sieve: nothing reacts, nothing is divided.
        CasoCalagem{"NoReactivity", {{F2, 0}, {F3, 0}, {F4, 0}, {F1, 1}}, kSemReatividade, "", ""},
        CasoCalagem{"BackFromNoReactivity",
                    {{F2, 0}, {F3, 0}, {F4, 0}, {F1, 1}, {F1, 0}, {F4, 1}},
                    "",
                    "100.0",
                    "1.4"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Adds the hundredths left to right, each as an index times 0.01, and requires the double result
// to differ from 1.0 for all four sets.
TEST(LimingSum, TheHundredthsCasesReallyMissOneInDoubles) {
  // The cases above are only worth having if the plain sum fails on them.
  const int casos[][4] = {{0, 6, 58, 36}, {11, 58, 22, 9}, {69, 1, 20, 10}, {25, 32, 33, 10}};
  for (const auto& k : casos) {
    const double soma =
        ((0 + k[0] * 0.01) + (0 + k[1] * 0.01)) + (0 + k[2] * 0.01) + (0 + k[3] * 0.01);
    EXPECT_NE(soma, 1.0) << k[0] << " " << k[1] << " " << k[2] << " " << k[3];
  }
}

class LimingWindow : public Calculadoras {};

TEST_F(LimingWindow, ListsAndConstantsAtOpening) {
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Calagem02>().c();
    // 0.00 to 1.00 in 101 entries is a step of 0.01, 50 to 80 in 31 entries is a step of 1, and
    // 1.0 to 40.0 in 391 entries is a step of 0.1.
    ConfereListas(c.Combo1,
                  {{101, "0.00", "1.00", "0.05"},
                   {101, "0.00", "1.00", "0.05"},
                   {101, "0.00", "1.00", "0.10"},
                   {101, "0.00", "1.00", "0.80"},
                   {56, "0.05", "0.60", "0.20"},
                   {46, "0.00", "0.45", "0.10"},
                   {31, "50", "80", "55"},
                   {46, "5", "50", "35"},
                   {391, "1.0", "40.0", "5.0"},
                   {8, "0.9", "1.6", "1.3"},
                   {36, "0.05", "0.40", "0.20"}},
                  separador);
    // Constant captions, formatted with the separator in use just like the list entries.
    EXPECT_EQ(c.Label9.Caption(), ComSeparador("40.1 mg/mmol", separador));
    EXPECT_EQ(c.Label11.Caption(), ComSeparador("24.3 mg/mmol", separador));
    EXPECT_EQ(c.Label13.Caption(), ComSeparador("2.0 meq/mmol", separador));
    EXPECT_EQ(c.Label15.Caption(), ComSeparador("2.0 meq/mmol", separador));
  }
}

TEST_F(LimingWindow, InputsHoldTheValueComputedFromTheEntryIndex) {
  auto& c = Abre<Calagem02>().c();
  // A default between the entries of a list from 0.05 by 0.01.
  EXPECT_EQ(c.Combo1[Tca].ListIndex(), 15);
  // 0.20 is index 15 in a list that starts at 0.05 with steps of 0.01, and the stored value is
  // built from that index.
  EXPECT_EQ(ModuloAdubacao::TeorCalcioCalcario, 0.05 + 15 * 0.01);
  c.Combo1[F4].SetListIndex(100);
  EXPECT_EQ(ModuloAdubacao::FracaoPeneira4, 1.0);
  c.Combo1[Ctc].SetListIndex(390);
  // The last CTC index, 390, gives 1 + 39 = 40.
  EXPECT_EQ(ModuloAdubacao::CTCCalagem, 1 + 390 * 0.1);
}

TEST_F(LimingWindow, ResultsStayHiddenWhileTheFractionsDoNotAddUp) {
  auto& c = Abre<Calagem02>().c();
  // F4 at 0.75 leaves the fractions at 0.95, so none of the six changes below may show the
  // results.
  c.Combo1[F4].Select(0.75);
  for (Lista outra : {Vd, Va, Ctc, Dens, Prof, Tca}) {
    c.Combo1[outra].SetListIndex(1);
    EXPECT_FALSE(c.Label16.Visible());
    EXPECT_FALSE(c.Label21.Visible());
  }
  // One message for the first change, plus one for each of the six others.
  EXPECT_EQ(backend.Messages().size(), 7u) << "every change repeats the message";
}

TEST_F(LimingWindow, FixedTextsAreSetAtLoad) {
  auto& c = Abre<Calagem02>().c();
  EXPECT_EQ(c.Label33.Caption(), "DADOS RERERENTES AO CALCÁRIO");
  EXPECT_EQ(c.Label34.Caption(), "DADOS RERERENTES AO SOLO");
  EXPECT_EQ(c.Label4.Caption(), "d, g/cm³");
  EXPECT_EQ(c.Label5.Caption(), "z, m");
  EXPECT_EQ(c.Label17.Caption(),
            "% do calcário que fica retido na peneira 10 (3,0 mm) (reatividade de 0,0%)");
  EXPECT_EQ(c.Label32.Caption(),
            "Número de meq por unidade de mmol de magnésio (numericamente igual à valência)");
  // The window's own Label2 is not the main window's.
  EXPECT_EQ(c.Label2.Caption(), "Va, %");
  EXPECT_NE(&c.Label2, &P().Label2);
}
