/*
 * Tests the four fertigram windows (FertigramaPKS, FertigramaCaMg, Micronutrientes and
 * OutrasDeterminacoes) against the module's shared soil record. Each test opens the soil window
 * through SoloFixture so the record gets its defaults, may change unit codes and contents, unloads
 * the soil window and then shows a fertigram. A parameterized table checks each of the four charts
 * for visibility, title and five labelled values. Further tests cover when a CTC share chart
 * appears, the exact share value and the DadosGrafico buffer, the tiled chart geometry, returning
 * with Voltar, and closing by the platform.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>

#include "soil/Fertigrama.h"
#include "soil/SoloFixture.h"

using namespace ModuloAdubacao;

namespace {
// Expected content of one chart. The first four values of dados are the class limits and the fifth
// is the sample's current value, matched column by column with Fertigrama::kRotulos.
struct GraficoEsperado {
  const char* titulo;  // nullptr: the chart is hidden
  std::array<double, 5> dados;
};
// A hidden chart. The test skips its data, so the empty array is never compared.
const GraficoEsperado kOculto{nullptr, {}};

// One row of the table. nome becomes the test name suffix and janela is the form name looked up
// with ui::FindForm.
struct CasoFertigrama {
  const char* nome;
  const char* janela;
  std::function<void()> prepara;            // record changes after the soil window's defaults
  std::array<GraficoEsperado, 4> graficos;  // top left, top right, bottom left, bottom right
};
// Lets gtest print a case by its name alone, since the std::function member has no useful printed
// form.
void PrintTo(const CasoFertigrama& c, std::ostream* os) { *os << c.nome; }

// No-op preparation that keeps the defaults the soil window leaves in the record.
void Padrao() {}

// Default potassium content and CTC in mmolc (46.5 = 1.5 + 25 + 5 + 15, the four defaults summed).
// kCTCMeq is the same CTC in meq/100g, one tenth of it, as the conversion test shows for code 2 to
// 1.
const double kK = 1.5, kCTC = 46.5, kCTCMeq = 4.65;
}  // namespace

class Fertigramas : public SoloFixture {
 protected:
  // The dereferenced form is cast to a reference, so a name that resolves to a non-Fertigrama form
  // throws std::bad_cast.
  Fertigrama& Janela(const char* nome) { return dynamic_cast<Fertigrama&>(*ui::FindForm(nome)); }
  // The soil window opened once, then the fertigram shown as its row does.
  Fertigrama& Abre(const char* nome, const std::function<void()>& prepara = Padrao) {
    // The order matters. prepara runs after AbreSolo so the soil window's defaults cannot
    // overwrite its changes, and before Show so the fertigram reads the changed record.
    AbreSolo();
    prepara();
    // The soil window is unloaded before the fertigram is shown, matching the hand-over the
    // application performs.
    solo().Unload();
    Fertigrama& f = Janela(nome);
    f.Show();
    return f;
  }
  // The array order matches the top-left, top-right, bottom-left, bottom-right order of
  // CasoFertigrama::graficos.
  static std::array<ui::Chart*, 4> Graficos(Fertigrama& f) {
    auto& c = f.c();
    return {&c.Grafico1, &c.Grafico2, &c.Grafico3, &c.Grafico4};
  }
};

class FertigramaPorCaso : public Fertigramas,
                          public ::testing::WithParamInterface<CasoFertigrama> {};

TEST_P(FertigramaPorCaso, ChartsShowClassesCurrentValueAndTitle) {
  const CasoFertigrama& caso = GetParam();
  Fertigrama& f = Abre(caso.janela, caso.prepara);
  EXPECT_EQ(f.Caption(), "Tarvel (v. 1,0)\u00A9");
  EXPECT_EQ(f.BackColor(), ui::kBlack);
  // Showing the window must leave the pointer back as the arrow.
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
  const auto graficos = Graficos(f);
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE("chart " + std::to_string(g + 1));
    const ui::Chart& chart = *graficos[g];
    const GraficoEsperado& e = caso.graficos[g];
    // A chart is visible exactly when the case gives it a title.
    EXPECT_EQ(chart.Visible(), e.titulo != nullptr);
    // A hidden chart's title and columns are not checked.
    if (e.titulo == nullptr) continue;
    EXPECT_EQ(chart.TitleText(), e.titulo);
    EXPECT_EQ(chart.RowCount(), 1);
    EXPECT_FALSE(chart.AutoIncrement());
    // Asserted so the column loop below cannot index past the end.
    ASSERT_EQ(chart.ColumnCount(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(chart.Columns()[i].label, Fertigrama::kRotulos[i]);
      ASSERT_TRUE(chart.Columns()[i].value.has_value()) << i;
      // The tolerance allows for shares such as 100 * 1.5 / 46.5, which are not exact decimals.
      EXPECT_NEAR(*chart.Columns()[i].value, e.dados[i], 1e-12) << chart.Columns()[i].label;
    }
  }
}

// The final lambda names each instance after nome, so every nome must be unique and a valid test
// name.
INSTANTIATE_TEST_SUITE_P(Tabela, FertigramaPorCaso,
                         ::
                             testing::
                                 Values(
                                     CasoFertigrama{
                                         "PKSDefaults",
                                         "FertigramaPKS",
                                         Padrao,
                                         {{{"Teor de P-(Resina), mg/dm³", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, mg/dm³",
                                            {3, 5, 11, 15, 14}},  // 2.5 arrives as 3
                                           {"Teor de potássio, mmolc/dm³", {0.4, 0.8, 1.6, 3, kK}},
                                           {"Teor relativo de potássio, %CTC",
                                            {1, 2, 4, 5, 100 * kK / kCTC}}}}},
                                     CasoFertigrama{
                                         "PKSPotassiumMeqDm3HidesTheShare",
                                         "FertigramaPKS",
                                         [] { UnidadeK = 3; },
                                         {{{"Teor de P-(Resina), mg/dm³", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, mg/dm³", {3, 5, 11, 15, 14}},
                                           {"Teor de potássio, meq/dm³", {0.4, 0.8, 1.6, 3, kK}},
                                           kOculto}}},
                                     CasoFertigrama{
                                         "PKSCtcInMeq100gHidesTheShare",
                                         "FertigramaPKS",
                                         [] {
                                           // The stored CTC is set by hand to the meq/100g value
                                           // along with the code. The K code stays at its default,
                                           // so the pair no longer matches and the share chart
                                           // hides.
                                           UnidadeCTC = 1;
                                           CTC = kCTCMeq;
                                         },
                                         {{{"Teor de P-(Resina), mg/dm³", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, mg/dm³", {3, 5, 11, 15, 14}},
                                           {"Teor de potássio, mmolc/dm³", {0.4, 0.8, 1.6, 3, kK}},
                                           kOculto}}},
                                     CasoFertigrama{
                                         "PKSBothInMeq100g",
                                         "FertigramaPKS",
                                         [] {
                                           // Potassium and CTC both in meq/100g. The K classes
                                           // shrink tenfold (0.4 becomes 0.04) and the share comes
                                           // back as 100 * 0.15 / 4.65.
                                           UnidadeK = 4;
                                           TeorK = 0.15;
                                           UnidadeCTC = 1;
                                           CTC = kCTCMeq;
                                         },
                                         {{{"Teor de P-(Resina), mg/dm³", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, mg/dm³", {3, 5, 11, 15, 14}},
                                           {"Teor de potássio, meq/100g",
                                            {0.04, 0.08, 0.16, 0.3, 0.15}},
                                           {"Teor relativo de potássio, %CTC",
                                            {1, 2, 4, 5, 100 * 0.15 / kCTCMeq}}}}},
                                     CasoFertigrama{
                                         "PKSPpmAndMgKg",
                                         "FertigramaPKS",
                                         [] {
                                           // Unit codes here only change titles and the K scale.
                                           // The P and S data stay the same, and K code 1 with the
                                           // default CTC code is not a shown pair, so the share
                                           // hides.
                                           UnidadeP = 1;
                                           UnidadeS = 3;
                                           UnidadeK = 1;
                                           TeorK = 60;
                                         },
                                         {{{"Teor de P-(Resina), ppm", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, mg/kg", {3, 5, 11, 15, 14}},
                                           {"Teor de potássio, ppm", {16, 32, 64, 128, 60}},
                                           kOculto}}},
                                     CasoFertigrama{
                                         "PKSMgKgAndMgDm3",
                                         "FertigramaPKS",
                                         [] {
                                           // P code 3 expects the title "P (Resina)" without the
                                           // hyphen the other P titles carry.
                                           UnidadeP = 3;
                                           UnidadeS = 1;
                                           UnidadeK = 2;
                                           TeorK = 60;
                                         },
                                         {{{"Teor de P (Resina), mg/kg", {7, 16, 40, 80, 50}},
                                           {"Teor de enxofre, ppm", {3, 5, 11, 15, 14}},
                                           {"Teor de potássio, mg/dm³", {16, 32, 64, 128, 60}},
                                           kOculto}}},
                                     CasoFertigrama{
                                         "CaMgDefaults",
                                         "FertigramaCaMg",
                                         Padrao,
                                         {{{"Teor de cálcio, mmolc/dm³", {20, 30, 40, 50, 25}},
                                           {"Teor relativo de Cálcio, %CTC",
                                            {12, 24, 48, 60, 100 * 25 / kCTC}},
                                           {"Teor de magnésio, mmolc/dm³", {2, 4, 8, 16, 5}},
                                           {"Teor relativo de magnésio, %CTC",
                                            {4, 8, 15, 20, 100 * 5 / kCTC}}}}},
                                     CasoFertigrama{"CaMgCalciumMeqDm3MagnesiumMeq100g",
                                                    "FertigramaCaMg",
                                                    [] {
                                                      // Calcium code 1 with CTC code 1 hides the calcium
                                                      // share, while magnesium code 2 with CTC code 1
                                                      // shows its share over the meq CTC.
                                                      UnidadeCa = 1;
                                                      UnidadeMg = 2;
                                                      TeorMg = 0.5;
                                                      UnidadeCTC = 1;
                                                      CTC = kCTCMeq;
                                                    },
                                                    {{{"Teor de cálcio, meq/dm³",
                                                       {20, 30, 40, 50, 25}},
                                                      kOculto,
                                                      {"Teor de magnésio, meq/100g",
                                                       {0.2, 0.4, 0.8, 1.6, 0.5}},
                                                      {"Teor relativo de magnésio, %CTC",
                                                       {4, 8, 15, 20, 100 * 0.5 / kCTCMeq}}}}},
                                     CasoFertigrama{"CaMgCalciumMeq100gMagnesiumMeqDm3",
                                                    "FertigramaCaMg",
                                                    [] {
                                                      // The mirror of the previous case: calcium code 2
                                                      // matches CTC code 1 and shows, while magnesium code
                                                      // 1 hides.
                                                      UnidadeCa = 2;
                                                      TeorCa = 2.5;
                                                      UnidadeMg = 1;
                                                      UnidadeCTC = 1;
                                                      CTC = kCTCMeq;
                                                    },
                                                    {{{"Teor de cálcio, meq/100g",
                                                       {2, 3, 4, 5, 2.5}},
                                                      {"Teor relativo de Cálcio, %CTC",
                                                       {12, 24, 48, 60, 100 * 2.5 / kCTCMeq}},
                                                      {"Teor de magnésio, meq/dm³",
                                                       {2, 4, 8, 16, 5}},
                                                      kOculto}}},
                                     CasoFertigrama{
                                         "MicronutrientesDefaults",
                                         "Micronutrientes",
                                         Padrao,
                                         {{{"Teor de cobre no solo, ppm",
                                            {0.3, 0.6, 1.2, 2.4, 1.5}},
                                           {"Teor de manganês, ppm", {5, 10, 20, 40, 25}},
                                           {"Teor de boro, ppm", {0.1, 0.2, 0.4, 0.8, 0.6}},
                                           {"Teor de zinco, ppm", {0.5, 1, 2, 4, 2.1}}}}},
                                     CasoFertigrama{
                                         "MicronutrientesOtherUnitsOnlyRetitle",
                                         "Micronutrientes",
                                         [] {
                                           // For micronutrients, other unit codes only change the
                                           // titles. Every value stays as in the defaults.
                                           UnidadeCu = 2;
                                           UnidadeMn = 3;
                                           UnidadeB = 2;
                                           UnidadeZn = 3;
                                         },
                                         {{{"Teor de cobre no solo, mg/dm³",
                                            {0.3, 0.6, 1.2, 2.4, 1.5}},
                                           {"Teor de manganês, mg/kg", {5, 10, 20, 40, 25}},
                                           {"Teor de boro, mg/dm³", {0.1, 0.2, 0.4, 0.8, 0.6}},
                                           {"Teor de zinco, mg/kg", {0.5, 1, 2, 4, 2.1}}}}},
                                     CasoFertigrama{
                                         "OutrasDefaults",
                                         "OutrasDeterminacoes",
                                         Padrao,
                                         {{{"Teor de matéria orgânica, %",
                                            {0.3, 0.6, 1.2, 2.4, 1.5}},
                                           {"CTC, mmolc/dm³", {30, 50, 100, 200, kCTC}},
                                           {"pH (cloreto de cálcio)", {4.5, 5, 5.5, 6, 5.2}},
                                           {"pH (água)", {5.1, 5.6, 6.1, 6.6, 5.7}}}}},
                                     CasoFertigrama{"OutrasCtcInMeq100g",
                                                    "OutrasDeterminacoes",
                                                    [] {
                                                      // With CTC in meq/100g, the CTC chart's classes drop
                                                      // tenfold (30 becomes 3) and its current value is
                                                      // kCTCMeq.
                                                      UnidadeCTC = 1;
                                                      CTC = kCTCMeq;
                                                    },
                                                    {{{"Teor de matéria orgânica, %",
                                                       {0.3, 0.6, 1.2, 2.4, 1.5}},
                                                      {"CTC, meq/100g", {3, 5, 10, 20, kCTCMeq}},
                                                      {"pH (cloreto de cálcio)",
                                                       {4.5, 5, 5.5, 6, 5.2}},
                                                      {"pH (água)", {5.1, 5.6, 6.1, 6.6, 5.7}}}}}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Walks every unit code of each nutrient against both CTC codes and expects the share chart only
// for the listed pairs.
TEST_F(Fertigramas, ShareOfTheCtcShowsOnlyWhenBothUnitsMatch) {
  struct Caso {
    const char* janela;
    int grafico;  // 2 or 4
    std::int16_t* unidade;
    // Number of unit codes tried, counting from 1.
    int codigos;
    std::vector<std::pair<int, int>> mostram;  // (nutrient code, CTC code)
  };
  // From the table, the PKS share shows only for K code 4 with CTC 1 or K code 5 with CTC 2. Both
  // CaMg shares show only for code 2 with CTC 1 or code 3 with CTC 2.
  const Caso casos[] = {
      {"FertigramaPKS", 4, &UnidadeK, 5, {{4, 1}, {5, 2}}},
      {"FertigramaCaMg", 2, &UnidadeCa, 3, {{2, 1}, {3, 2}}},
      {"FertigramaCaMg", 4, &UnidadeMg, 3, {{2, 1}, {3, 2}}},
  };
  // The soil defaults are set once for the whole loop; the loop only changes unit codes.
  AbreSolo();
  solo().Unload();
  for (const Caso& c : casos) {
    // Saved and restored after each case, so the magnesium case starts from the default calcium
    // code left by the calcium case.
    const std::int16_t original = *c.unidade;
    for (int codigo = 1; codigo <= c.codigos; ++codigo) {
      for (std::int16_t ctc : {1, 2}) {
        *c.unidade = static_cast<std::int16_t>(codigo);
        UnidadeCTC = ctc;
        Fertigrama& f = Janela(c.janela);
        f.Show();
        const bool mostra = std::find(c.mostram.begin(), c.mostram.end(),
                                      std::pair<int, int>{codigo, ctc}) != c.mostram.end();
        EXPECT_EQ(Graficos(f)[c.grafico - 1]->Visible(), mostra)
            << c.janela << " chart " << c.grafico << ": code " << codigo << ", CTC " << ctc;
        // Unloaded so the next Show builds the window afresh from the new codes.
        f.Unload();
      }
    }
    *c.unidade = original;
  }
}

TEST_F(Fertigramas, ShareIsPassedWithAllItsDecimals) {
  Fertigrama& f = Abre("FertigramaPKS");
  const auto& atual = f.c().Grafico4.Columns()[4].value;
  ASSERT_TRUE(atual.has_value());
  // Exact equality: the value must be TeorK * 100 / CTC in that order and unrounded, with all its
  // decimals.
  EXPECT_EQ(*atual, *TeorK * 100 / *CTC);
  // With the defaults, 1.5 * 100 / 46.5 = 3.2258064516129...
  EXPECT_NEAR(*atual, 3.2258064516129, 1e-12);
  // DadosGrafico holds six entries with entry 0 unset, so the five chart values sit in entries 1
  // to 5.
  EXPECT_EQ(DadosGrafico.size(), 6u);
  EXPECT_FALSE(DadosGrafico[0].has_value());
}

TEST_F(Fertigramas, ChartsTileFromTheFirstChartsSize) {
  // Offset of the first chart from the window's corner, in twips.
  const struct {
    const char* janela;
    int origem;
  } janelas[] = {{"FertigramaPKS", 0},
                 {"FertigramaCaMg", 0},
                 {"Micronutrientes", 120},
                 {"OutrasDeterminacoes", 0}};
  AbreSolo();
  solo().Unload();
  for (const auto& j : janelas) {
    Fertigrama& f = Janela(j.janela);
    f.Show();
    const auto g = Graficos(f);
    const int w = g[0]->Width();
    const int h = g[0]->Height();
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // Only the first chart is offset by origem. The other three tile at multiples of the first
    // chart's width and height counted from 0.
    EXPECT_EQ(g[0]->Geometry(), (ui::Rect{j.origem, j.origem, w, h})) << j.janela;
    EXPECT_EQ(g[1]->Geometry(), (ui::Rect{w, 0, w, h})) << j.janela;
    EXPECT_EQ(g[2]->Geometry(), (ui::Rect{0, h, w, h})) << j.janela;
    EXPECT_EQ(g[3]->Geometry(), (ui::Rect{w, h, w, h})) << j.janela;
    // In Micronutrientes the first chart reaches 120 twips into its neighbours.
    EXPECT_EQ(g[0]->Left() + g[0]->Width() - g[1]->Left(), j.origem) << j.janela;
    // Same overlap check downward, against the bottom-left chart.
    EXPECT_EQ(g[0]->Top() + g[0]->Height() - g[2]->Top(), j.origem) << j.janela;
    f.Unload();
  }
}

TEST_F(Fertigramas, VoltarReturnsToTheSoilWindowAndReopeningGivesTheSameCharts) {
  Fertigrama& f = Abre("FertigramaCaMg");
  std::vector<std::string> titulos;
  std::vector<std::vector<struct ui::Chart::Column>> colunas;
  for (ui::Chart* g : Graficos(f)) {
    titulos.push_back(g->TitleText());
    colunas.push_back(g->Columns());
  }
  // Clears the logs so the pointer log holds only what Voltar does.
  backend.ClearLogs();
  Voltar(f);
  ASSERT_FALSE(backend.PointerLog().empty());
  // Voltar must show the hourglass first and end on the arrow.
  EXPECT_EQ(backend.PointerLog().front().kind, ui::PointerKind::Hourglass);
  EXPECT_FALSE(f.IsLoaded());
  ASSERT_TRUE(solo().IsVisible());
  // The soil window shows the default CTC again on its return.
  EXPECT_EQ(A().Label15.Caption(), "46.5");
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);

  // The hover comes before the click, as in the Qt test, where moving over the macronutrients
  // button reveals its sub-buttons.
  A().MacronutrientesPrincipal[0].RaiseMouseMove();
  A().CaMgPrincipal[0].RaiseClick();
  // Reopening reuses the same form object f, and its charts must match what was captured before
  // Voltar.
  ASSERT_TRUE(f.IsVisible());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Graficos(f)[i]->TitleText(), titulos[i]);
    ASSERT_EQ(Graficos(f)[i]->Columns().size(), colunas[i].size());
    for (size_t k = 0; k < colunas[i].size(); ++k) {
      EXPECT_EQ(Graficos(f)[i]->Columns()[k].label, colunas[i][k].label);
      EXPECT_EQ(Graficos(f)[i]->Columns()[k].value, colunas[i][k].value);
    }
  }
}

// A close by the platform unloads both the fertigram and the soil window and leaves the main
// window visible.
TEST_F(Fertigramas, CloseByThePlatformDoesNotBringTheSoilWindowBack) {
  Fertigrama& f = Abre("OutrasDeterminacoes");
  f.CloseByUser();
  EXPECT_FALSE(f.IsLoaded());
  EXPECT_FALSE(solo().IsLoaded());
  EXPECT_TRUE(principal().IsVisible());
}
