/*
 * Drives the soil fertilizer window through SoloFixture: its defaults when opened, the entry lists
 * that follow each row's unit code, the CTC shown in Label15 and its rounding to the box width,
 * the hover menu with its highlighted rows and sub-items, every way out of the window and the
 * fresh window built on return. Values chosen in the lists live in globals such as TeorK and CTC,
 * so they outlast an unload and decide what the next opening shows. Expected numbers are written
 * with a point and passed through Regional; SoloComSeparador runs those tests once for each
 * decimal separator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "app/ColunaDeTopicos.h"
#include "soil/SoloFixture.h"
#include "soil/UnidadesSolo.h"

using namespace ModuloAdubacao;
using Linha = Adubacao01::Linha;

namespace {
// The caption expected on this window and on every window it opens.
const std::string kTitulo = "Tarvel (v. 1,0)\u00A9";
}  // namespace

class SoloComSeparador : public SoloFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  // The separator is set after the fixture's own setup, so the window opens already using it.
  void SetUp() override {
    SoloFixture::SetUp();
    ui::SetDecimalSeparator(GetParam());
  }
};

// gtest test names allow only letters, digits and underscores, so each separator gets a
// spelled-out name; the Arabic one could not be used as it stands.
INSTANTIATE_TEST_SUITE_P(Separadores, SoloComSeparador, ::testing::Values(".", ",", "\u066B"),
                         [](const auto& info) {
                           return std::string(info.param == "."   ? "Point"
                                              : info.param == "," ? "Comma"
                                                                  : "ArabicSeparator");
                         });

TEST_P(SoloComSeparador, FirstOpeningFromTheMainWindowShowsTheDefaults) {
  // Opened the way a user does, from the main window's column, instead of through AbreSolo.
  P().Itens[coluna::QAdubacao][4].RaiseClick();

  ASSERT_TRUE(solo().IsLoaded());
  EXPECT_TRUE(solo().IsVisible());
  EXPECT_EQ(solo().Caption(), kTitulo);
  // One default entry for each list, in list order.
  const char* entradas[kLinhasDeLista] = {"50",  "1.5", "25.0", "5.0", "14",  "1.5", "25",
                                          "0.6", "2.1", "1.5",  "5.7", "5.2", "15.0"};
  for (int i = 0; i < kLinhasDeLista; ++i) {
    EXPECT_EQ(A().Combo1[i].Text(), Regional(entradas[i])) << "Combo1(" << i << ")";
  }
  const char* unidades[] = {"mg/dm³",     "mmolc/dm ³", "mmolc/dm ³", "mmolc/dm ³",
                            "mmolc/dm ³", "mg/dm³",     "ppm",        "ppm",
                            "ppm",        "ppm",        "mmolc/dm ³"};
  // Units of rows 0 to 10; Label20[10] is the CTC's own unit.
  for (int i = 0; i <= 10; ++i)
    EXPECT_EQ(A().Label20[i].Caption(), unidades[i]) << "Label20(" << i << ")";
  EXPECT_EQ(A().Label21.Caption(), "%");
  EXPECT_EQ(A().Label15.Caption(), Regional("46.5"));
  // The CTC sums lists 1, 2, 3 and 12: 1.5 + 25.0 + 5.0 + 15.0 = 46.5.
  EXPECT_EQ(CTC, 46.5);

  EXPECT_EQ((std::vector<int>{UnidadeP, UnidadeK, UnidadeCa, UnidadeMg, UnidadeS, UnidadeCu,
                              UnidadeMn, UnidadeB, UnidadeZn, UnidadeHAl, UnidadeCTC}),
            (std::vector<int>{2, 5, 3, 3, 2, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(TeorP, 50);
  EXPECT_EQ(TeorS, 14);
  EXPECT_EQ(TeorMn, 25);

  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
  EXPECT_TRUE(backend.Messages().empty()) << "every picture is there";
  ASSERT_NE(A().Image1.Picture(), nullptr);
  EXPECT_EQ(A().Image1.Geometry(), (ui::Rect{1440, 240, 9015, 900}));
  ASSERT_NE(A().Image2.Picture(), nullptr);
  EXPECT_EQ(A().Image2.Geometry(), (ui::Rect{300, 1200, 4920, 6945}));
  EXPECT_EQ(A().ImgCursorSelecionar.Picture()->HotSpotX(), 6);
}

TEST_P(SoloComSeparador, PotassiumInPpmEntersTheCtcDividedBy39) {
  AbreSolo();
  A().UnidadesPrincipal[0].RaiseClick();
  auto& unidades = ui::FindForm<UnidadesSolo>();
  // With potassium in ppm, 60 enters as 60 / 39 = 1.538461538..., and 1.538461538 + 25 + 5 + 15
  // gives the 46.5384615384615 checked below.
  unidades.c().Option5.SetValue(true);  // ppm
  Voltar(unidades);

  ASSERT_TRUE(solo().IsVisible());
  EXPECT_EQ(A().Label20[2].Caption(), "ppm");
  Escolhe(1, "60");
  EXPECT_EQ(TeorK, 60);
  EXPECT_EQ(A().Label15.Caption(), Regional("46.5384615384615"));
  EXPECT_EQ(A().Label20[10].Caption(), "mmolc/dm ³");
}

// A CTC box that shows whole no text of more than `caracteres` characters,
// as the Qt backend answers for a box of some width.
class CaixaDeCaracteres final : public ui::TextMeasurer {
 public:
  // The measurer is installed for the object's lifetime and removed by the destructor, so each
  // test's scoped instance doesn't reach later code.
  explicit CaixaDeCaracteres(std::size_t caracteres) : caracteres_(caracteres) {
    ui::SetTextMeasurer(this);
  }
  ~CaixaDeCaracteres() override { ui::SetTextMeasurer(nullptr); }
  // A fixed size; only Fits decides what is shown.
  std::pair<int, int> Measure(const std::string&, const ui::Font&) override { return {750, 240}; }
  bool Fits(const ui::Label& label, const std::string& texto) override {
    EXPECT_EQ(label.Name(), "Label15");
    std::size_t n = 0;
    // Counts bytes that are not UTF-8 continuation bytes, that is code points, so the two-byte
    // Arabic separator counts as one character.
    for (const unsigned char ch : texto) n += (ch & 0xC0) != 0x80 ? 1 : 0;
    return n <= caracteres_;
  }

 private:
  std::size_t caracteres_;
};

// The longest CTC text comes from potassium in ppm, the rest and the CTC in
// meq/100 g, all at their lowest entries: 0.0402564102564103.
TEST_P(SoloComSeparador, CtcTooLongForItsBoxIsRoundedToTheDigitsThatFit) {
  {
    // 46.5 is four characters, one too many for 3, so no decimal is kept.
    CaixaDeCaracteres caixa(3);
    AbreSolo();
    EXPECT_EQ(A().Label15.Caption(), "47") << "46.5, half away from zero";
  }
  A().UnidadesPrincipal[0].RaiseClick();
  auto& u = ui::FindForm<UnidadesSolo>().c();
  for (ui::OptionButton* o : {&u.Option5, &u.Option13[0], &u.Option13[1], &u.Option1, &u.Option18})
    o->SetValue(true);
  Voltar(ui::FindForm<UnidadesSolo>());
  for (int lista : {1, 2, 3, 12}) A().Combo1[lista].SetListIndex(0);
  // All four CTC lists are set to their first entry.
  ASSERT_EQ(A().Label15.Caption(), Regional("0.0402564102564103"));

  const struct {
    std::size_t caracteres;
    const char* mostra;
  } casos[] = {
      {18, "0.0402564102564103"},
      {11, "0.04025641"},  // 0.040256410, without its trailing zero
      {6, "0.0403"},       // rounded up, never cut
      {2, "0.04"},         // one digit, whatever the box
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.caracteres) + " characters");
    CaixaDeCaracteres caixa(c.caracteres);
    // Reopened, so the box first gets its text at the load; then it is overwritten and refilled by
    // a change in list 0, which is outside the CTC.
    solo().Unload();
    AbreSolo();
    EXPECT_EQ(A().Label15.Caption(), Regional(c.mostra)) << "at the load";
    A().Label15.SetCaption("x");
    Escolhe(0, "80");
    EXPECT_EQ(A().Label15.Caption(), Regional(c.mostra)) << "at a list change";
  }
}

TEST_P(SoloComSeparador, ChoosingAnEntryStoresItAndRecomputesTheCtc) {
  AbreSolo();
  // Potassium 2.0 makes the CTC 2 + 25 + 5 + 15 = 47, a whole number shown with no separator.
  Escolhe(1, Regional("2.0"));
  EXPECT_DOUBLE_EQ(*TeorK, 2);
  EXPECT_EQ(A().Label15.Caption(), "47");

  // A list outside the CTC still writes the box and its unit again.
  A().Label15.SetCaption("x");
  A().Label20[10].SetCaption("y");
  Escolhe(0, "80");
  EXPECT_EQ(TeorP, 80);
  EXPECT_EQ(A().Label15.Caption(), "47");
  EXPECT_EQ(A().Label20[10].Caption(), "mmolc/dm ³");
}

TEST_P(SoloComSeparador, ListsFollowTheUnitOfTheirRow) {
  struct Caso {
    int lista;
    std::int16_t* unidade;
    std::int16_t codigo;
    int entradas;
    const char* primeira;
    const char* ultima;
  };
  // Lists 9 to 11 have no unit, so they keep a single entry set. For pH, 3.0 to 10.0 in steps of
  // 0.1 gives (10 - 3) / 0.1 + 1 = 71 entries.
  const Caso casos[] = {
      {0, &UnidadeP, 1, 150, "1", "150"},
      {1, &UnidadeK, 1, 192, "4", "195"},
      {1, &UnidadeK, 2, 192, "4", "195"},
      {1, &UnidadeK, 3, 50, "0.1", "5.0"},
      {1, &UnidadeK, 4, 50, "0.01", "0.50"},
      {1, &UnidadeK, 5, 50, "0.1", "5.0"},
      {2, &UnidadeCa, 1, 1500, "0.1", "150.0"},
      {2, &UnidadeCa, 2, 1500, "0.01", "15.00"},
      {3, &UnidadeMg, 3, 500, "0.1", "50.0"},
      {3, &UnidadeMg, 2, 500, "0.01", "5.00"},
      {4, &UnidadeS, 3, 50, "1", "50"},
      {5, &UnidadeCu, 2, 50, "0.1", "5.0"},
      {6, &UnidadeMn, 3, 76, "5", "80"},
      {7, &UnidadeB, 1, 50, "0.1", "5.0"},
      {8, &UnidadeZn, 1, 100, "0.1", "10.0"},
      {9, nullptr, 0, 65, "0.1", "6.5"},
      {10, nullptr, 0, 71, "3.0", "10.0"},
      {11, nullptr, 0, 71, "3.0", "10.0"},
      {12, &UnidadeHAl, 1, 1000, "0.01", "10.00"},
      {12, &UnidadeHAl, 2, 1000, "0.1", "100.0"},
  };
  AbreSolo();
  // Each case reloads the window after setting the unit code, since the lists are built at the
  // load; codes set by earlier cases stay in place.
  for (const Caso& c : casos) {
    solo().Unload();
    if (c.unidade != nullptr) *c.unidade = c.codigo;
    AbreSolo();
    const ui::ComboBox& lista = A().Combo1[c.lista];
    SCOPED_TRACE("Combo1(" + std::to_string(c.lista) + ") code " + std::to_string(c.codigo));
    EXPECT_EQ(lista.ListCount(), c.entradas);
    EXPECT_EQ(lista.List(0), Regional(c.primeira));
    EXPECT_EQ(lista.List(lista.ListCount() - 1), Regional(c.ultima));
  }
}

TEST_P(SoloComSeparador, PhInWaterShowsTheValueItHolds) {
  AbreSolo();
  const ui::ComboBox& ph = A().Combo1[10];
  // Index 27 stands for 0.1 * 27 + 3 = 5.7; the expected value uses the same expression so that
  // the doubles compare exactly.
  EXPECT_EQ(ph.ListIndex(), 27);
  EXPECT_EQ(ph.Text(), Regional("5.7"));
  EXPECT_EQ(PHAgua, 0.1 * 27 + 3);

  Escolhe(10, Regional("6.0"));
  EXPECT_DOUBLE_EQ(*PHAgua, 6.0);
  // The chosen pH outlives the unload and shows again at the next opening.
  solo().Unload();
  AbreSolo();
  EXPECT_EQ(A().Combo1[10].Text(), Regional("6.0"));
}

// Values left between entries by a change of unit are snapped at the next
// opening, and the CTC is computed again from the snapped values.
TEST_F(SoloFixture, NextOpeningSnapsEveryValueToAnEntry) {
  struct Caso {
    const char* nome;
    std::int16_t codigo;
    double teor;
    int indice;
    const char* texto;
    double guardado;
  };
  // For code 5 the entries are 0.1 * i + 0.1, so 60 / 39 = 1.538 snaps to index 14 (1.5). For code
  // 1 they run from 4 in steps of 1, so 136.5 lies between index 132 (136) and index 133 (137) and
  // takes the even one. 3.9 is below the first entry and takes index 0.
  const Caso casos[] = {
      {"PpmIntoMmolc", 5, 60.0 / 39, 14, "1.5", 0.1 * 14 + 0.1},
      {"ExactHalfGoesToTheEvenIndex", 1, 136.5, 132, "136", 136},
      {"JustBelowTheFirstEntry", 1, 3.9, 0, "4", 4},
      {"LastEntryOfMmolc", 5, 5, 49, "5.0", 0.1 * 49 + 0.1},
      {"LastEntryOfMeq100g", 4, 0.5, 49, "0.50", 0.01 * 49 + 0.01},
  };
  AbreSolo();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    solo().Unload();
    UnidadeK = c.codigo;
    TeorK = c.teor;
    AbreSolo();
    EXPECT_EQ(A().Combo1[1].ListIndex(), c.indice);
    EXPECT_EQ(A().Combo1[1].Text(), c.texto);
    EXPECT_EQ(TeorK, c.guardado);
    // The CTC is computed again here so the caption set at opening can be compared with the value
    // the snapped entries give.
    CalculaCTC();
    EXPECT_EQ(A().Label15.Caption(), ui::NumberToText(*CTC));
  }
}

TEST_F(SoloFixture, LaterOpeningShowsTheCtcInItsOwnUnit) {
  AbreSolo();
  solo().Unload();
  UnidadeCTC = 1;
  // 4.65 stands as the stored CTC with code 1; the caption shows it as held and the unit caption
  // follows the code.
  CTC = 4.65;
  AbreSolo();
  EXPECT_EQ(A().Label15.Caption(), "4.65");
  EXPECT_EQ(A().Label20[10].Caption(), "meq/100 g");
}

// --- Hover menu

namespace {
// Where a simulated mouse move happens: a menu row, the window itself, the list frame or either
// picture.
enum class Area { Macro, Micro, Outras, Unidades, PKS, CaMg, Janela, Frame1, Image1, Image2 };
enum class Ponteiro { Seta, Selecionar, Normal };

// One hover case: the moves in order, the rows expected highlighted among those visible, whether
// the sub-items show, and the pointer left at the end.
struct CasoDeMenu {
  const char* nome;
  std::vector<Area> movimentos;
  std::vector<Linha> realcadas;  // among the rows shown
  bool subitens;
  Ponteiro ponteiro;
};
// Lets gtest print a case by its name.
void PrintTo(const CasoDeMenu& c, std::ostream* os) { *os << c.nome; }
}  // namespace

class MenuDoSolo : public SoloFixture, public ::testing::WithParamInterface<CasoDeMenu> {
 protected:
  // Janela goes through the form's own handler; every other area raises the control's event.
  void Move(Area area, int vez) {
    const int i = vez % 2;  // caption and box both raise the row's events
    auto& c = A();
    switch (area) {
      case Area::Macro:
        return c.MacronutrientesPrincipal[i].RaiseMouseMove();
      case Area::Micro:
        return c.MicronutrientesPrincipal[i].RaiseMouseMove();
      case Area::Outras:
        return c.OutrasDeterminacoesPrincipal[i].RaiseMouseMove();
      case Area::Unidades:
        return c.UnidadesPrincipal[i].RaiseMouseMove();
      case Area::PKS:
        return c.PKSPrincipal[i].RaiseMouseMove();
      case Area::CaMg:
        return c.CaMgPrincipal[i].RaiseMouseMove();
      case Area::Janela:
        return solo().Form_MouseMove({});
      case Area::Frame1:
        return c.Frame1.RaiseMouseMove();
      case Area::Image1:
        return c.Image1.RaiseMouseMove();
      case Area::Image2:
        return c.Image2.RaiseMouseMove();
    }
  }
};

TEST_P(MenuDoSolo, HoverSetsRowsSubItemsAndPointer) {
  const CasoDeMenu& caso = GetParam();
  AbreSolo();
  for (size_t k = 0; k < caso.movimentos.size(); ++k) Move(caso.movimentos[k], static_cast<int>(k));

  std::vector<Linha> realcadas;
  for (Linha l : {Linha::Macronutrientes, Linha::Micronutrientes, Linha::OutrasDeterminacoes,
                  Linha::Unidades, Linha::PKS, Linha::CaMg}) {
    // Caption and box of a row always share visibility; highlighting swaps the caption's text
    // colour with the box's background.
    auto& par = solo().Par(l);
    EXPECT_EQ(par[0].Visible(), par[1].Visible());
    const bool realcada = solo().Realcada(l);
    EXPECT_EQ(par[0].ForeColor(), realcada ? 0x00005000u : ui::kWhite);
    EXPECT_EQ(par[1].BackColor(), realcada ? ui::kWhite : 0x00005000u);
    EXPECT_EQ(par[1].ForeColor(), ui::kWhite) << "the box text never changes colour";
    if (par[0].Visible() && realcada) realcadas.push_back(l);
  }
  EXPECT_EQ(realcadas, caso.realcadas);
  // The PKS and CaMg sub-items show and hide together.
  EXPECT_EQ(A().PKSPrincipal[0].Visible(), caso.subitens);
  EXPECT_EQ(A().CaMgPrincipal[1].Visible(), caso.subitens);
  switch (caso.ponteiro) {
    case Ponteiro::Seta:
      EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
      break;
    case Ponteiro::Selecionar:
      EXPECT_TRUE(PonteiroEhSelecionar());
      break;
    case Ponteiro::Normal:
      EXPECT_TRUE(PonteiroEhNormal());
      break;
  }
}

// SubItemIsSetBackBeforeItShowsAgain: moving over the window clears the CaMg highlight, so coming
// back to Macronutrientes lights only that row.
INSTANTIATE_TEST_SUITE_P(
    Areas, MenuDoSolo,
    ::testing::Values(
        CasoDeMenu{"AsOpened", {}, {}, false, Ponteiro::Seta},
        CasoDeMenu{
            "Macronutrientes", {Area::Macro}, {Linha::Macronutrientes}, true, Ponteiro::Selecionar},
        CasoDeMenu{"OntoASubItemMacroStaysLit",
                   {Area::Macro, Area::PKS},
                   {Linha::Macronutrientes, Linha::PKS},
                   true,
                   Ponteiro::Selecionar},
        CasoDeMenu{"DownToTheOtherSubItem",
                   {Area::Macro, Area::PKS, Area::CaMg},
                   {Linha::Macronutrientes, Linha::CaMg},
                   true,
                   Ponteiro::Selecionar},
        CasoDeMenu{"FromSubItemLeftOntoMicro",
                   {Area::Macro, Area::CaMg, Area::Micro},
                   {Linha::Micronutrientes},
                   false,
                   Ponteiro::Selecionar},
        CasoDeMenu{"FromSubItemOntoThePhotograph",
                   {Area::Macro, Area::PKS, Area::Image2},
                   {},
                   false,
                   Ponteiro::Normal},
        CasoDeMenu{"OutrasAlone",
                   {Area::Outras},
                   {Linha::OutrasDeterminacoes},
                   false,
                   Ponteiro::Selecionar},
        CasoDeMenu{"UnidadesThenMacro",
                   {Area::Unidades, Area::Macro},
                   {Linha::Macronutrientes},
                   true,
                   Ponteiro::Selecionar},
        CasoDeMenu{"ListFrameResets", {Area::Micro, Area::Frame1}, {}, false, Ponteiro::Normal},
        CasoDeMenu{"BannerResets", {Area::Unidades, Area::Image1}, {}, false, Ponteiro::Normal},
        CasoDeMenu{"SubItemIsSetBackBeforeItShowsAgain",
                   {Area::Macro, Area::CaMg, Area::Janela, Area::Macro},
                   {Linha::Macronutrientes},
                   true,
                   Ponteiro::Selecionar}),
    [](const auto& info) { return std::string(info.param.nome); });

// Sub-item rows sit to the right at the tops of the first two menu rows; rows step down by 255,
// their own height.
TEST_F(SoloFixture, HoverMenuHasItsDesign) {
  AbreSolo();
  const struct {
    Linha linha;
    const char* legenda;
    ui::Rect lugar;
  } linhas[] = {
      {Linha::Macronutrientes, "Macronutrientes", {765, 1530, 1935, 255}},
      {Linha::Micronutrientes, "Micronutrientes", {765, 1785, 1935, 255}},
      {Linha::OutrasDeterminacoes, "Outras determinações", {765, 2040, 1935, 255}},
      {Linha::Unidades, "Unidades ", {765, 2295, 1935, 255}},
      {Linha::PKS, "Fósforo, potássio e enxofre", {2700, 1530, 2415, 255}},
      {Linha::CaMg, "Cálcio e magnésio", {2700, 1785, 2415, 255}},
  };
  for (const auto& l : linhas) {
    auto& par = solo().Par(l.linha);
    EXPECT_EQ(par[0].Caption(), l.legenda);
    EXPECT_EQ(par[0].Geometry(), l.lugar);
    EXPECT_EQ(par[1].Geometry(), l.lugar);
    EXPECT_EQ(par[0].Style(), ui::BackStyle::Transparent);
    EXPECT_EQ(par[1].Border(), ui::BorderStyle::FixedSingle);
    // The caption lies over its box.
    const auto& ordem = solo().Children();
    // The box comes earlier among the children than its caption, so the caption is drawn over the
    // box.
    EXPECT_LT(std::find(ordem.begin(), ordem.end(), &par[1]),
              std::find(ordem.begin(), ordem.end(), &par[0]));
  }
  // The Macronutrientes box ends in ">" after 39 spaces, marking a row that opens sub-items.
  EXPECT_EQ(A().MacronutrientesPrincipal[1].Caption(), std::string(39, ' ') + ">");
  std::vector<std::string> escondidos;
  for (ui::Menu* m : solo().Menus()) {
    if (!m->Visible()) escondidos.push_back(m->Name());
  }
  // Only these two menus start hidden.
  EXPECT_EQ(escondidos, (std::vector<std::string>{"MenuFertigrama", "MenuUnidadesSolo"}));
  // The caption is checked as the form spells it, with & marking the access key.
  EXPECT_EQ(A().MenuMicronutrientes.Caption(), "&Micronutientes");
}

// --- Leaving the window

namespace {
// One way out of the window: the action on its controls or the window, the form it must show
// (nullptr for none), and whether an hourglass pointer comes first.
struct Saida {
  const char* nome;
  std::function<void(Adubacao01Controls&, Adubacao01&)> acao;
  const char* alvo;  // window shown after, nullptr for none
  bool ampulheta;
};
// Lets gtest print a way out by its name.
void PrintTo(const Saida& s, std::ostream* os) { *os << s.nome; }
}  // namespace

class SaidaDoSolo : public SoloFixture, public ::testing::WithParamInterface<Saida> {};

TEST_P(SaidaDoSolo, EveryWayOutHidesTheMainWindowsLink) {
  const Saida& s = GetParam();
  AbreSolo();
  A().MacronutrientesPrincipal[0].RaiseMouseMove();
  // Label2 on the main window is made visible first, so the test proves the way out hides it; the
  // logs are cleared so the pointer log holds only what leaving does.
  P().Label2.SetVisible(true);
  backend.ClearLogs();

  s.acao(A(), solo());

  EXPECT_FALSE(P().Label2.Visible());
  EXPECT_FALSE(solo().IsLoaded());
  EXPECT_TRUE(principal().IsVisible());
  if (s.ampulheta) {
    ASSERT_FALSE(backend.PointerLog().empty());
    EXPECT_EQ(backend.PointerLog().front().kind, ui::PointerKind::Hourglass);
  } else {
    EXPECT_TRUE(backend.PointerLog().empty());
  }
  if (s.alvo != nullptr) {
    ui::Form* alvo = ui::FindForm(s.alvo);
    EXPECT_TRUE(alvo->IsLoaded() && alvo->IsVisible());
    EXPECT_EQ(alvo->Caption(), kTitulo);
    // Checked only when a target opens, since its load ends by setting the arrow again.
    EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow) << "the target's load ends with it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, SaidaDoSolo,
    ::testing::Values(
        Saida{"PKSRow", [](auto& c, auto&) { c.PKSPrincipal[0].RaiseClick(); }, "FertigramaPKS",
              true},
        Saida{"CaMgRow", [](auto& c, auto&) { c.CaMgPrincipal[1].RaiseClick(); }, "FertigramaCaMg",
              true},
        Saida{"MicroRow", [](auto& c, auto&) { c.MicronutrientesPrincipal[0].RaiseClick(); },
              "Micronutrientes", true},
        Saida{"OutrasRow", [](auto& c, auto&) { c.OutrasDeterminacoesPrincipal[1].RaiseClick(); },
              "OutrasDeterminacoes", true},
        Saida{"UnidadesRow", [](auto& c, auto&) { c.UnidadesPrincipal[0].RaiseClick(); },
              "UnidadesSolo", true},
        Saida{"Voltar", [](auto& c, auto&) { c.MenuVoltar.RaiseClick(); }, nullptr, true},
        Saida{"CloseBox", [](auto&, auto& janela) { janela.CloseByUser(); }, nullptr, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// The row only opens its sub-items on hover: clicking caption or box neither leaves the window nor
// changes the pointer.
TEST_F(SoloFixture, MacronutrientesRowHasNoClick) {
  AbreSolo();
  backend.ClearLogs();
  A().MacronutrientesPrincipal[0].RaiseClick();
  A().MacronutrientesPrincipal[1].RaiseClick();
  EXPECT_TRUE(solo().IsVisible());
  EXPECT_TRUE(backend.PointerLog().empty());
}

// --- Coming back

class RetornoAoSolo : public SoloFixture, public ::testing::WithParamInterface<Linha> {};

TEST_P(RetornoAoSolo, TargetsVoltarBringsBackAFreshWindowWithTheSameRecord) {
  // Values are chosen and the hover state is set so the return can show which of them survive.
  AbreSolo();
  Escolhe(1, "2.0");
  Escolhe(0, "80");
  A().MacronutrientesPrincipal[0].RaiseMouseMove();
  A().CaMgPrincipal[0].RaiseMouseMove();
  const Adubacao01Controls* antes = &A();

  solo().Par(GetParam())[0].RaiseClick();
  ui::Form* alvo = nullptr;
  // The target is the form that is visible besides the main window.
  for (ui::Form* f : ui::AllForms()) {
    if (f->IsVisible() && f != &principal()) alvo = f;
  }
  ASSERT_NE(alvo, nullptr);
  ASSERT_NE(alvo, &solo());
  Voltar(*alvo);

  EXPECT_FALSE(alvo->IsLoaded());
  ASSERT_TRUE(solo().IsVisible());
  // A new controls object, with list values taken from the globals and hover state back to none.
  EXPECT_NE(&A(), antes) << "built afresh";
  EXPECT_EQ(A().Combo1[1].Text(), "2.0");
  EXPECT_EQ(A().Combo1[0].Text(), "80");
  EXPECT_EQ(A().Label15.Caption(), "47");
  EXPECT_FALSE(A().PKSPrincipal[0].Visible());
  EXPECT_FALSE(solo().Realcada(Linha::Macronutrientes));
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
}

// Indexes the names by the numeric value of the Linha; the empty first entry must never be chosen,
// since gtest rejects an empty test name.
std::string NomeDoAlvo(const ::testing::TestParamInfo<Linha>& info) {
  const char* nomes[] = {"",
                         "Micronutrientes",
                         "OutrasDeterminacoes",
                         "UnidadesSolo",
                         "FertigramaPKS",
                         "FertigramaCaMg"};
  return nomes[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Alvos, RetornoAoSolo,
                         ::testing::Values(Linha::PKS, Linha::CaMg, Linha::Micronutrientes,
                                           Linha::OutrasDeterminacoes, Linha::Unidades),
                         NomeDoAlvo);
