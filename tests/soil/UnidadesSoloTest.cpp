/*
 * Tests the soil module's units window, where one unit code is chosen per soil determination and
 * the stored value is rescaled when the code changes. The fixture opens the window from the soil
 * window's units row, picks options by their one-based code, reads back the checked code and
 * reopens the window on a record set by hand. Rescala walks every pair of codes in a table of
 * operations and compares the stored value with Aplica's result. The later tests check that
 * opening changes nothing, that Voltar rebuilds the soil window with new captions and snapped
 * values, and that a platform close keeps the changes.
 */
#include <gtest/gtest.h>

#include "soil/SoloFixture.h"
#include "soil/UnidadesSolo.h"

using namespace ModuloAdubacao;
using D = Determinacao;

namespace {
// "=" unchanged, "*n" times n, "/n" divided by n.
double Aplica(double v, const std::string& op) {
  // Each op is "=" or a sign followed by a number: "/39" makes n 39, so 60 becomes 60 / 39. The
  // empty diagonal entries never reach here, because Rescala skips equal codes.
  if (op == "=") return v;
  const double n = std::stod(op.substr(1));
  return op[0] == '*' ? v * n : v / n;
}

struct Registro {
  std::vector<int> codigos;
  std::vector<std::optional<double>> teores;
  bool operator==(const Registro&) const = default;
};

// Takes a snapshot of every determination from index 0 up to CTC, with -1 where Unidade gives no
// code, so that whole states compare with ==.
Registro Instantaneo() {
  Registro r;
  for (int i = 0; i <= static_cast<int>(D::CTC); ++i) {
    const D d = static_cast<D>(i);
    r.codigos.push_back(Unidade(d) != nullptr ? *Unidade(d) : -1);
    r.teores.push_back(Teor(d));
  }
  return r;
}
}  // namespace

class Unidades : public SoloFixture {
 protected:
  using SoloFixture::Escolhe;
  UnidadesSolo& U() { return ui::FindForm<UnidadesSolo>(); }
  // As the soil window's "Unidades " row does it.
  void AbreUnidades() {
    AbreSolo();
    A().UnidadesPrincipal[0].RaiseClick();
    ASSERT_TRUE(U().IsVisible());
  }
  // Codes are one-based, so code 4 is the group's fourth option; at() throws on a code past the
  // group's end instead of reading beyond it.
  void Escolhe(D d, int codigo) { U().Grupo(d).at(codigo - 1)->SetValue(true); }
  // Returns the one-based code of the checked option, or 0 when none is checked; a second checked
  // option in one group fails the test.
  int Selecionado(D d) {
    int codigo = 0;
    const auto grupo = U().Grupo(d);
    for (int k = 1; k <= static_cast<int>(grupo.size()); ++k) {
      if (grupo[k - 1]->Value()) {
        EXPECT_EQ(codigo, 0) << "one option per group";
        codigo = k;
      }
    }
    return codigo;
  }
  // Opens the units window straight on a record set up by hand.
  void ReabreCom(D d, int codigo, double teor) {
    // Unloading first makes the next Show a fresh load, which reads the code and value written
    // here.
    U().Unload();
    *Unidade(d) = static_cast<std::int16_t>(codigo);
    Teor(d) = teor;
    U().Show();
  }
  // For n codes this checks all n·(n−1) changes, each from a freshly loaded record. With
  // kPotassio, value 60 going from code 3 to code 4 takes the "/10" entry and must leave 6, with 4
  // stored as the code.
  void Rescala(D d, const std::vector<std::vector<const char*>>& tabela, double valor) {
    for (int de = 1; de <= static_cast<int>(tabela.size()); ++de) {
      for (int para = 1; para <= static_cast<int>(tabela.size()); ++para) {
        if (de == para) continue;
        ReabreCom(d, de, valor);
        Escolhe(d, para);
        EXPECT_EQ(Teor(d), Aplica(valor, tabela[de - 1][para - 1]))
            << static_cast<int>(d) << ": " << de << " -> " << para;
        EXPECT_EQ(*Unidade(d), para);
      }
    }
  }
};

// How potassium is rescaled between its five units.
const std::vector<std::vector<const char*>> kPotassio = {{"", "=", "/39", "/390", "/39"},
                                                         {"=", "", "/39", "/390", "/39"},
                                                         {"*39", "*39", "", "/10", "="},
                                                         {"*390", "*390", "*10", "", "*10"},
                                                         {"*39", "*39", "=", "/10", ""}};

TEST_F(Unidades, PotassiumIsRescaledByItsTable) {
  AbreUnidades();
  Rescala(D::K, kPotassio, 60);
  Rescala(D::K, kPotassio, 1.5);
}

// Ca and Mg share one three-unit table; HAl and CTC share a two-unit table where going from code 1
// to code 2 multiplies by 10.
TEST_F(Unidades, CalciumMagnesiumHAlAndCtcAreRescaledByTheirTables) {
  AbreUnidades();
  const std::vector<std::vector<const char*>> calcio = {
      {"", "/10", "="}, {"*10", "", "*10"}, {"=", "/10", ""}};
  Rescala(D::Ca, calcio, 25);
  Rescala(D::Mg, calcio, 1.5);
  const std::vector<std::vector<const char*>> hal = {{"", "*10"}, {"/10", ""}};
  Rescala(D::HAl, hal, 15);
  Rescala(D::CTC, hal, 46.5);
}

// Whichever code is chosen, the value stays 2.1.
TEST_F(Unidades, PhosphorusSulphurAndMicronutrientsOnlyChangeTheirCode) {
  AbreUnidades();
  const std::vector<std::vector<const char*>> tres = {
      {"", "=", "="}, {"=", "", "="}, {"=", "=", ""}};
  for (D d : {D::P, D::S, D::Cu, D::Mn, D::B, D::Zn}) Rescala(d, tres, 2.1);
}

// Only K, Mg and CTC are set by hand, while the soil window is unloaded; the other expected codes
// are those the record holds after the module's start.
TEST_F(Unidades, LoadSelectsTheRecordsCodesAndChangesNothing) {
  AbreSolo();
  solo().Unload();
  UnidadeK = 1;
  TeorK = 60;
  UnidadeMg = 2;
  TeorMg = 0.5;
  UnidadeCTC = 1;
  AbreSolo();
  const Registro antes = Instantaneo();

  A().UnidadesPrincipal[0].RaiseClick();
  EXPECT_EQ(U().Caption(), "Tarvel (v. 1,0)\u00A9");
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
  const struct {
    D d;
    int codigo;
  } esperados[] = {{D::P, 2},  {D::K, 1}, {D::Ca, 3}, {D::Mg, 2},  {D::S, 2},  {D::Cu, 1},
                   {D::Mn, 1}, {D::B, 1}, {D::Zn, 1}, {D::HAl, 2}, {D::CTC, 1}};
  for (const auto& e : esperados) EXPECT_EQ(Selecionado(e.d), e.codigo) << static_cast<int>(e.d);
  EXPECT_EQ(Instantaneo(), antes);

  // Choosing the option already chosen changes nothing either.
  for (const auto& e : esperados) Escolhe(e.d, e.codigo);
  EXPECT_EQ(Instantaneo(), antes);

  Voltar(U());
  EXPECT_EQ(Instantaneo(), antes);
}

// The units window is shown straight away, with no soil window in between. 60 becomes 60 / 390 at
// code 4 and is exactly 60 again at code 1, so nothing is rounded while the window stays open.
TEST_F(Unidades, ValuesAreNotSnappedWhileTheWindowIsOpen) {
  AbreSolo();
  solo().Unload();
  UnidadeK = 1;
  TeorK = 60;
  U().Show();
  Escolhe(D::K, 4);
  EXPECT_EQ(TeorK, 60.0 / 390);
  Escolhe(D::K, 1);
  EXPECT_EQ(TeorK, 60);
}

// Each case opens the units window from a loaded soil window, which is unloaded meanwhile. Voltar
// unloads the units window and shows a newly built soil window, seen from its controls' new
// address, whose label at index rotulo carries the unit's caption.
TEST_F(Unidades, VoltarWritesTheUnitCaptionsIntoARebuiltSoilWindow) {
  struct Caso {
    D d;
    int codigo;
    int rotulo;
    const char* legenda;
  };
  const Caso casos[] = {
      {D::Mg, 1, 4, "meq/dm ³"}, {D::Ca, 1, 3, "meq/dm ³"},    {D::P, 1, 0, "ppm"},
      {D::K, 4, 2, "meq/100 g"}, {D::K, 2, 2, "mg/dm³"},       {D::S, 3, 5, "mg/kg"},
      {D::Cu, 2, 6, "mg/dm³"},   {D::Mn, 3, 7, "mg/kg"},       {D::B, 2, 8, "mg/dm³"},
      {D::Zn, 3, 9, "mg/kg"},    {D::CTC, 1, 10, "meq/100 g"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.legenda);
    AbreSolo();
    const auto* controlesAntes = &A();
    A().UnidadesPrincipal[0].RaiseClick();
    EXPECT_FALSE(solo().IsLoaded());
    Escolhe(c.d, c.codigo);
    Voltar(U());
    EXPECT_FALSE(U().IsLoaded());
    ASSERT_TRUE(solo().IsVisible());
    EXPECT_NE(&A(), controlesAntes);
    EXPECT_EQ(A().Label20[c.rotulo].Caption(), c.legenda);
    EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Arrow);
  }
}

TEST_F(Unidades, SoilWindowRebuildsInTheNewUnitsWithSnappedValues) {
  AbreUnidades();
  Escolhe(D::K, 4);  // 1.5 mmolc/dm³ -> 0.15 meq/100 g
  Escolhe(D::HAl, 1);
  Voltar(U());
  EXPECT_EQ(A().Combo1[1].Text(), "0.15");
  EXPECT_EQ(A().Combo1[12].Text(), "1.50");
  EXPECT_EQ(A().Label20[2].Caption(), "meq/100 g");
  EXPECT_EQ(A().Label20[1].Caption(), "meq/100 g");

  Escolhe(1, "0.35");
  A().UnidadesPrincipal[0].RaiseClick();
  Escolhe(D::K, 1);  // 0.35 x 390 = 136.5: the next opening snaps it to 136
  EXPECT_DOUBLE_EQ(*TeorK, 136.5);
  Voltar(U());
  EXPECT_EQ(A().Combo1[1].Text(), "136");
  EXPECT_EQ(TeorK, 136);

  A().UnidadesPrincipal[0].RaiseClick();
  Escolhe(D::K, 4);
  Voltar(U());
  Escolhe(1, "0.50");
  A().UnidadesPrincipal[0].RaiseClick();
  Escolhe(D::K, 5);
  Voltar(U());
  EXPECT_EQ(A().Combo1[1].ListIndex(), A().Combo1[1].ListCount() - 1);
  EXPECT_EQ(A().Combo1[1].Text(), "5.0");
}

// Closing by the platform, unlike Voltar, returns to the main window with the soil window
// unloaded. The codes and the values rescaled by a "/10" entry of each table stay in the record
// and show when the soil window next opens.
TEST_F(Unidades, CloseByThePlatformKeepsEveryChangeAndLeavesTheSoilWindowClosed) {
  AbreUnidades();
  Escolhe(D::K, 4);
  Escolhe(D::Ca, 2);
  U().CloseByUser();

  EXPECT_FALSE(U().IsLoaded());
  EXPECT_FALSE(solo().IsLoaded());
  EXPECT_TRUE(principal().IsVisible());
  EXPECT_EQ(UnidadeK, 4);
  EXPECT_DOUBLE_EQ(*TeorK, 0.15);
  EXPECT_EQ(UnidadeCa, 2);
  EXPECT_DOUBLE_EQ(*TeorCa, 2.5);

  AbreSolo();
  EXPECT_EQ(A().Combo1[1].Text(), "0.15");
  EXPECT_EQ(A().Combo1[2].Text(), "2.50");
  EXPECT_EQ(A().Label20[3].Caption(), "meq/100 g");
}

TEST_F(Unidades, DesignCaptionsCarryTheBlankBeforeTheCube) {
  AbreUnidades();
  EXPECT_EQ(U().BackColor(), ui::kBlack);
  EXPECT_EQ(U().c().Label2.Caption(), "Unidade (análise química do solo)");
  EXPECT_EQ(U().c().Option4.Caption(), "mg/dm ³");
  EXPECT_EQ(U().c().Option11.Caption(), "mmolc/dm ³");
  EXPECT_EQ(U().c().Option12[1].Caption(), "meq/dm ³");
  EXPECT_EQ(U().c().Option13[2].Caption(), "mg/dm ³");
  EXPECT_EQ(&U().c().Option14[1].Parent(), &U().c().Frame4);
  EXPECT_EQ(U().c().Option17[3].Geometry(), (ui::Rect{2760, 240, 975, 195}));
  EXPECT_EQ(U().c().Option15[1].Geometry(), (ui::Rect{120, 240, 975, 255}));
  EXPECT_EQ(U().c().Label16.Caption(), "pH (cloreto de cálcio): adimensional");
}
