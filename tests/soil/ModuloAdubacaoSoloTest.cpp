/*
 * Tests the soil record's free functions: the CTC sum in the CTC unit, code validity, unit
 * conversion, unit captions, and the reset at program start. The fixture calls ReiniciaSolo before
 * and after each test, so no test sees the global contents or codes another test left behind.
 */
#include <gtest/gtest.h>

#include "soil/ModuloAdubacaoSolo.h"

using namespace ModuloAdubacao;
using D = Determinacao;

class RegistroDoSolo : public ::testing::Test {
 protected:
  void SetUp() override { ReiniciaSolo(); }
  void TearDown() override { ReiniciaSolo(); }
};

// The expected values are written as the same chain of additions and divisions the sum performs,
// so EXPECT_EQ can compare exact doubles. For example, K in ppm into mmolc is 60 / 39 ≈ 1.538,
// plus 25, 5 and 15.
TEST_F(RegistroDoSolo, CtcAddsTheFourQuantitiesInTheCtcUnit) {
  struct Caso {
    const char* nome;
    // From these cases, CTC code 2 yields the mmolc sum (46.5) and CTC code 1 the meq/100g sum
    // (4.65).
    int k, ca, mg, hal, ctc;  // unit codes
    double teorK, teorCa, teorMg, teorHAl;
    double esperado;
  };
  const Caso casos[] = {
      {"DefaultsInMmolc", 5, 3, 3, 2, 2, 1.5, 25, 5, 15, 46.5},
      {"DefaultsInMeq100g", 5, 3, 3, 2, 1, 1.5, 25, 5, 15,
       ((1.5 / 10 + 25.0 / 10) + 5.0 / 10) + 15.0 / 10},
      {"PotassiumPpmIntoMmolc", 1, 3, 3, 2, 2, 60, 25, 5, 15, ((60.0 / 39 + 25) + 5) + 15},
      {"PotassiumMgDm3IntoMeq100g", 2, 3, 3, 2, 1, 60, 25, 5, 15, ((60.0 / 390 + 2.5) + 0.5) + 1.5},
      {"PotassiumMeqDm3LikeMmolcIntoMmolc", 3, 3, 3, 2, 2, 1.5, 25, 5, 15, 46.5},
      {"PotassiumMeqDm3LikeMmolcIntoMeq100g", 3, 3, 3, 2, 1, 1.5, 25, 5, 15,
       ((1.5 / 10 + 2.5) + 0.5) + 1.5},
      {"PotassiumMeq100gIntoMmolc", 4, 3, 3, 2, 2, 0.5, 25, 5, 15, 50},
      {"CalciumMeq100gIntoMmolc", 5, 2, 3, 2, 2, 1.5, 15, 5, 15, ((1.5 + 150) + 5) + 15},
      {"MagnesiumMeq100gIntoMmolc", 5, 3, 2, 2, 2, 1.5, 25, 5, 15, ((1.5 + 25) + 50) + 15},
      {"HAlMeq100gIntoMmolc", 5, 3, 3, 1, 2, 1.5, 25, 5, 10, ((1.5 + 25) + 5) + 100},
      {"AllMeq100gStayAsTheyAre", 4, 2, 2, 1, 1, 0.15, 2.5, 0.5, 1.5, ((0.15 + 2.5) + 0.5) + 1.5},
      {"CalciumMeqDm3IntoMeq100g", 5, 1, 1, 2, 1, 1.5, 25, 5, 15,
       ((1.5 / 10 + 25.0 / 10) + 5.0 / 10) + 15.0 / 10},
  };
  for (const Caso& c : casos) {
    UnidadeK = c.k;
    UnidadeCa = c.ca;
    UnidadeMg = c.mg;
    UnidadeHAl = c.hal;
    UnidadeCTC = c.ctc;
    TeorK = c.teorK;
    TeorCa = c.teorCa;
    TeorMg = c.teorMg;
    TeorHAl = c.teorHAl;
    // Cleared first so has_value proves CalculaCTC wrote the result.
    CTC.reset();
    CalculaCTC();
    ASSERT_TRUE(CTC.has_value()) << c.nome;
    EXPECT_EQ(*CTC, c.esperado) << c.nome;
  }
}

TEST_F(RegistroDoSolo, CtcIsLeftAloneWhileACodeIsUnset) {
  UnidadeK = 5;
  UnidadeCa = 3;
  UnidadeMg = 3;
  UnidadeHAl = 2;
  TeorK = 1.5;
  TeorCa = 25;
  TeorMg = 5;
  TeorHAl = 15;
  // With CTC code 0 or 3, CalculaCTC must leave the stored 7 untouched.
  for (std::int16_t invalido : {0, 3}) {
    UnidadeCTC = invalido;
    CTC = 7;
    CalculaCTC();
    EXPECT_EQ(CTC, 7) << invalido;
  }
  // The loop leaves UnidadeCTC at 3, which is invalid; code 2 is valid.
  EXPECT_FALSE(CodigosDaCTCValidos());
  UnidadeCTC = 2;
  EXPECT_TRUE(CodigosDaCTCValidos());
}

// From these cases, K converts by 39 between codes 1 and 5, by 390 between codes 2 and 4, and by
// 10 between codes 5 and 4. Ca, Mg, H+Al and CTC convert by 10. P, S, Cu and Zn convert without
// change.
TEST_F(RegistroDoSolo, ConversionsUseOneConstantEachWay) {
  struct Caso {
    D d;
    double valor;
    int de, para;
    double esperado;
  };
  const Caso casos[] = {
      {D::K, 195, 1, 5, 5},        {D::K, 195, 2, 4, 0.5},      {D::K, 0.5, 4, 5, 5},
      {D::K, 0.5, 4, 1, 195},      {D::K, 60, 1, 5, 60.0 / 39},  // a division, not a product with
                                                                 // 1/39
      {D::K, 60, 2, 3, 60.0 / 39}, {D::K, 1.5, 5, 4, 1.5 / 10}, {D::K, 1.5, 5, 3, 1.5},
      {D::K, 1.5, 3, 1, 1.5 * 39}, {D::K, 60, 1, 2, 60},        {D::Ca, 15, 2, 3, 150},
      {D::Ca, 25, 3, 2, 2.5},      {D::Ca, 25, 1, 3, 25},       {D::Mg, 5, 2, 1, 50},
      {D::HAl, 10, 1, 2, 100},     {D::HAl, 15, 2, 1, 1.5},     {D::CTC, 46.5, 2, 1, 4.65},
      {D::P, 50, 2, 1, 50},        {D::P, 50, 2, 3, 50},        {D::S, 14, 2, 3, 14},
      {D::Cu, 1.5, 1, 2, 1.5},     {D::Zn, 2.1, 1, 3, 2.1},
  };
  for (const Caso& c : casos) {
    // Exact comparison, so each conversion must be a single multiplication or division by its
    // constant.
    EXPECT_EQ(Converte(c.d, c.valor, c.de, c.para), c.esperado)
        << static_cast<int>(c.d) << ": " << c.valor << " from " << c.de << " to " << c.para;
  }
}

// Captions keep their own spacing, for example K code 3 "meq/dm ³" against Mg code 1 "meq/dm³".
// Codes outside a determination's range give an empty caption.
TEST_F(RegistroDoSolo, CaptionsFollowTheCodeWithTheirOwnBlanks) {
  struct Caso {
    D d;
    int codigo;
    const char* legenda;
  };
  const Caso casos[] = {
      {D::P, 2, "mg/dm³"},
      {D::K, 3, "meq/dm ³"},
      {D::K, 4, "meq/100 g"},
      {D::K, 5, "mmolc/dm ³"},
      {D::Ca, 1, "meq/dm ³"},
      {D::Mg, 1, "meq/dm³"},
      {D::Mg, 3, "mmolc/dm ³"},
      {D::HAl, 1, "meq/100 g"},
      {D::CTC, 2, "mmolc/dm ³"},
      {D::Zn, 3, "mg/kg"},
      {D::K, 6, ""},
      {D::P, 0, ""},
      {D::CTC, 3, ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LegendaDaUnidade(c.d, c.codigo), c.legenda)
        << static_cast<int>(c.d) << " code " << c.codigo;
  }
}

TEST_F(RegistroDoSolo, ProgramStartLeavesEverythingUnset) {
  UnidadeK = 4;
  TeorK = 0.2;
  CTC = 9;
  DadosGrafico.assign(6, 1.0);
  ReiniciaSolo();
  // Covers every determination from 0 to D::CTC.
  for (int i = 0; i <= static_cast<int>(D::CTC); ++i) {
    const D d = static_cast<D>(i);
    EXPECT_FALSE(Teor(d).has_value()) << i;
    // Some determinations have no unit code; for those, only the cleared content is checked.
    if (Unidade(d) != nullptr) {
      EXPECT_EQ(*Unidade(d), 0) << i;
    }
  }
  EXPECT_TRUE(DadosGrafico.empty());
  // A held 0.0 does not count as a defined content.
  EXPECT_FALSE(TeorDefinido(std::optional<double>(0.0)));
}
