/*
 * Tests page navigation on the main form through ProgramaFixture. A test clicks frame items, the
 * two arrow images or the calculator items, then checks which holder's picture the main image
 * shows, the globals TopicoAtual, ItemAtual, DaninhaAtual, PragaAtual, Anterior and Proximo, and
 * which labels and images are visible. Each test starts a fresh program through Inicia in SetUp.
 * Pictures are compared by pointer, so a page must reuse the very picture its holder decoded.
 */
#include <gtest/gtest.h>

#include "pages/PageHolder.h"
#include "support/ProgramaFixture.h"

using namespace coluna;
using namespace TarvelModulo;

class Pages : public ProgramaFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicia()); }
  // Itens is indexed by frame constant, then by the 1-based item number used in the cases below.
  void Clica(int quadro, int i) { P().Itens[quadro][i].RaiseClick(); }
  // Image2[0] is the previous arrow and Image2[1] the next, in the order that Setas returns them.
  void Seta(int i) { P().Image2[i].RaiseClick(); }
  bool Mostra(const std::string& holder) {
    // The null check comes first, so a blank image never counts as a match for a holder whose
    // picture is also null.
    return P().Imagem.Picture() != nullptr && P().Imagem.Picture() == pages::HolderPicture(holder);
  }
  std::pair<bool, bool> Setas() { return {P().Image2[0].Visible(), P().Image2[1].Visible()}; }
};

TEST_F(Pages, EveryItemShowsItsPageAndRecordsIt) {
  // Expected fore colours of Label2 for the weed and pest recommendations.
  constexpr ui::Color kVermelho = 0x00000080, kVerde = 0x00004000;
  struct Caso {
    int quadro, item;
    const char* holder;
    const char* topico;
    const char* nome;    // stored weed or pest name
    const char* label2;  // caption when shown, nullptr when hidden
    ui::Color cor;
    bool botao;  // control-measures button
  };
  // Pages whose only effect is the page, topic and item. Disease items 1 and 12 show the
  // control-measures button; item 13 does not.
  std::vector<Caso> casos = {
      {QClima, 1, "Clima01", "Clima", nullptr, nullptr, 0, false},
      {QClima, 4, "Clima04", "Clima", nullptr, nullptr, 0, false},
      {QFenologia, 7, "Fenologia07", "Fenologia", nullptr, nullptr, 0, false},
      {QTipo, 3, "Tipo03", "Tipo", nullptr, nullptr, 0, false},
      {QPopulacao, 2, "Populacao02", "População", nullptr, nullptr, 0, false},
      {QNutricao, 1, "Nutricao01", "Nutrição", nullptr, nullptr, 0, false},
      {QCalagem, 1, "Calagem01", "Calagem", nullptr, nullptr, 0, false},
      {QIrrigacao, 3, "Irrigacao03", "Irrigação", nullptr, nullptr, 0, false},
      {QQuimigacao, 2, "Quimigacao02", "Quimigação", nullptr, nullptr, 0, false},
      {QAutores, 2, "Autores02", "Autores", nullptr, nullptr, 0, false},
      {QDoencas, 1, "Doencas01", "Doenças", nullptr, nullptr, 0, true},
      {QDoencas, 12, "Doencas12", "Doenças", nullptr, nullptr, 0, true},
      {QDoencas, 13, "Doencas13", "Doenças", nullptr, nullptr, 0, false},
  };
  const char* daninhas[] = {"Braquiária", "Carrapicho",    "Capim colchão", "Capim colonião",
                            "Caruru",     "Fedegoso",      "Guanxuma",      "Leiteiro",
                            "Marmelada",  "Pé-de-galinha", "Picão preto",   "Trapoeraba"};
  for (int i = 1; i <= 12; ++i) {
    // Static so the strings outlive the loop body: casos keeps their c_str pointers until the
    // checks below run. Index 0 stays unused.
    static std::vector<std::string> holders(13);
    // Two digits always: i=4 gives "Daninhas04" and i=12 gives "Daninhas12".
    holders[i] = "Daninhas" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    // Weeds 4 and 6 have no recommendation, so Label2 must be hidden there.
    const bool com = i != 4 && i != 6;
    casos.push_back({QDaninhas, i, holders[i].c_str(), "Daninhas", daninhas[i - 1],
                     com ? "Herbicida recomendado" : nullptr, kVermelho, false});
  }
  const char* pragas[] = {
      "Ácaro branco",   "Cigarrinha verde", "Lagarta elasmo", "Lagarta rosca", "Lagarta das folhas",
      "Larva minadora", "Mosca branca",     "Tripes",         "Vaquinha"};
  for (int i = 1; i <= 9; ++i) {
    static std::vector<std::string> holders(10);
    // One digit is enough, since i never exceeds 9.
    holders[i] = "Pragas0" + std::to_string(i);
    // Pests 2 and 7 to 9 carry the recommendation caption.
    const bool com = i == 2 || i >= 7;
    casos.push_back({QPragas, i, holders[i].c_str(), "Pragas", pragas[i - 1],
                     com ? "Inseticida recomendado" : nullptr, kVerde, false});
  }
  // All cases run in one program, one click after another, so each check also shows that nothing
  // of the previous page lingers.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.holder);
    Clica(c.quadro, c.item);
    EXPECT_TRUE(Mostra(c.holder));
    EXPECT_EQ(TopicoAtual, c.topico);
    EXPECT_EQ(ItemAtual, c.item);
    if (c.quadro == QDaninhas) {
      EXPECT_EQ(DaninhaAtual, c.nome);
    }
    if (c.quadro == QPragas) {
      EXPECT_EQ(PragaAtual, c.nome);
    }
    EXPECT_EQ(P().Label2.Visible(), c.label2 != nullptr);
    if (c.label2 != nullptr) {
      EXPECT_EQ(P().Label2.Caption(), c.label2);
      EXPECT_EQ(P().Label2.ForeColor(), c.cor);
    }
    EXPECT_EQ(P().Label1.Visible(), c.botao);
    EXPECT_EQ(P().Image7.Visible(), c.botao);
    EXPECT_FALSE(P().Image6.Visible());
  }
}

TEST_F(Pages, HolderIsCreatedOnceAndItsPictureShared) {
  // The decode counter is global, so only its growth during this test is checked.
  const long antes = ui::PictureDecodeCount();
  Clica(QClima, 2);
  const auto primeira = P().Imagem.Picture();
  Clica(QClima, 3);
  Clica(QClima, 2);
  EXPECT_EQ(P().Imagem.Picture(), primeira);
  EXPECT_EQ(P().Imagem.Picture(), pages::Holder("Clima02")->Picture());
  // Clima02 and Clima03 are decoded once each; the return to Clima02 reuses the first picture.
  EXPECT_EQ(ui::PictureDecodeCount() - antes, 2) << "one decode per distinct page";
  EXPECT_TRUE(pages::Holder("Clima02")->IsLoaded());
  // The holder stays loaded but hidden: only its picture is put on Imagem.
  EXPECT_FALSE(pages::Holder("Clima02")->IsVisible());
}

TEST_F(Pages, ArrowsFollowThePosition) {
  const struct {
    int quadro, item;
    // setas is {previous visible, next visible}.
    std::pair<bool, bool> setas;
  } casos[] = {{QClima, 1, {false, true}},   {QClima, 2, {true, true}},
               {QClima, 4, {true, false}},   {QDoencas, 13, {true, false}},
               {QCalagem, 1, {true, false}}, {QAutores, 2, {true, false}}};
  for (const auto& c : casos) {
    Clica(c.quadro, c.item);
    EXPECT_EQ(Setas(), c.setas) << c.quadro << "/" << c.item;
  }
}

TEST_F(Pages, ArrowsStepWithinTheTopic) {
  Clica(QClima, 1);
  Seta(1);
  EXPECT_TRUE(Mostra("Clima02"));
  EXPECT_EQ(ItemAtual, 2);
  EXPECT_EQ(Setas(), std::make_pair(true, true));
  // A plain arrow step leaves both flags at 0; only the liming arrow sets Anterior, and only while
  // its calculator is open.
  EXPECT_EQ(Anterior, 0);
  EXPECT_EQ(Proximo, 0);

  Clica(QDoencas, 12);
  Seta(1);
  EXPECT_TRUE(Mostra("Doencas13"));
  EXPECT_EQ(Setas(), std::make_pair(true, false));
  // Doencas13 has no control-measures button, as in the first test.
  EXPECT_FALSE(P().Label1.Visible());

  Clica(QDaninhas, 2);
  Seta(0);
  EXPECT_EQ(ItemAtual, 1);
  EXPECT_EQ(DaninhaAtual, "Braquiária");
  EXPECT_TRUE(P().Label2.Visible());
  // The step reaches weed 1, the first item, so the previous arrow hides again.
  EXPECT_FALSE(P().Image2[0].Visible());

  // A frame click shows exactly its item whatever ItemAtual held.
  ItemAtual = 7;
  Clica(QTipo, 2);
  EXPECT_TRUE(Mostra("Tipo02"));
}

TEST_F(Pages, AuthorsArrowsLeadToTheEmptyFirstItemAndBack) {
  Clica(QAutores, 2);
  Seta(0);
  EXPECT_EQ(ItemAtual, 1);
  // Item 1 of Autores has no page of its own, so item 2's picture stays while the arrows move to
  // the first position.
  EXPECT_TRUE(Mostra("Autores02")) << "item 1 keeps the picture";
  EXPECT_EQ(Setas(), std::make_pair(false, true));
  Seta(1);
  EXPECT_EQ(ItemAtual, 2);
  EXPECT_TRUE(Mostra("Autores02"));
}

TEST_F(Pages, LimingPreviousArrowOpensTheCalculatorWithTheFlagSet) {
  std::int16_t anteriorAberto = 0;
  bool inicialAberto = false;
  // The handler runs while the modal form is open, records the state at that moment, then unloads
  // the form so that the click can return.
  backend.OnModal("Calagem02", [&](ui::Form& f) {
    anteriorAberto = Anterior;
    inicialAberto = Mostra("FundoPrincipal");
    f.Unload();
  });
  Clica(QCalagem, 1);
  Seta(0);
  // Anterior is -1 while the calculator is open and back to 0 after it.
  EXPECT_EQ(anteriorAberto, -1);
  EXPECT_TRUE(inicialAberto);
  EXPECT_EQ(Anterior, 0);
  EXPECT_EQ(TopicoAtual, "Calagem");
  EXPECT_EQ(ItemAtual, 2);
  // After the calculator closes, both arrows hide and the main background shows, though topic and
  // item now point at Calagem 2.
  EXPECT_EQ(Setas(), std::make_pair(false, false));
  EXPECT_FALSE(P().Label2.Visible());
  EXPECT_TRUE(Mostra("FundoPrincipal"));
}

TEST_F(Pages, FertilizationCalculatorLeavesTheNavigationAlone) {
  Clica(QPragas, 3);
  // Registered before the click, so the modal calculator unloads at once.
  backend.OnModal("Adubacao03", [](ui::Form& f) { f.Unload(); });
  Clica(QAdubacao, 2);
  EXPECT_TRUE(Mostra("FundoPrincipal"));
  EXPECT_EQ(TopicoAtual, "Pragas");
  EXPECT_EQ(ItemAtual, 3);
  // The calculator shows the background but keeps Pragas 3, so the next arrow still leads to
  // Pragas04.
  EXPECT_EQ(Setas(), std::make_pair(true, true));
  Seta(1);
  EXPECT_TRUE(Mostra("Pragas04"));
}

// A page picture cut short would show half decoded: it is reported like any
// broken file, by name, and the page area shows nothing.
TEST_F(Pages, PagePictureCutShortIsReportedAndNothingShown) {
  const auto raiz = pasta / "assets";
  // The assets are copied into the test folder, so truncating them leaves the shared asset
  // directory untouched.
  std::filesystem::copy(TARVEL_ASSET_DIR, raiz, std::filesystem::copy_options::recursive);
  const struct {
    int quadro, item;
    const char* arquivo;
  } casos[] = {{QClima, 1, "Clima01/Picture.jpg"}, {QDaninhas, 2, "Daninhas02/Picture.bmp"}};
  for (const auto& c : casos) {
    const auto arquivo = raiz / c.arquivo;
    // Keeps two thirds of each file: one of 3000 bytes becomes 2000.
    std::filesystem::resize_file(arquivo, std::filesystem::file_size(arquivo) * 2 / 3);
  }
  // From here on, the program reads its pictures from the damaged copy.
  ui::SetAssetRoot(raiz.string());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    // The logs are cleared in each case, so that each click must raise exactly one message.
    backend.ClearLogs();
    Clica(c.quadro, c.item);
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find(c.arquivo), std::string::npos);
    EXPECT_NE(backend.Messages()[0].text.find("arquivo danificado"), std::string::npos);
    EXPECT_EQ(backend.Messages()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(P().Imagem.Picture(), nullptr);
  }
}
