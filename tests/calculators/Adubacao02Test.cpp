/*
 * Checks the nitrogen calculator window Adubacao02. Each table case applies a sequence of
 * option-button choices and yield picks, then checks the dose shown in Label10 and the contents of
 * the yield combo. Each choice is a pointer to an option-button group member of
 * Adubacao02Controls, so one struct covers every group, and a null group stands for a yield pick.
 * Each case runs once per separator in kSeparadores, reopening the window each time. The
 * efficiency and organic-matter factors are read directly from ModuloAdubacao.
 */
#include <gtest/gtest.h>

#include "calculators/Adubacao02.h"
#include "calculators/CalculadoraFixture.h"
#include "calculators/ModuloAdubacao.h"

namespace {
using C = Adubacao02Controls;
using Grupo = ui::ControlArray<ui::OptionButton> C::*;

// One user choice: an option button, or (without a group) a yield.
struct Escolha {
  // Pointer to a group member of the controls; null marks the choice as a yield pick instead.
  Grupo grupo;
  int indice;
  double rendimento = 0;
};
Escolha Rendimento(double kg) { return {nullptr, 0, kg}; }

struct CasoNitrogenio {
  const char* nome;
  std::vector<Escolha> escolhas;
  const char* dose;
  int entradas;           // of the yield list
  const char* ultima;     // its last entry
  const char* escolhida;  // its chosen entry
};

// Lets gtest print a failing case by its name.
void PrintTo(const CasoNitrogenio& c, std::ostream* os) { *os << c.nome; }

const Escolha kSequeiro{&C::Option10, 1};
const Escolha kIrrigado{&C::Option10, 0};
const Escolha kDireta{&C::Option20, 0};
const Escolha kConvencional{&C::Option20, 1};
const Escolha kIncorporacao{&C::Option1, 0};
const Escolha kSuperficie{&C::Option1, 1};
const Escolha kUreia{&C::Option2, 0};
const Escolha kSulfato{&C::Option2, 1};
const Escolha kNitrato{&C::Option2, 2};
}  // namespace

class Nitrogen : public Calculadoras, public ::testing::WithParamInterface<CasoNitrogenio> {};

TEST_P(Nitrogen, ShowsTheDoseOfTheChoices) {
  const CasoNitrogenio& caso = GetParam();
  for (const std::string& separador : kSeparadores) {
    SCOPED_TRACE(std::string("separator ") + separador);
    ui::SetDecimalSeparator(separador);
    auto& c = Abre<Adubacao02>().c();
    for (const Escolha& e : caso.escolhas) {
      if (e.grupo == nullptr) {
        c.Combo1[0].Select(e.rendimento);
      } else {
        (c.*e.grupo)[e.indice].SetValue(true);
      }
    }
    EXPECT_TRUE(c.Label10.Visible());
    // The expected text is passed through ComSeparador, so "83.5" is written with the current
    // decimal separator.
    EXPECT_EQ(c.Label10.Caption(), ComSeparador(std::string(caso.dose) + " kg N/ha", separador));
    // Irrigated runs list 57 yields from 600 to 3960 in steps of 60, defaulting to 3000; rainfed
    // runs list 41 yields up to 3000, defaulting to 1200.
    EXPECT_EQ(c.Combo1[0].ListCount(), caso.entradas);
    EXPECT_EQ(c.Combo1[0].List(0), "600");
    EXPECT_EQ(c.Combo1[0].List(caso.entradas - 1), caso.ultima);
    EXPECT_EQ(c.Combo1[0].Text(), caso.escolhida);
  }
  EXPECT_TRUE(backend.Messages().empty());
}

// The doses fit a rule of yield over efficiency. At 0.6 efficiency and 3000 kg the dose is 83.5.
// At surface direct seeding (0.459) it becomes 83.5×0.6/0.459 ≈ 109.1, and rainfed 1200 kg gives
// 83.5×1200/3000 = 33.4.
INSTANTIATE_TEST_SUITE_P(
    Table, Nitrogen,
    ::testing::Values(
        CasoNitrogenio{"Defaults", {}, "83.5", 57, "3960", "3000"},
        CasoNitrogenio{"Rainfed", {kSequeiro}, "33.4", 41, "3000", "1200"},
        CasoNitrogenio{"SurfaceDirect", {kSuperficie}, "109.1", 57, "3960", "3000"},
        CasoNitrogenio{
            "SurfaceConventional", {kSuperficie, kConvencional}, "98.2", 57, "3960", "3000"},
        CasoNitrogenio{"SurfaceConventionalThenDirect",
                       {kSuperficie, kConvencional, kDireta},
                       "109.1",
                       57,
                       "3960",
                       "3000"},
        CasoNitrogenio{"IncorporatedSulphate", {kSulfato}, "66.8", 57, "3960", "3000"},
        CasoNitrogenio{"IncorporatedNitrate", {kNitrato}, "71.6", 57, "3960", "3000"},
        CasoNitrogenio{"IncorporatedIgnoresSeeding",
                       {kNitrato, kConvencional, kDireta, kConvencional},
                       "71.6",
                       57,
                       "3960",
                       "3000"},
        CasoNitrogenio{"BackToIncorporatedUrea",
                       {kSuperficie, kSulfato, kIncorporacao, kUreia},
                       "83.5",
                       57,
                       "3960",
                       "3000"},
        CasoNitrogenio{"OrganicMatterMiddle", {{&C::Option30, 1}}, "72.3", 57, "3960", "3000"},
        CasoNitrogenio{"OrganicMatterHigh", {{&C::Option30, 2}}, "56.2", 57, "3960", "3000"},
        CasoNitrogenio{"RainfedThenIrrigatedResetsTheYield",
                       {kSequeiro, Rendimento(2400), kIrrigado},
                       "83.5",
                       57,
                       "3960",
                       "3000"},
        CasoNitrogenio{"IrrigatedYieldKeptByOtherChoices",
                       {Rendimento(1200), kSuperficie, {&C::Option30, 1}},
                       "37.8",
                       57,
                       "3960",
                       "1200"}),
    [](const auto& info) { return std::string(info.param.nome); });

class NitrogenWindow : public Calculadoras {};

TEST_F(NitrogenWindow, OpensOnTheFirstChoiceOfEveryGroup) {
  auto& c = Abre<Adubacao02>().c();
  for (Grupo g : {&C::Option10, &C::Option20, &C::Option30, &C::Option1, &C::Option2}) {
    auto& grupo = c.*g;
    EXPECT_TRUE(grupo[0].Value()) << grupo[0].Name();
    for (int i = 1; i <= grupo.UBound(); ++i) EXPECT_FALSE(grupo[i].Value()) << grupo[i].Name();
  }
  EXPECT_EQ(c.Option2[1].Caption(), "sulfato de amônio ");
  // Opening the window sets efficiency 0.6 and the organic-matter factor 0.48; these are compared
  // exactly as doubles.
  EXPECT_EQ(ModuloAdubacao::EficienciaN, 0.6);
  EXPECT_EQ(ModuloAdubacao::FatorMateriaOrganica, 0.48);
}

TEST_F(NitrogenWindow, EfficiencyOnTheSurfaceUnderDirectSeedingLosesATenth) {
  auto& c = Abre<Adubacao02>().c();
  c.Option1[1].SetValue(true);
  // Surface application under direct seeding takes nine tenths of the fertiliser's base value
  // (0.51 for the first, 0.61 for the third). Switching to conventional seeding drops the factor.
  EXPECT_EQ(ModuloAdubacao::EficienciaN, 0.51 * 0.9);
  c.Option2[2].SetValue(true);
  EXPECT_EQ(ModuloAdubacao::EficienciaN, 0.61 * 0.9);
  c.Option20[1].SetValue(true);
  EXPECT_EQ(ModuloAdubacao::EficienciaN, 0.61);
}

TEST_F(NitrogenWindow, AYieldChangeHidesTheResultBeforeTheComputeShowsItAgain) {
  auto& c = Abre<Adubacao02>().c();
  // Record what the result label goes through during one change.
  struct Registro : ui::ControlPeer {
    ui::Label* label = nullptr;
    std::vector<bool> visivel;
    void Sync(ui::Change change) override {
      if (change == ui::Change::Visible) visivel.push_back(label->Visible());
    }
  } registro;
  registro.label = &c.Label10;
  c.Label10.AttachPeer(&registro);
  c.Combo1[0].Select(1800);
  c.Label10.AttachPeer(nullptr);
  // A single yield pick hides the result first and then shows it again: 1800 kg gives
  // 83.5×1800/3000 = 50.1.
  EXPECT_EQ(registro.visivel, (std::vector<bool>{false, true}));
  EXPECT_EQ(c.Label10.Caption(), "50.1 kg N/ha");
}
