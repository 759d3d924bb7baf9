// Single borders as the X server shows them, at the scale the desktop's font
// resolution gives (CTest runs these again at 120 and 144 dpi).
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QTest>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ColunaDeTopicos.h"
#include "desktop/Desktop.h"
#include "desktop/Sossego.h"
#include "soil/Adubacao01.h"
#include "support/Aguarda.h"
#include "support/QtProgramaFixture.h"

using namespace coluna;

namespace {

constexpr QRgb kPreto = qRgb(0, 0, 0);
constexpr QRgb kBranco = qRgb(255, 255, 255);
constexpr QRgb kVerdeDaLinha = qRgb(0, 0x50, 0);
constexpr QRgb kVerdeDoItem = qRgb(0, 0x70, 0);
constexpr QRgb kAzulDaCtc = qRgb(0, 0, 0x80);

// The window's pixels on the X server, one per pixel of the screen.
QImage Tela(QWidget& janela) {
  QImage tela = janela.screen()->grabWindow(janela.winId()).toImage();
  tela.setDevicePixelRatio(1);
  return tela.convertToFormat(QImage::Format_RGB32);
}

// Where a widget lies among those pixels: at 1.25 or 1.5 its edges may fall
// inside a pixel.
QRectF EmPixels(const QWidget& w) {
  const qreal escala = w.devicePixelRatioF();
  return {QPointF(w.mapTo(w.window(), QPoint(0, 0))) * escala, QSizeF(w.size()) * escala};
}

QPoint NaTela(const QWidget& w) {
  return (QPointF(w.mapToGlobal(w.rect().center())) * w.devicePixelRatioF()).toPoint();
}

// Puts the real pointer on the middle of `w` until `pronto` holds. The window
// manager may still be placing the window, which then moves from under the
// pointer: each try moves it again, a pixel aside from the last, so that X
// reports a motion every time.
bool Aponta(const QWidget& w, const std::function<bool()>& pronto) {
  int aoLado = 0;
  return Aguarda([&] {
    if (pronto()) return true;
    x11::MovePointer(NaTela(w) + QPoint(aoLado ^= 1, 0));
    return false;
  });
}

// The pixels a widget covers: its edges rounded to the nearest pixel, as Qt
// clips it, so that neighbours edge to edge share no pixel and leave none.
QRect Coberto(const QWidget& w) {
  const QRectF r = EmPixels(w);
  const auto pixel = [](qreal borda) { return static_cast<int>(std::floor(borda + 0.5)); };
  return {QPoint(pixel(r.left()), pixel(r.top())),
          QPoint(pixel(r.right()) - 1, pixel(r.bottom()) - 1)};
}

// One side of a control: its outermost pixel where it is looked at, and the
// way inward.
struct Lado {
  const char* nome;
  QPoint naBorda;
  QPoint paraDentro;
};

// The sides are looked at away from the caption: the left and right ones at
// four fifths of the height, below the letters, the top and bottom ones at
// three quarters of the width, past them.
std::array<Lado, 4> Lados(const QWidget& w) {
  const QRect c = Coberto(w);
  const int x = c.left() + c.width() * 3 / 4;
  const int y = c.top() + c.height() * 4 / 5;
  return {{{"top", {x, c.top()}, {0, 1}},
           {"bottom", {x, c.bottom()}, {0, -1}},
           {"left", {c.left(), y}, {1, 0}},
           {"right", {c.right(), y}, {-1, 0}}}};
}

// Each side seen from the edge inward: a black line one pixel thick on the
// outermost pixel, the fill just inside it, and anything but the fill just
// outside. Gives what is wrong, side by side; nothing when the border is whole.
std::string FaltasDaBorda(const QImage& tela, const QWidget& w, QRgb fundo) {
  // Off the screen there is no colour at all, not even an opaque black.
  const auto cor = [&](QPoint p) { return tela.valid(p) ? tela.pixel(p) : QRgb{0}; };
  std::ostringstream faltas;
  for (const Lado& lado : Lados(w)) {
    QPoint p = lado.naBorda;
    int espessura = 0;
    while (espessura < 8 && cor(p) == kPreto) {
      p += lado.paraDentro;
      ++espessura;
    }
    if (espessura == 0) faltas << lado.nome << ": no line on the outermost pixel; ";
    if (espessura > 1) faltas << lado.nome << ": " << espessura << " pixels thick; ";
    if (cor(p) != fundo) faltas << lado.nome << ": no fill inside the line; ";
    if (cor(lado.naBorda - lado.paraDentro) == fundo) faltas << lado.nome << ": fill outside; ";
  }
  return faltas.str();
}

struct Caso {
  const char* nome;
  const QWidget* rotulo;
  QRgb fundo;
};

// Waits until the screen shows every control's fill, then looks at its
// borders. Every wait here guards against a hang only: it ends as soon as
// what it awaits holds.
void VerificaBordas(QWidget& janela, const std::vector<Caso>& casos) {
  QImage tela;
  const bool mostrados = Aguarda([&] {
    tela = Tela(janela);
    for (const Caso& caso : casos) {
      const Lado esquerdo = Lados(*caso.rotulo)[2];
      const QPoint p = esquerdo.naBorda + 3 * esquerdo.paraDentro;
      if (!tela.valid(p) || tela.pixel(p) != caso.fundo) return false;
    }
    return true;
  });
  ASSERT_TRUE(mostrados) << "the screen never showed the controls' fill";
  for (const Caso& caso : casos) {
    EXPECT_EQ(FaltasDaBorda(tela, *caso.rotulo, caso.fundo), "")
        << caso.nome << " at scale " << janela.devicePixelRatioF();
  }
}

}  // namespace

class Borders : public QtProgramaFixture {};

// Rows 17 pixels high lie edge to edge, 25.5 screen pixels apiece at 1.5:
// each keeps its four lines, and a highlighted row and item keep their white
// up to them.
TEST_F(Borders, TopicRowsAndSubItemsHaveWholeLines) {
  QWidget& janela = Inicia();
  Assentada(janela);
  ASSERT_TRUE(
      Aponta(W(P().Linhas[LFenologia][0]), [&] { return P().Quadros[QFenologia]->Visible(); }));
  ASSERT_TRUE(Aponta(W(P().Itens[QFenologia][2]),
                     [&] { return P().Itens[QFenologia][2].BackColor() == ui::kWhite; }));

  VerificaBordas(janela, {
                             {"row Clima", &W(P().Linhas[LClima][1]), kVerdeDaLinha},
                             {"row Fenologia, highlighted", &W(P().Linhas[LFenologia][1]), kBranco},
                             {"row Tipo", &W(P().Linhas[LTipo][1]), kVerdeDaLinha},
                             {"item 1", &W(P().Itens[QFenologia][1]), kVerdeDoItem},
                             {"item 2, highlighted", &W(P().Itens[QFenologia][2]), kBranco},
                             {"item 3", &W(P().Itens[QFenologia][3]), kVerdeDoItem},
                         });
}

TEST_F(Borders, CtcBoxHasWholeLines) {
  Assentada(Inicia());
  ASSERT_TRUE(
      Aponta(W(P().Linhas[LAdubacao][0]), [&] { return P().Quadros[QAdubacao]->Visible(); }));
  x11::Click(NaTela(W(P().Itens[QAdubacao][4])));
  auto& solo = ui::FindForm<Adubacao01>();
  ASSERT_TRUE(Aguarda([&] { return solo.IsLoaded() && solo.IsVisible(); }));
  QWidget& janela = *backend->WindowOf(solo);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela, kPrazoMs));
  Assentada(janela);  // its final size, which the box's place is reckoned from

  // At 1.5 the window is larger than the 1024 x 768 test screen and the box
  // lies beyond its edge. The list frame is then moved into sight by an even
  // number of pixels, which keeps the box's place within a screen pixel.
  ui::Frame& listas = solo.c().Frame1;
  const QRectF caixa = EmPixels(W(solo.c().Label15));
  const QSize tela = Tela(janela).size();
  const auto recuo = [&](qreal sobra) {
    const int pixels = static_cast<int>(std::ceil(sobra / janela.devicePixelRatioF()));
    return sobra > 0 ? (pixels + 8 + pixels % 2) * ui::TwipsPerPixel() : 0;
  };
  listas.SetLeft(listas.Left() - recuo(caixa.right() - tela.width()));
  listas.SetTop(listas.Top() - recuo(caixa.bottom() - tela.height()));

  VerificaBordas(janela, {{"CTC box", &W(solo.c().Label15), kAzulDaCtc}});
}
