/*
 * Checks the start-up path of the main module against a scriptable platform and a message backend.
 * It covers the warning texts built by IniciaTextos, the display and single-copy checks run inside
 * Inicia, and the window state after a load. Each test sets fields on plataforma before calling
 * Inicia and then reads back, in order, the message boxes the backend recorded. Inicia returns
 * false when the load stops early, and the window is shown only when it does not. A parametrized
 * table covers colour depth, font scale and screen width with one test body.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "pages/PageHolder.h"
#include "support/ProgramaFixture.h"

using ui::MessageIcon;
using namespace TarvelModulo;

namespace {
const std::string kTitulo = "Tarvel (v. 1,0)\u00A9";

// Messages break lines with bare '\r'. When there is none, find gives npos and substr keeps the
// whole text, so a one-line message comes back unchanged.
std::string PrimeiraLinha(const std::string& texto) { return texto.substr(0, texto.find('\r')); }
}  // namespace

class Startup : public ProgramaFixture {};

TEST_F(Startup, WarningTextsAreComposedFromTheTable) {
  // Must be set before IniciaTextos, because the colour count is written into the composed text;
  // 256 gives "(256 Cores)".
  NumeroDeCores = 256;
  IniciaTextos();
  const std::string cores = Principal::TextoDoAviso(Principal::Aviso::Cores);
  EXPECT_EQ(cores,
            "A configuração atual do seu monitor de vídeo (256 Cores) não é adequada para o bom "
            "funcionamento deste programa.\r\rPara que o programa funcione corretamente, é "
            "necessário configurar o número de cores do monitor de vídeo para um valor acima de "
            "256 cores.\r\r1) A partir do 'Menu Iniciar', selecione 'Configurações' e clique em "
            "'Painel de Controle';\r2) Dentro do 'Painel de Controle', clique em 'Vídeo' (ou "
            "'Display');\r3) Selecione a pasta 'Configurações';\r4) No campo 'Cores', selecione "
            "um valor maior que 256 cores.\r5) Clique em 'OK' para confirmar a alteração.");
  const std::string area = Principal::TextoDoAviso(Principal::Aviso::AreaDaTela);
  // Only the first paragraph, up to and including the first "\r\r", is compared; the rest of the
  // screen-area text is checked only for having no '\n'.
  EXPECT_EQ(area.substr(0, area.find("\r\r") + 2),
            "A configuração atual do seu monitor de vídeo (Área da tela: 640 por 480 pixels) "
            "não é adequada para o bom funcionamento deste programa.\r\r");
  EXPECT_EQ(area.find('\n'), std::string::npos);
}

// Display situations and the message boxes they give, in order.
struct DisplayCase {
  const char* name;
  // Bits per pixel reported by the display: 8 bits (256 colours) gives the colour warning, while
  // 16, 24 and 32 give none.
  int bitsPerPixel;
  // At 1440 twips per inch, 15 twips per pixel is 96 dpi, 12 is 120 dpi and 10 is 144 dpi, which
  // are the font-size cases below.
  int twipsPerPixel;
  int widthPixels;
  // First line of each box expected, in the order shown; an empty list means no box at all.
  std::vector<std::string> firstLines;
  // True when the load stops after its warning, so Inicia returns false and the window stays
  // hidden.
  bool ends;
};

class StartupDisplay : public Startup, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(StartupDisplay, WarnsAsTheDisplayRequires) {
  const DisplayCase& c = GetParam();
  plataforma.display = platform::DisplayCaps{1, c.bitsPerPixel};
  plataforma.twipsPerPixel = c.twipsPerPixel;
  plataforma.screenWidthPixels = c.widthPixels;

  const bool started = Inicia();

  EXPECT_EQ(started, !c.ends);
  std::vector<std::string> lines;
  for (const auto& m : backend.Messages()) {
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.title, kTitulo);
    lines.push_back(PrimeiraLinha(m.text));
  }
  EXPECT_EQ(lines, c.firstLines);
  // The window is only shown after a completed load.
  EXPECT_EQ(principal().IsVisible(), !c.ends);
}

const std::string kAbre = "A configuração atual do seu monitor de vídeo";
const std::string kFecha = "não é adequada para o bom funcionamento deste programa.";

INSTANTIATE_TEST_SUITE_P(
    Table, StartupDisplay,
    ::testing::Values(
        DisplayCase{"Colours8bpp", 8, 15, 1024, {kAbre + " (256 Cores) " + kFecha}, false},
        DisplayCase{"Colours16bpp", 16, 15, 1024, {}, false},
        DisplayCase{"Colours24bpp", 24, 15, 1024, {}, false},
        DisplayCase{"Colours32bpp", 32, 15, 1024, {}, false},
        DisplayCase{"LargeFonts120dpiEndsBeforeScreenCheck",
                    24,
                    12,
                    640,
                    {kAbre + " (Tamanho da fonte: Fontes grandes) " + kFecha},
                    true},
        DisplayCase{"OtherFont144dpiThenScreenArea",
                    24,
                    10,
                    1024,
                    {kAbre + " (Tamanho da fonte: Outra...) " + kFecha,
                     kAbre + " (Área da tela: 640 por 480 pixels) " + kFecha},
                    false},
        DisplayCase{"Width800Passes", 24, 15, 800, {}, false},
        DisplayCase{"Width640Warns",
                    24,
                    15,
                    640,
                    {kAbre + " (Área da tela: 640 por 480 pixels) " + kFecha},
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, SecondCopyIsRefusedWithTheNotice) {
  // A second copy is refused with a single information box rather than the exclamation icon used
  // by the display warnings.
  plataforma.anotherCopyRunning = true;
  EXPECT_FALSE(Inicia());
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(backend.Messages()[0].text,
            "O programa já está aberto. Não é possível abrir mais de uma cópia do programa.");
  EXPECT_EQ(backend.Messages()[0].icon, MessageIcon::Information);
  EXPECT_EQ(backend.Messages()[0].title, kTitulo);
  EXPECT_TRUE(backend.Shows().empty() || !principal().IsVisible());
}

TEST_F(Startup, ThirtyTwoBitDisplayStillRefusesASecondCopy) {
  plataforma.display = platform::DisplayCaps{1, 32};
  plataforma.anotherCopyRunning = true;
  EXPECT_FALSE(Inicia());
  // The count is already stored as 2147483647, the largest 32-bit int, when the copy check
  // refuses, so the colour checks run before it.
  EXPECT_EQ(NumeroDeCores, 2147483647);
}

TEST_F(Startup, DisplayQueryFailureResumesAfterTheColourChecks) {
  // An empty display makes the query fail; the count stays 0, and, as the next comment notes, the
  // copy check is skipped too.
  plataforma.display.reset();
  plataforma.anotherCopyRunning = true;  // not asked: the load resumed past it
  ASSERT_TRUE(Inicia());
  EXPECT_EQ(NumeroDeCores, 0);
  EXPECT_TRUE(backend.Messages().empty());
  EXPECT_EQ(Mensagem[26], " (0 Cores) ");
  // rfind with position 0 only matches at the start, so this checks that the caption begins with
  // the title.
  EXPECT_EQ(principal().Caption().rfind(kTitulo, 0), 0u);
}

TEST_F(Startup, LoadLeavesTheWindowReady) {
  ASSERT_TRUE(Inicia());
  // A completed load keeps holding the single-copy lock.
  EXPECT_TRUE(plataforma.singleCopyHeld);
  EXPECT_EQ(principal().Caption(), kTitulo + " Equipe Tarvel. 17 de dezembro de 2026");
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Custom);
  ASSERT_NE(PonteiroNormal(), nullptr);
  EXPECT_EQ(ui::Pointer().icon, PonteiroNormal());
  EXPECT_EQ(PonteiroNormal()->HotSpotX(), 0);
  EXPECT_EQ(PonteiroSelecionar()->HotSpotX(), 6);
  EXPECT_EQ(P().Imagem.Left(), 0);
  EXPECT_EQ(P().Imagem.Top(), 0);
  EXPECT_EQ(P().Imagem.Picture(), pages::HolderPicture("FundoPrincipal"));
  EXPECT_EQ(P().Imagem.Picture()->Width(), 510);
  EXPECT_EQ(P().Imagem.Picture()->Height(), 454);
  EXPECT_FALSE(P().Label2.Visible());
  EXPECT_FALSE(P().Image2[0].Visible());
  EXPECT_FALSE(P().Image2[1].Visible());
  EXPECT_FALSE(P().Label1.Visible());
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(Startup, FinalizarAndTheCloseBoxEndTheProgramAtOnce) {
  ASSERT_TRUE(Inicia());
  // Both the menu item and the close box throw ProgramEnded at once, with no confirmation box, and
  // the backend records the end.
  EXPECT_THROW(P().MenuSair.RaiseClick(), ui::ProgramEnded);
  EXPECT_THROW(principal().CloseByUser(), ui::ProgramEnded);
  EXPECT_TRUE(backend.Ended());
}

TEST_F(Startup, MissingPictureIsReportedAndTheProgramGoesOn) {
  // The assets are copied into the fixture's folder, so that one picture can be deleted and
  // another corrupted without touching the shared asset directory.
  const auto root = pasta / "assets";
  std::filesystem::copy(TARVEL_ASSET_DIR, root, std::filesystem::copy_options::recursive);
  std::filesystem::remove(root / "Principal" / "Ilvar.bmp");
  {
    std::ofstream broken(root / "FundoPrincipal" / "Imagem.bmp", std::ios::trunc);
    broken << "not a bitmap";
  }
  // Must come before Inicia so that the load reads from the damaged copy.
  ui::SetAssetRoot(root.string());

  ASSERT_TRUE(Inicia());

  std::vector<std::string> texts;
  for (const auto& m : backend.Messages()) {
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.title, kTitulo);
    texts.push_back(m.text);
  }
  // Exactly one exclamation box per bad picture, in load order (the missing file first, then the
  // corrupt one); each control is left with no picture and the window is still shown.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("Ilvar.bmp"), std::string::npos);
  EXPECT_NE(texts[1].find("Imagem.bmp"), std::string::npos);
  EXPECT_EQ(P().Ilvar.Picture(), nullptr);
  EXPECT_EQ(P().Imagem.Picture(), nullptr);
  EXPECT_TRUE(principal().IsVisible());
}
