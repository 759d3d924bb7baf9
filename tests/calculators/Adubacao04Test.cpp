/*
 * Checks the calculator window that shows a potassium need and a potash fertilizer amount. It also
 * shows a warning label, which comes with a taller results frame. A table of list choices is
 * applied from the defaults under each decimal separator. Other tests check the lists at opening
 * and that one change hides Frame4 before the compute shows it again. They also check that opening
 * this window after the phosphorus one resets the shared density and yield to this window's
 * defaults.
 */
#include <gtest/gtest.h>

#include "calculators/Adubacao03.h"
#include "calculators/Adubacao04.h"
#include "calculators/CalculadoraFixture.h"
#include "calculators/ModuloAdubacao.h"

namespace {
// Combo1 indexes in window order, from Potassio at 0 to Rendimento at 5.
enum Lista { Potassio, CTC, Densidade, Eficiencia, Teor, Rendimento };

struct CasoPotassio {
  const char* nome;
  std::vector<std::pair<Lista, double>> escolhas;
  const char* necessidade;
  const char* fertilizante;
  // Whether Label7 and Label28(1) are expected to be visible after the choices.
  bool aviso;
};

void PrintTo(const CasoPotassio& c, std::ostream* os) { *os << c.nome; }
}  // namespace

class Potassium : public Calculadoras, public ::testing::WithParamInterface<CasoPotassio> {};

TEST_P(Potassium, ShowsTheNeedTheFertilizerAndTheWarning) {
  const CasoPotassio& caso = GetParam();
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Adubacao04>().c();
    for (const auto& [lista, valor] : caso.escolhas) c.Combo1[lista].Select(valor);
    EXPECT_TRUE(c.Frame4.Visible());
    EXPECT_EQ(c.Label26.Caption(),
              ComSeparador(std::string("Necessidade de K  O: ") + caso.necessidade + " kg/ha",
                           separador));
    EXPECT_EQ(c.Label11.Caption(),
              ComSeparador(std::string("Necessidade de fertilizante potássico: ") +
                               caso.fertilizante + " kg/ha",
                           separador));
    // The warning text and its companion label show and hide together.
    EXPECT_EQ(c.Label7.Visible(), caso.aviso);
    EXPECT_EQ(c.Label28[1].Visible(), caso.aviso);
    if (caso.aviso) {
      EXPECT_EQ(c.Label7.Caption(), "Aplicar no máximo 50 kg/ha de K  O na semeadura");
    }
    // With the warning shown the frame is 510 taller: 2055 against 1545.
    EXPECT_EQ(c.Frame4.Height(), caso.aviso ? 2055 : 1545);
  }
  EXPECT_TRUE(backend.Messages().empty());
}

// In every row the warning goes with a need above 50 kg/ha: 50.1 warns and 47.9 does not.
// K011ThenK012DropsTheWarning checks that a later choice hides the warning again. K030 and K060
// give the same results.
INSTANTIATE_TEST_SUITE_P(
    Table, Potassium,
    ::testing::Values(CasoPotassio{"Defaults", {}, "41.2", "68.6", false},
                      CasoPotassio{"K011Warns", {{Potassio, 0.11}}, "50.1", "83.5", true},
                      CasoPotassio{"K012", {{Potassio, 0.12}}, "47.9", "79.8", false},
                      CasoPotassio{"K011ThenK012DropsTheWarning",
                                   {{Potassio, 0.11}, {Potassio, 0.12}},
                                   "47.9",
                                   "79.8",
                                   false},
                      CasoPotassio{"K001", {{Potassio, 0.01}}, "72.4", "120.6", true},
                      CasoPotassio{"K030NoCorrection", {{Potassio, 0.30}}, "7.7", "12.9", false},
                      CasoPotassio{"K060NoCorrection", {{Potassio, 0.60}}, "7.7", "12.9", false},
                      CasoPotassio{"Content02", {{Teor, 0.2}}, "108.0", "540.2", true},
                      CasoPotassio{"Content08", {{Teor, 0.8}}, "32.8", "41.0", false},
                      CasoPotassio{"Yield3960", {{Rendimento, 3960}}, "53.9", "89.8", true},
                      CasoPotassio{"CTC40", {{CTC, 40}}, "275.2", "458.6", true}),
    [](const auto& info) { return std::string(info.param.nome); });

class PotassiumWindow : public Calculadoras {};

TEST_F(PotassiumWindow, ListsAtOpening) {
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Adubacao04>().c();
    // Step sizes: 1.0 to 40.0 in 391 entries is 0.1, 0.01 to 0.60 in 60 entries is 0.01, and 0.5
    // to 0.8 in 4 entries is 0.1.
    ConfereListas(c.Combo1,
                  {{60, "0.01", "0.60", "0.15"},
                   {391, "1.0", "40.0", "5.0"},
                   {8, "0.9", "1.6", "1.2"},
                   {4, "0.5", "0.8", "0.7"},
                   {7, "0.2", "0.8", "0.6"},
                   {57, "600", "3960", "1500"}},
                  separador);
  }
}

TEST_F(PotassiumWindow, AChangeHidesTheResultsBeforeTheComputeShowsThem) {
  auto& c = Abre<Adubacao04>().c();
  struct Registro : ui::ControlPeer {
    const ui::Control* quadro = nullptr;
    std::vector<bool> visivel;
    void Sync(ui::Change change) override {
      // Records Frame4's state on visibility changes only, ignoring every other kind of change.
      if (change == ui::Change::Visible) visivel.push_back(quadro->Visible());
    }
  } registro;
  registro.quadro = &c.Frame4;
  c.Frame4.AttachPeer(&registro);
  c.Combo1[Potassio].Select(0.2);
  c.Frame4.AttachPeer(nullptr);
  // One selection gives two visibility changes: hidden first, then shown by the compute.
  EXPECT_EQ(registro.visivel, (std::vector<bool>{false, true}));
}

TEST_F(PotassiumWindow, SharedVariablesComeBackToItsOwnDefaults) {
  // The phosphorus window leaves its own density and yield behind.
  auto& fosforo = Abre<Adubacao03>().c();
  // Lists 1 and 4 of the phosphorus window are its density and yield.
  fosforo.Combo1[1].Select(1.6);
  fosforo.Combo1[4].Select(3960);
  Abre<Adubacao04>();
  // 1.2 is entry 3 of this window's density list, which runs from 0.9 in steps of 0.1.
  EXPECT_EQ(ModuloAdubacao::DensidadeDoSolo, 0.9 + 3 * 0.1);
  EXPECT_EQ(ModuloAdubacao::RendimentoAlmejado, 1500.0);
}
