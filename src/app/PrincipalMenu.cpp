// The topic column of the main window: its design at load and its hover.
#include <algorithm>

#include "Settings.h"
#include "app/Principal.h"
#include "ui/Application.h"

using namespace coluna;

namespace {
// Row and item colors; on hover a box or item turns white and its text takes this color instead.
constexpr ui::Color kLinhaNormal = 0x00005000;
constexpr ui::Color kItemNormal = 0x00007000;
constexpr ui::Color kFundoDoQuadro = 0x00E0E0E0;
const ui::Font kFonteDaColuna{"Arial", 8.25, true, false};

// Applies the column's shared look and returns the same label, so it can wrap the result of Add
// directly.
ui::Label& Estilo(ui::Label& l, ui::Color fundo) {
  l.SetBorder(ui::BorderStyle::FixedSingle);
  l.SetFont(kFonteDaColuna);
  l.SetBackColor(fundo);
  l.SetForeColor(ui::kWhite);
  return l;
}
}  // namespace

// Builds the rows and the frames; called from the controls' constructor so
// that they lie above the left panel and the page area.
void CriaColunaDeTopicos(PrincipalControls& c) {
  // Each row is a two-label array: index 1 is the box, which carries the background, and index 0
  // is the caption, which carries the text color, as the hover code expects.
  for (int i = 0; i < kLinhas; ++i) {
    const LinhaDesenho& d = kLinhasDesenho[i];
    // The box first, so that the caption label lies above it.
    auto& caixa = Estilo(c.Linhas[i].Add(c.f, d.nome, 1, {420, d.topCaixa, 1455, 255}), kLinhaNormal);
    // Transparent, so the box color shows through behind the caption.
    auto& legenda = Estilo(c.Linhas[i].Add(c.f, d.nome, 0, {420, d.top, 1455, 255}), kLinhaNormal);
    legenda.SetBackStyle(ui::BackStyle::Transparent);
    legenda.SetCaption(d.legenda);
    // Rows that open a frame show a ">" pushed right by 28 spaces; rows without a frame get no
    // marker.
    caixa.SetCaption(d.quadro == kSemQuadro ? "" : std::string(28, ' ') + ">");
    legenda.SetVisible(d.visivel);
    caixa.SetVisible(d.visivel);
  }
  for (int q = 0; q < kQuadros; ++q) {
    const QuadroDesenho& d = kQuadrosDesenho[q];
    // Built hidden at the origin with zero height; DispoeQuadros later gives each frame its place
    // and height.
    c.Quadros[q] = std::make_unique<ui::Frame>(c.f, d.nome, ui::Rect{0, 0, d.largura, 0});
    ui::Frame& quadro = *c.Quadros[q];
    quadro.SetBorder(ui::BorderStyle::None);
    quadro.SetBackColor(kFundoDoQuadro);
    quadro.SetVisible(false);
    for (const Item& item : d.desenho) {
      auto& l = Estilo(c.Itens[q].Add(quadro, d.itens, item.indice, {0, item.top, d.larguraItem, 255}),
                       kItemNormal);
      l.SetVisible(item.visivel);
      l.SetEnabled(item.habilitado);
    }
  }
}

// Places each frame just right of the history row and level with the top of its own row: a left of
// 420 plus a width of 1455 puts frames at 1875. The height is the lowest bottom among the visible
// items, so hidden items don't stretch a frame, and a frame with no visible item gets height 0.
void Principal::DispoeQuadros() {
  auto& c = this->c();
  const ui::Label& historico = c.Linhas[LHistorico][0];
  const int esquerda = historico.Left() + historico.Width();
  for (int q = 0; q < kQuadros; ++q) {
    const QuadroDesenho& d = kQuadrosDesenho[q];
    int fundo = 0;
    for (auto& item : c.Itens[q]) {
      if (item->Visible()) fundo = std::max(fundo, item->Top() + item->Height());
    }
    ui::Frame& quadro = *c.Quadros[q];
    quadro.SetGeometry({esquerda, c.Linhas[d.linhaDoTopo][0].Top(), quadro.Width(), fundo});
  }
}

void Principal::PoeLegendas() {
  auto& c = this->c();
  for (int q = 0; q < kQuadros; ++q) {
    // Entry k-1 goes to item k, because items are numbered from 1; an empty entry keeps the design
    // caption.
    const auto legendas = Legendas(q, settings::NomeAutor);
    for (int i = 1; i <= static_cast<int>(legendas.size()); ++i) {
      if (!legendas[i - 1].empty()) c.Itens[q][i].SetCaption(legendas[i - 1]);
    }
  }
}

void Principal::PonteiroDeSelecao() {
  ui::SetCustomPointer(c().ImgCursorSelecionar.Picture());
}

void Principal::PonteiroNormal() {
  ui::SetCustomPointer(c().ImgCursorDefault.Picture());
}

void Principal::PonteiroSelecionar(const ui::MouseArgs&) { PonteiroDeSelecao(); }

void Principal::LinhasNormais() {
  for (auto& linha : c().Linhas) {
    linha[1].SetBackColor(kLinhaNormal);
    linha[0].SetForeColor(ui::kWhite);
  }
}

// Inverts one row and restores every other, so at most one row looks selected; realcada must be a
// valid row index.
void Principal::RealcaLinha(int realcada) {
  auto& c = this->c();
  c.Linhas[realcada][1].SetBackColor(ui::kWhite);
  c.Linhas[realcada][0].SetForeColor(kLinhaNormal);
  for (int i = 0; i < kLinhas; ++i) {
    if (i == realcada) continue;
    c.Linhas[i][1].SetBackColor(kLinhaNormal);
    c.Linhas[i][0].SetForeColor(ui::kWhite);
  }
}

void Principal::MostraSoQuadro(int mostrado) {
  auto& c = this->c();
  // Showing the chosen frame first and then hiding the rest leaves at most one frame visible;
  // kSemQuadro hides them all.
  if (mostrado != kSemQuadro) c.Quadros[mostrado]->SetVisible(true);
  for (int q = 0; q < kQuadros; ++q) {
    if (q != mostrado) c.Quadros[q]->SetVisible(false);
  }
}

void Principal::VoltaDefault() {
  auto& c = this->c();
  // Only items 1 to tratados of each listed frame are repainted.
  for (int q : kOrdemVoltaDefault) {
    for (int k = 1; k <= kQuadrosDesenho[q].tratados; ++k) {
      c.Itens[q][k].SetBackColor(kItemNormal);
      c.Itens[q][k].SetForeColor(ui::kWhite);
    }
  }
}

// The frame is switched before item colors are reset, so no highlight left from another frame
// survives.
void Principal::Linha_MouseMove(int linha) {
  const int quadro = kLinhasDesenho[linha].quadro;
  if (linha == LDoencas) c().Label1.SetEnabled(true);
  PonteiroDeSelecao();
  RealcaLinha(linha);
  MostraSoQuadro(quadro);
  VoltaDefault();
}

// An index outside 1 to tratados leaves every item of the frame in its normal colors.
void Principal::Itens_MouseMove(int quadro, int indice) {
  PonteiroDeSelecao();
  auto& itens = c().Itens[quadro];
  for (int k = 1; k <= kQuadrosDesenho[quadro].tratados; ++k) {
    if (k == indice) {
      itens[k].SetBackColor(ui::kWhite);
      itens[k].SetForeColor(kItemNormal);
    } else {
      itens[k].SetBackColor(kItemNormal);
      itens[k].SetForeColor(ui::kWhite);
    }
  }
}

// Hides every frame but leaves item colors as they are; Imagem_MouseMove also resets those.
void Principal::AreaDeRetorno_MouseMove() {
  PonteiroNormal();
  LinhasNormais();
  MostraSoQuadro(kSemQuadro);
}

void Principal::Form_MouseMove(const ui::MouseArgs&) { AreaDeRetorno_MouseMove(); }

void Principal::Imagem_MouseMove() {
  AreaDeRetorno_MouseMove();
  VoltaDefault();
}

void Principal::Image6_MouseMove() {
  VoltaDefault();
  PonteiroNormal();
}

void Principal::Image7_MouseMove() {
  PonteiroNormal();
  VoltaDefault();
}

// The open frame stays visible.
void Principal::Ilvar_MouseMove() {
  PonteiroDeSelecao();
  LinhasNormais();
}
