/*
 * Checks the calculator window that shows a phosphorus need in Label26 and a phosphate fertilizer
 * amount in Label11. A table of list choices is applied from the defaults under each decimal
 * separator, and the two captions are compared against it. Other tests check the lists at opening
 * and the order in which the placeholder Image2 and the results Frame4 change visibility. They
 * also check that a change made while RendimentoAlmejado is empty only stores its value, and that
 * each load resets the ModuloAdubacao variables this window shares with others.
 */
#include <gtest/gtest.h>

#include "calculators/Adubacao03.h"
#include "calculators/CalculadoraFixture.h"
#include "calculators/ModuloAdubacao.h"

namespace {
// Indexes of Combo1 in window order, so Fosforo is list 0 and Rendimento list 4.
enum Lista { Fosforo, Densidade, Eficiencia, Teor, Rendimento };

// One row of the table: choices applied in order from the defaults, and the expected numbers
// written with a point.
struct CasoFosforo {
  const char* nome;
  std::vector<std::pair<Lista, double>> escolhas;
  const char* necessidade;
  const char* fertilizante;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CasoFosforo& c, std::ostream* os) { *os << c.nome; }
}  // namespace

class Phosphorus : public Calculadoras, public ::testing::WithParamInterface<CasoFosforo> {};

TEST_P(Phosphorus, ShowsTheNeedAndTheFertilizer) {
  const CasoFosforo& caso = GetParam();
  // Abre unloads and reshows the window on every pass, so each separator starts again from the
  // defaults.
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Adubacao03>().c();
    // A later choice in the same list overrides an earlier one, which the P40AfterALowP row relies
    // on.
    for (const auto& [lista, valor] : caso.escolhas) c.Combo1[lista].Select(valor);
    // After any change the results frame is shown and the placeholder picture is hidden.
    EXPECT_TRUE(c.Frame4.Visible());
    EXPECT_FALSE(c.Image2.Visible());
    EXPECT_EQ(c.Label26.Caption(),
              ComSeparador(std::string("Necessidade de P  O  : ") + caso.necessidade + " kg/ha",
                           separador));
    EXPECT_EQ(c.Label11.Caption(),
              ComSeparador(std::string("Necessidade de fertilizante fosfatado: ") +
                               caso.fertilizante + " kg/ha",
                           separador));
  }
  // No message box may appear in any of the three passes.
  EXPECT_TRUE(backend.Messages().empty());
}

// Rows sit on both sides of the points where the result steps: 39/40, 15/14 and 7/6. At 40 and at
// 100 the results are the same. Content080 keeps the need at 22.7 and cuts the fertilizer to a
// quarter, from 113.7 to 28.4, as the content goes from 0.20 to 0.80. Efficiency010 raises both
// figures about fivefold against the 0.50 default.
INSTANTIATE_TEST_SUITE_P(
    Table, Phosphorus,
    ::testing::Values(CasoFosforo{"Defaults", {}, "22.7", "113.7"},
                      CasoFosforo{"P40NoCorrection", {{Fosforo, 40}}, "9.8", "48.9"},
                      CasoFosforo{"P100NoCorrection", {{Fosforo, 100}}, "9.8", "48.9"},
                      CasoFosforo{"P40AfterALowP", {{Fosforo, 3}, {Fosforo, 40}}, "9.8", "48.9"},
                      CasoFosforo{"P39", {{Fosforo, 39}}, "10.4", "52.2"},
                      CasoFosforo{"P15ShareLow", {{Fosforo, 15}}, "26.0", "129.9"},
                      CasoFosforo{"P14ShareMiddle", {{Fosforo, 14}}, "37.9", "189.3"},
                      CasoFosforo{"P7ShareMiddle", {{Fosforo, 7}}, "45.4", "227.1"},
                      CasoFosforo{"P6ShareHigh", {{Fosforo, 6}}, "53.9", "269.3"},
                      CasoFosforo{"Yield3960", {{Rendimento, 3960}}, "38.8", "194.0"},
                      CasoFosforo{"Efficiency010", {{Eficiencia, 0.10}}, "113.7", "568.7"},
                      CasoFosforo{"Content080", {{Teor, 0.80}}, "22.7", "28.4"}),
    [](const auto& info) { return std::string(info.param.nome); });

class PhosphorusWindow : public Calculadoras {};

TEST_F(PhosphorusWindow, ListsAtOpening) {
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Adubacao03>().c();
    // The ranges fix the steps: 600 to 3960 in 57 entries is a step of 60, and 0.10 to 0.80 in 71
    // entries is a step of 0.01.
    ConfereListas(c.Combo1,
                  {{100, "1", "100", "20"},
                   {8, "0.9", "1.6", "1.2"},
                   {71, "0.10", "0.80", "0.50"},
                   {71, "0.10", "0.80", "0.20"},
                   {57, "600", "3960", "1500"}},
                  separador);
  }
}

TEST_F(PhosphorusWindow, PlaceholderShowsOnEveryChangeUntilTheComputeHidesIt) {
  auto& c = Abre<Adubacao03>().c();
  // A peer attached to both controls; on each visibility change it records which of the two is
  // visible.
  struct Registro : ui::ControlPeer {
    const ui::Control* imagem = nullptr;
    const ui::Control* resultados = nullptr;
    std::vector<std::string> passos;
    void Sync(ui::Change change) override {
      if (change != ui::Change::Visible) return;
      passos.push_back(std::string(imagem->Visible() ? "Image2" : "-") + "/" +
                       (resultados->Visible() ? "Frame4" : "-"));
    }
  } registro;
  // Set before attaching, so Sync never reads a null pointer.
  registro.imagem = &c.Image2;
  registro.resultados = &c.Frame4;
  c.Image2.AttachPeer(&registro);
  c.Frame4.AttachPeer(&registro);
  c.Combo1[Fosforo].Select(30);
  // Detached before the local peer is destroyed, so the controls keep no pointer to it.
  c.Image2.AttachPeer(nullptr);
  c.Frame4.AttachPeer(nullptr);
  // A single change: Image2 is shown first while Frame4 is still up, and then the compute hides
  // Image2.
  EXPECT_EQ(registro.passos, (std::vector<std::string>{"Image2/Frame4", "-/Frame4"}));
}

TEST_F(PhosphorusWindow, PlaceholderPictureFillsThePlaceOfTheResults) {
  auto& c = Abre<Adubacao03>().c();
  ASSERT_NE(c.Image2.Picture(), nullptr);
  // The picture keeps its own pixel size and is stretched into the rectangle below.
  EXPECT_EQ(c.Image2.Picture()->Width(), 349);
  EXPECT_EQ(c.Image2.Picture()->Height(), 183);
  EXPECT_TRUE(c.Image2.Stretch());
  EXPECT_EQ(c.Image2.Geometry(), (ui::Rect{1680, 6120, 4215, 1815}));
}

// With RendimentoAlmejado empty, the change handler only stores the chosen value. Frame4 is hidden
// first so that a compute would show up as the frame reappearing.
TEST_F(PhosphorusWindow, WithoutTheGuardAChangeStoresItsValueAndComputesNothing) {
  auto& c = Abre<Adubacao03>().c();
  ModuloAdubacao::RendimentoAlmejado.reset();  // as while the window is built
  c.Frame4.SetVisible(false);
  c.Combo1[Fosforo].Select(10);
  EXPECT_EQ(ModuloAdubacao::FosforoSolo, 10.0);
  EXPECT_TRUE(c.Image2.Visible());
  EXPECT_FALSE(c.Frame4.Visible());
  EXPECT_EQ(c.Label26.Caption(), "Necessidade de P  O  : 22.7 kg/ha") << "not recomputed";
}

TEST_F(PhosphorusWindow, ShareVariablesAreSetByItsOwnLoad) {
  auto& c = Abre<Adubacao03>().c();
  c.Combo1[Densidade].Select(1.6);
  c.Combo1[Rendimento].Select(3000);
  // Expected values are written as base plus index times step, the way the list turns an index
  // into a value, so the exact double comparison holds; index 7 gives 1.6.
  EXPECT_EQ(ModuloAdubacao::DensidadeDoSolo, 0.9 + 7 * 0.1);
  EXPECT_EQ(ModuloAdubacao::RendimentoAlmejado, 3000.0);
  // Reopening resets the shared density to the default index 3, which is 1.2, and the yield to
  // 1500.
  Abre<Adubacao03>();
  EXPECT_EQ(ModuloAdubacao::DensidadeDoSolo, 0.9 + 3 * 0.1);
  EXPECT_EQ(ModuloAdubacao::RendimentoAlmejado, 1500.0);
}
