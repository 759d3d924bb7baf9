/*
 * Checks the topic column of the main window: the layout and captions of its rows (Linhas), the
 * frames (Quadros) each row opens, and the items (Itens) inside them, plus how mouse movement sets
 * highlighting, the open frame and the pointer. SetUp runs a full load before every test. The
 * helper predicates read colours back to classify a row or item as highlighted or normal. The
 * counting helpers also fail the test if more than one row is highlighted or more than one frame
 * is open. Sobre raises the same mouse-move event the program's hover handlers receive.
 */
#include <gtest/gtest.h>

#include "support/ProgramaFixture.h"

using namespace coluna;

namespace {
// Normal background of a row's column 1, and the text colour of column 0 once the row is
// highlighted.
constexpr ui::Color kLinhaNormal = 0x00005000;
// Normal item background, which becomes the text colour when an item is highlighted.
constexpr ui::Color kItemNormal = 0x00007000;
}  // namespace

class TopicColumn : public ProgramaFixture {
 protected:
  // ASSERT inside SetUp stops the test before its body if the load fails.
  void SetUp() override { ASSERT_TRUE(Inicia()); }

  // Highlighting swaps the colours: column 1 turns white and column 0 takes the row colour as its
  // text; Normal checks the opposite pair.
  bool Realcada(int linha) {
    return P().Linhas[linha][1].BackColor() == ui::kWhite &&
           P().Linhas[linha][0].ForeColor() == kLinhaNormal;
  }
  bool Normal(int linha) {
    return P().Linhas[linha][1].BackColor() == kLinhaNormal &&
           P().Linhas[linha][0].ForeColor() == ui::kWhite;
  }
  bool ItemRealcado(int quadro, int i) {
    return P().Itens[quadro][i].BackColor() == ui::kWhite &&
           P().Itens[quadro][i].ForeColor() == kItemNormal;
  }
  bool ItemNormal(int quadro, int i) {
    return P().Itens[quadro][i].BackColor() == kItemNormal &&
           P().Itens[quadro][i].ForeColor() == ui::kWhite;
  }
  // The one row highlighted, or -1 (and every other row normal).
  int LinhaRealcada() {
    int realcada = -1;
    for (int i = 0; i < kLinhas; ++i) {
      if (Realcada(i)) {
        EXPECT_EQ(realcada, -1) << "two rows highlighted";
        realcada = i;
      } else {
        // Every row that is not highlighted must be fully normal, so a half-changed row fails here
        // with its index.
        EXPECT_TRUE(Normal(i)) << i;
      }
    }
    return realcada;
  }
  // Returns the index of the only visible frame, or -1 when none is open.
  int QuadroAberto() {
    int aberto = -1;
    for (int q = 0; q < kQuadros; ++q) {
      if (P().Quadros[q]->Visible()) {
        EXPECT_EQ(aberto, -1) << "two frames open";
        aberto = q;
      }
    }
    return aberto;
  }
  int ItensRealcados() {
    int n = 0;
    for (int q = 0; q < kQuadros; ++q) {
      // Items are counted from index 1 up to the frame's tratados count; index 0 is never
      // inspected.
      for (int i = 1; i <= kQuadrosDesenho[q].tratados; ++i) n += ItemRealcado(q, i) ? 1 : 0;
    }
    return n;
  }
  // The pointers are compared by icon identity with the program's pointer objects.
  bool PonteiroDeSelecao() { return ui::Pointer().icon == PonteiroSelecionar(); }
  bool PonteiroPadrao() { return ui::Pointer().icon == PonteiroNormal(); }
  void Sobre(ui::Control& c) { c.RaiseMouseMove(); }
};

TEST_F(TopicColumn, FramesAreLaidOutBesideTheirRows) {
  // Every frame sits at Left 1875. Tops rise by 255 per row from 2250, except QDoencas at 4290 and
  // QAutores at 5580. Heights are 255 per item: QFenologia's 11 items give 2805, and QAutores is
  // the exception at 270.
  const struct {
    int quadro, top, height;
  } expected[] = {{QClima, 2250, 1020},     {QFenologia, 2505, 2805}, {QTipo, 2760, 765},
                  {QPopulacao, 3015, 765},  {QNutricao, 3270, 765},   {QCalagem, 3525, 510},
                  {QAdubacao, 3780, 1020},  {QIrrigacao, 4035, 765},  {QQuimigacao, 4290, 510},
                  {QDaninhas, 4545, 3060},  {QPragas, 4800, 2295},    {QDoencas, 4290, 3315},
                  {QAutores, 5580, 270}};
  for (const auto& e : expected) {
    const ui::Frame& f = *P().Quadros[e.quadro];
    EXPECT_EQ(f.Left(), 1875) << f.Name();
    EXPECT_EQ(f.Top(), e.top) << f.Name();
    EXPECT_EQ(f.Height(), e.height) << f.Name();
    EXPECT_FALSE(f.Visible()) << f.Name();
  }
  EXPECT_EQ(P().Quadros[QCalagem]->Width(), 1455);
  EXPECT_EQ(P().Quadros[QDoencas]->Width(), 2045);
}

TEST_F(TopicColumn, RowsAndItemsCarryTheirCaptions) {
  EXPECT_FALSE(P().Linhas[LHistorico][0].Visible());
  EXPECT_FALSE(P().Linhas[LHistorico][1].Visible());
  EXPECT_EQ(P().Linhas[LNutricao][0].Caption(), " Nutricão");
  // Rows that open a frame show 28 spaces and ">" in column 1; LVoviv's column 1 is empty, and
  // hovering it opens no frame.
  EXPECT_EQ(P().Linhas[LClima][1].Caption(), std::string(28, ' ') + ">");
  EXPECT_EQ(P().Linhas[LVoviv][1].Caption(), "");
  EXPECT_EQ(P().Linhas[LAutores][1].Top(), 5565);

  const struct {
    int quadro;
    std::vector<std::string> legendas;
  } tabela[] = {
      {QClima, {" Água", " Luminosidade", " Temperatura", " Vento"}},
      {QFenologia, {" Estádios", " Estádio V0", " Estádio V1", " Estádio V2", " Estádio V3",
                    " Estádio V4", " Estádio R5", " Estádio R6", " Estádio R7", " Estádio R8",
                    " Estádio R9"}},
      {QTipo, {" Tipo I", " Tipo II", " Tipo III"}},
      {QPopulacao, {" Espaçamento", " Arranjo", " Compensação"}},
      {QNutricao, {" Mobilidade na planta", " Teor crítico na planta", " Teor crítico no solo"}},
      {QCalagem, {" Importância", " Cálculo"}},
      {QAdubacao, {" Nitrogênio", " Fósforo", " Potássio", " Análise do solo"}},
      {QIrrigacao, {" Definição", " Planejamento", " Exemplo"}},
      {QQuimigacao, {" Definição", " Equipamento"}},
      {QDaninhas, {" Braquiária", " Carrapicho", " Capim colchão", " Capim colonião", " Caruru",
                   " Fedegoso", " Guanxuma", " Leiteiro", " Marmelada", " Pé-de-galinha",
                   " Picão preto", " Trapoeraba"}},
      {QPragas, {" Ácaro branco", " Cigarrinha verde", " Lagarta elasmo", " Lagarta rosca",
                 " Lagarta das folhas", " Larva minadora", " Mosca branca", " Tripes",
                 " Vaquinha"}},
      {QDoencas, {" Alternária", " Antracnose", " Crestamento", " Ferrugem", " Fogo selvagem",
                  " Murcha de fusarium", " Podridão de fusarium", " Mancha angular",
                  " Mofo branco", " Mosaico dourado", " Podridão do colo", " Tombamento",
                  " Tolerância na semente"}},
  };
  for (const auto& t : tabela) {
    for (size_t i = 0; i < t.legendas.size(); ++i) {
      // Item captions start at index 1, the same range ItensRealcados counts.
      EXPECT_EQ(P().Itens[t.quadro][static_cast<int>(i) + 1].Caption(), t.legendas[i]);
    }
  }
  EXPECT_EQ(P().Itens[QAutores][2].Caption(), " Equipe Tarvel");
  EXPECT_FALSE(P().Itens[QAutores][1].Visible());
  // In QCalagem the order is swapped: item 2 sits at 0 and item 1 one 255 step below it.
  EXPECT_EQ(P().Itens[QCalagem][2].Top(), 0) << "Cálculo lies above Importância";
  EXPECT_EQ(P().Itens[QCalagem][1].Top(), 255);
}

TEST_F(TopicColumn, PointerOverEachAreaSetsTheWholeMenuState) {
  // Start from a busy state: a frame open with an item highlighted.
  auto prepara = [&] {
    Sobre(P().Linhas[LDaninhas][0]);
    Sobre(P().Itens[QDaninhas][5]);
  };
  // Fundo and Quadro close everything but leave the item highlight, while Imagem also resets
  // items. Image6 and Image7 keep the frame open with the default pointer but reset items. Ilvar
  // keeps the frame and item but clears the row.
  const struct {
    const char* area;
    std::function<ui::Control&()> control;
    bool selecao;
    int linha;   // highlighted row afterwards; -2 unchanged (Daninhas)
    int quadro;  // open frame afterwards
    int itens;   // highlighted items afterwards
  } casos[] = {
      {"row", [&]() -> ui::Control& { return P().Linhas[LClima][1]; }, true, LClima, QClima, 0},
      {"Voviv", [&]() -> ui::Control& { return P().Linhas[LVoviv][0]; }, true, LVoviv, -1, 0},
      {"item", [&]() -> ui::Control& { return P().Itens[QDaninhas][7]; }, true, LDaninhas,
       QDaninhas, 1},
      {"Fundo", [&]() -> ui::Control& { return P().Fundo; }, false, -1, -1, 1},
      {"Quadro", [&]() -> ui::Control& { return P().Quadro; }, false, -1, -1, 1},
      {"Imagem", [&]() -> ui::Control& { return P().Imagem; }, false, -1, -1, 0},
      {"Image6", [&]() -> ui::Control& { return P().Image6; }, false, LDaninhas, QDaninhas, 0},
      {"Image7", [&]() -> ui::Control& { return P().Image7; }, false, LDaninhas, QDaninhas, 0},
      {"Image2", [&]() -> ui::Control& { return P().Image2[1]; }, true, LDaninhas, QDaninhas, 1},
      {"Label1", [&]() -> ui::Control& { return P().Label1; }, true, LDaninhas, QDaninhas, 1},
      {"Label2", [&]() -> ui::Control& { return P().Label2; }, true, LDaninhas, QDaninhas, 1},
      {"Ilvar", [&]() -> ui::Control& { return P().Ilvar; }, true, -1, QDaninhas, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.area);
    prepara();
    Sobre(c.control());
    EXPECT_EQ(PonteiroDeSelecao(), c.selecao);
    EXPECT_EQ(PonteiroPadrao(), !c.selecao);
    EXPECT_EQ(LinhaRealcada(), c.linha);
    EXPECT_EQ(QuadroAberto(), c.quadro);
    EXPECT_EQ(ItensRealcados(), c.itens);
  }
  prepara();
  // Moving over the form itself with an empty event gives the default pointer, no highlighted row
  // and no open frame; the item count is not checked here.
  principal().Form_MouseMove({});
  EXPECT_TRUE(PonteiroPadrao());
  EXPECT_EQ(LinhaRealcada(), -1);
  EXPECT_EQ(QuadroAberto(), -1);
}

TEST_F(TopicColumn, MovingAlongTheMenu) {
  Sobre(P().Linhas[LClima][0]);
  Sobre(P().Linhas[LFenologia][0]);
  EXPECT_EQ(LinhaRealcada(), LFenologia);
  EXPECT_EQ(QuadroAberto(), QFenologia);

  Sobre(P().Itens[QFenologia][3]);
  Sobre(P().Itens[QFenologia][4]);
  EXPECT_TRUE(ItemRealcado(QFenologia, 4));
  EXPECT_TRUE(ItemNormal(QFenologia, 3));
  EXPECT_EQ(LinhaRealcada(), LFenologia) << "the row stays highlighted inside its frame";

  // Leaving over the page area: the item keeps its colours, hidden with its frame,
  // and the frame reopens with every item normal.
  Sobre(P().Quadro);
  // The hidden item keeps its colours; only reopening the frame through its row resets every item,
  // so the count drops to 0.
  EXPECT_TRUE(ItemRealcado(QFenologia, 4));
  Sobre(P().Linhas[LFenologia][0]);
  EXPECT_EQ(ItensRealcados(), 0);
}

TEST_F(TopicColumn, LogoKeepsTheOpenFrameWhileRowsGoBack) {
  Sobre(P().Linhas[LPragas][0]);
  // The logo clears the row highlight but leaves QPragas open, so its items can still be hovered
  // and highlighted with no row highlighted.
  Sobre(P().Ilvar);
  EXPECT_EQ(QuadroAberto(), QPragas);
  Sobre(P().Itens[QPragas][2]);
  EXPECT_TRUE(ItemRealcado(QPragas, 2));
  EXPECT_EQ(LinhaRealcada(), -1);
}

TEST_F(TopicColumn, DiseasesRowEnablesTheControlButtonEvenWhileHidden) {
  // Label1 is disabled by hand; the weeds row leaves it disabled, while column 1 of the diseases
  // row enables it without showing it.
  P().Label1.SetEnabled(false);
  Sobre(P().Linhas[LDaninhas][0]);
  EXPECT_FALSE(P().Label1.Enabled());
  Sobre(P().Linhas[LDoencas][1]);
  EXPECT_TRUE(P().Label1.Enabled());
  EXPECT_FALSE(P().Label1.Visible());
}

TEST_F(TopicColumn, HiddenItemsAreSetBackLikeTheOthers) {
  // Item 1 is hidden, yet both hovering a sibling and calling VoltaDefault directly must put its
  // colours back.
  P().Itens[QAutores][1].SetBackColor(ui::kWhite);
  Sobre(P().Itens[QAutores][2]);
  EXPECT_TRUE(ItemNormal(QAutores, 1));
  P().Itens[QAutores][1].SetBackColor(ui::kWhite);
  principal().VoltaDefault();
  EXPECT_TRUE(ItemNormal(QAutores, 1));
}

TEST_F(TopicColumn, CustomPointerComesBackAfterAnotherWindowSetTheArrow) {
  // Another window may leave the plain arrow set; the next move over the background restores the
  // custom default pointer.
  ui::SetPointer(ui::PointerKind::Arrow);
  Sobre(P().Fundo);
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Custom);
  EXPECT_TRUE(PonteiroPadrao());
}
