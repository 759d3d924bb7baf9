/*
 * Checks the text table that IniciaTextos fills into Mensagem: fixed entries, entry 26 built from
 * NumeroDeCores, and a second fill that changes nothing. Reinicia runs before and after each test,
 * so globals set here, such as NumeroDeCores, don't reach other tests.
 */
#include <gtest/gtest.h>

#include "module/TarvelModulo.h"

using namespace TarvelModulo;

class TextTable : public ::testing::Test {
 protected:
  void SetUp() override { Reinicia(); }
  void TearDown() override { Reinicia(); }
};

TEST_F(TextTable, TitleCarriesTheCopyrightSignAndUnusedEntriesStayEmpty) {
  IniciaTextos();
  EXPECT_EQ(Mensagem[0], "Tarvel (v. 1,0)\u00A9");
  // Unused entries must hold empty strings.
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(Mensagem[i], "") << i;
  EXPECT_EQ(Mensagem[13], " (Área da tela: 640 por 480 pixels) ");
  EXPECT_EQ(Mensagem[28], "4) No campo 'Cores', selecione um valor maior que 256 cores.");
}

TEST_F(TextTable, ColourEntryFollowsTheCount) {
  const struct {
    std::int32_t count;
    const char* text;
  } cases[] = {{0, " (0 Cores) "},
               {16, " (16 Cores) "},
               {256, " (256 Cores) "},
               {65536, " (65536 Cores) "},
               {-5, " (-5 Cores) "}};
  // Each count is written as it is, zero and negative ones included, with no range check.
  for (const auto& c : cases) {
    NumeroDeCores = c.count;
    IniciaTextos();
    EXPECT_EQ(Mensagem[26], c.text);
  }
}

TEST_F(TextTable, SecondFillChangesNothing) {
  NumeroDeCores = 65536;
  IniciaTextos();
  const auto first = Mensagem;
  IniciaTextos();
  EXPECT_EQ(Mensagem, first);
}
