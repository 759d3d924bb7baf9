/*
 * Drives the Qt window through the fixture's Inicia, Move and Click helpers, and checks both the
 * program's model (through P()) and the matching on-screen widgets (through W()). Each test starts
 * the program first. Later steps depend on the frame or picture that earlier steps left, so the
 * order of moves matters.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QAction>

#include "pages/PageHolder.h"
#include "support/QtProgramaFixture.h"

using namespace coluna;

class QtProgram : public QtProgramaFixture {};

TEST_F(QtProgram, MainWindowComesUpWithCaptionMenuAndHomePicture) {
  // Inicia hands back the main window itself, so its visibility, caption and menu bar can be read
  // directly.
  QWidget& janela = Inicia();
  EXPECT_TRUE(janela.isVisible());
  EXPECT_EQ(janela.windowTitle().toStdString(),
            std::string("Tarvel (v. 1,0)\u00A9") + " Equipe Tarvel. 17 de dezembro de 2026");
  auto* menu = janela.findChild<QMenuBar*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().first()->text().toStdString(), "&Finalizar");
  // The pictures are compared by identity with the holder's named picture, so both sides must come
  // from the same holder.
  EXPECT_EQ(P().Imagem.Picture(), pages::HolderPicture("FundoPrincipal"));
  EXPECT_TRUE(W(P().Imagem).isVisible());
}

TEST_F(QtProgram, HoverOpensTheFrameAndHighlightsTheItem) {
  Inicia();
  // Hovering column 0 of the weeds row opens its frame and switches to the selection pointer; the
  // later moves and the click rely on that frame being open.
  Move(P().Linhas[LDaninhas][0]);
  EXPECT_TRUE(P().Quadros[QDaninhas]->Visible());
  EXPECT_TRUE(W(*P().Quadros[QDaninhas]).isVisible());
  EXPECT_EQ(P().Linhas[LDaninhas][1].BackColor(), ui::kWhite);
  EXPECT_EQ(ui::Pointer().icon, P().ImgCursorSelecionar.Picture());

  Move(P().Itens[QDaninhas][5]);
  EXPECT_EQ(P().Itens[QDaninhas][5].BackColor(), ui::kWhite);
  EXPECT_EQ(P().Linhas[LDaninhas][1].BackColor(), ui::kWhite);

  // Moving onto the background closes the frame and puts the default pointer back.
  Move(P().Fundo);
  EXPECT_FALSE(P().Quadros[QDaninhas]->Visible());
  EXPECT_EQ(ui::Pointer().icon, P().ImgCursorDefault.Picture());
}

TEST_F(QtProgram, ClickingAWeedThenTheNextArrowShowsTheNextWeed) {
  Inicia();
  Move(P().Linhas[LDaninhas][0]);
  // Item 5 of the weeds frame shows the picture "Daninhas05", and the next arrow steps to
  // "Daninhas06".
  Click(P().Itens[QDaninhas][5]);
  EXPECT_EQ(P().Imagem.Picture(), pages::HolderPicture("Daninhas05"));
  EXPECT_TRUE(W(P().Label2).isVisible());
  EXPECT_EQ(P().Label2.Caption(), "Herbicida recomendado");
  EXPECT_TRUE(W(P().Image2[1]).isVisible());

  Move(P().Quadro);  // close the frame before reaching for the arrow
  Click(P().Image2[1]);
  EXPECT_EQ(P().Imagem.Picture(), pages::HolderPicture("Daninhas06"));
  EXPECT_EQ(TarvelModulo::DaninhaAtual, "Fedegoso");
}
