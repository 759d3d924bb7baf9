/*
 * Builds and starts the main window. The PrincipalControls constructor loads the window's pictures
 * and creates the topic column. Wire routes each control's mouse and click events, by row, frame
 * and index, to Principal's handlers. Form_Load checks the display, shows any warnings, then lays
 * out the frames and captions. Warnings are put together from entries of the Mensagem table, which
 * IniciaTextos fills.
 */
#include "app/Principal.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Settings.h"
#include "module/TarvelModulo.h"
#include "pages/PageHolder.h"
#include "platform/Platform.h"
#include "ui/Application.h"

using namespace TarvelModulo;

namespace {
constexpr char CR = '\r';
// The main window lives to the end of the run, and so do its pictures.
constexpr ui::PictureUse kParaSempre = ui::PictureUse::Held;

// Entries of the text table that make up each display warning.
struct PartesDoAviso {
  // Indexes into Mensagem: x and y go into the first two paragraphs, and s3 to s5 close the list.
  int x, y, s3, s4, s5;
};

PartesDoAviso PartesDe(Principal::Aviso aviso) {
  switch (aviso) {
    case Principal::Aviso::Cores:
      return {26, 27, 23, 28, 25};
    case Principal::Aviso::FontesGrandes:
      return {11, 16, 20, 21, 22};
    case Principal::Aviso::OutraFonte:
      return {12, 16, 20, 21, 22};
    case Principal::Aviso::AreaDaTela:
      return {13, 17, 23, 24, 25};
  }
  // Reached only for a value outside the enum; every index is then 0.
  return {};
}
}  // namespace

PrincipalControls::PrincipalControls(ui::Form& form) : f(form) {
  Fundo.SetPicture(ui::LoadPicture("Principal/Fundo.bmp", kParaSempre));
  Ilvar.SetPicture(ui::LoadPicture("Principal/Ilvar.bmp", kParaSempre));
  // The cursor images stay hidden; only their pictures are used, and Form_Load makes
  // ImgCursorDefault's picture the pointer.
  ImgCursorDefault.SetPicture(ui::LoadPicture("Principal/ImgCursorDefault.cur"));
  ImgCursorDefault.SetVisible(false);
  ImgCursorSelecionar.SetPicture(ui::LoadPicture("Principal/ImgCursorSelecionar.cur"));
  ImgCursorSelecionar.SetVisible(false);

  Quadro.SetBackColor(ui::kWhite);
  Quadro.SetBorder(ui::BorderStyle::None);
  Quadro.SetPicture(ui::LoadPicture("Principal/Quadro.bmp", kParaSempre));
  Image7.SetPicture(ui::LoadPicture("Principal/Image7.bmp", kParaSempre));
  Image7.SetVisible(false);
  Image6.SetPicture(ui::LoadPicture("Principal/Image6.bmp", kParaSempre));
  Image6.SetVisible(false);
  // The two arrow areas: index 0 at left 480 and index 1 at left 1320, both hidden at first.
  Image2.Add(Quadro, "Image2", 0, {480, 630, 615, 585}).SetVisible(false);
  Image2.Add(Quadro, "Image2", 1, {1320, 630, 615, 585}).SetVisible(false);
  Label1.SetBackStyle(ui::BackStyle::Transparent);
  Label1.SetVisible(false);

  Label2.SetBackStyle(ui::BackStyle::Transparent);
  Label2.SetFont({"MS Sans Serif", 9.75, true, true});
  Label2.SetForeColor(0x00004000);
  Label2.SetCaption("Herbicidas recomendados");
  Label2.SetAutoSize(true);

  CriaColunaDeTopicos(*this);
}

Principal::Principal() : FormOf("Principal", {0, 0, 11910, 8340}) {
  SetBackColor(ui::kWhite);
  SetFormPicture(ui::LoadPicture("Principal/Background.bmp", kParaSempre));
}

void Principal::Wire(PrincipalControls& c) {
  c.MenuSair.Click = [this] { MenuSair_Click(); };

  for (int linha = 0; linha < coluna::kLinhas; ++linha) {
    // Each handler captures its row or frame index, so one handler per array can tell its elements
    // apart.
    c.Linhas[linha].OnMouseMove = [this, linha](int, const ui::MouseArgs&) {
      Linha_MouseMove(linha);
    };
  }
  for (int quadro = 0; quadro < coluna::kQuadros; ++quadro) {
    c.Itens[quadro].OnMouseMove = [this, quadro](int indice, const ui::MouseArgs&) {
      Itens_MouseMove(quadro, indice);
    };
  }
  c.Fundo.MouseMove = [this](const ui::MouseArgs&) { AreaDeRetorno_MouseMove(); };
  c.Quadro.MouseMove = [this](const ui::MouseArgs&) { AreaDeRetorno_MouseMove(); };
  c.Imagem.MouseMove = [this](const ui::MouseArgs&) { Imagem_MouseMove(); };
  c.Image6.MouseMove = [this](const ui::MouseArgs&) { Image6_MouseMove(); };
  c.Image7.MouseMove = [this](const ui::MouseArgs&) { Image7_MouseMove(); };
  c.Image2.OnMouseMove = [this](int, const ui::MouseArgs&) { PonteiroDeSelecao(); };
  c.Label1.MouseMove = [this](const ui::MouseArgs& a) { PonteiroSelecionar(a); };
  c.Label2.MouseMove = [this](const ui::MouseArgs&) { PonteiroDeSelecao(); };
  c.Ilvar.MouseMove = [this](const ui::MouseArgs&) { Ilvar_MouseMove(); };

  for (int quadro = 0; quadro < coluna::kQuadros; ++quadro) {
    c.Itens[quadro].OnClick = [this, quadro](int indice) {
      // Item_Click takes an int16 by reference and may rewrite it; the rewrite lands only in this
      // local copy.
      auto i = static_cast<std::int16_t>(indice);
      Item_Click(quadro, i);
    };
  }
  c.Image2.OnClick = [this](int indice) { Image2_Click(indice); };
  c.Label1.Click = [this] { Label1_Click(); };
  c.Label2.Click = [this] { Label2_Click(); };
  // The cost row is the only row that reacts to a click.
  c.Linhas[coluna::LVoviv].OnClick = [this](int) { VovivPrincipal_Click(); };
  c.Ilvar.Click = [this] { Ilvar_Click(); };
}

std::string Principal::TextoDoAviso(Aviso aviso) {
  const PartesDoAviso p = PartesDe(aviso);
  const auto& M = Mensagem;
  std::string t;
  // Example for Cores: M[10]+M[26]+M[14], two CRs, M[15]+M[27], two CRs, then M[18], M[19], M[23],
  // M[28] and M[25], one per line.
  t += M[10] + M[p.x] + M[14] + CR + CR;
  t += M[15] + M[p.y] + CR + CR;
  t += M[18] + CR + M[19] + CR + M[p.s3] + CR + M[p.s4] + CR + M[p.s5];
  return t;
}

void Principal::MostraAviso(Aviso aviso) {
  ui::MsgBox(TextoDoAviso(aviso), ui::MessageIcon::Exclamation, Mensagem[0]);
}

bool Principal::VerificaCores() {
  const auto caps = platform::Current().DisplayCapabilities();
  // With no capabilities it returns before IniciaTextos and the single-copy check.
  if (!caps) return false;
  // Computed wide so that 32 bits per pixel cannot overflow: such a display
  // has more colours than the count can say, which is plenty.
  const double cores = std::pow(2.0, static_cast<double>(caps->planes) * caps->bitsPerPixel);
  constexpr double kMaximo = std::numeric_limits<std::int32_t>::max();
  NumeroDeCores = cores > kMaximo ? std::numeric_limits<std::int32_t>::max()
                                  : static_cast<std::int32_t>(std::lround(cores));
  IniciaTextos();
  if (!platform::Current().AcquireSingleCopy()) {
    ui::MsgBox(Mensagem[1], ui::MessageIcon::Information, Mensagem[0]);
    ui::End();
  }
  if (NumeroDeCores <= 256) MostraAviso(Aviso::Cores);
  return true;
}

void Principal::Form_Load() {
  VerificaCores();  // a display that cannot be asked skips straight on

  // Fills the text table even when VerificaCores returned early, before the caption and the
  // warnings read it.
  IniciaTextos();
  SetCaption(Mensagem[0] + settings::CreditoTitulo);
  ui::SetCustomPointer(c().ImgCursorDefault.Picture());

  const int twips = platform::Current().TwipsPerPixelX();
  // 12 twips per pixel warns of large fonts and calls ui::End; 15 passes silently; any other value
  // only warns.
  if (twips == 12) {
    MostraAviso(Aviso::FontesGrandes);
    ui::End();
  } else if (twips != 15) {
    MostraAviso(Aviso::OutraFonte);
  }
  if (platform::Current().ScreenWidthTwips() < 12000) MostraAviso(Aviso::AreaDaTela);

  c().Imagem.Move(0, 0);
  DispoeQuadros();
  PoeLegendas();
  // The page area's background comes from the FundoPrincipal page holder, and the product label
  // starts hidden.
  c().Imagem.SetPicture(pages::HolderPicture("FundoPrincipal"));
  c().Label2.SetVisible(false);
}

void Principal::Form_Unload() { ui::End(); }

void Principal::MenuSair_Click() { ui::End(); }
