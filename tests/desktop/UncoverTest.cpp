// A window that goes away from under a pointer at rest: the window it
// uncovers gets a mouse move there, as a move of the pointer would give it.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QWidget>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ColunaDeTopicos.h"
#include "desktop/Desktop.h"
#include "support/Aguarda.h"
#include "support/QtProgramaFixture.h"
#include "ui/Format.h"

using namespace coluna;

namespace {

// The child of the root that the screen shows at a point: the topmost there.
x11::Window NoTopo(const XConnection& x, QPoint at) {
  const auto r = Own(xcb_translate_coordinates_reply(
      x.c,
      xcb_translate_coordinates(x.c, x.Root(), x.Root(), static_cast<std::int16_t>(at.x()),
                                static_cast<std::int16_t>(at.y())),
      nullptr));
  return r ? r->child : 0;
}

// A point of a widget on the screen, in the screen's pixels, as the server
// places its window now.
QPoint NaTela(const QWidget& w, QPoint local) {
  XConnection x;
  const QPoint dentro = (QPointF(w.mapTo(w.window(), local)) * w.devicePixelRatioF()).toPoint();
  const auto r = Own(xcb_translate_coordinates_reply(
      x.c,
      xcb_translate_coordinates(x.c, static_cast<xcb_window_t>(w.window()->winId()), x.Root(),
                                static_cast<std::int16_t>(dentro.x()),
                                static_cast<std::int16_t>(dentro.y())),
      nullptr));
  return r ? QPoint(r->dst_x, r->dst_y) : QPoint();
}

// Another program's plain window over the whole screen and above every other
// one; override-redirect, so no window manager frames or moves it.
class Cobertura {
 public:
  Cobertura() {
    const auto tela = Own(xcb_get_geometry_reply(x_.c, xcb_get_geometry(x_.c, x_.Root()), nullptr));
    janela_ = xcb_generate_id(x_.c);
    const std::uint32_t valores[] = {0x808080, 1};  // grey, override-redirect
    xcb_create_window(x_.c, XCB_COPY_FROM_PARENT, janela_, x_.Root(), 0, 0,
                      tela ? tela->width : 1024, tela ? tela->height : 768, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, valores);
    xcb_map_window(x_.c, janela_);
    x_.Sync();
  }
  ~Cobertura() { Remove(); }
  Cobertura(const Cobertura&) = delete;
  Cobertura& operator=(const Cobertura&) = delete;

  // On top at `at`, with the pointer resting there.
  bool PonteiroSobre(QPoint at) const {
    const auto p = Own(xcb_query_pointer_reply(x_.c, xcb_query_pointer(x_.c, x_.Root()), nullptr));
    return p && QPoint(p->root_x, p->root_y) == at && NoTopo(x_, at) == janela_;
  }
  void Remove() {
    if (janela_ == 0) return;
    xcb_destroy_window(x_.c, janela_);
    x_.Sync();
    janela_ = 0;
  }

 private:
  XConnection x_;
  xcb_window_t janela_ = 0;
};

// Keeps the mouse moves a control gets, and passes them on to its handler.
class Moves {
 public:
  explicit Moves(ui::Control& c) : control_(c), original_(c.MouseMove) {
    c.MouseMove = [this](const ui::MouseArgs& a) {
      recebidos.push_back(a);
      if (original_) original_(a);
    };
  }
  ~Moves() { control_.MouseMove = original_; }
  Moves(const Moves&) = delete;
  Moves& operator=(const Moves&) = delete;

  std::vector<ui::MouseArgs> recebidos;

 private:
  ui::Control& control_;
  std::function<void(const ui::MouseArgs&)> original_;
};

struct Caso {
  const char* nome;
  // Hovered first by a real move of the pointer; then the pointer goes,
  // under the covering window, to `alvo`, where `feito` does not hold yet.
  ui::Control& (*antes)(PrincipalControls&);
  ui::Control& (*alvo)(PrincipalControls&);
  bool (*feito)(PrincipalControls&);
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"TopicRowOpensItsFrame", [](PrincipalControls& p) -> ui::Control& { return p.Imagem; },
     [](PrincipalControls& p) -> ui::Control& { return p.Linhas[LClima][0]; },
     [](PrincipalControls& p) { return p.Quadros[QClima]->Visible(); }},
    // A control inside a frame inside the window.
    {"ItemOfTheOpenFrameLightsUp",
     [](PrincipalControls& p) -> ui::Control& { return p.Linhas[LClima][0]; },
     [](PrincipalControls& p) -> ui::Control& { return p.Itens[QClima][2]; },
     [](PrincipalControls& p) { return p.Itens[QClima][2].BackColor() == ui::kWhite; }},
    {"PageAreaClosesTheFrame",
     [](PrincipalControls& p) -> ui::Control& { return p.Linhas[LClima][0]; },
     [](PrincipalControls& p) -> ui::Control& { return p.Imagem; },
     [](PrincipalControls& p) { return !p.Quadros[QClima]->Visible(); }},
};

}  // namespace

class Uncovered : public QtProgramaFixture, public ::testing::WithParamInterface<Caso> {
 protected:
  // A point well inside the control, clear of the others, in its own pixels.
  static QPoint Dentro(const ui::Control& c) {
    const QWidget& w = W(c);
    return {w.width() / 3, w.height() / 2};
  }
};

TEST_P(Uncovered, PointerAtRestMovesOverWhatTheVanishingWindowUncovers) {
  const Caso& caso = GetParam();
  QWidget& principal = Inicia();
  const auto id = static_cast<x11::Window>(principal.winId());
  ASSERT_TRUE(Aguarda([&] { return x11::Settled(id); })) << x11::Described(id);

  ui::Control& antes = caso.antes(P());
  ui::Control& alvo = caso.alvo(P());
  {
    Moves primeiro(antes);
    // A window manager may hold back the first move over a window it has
    // just mapped under the pointer (xfwm4); a hand moves on a little.
    const QPoint ponto = NaTela(W(antes), Dentro(antes));
    int volta = 0;
    x11::MovePointer(ponto);
    ASSERT_TRUE(Aguarda([&] {
      if (++volta % 50 == 0) x11::MovePointer(ponto + QPoint(volta / 50 % 2, 0));
      return !primeiro.recebidos.empty();
    })) << "no move on a real move";
  }
  const QWidget& widget = W(alvo);
  ASSERT_EQ(principal.childAt(widget.mapTo(&principal, Dentro(alvo))), &widget)
      << "something else lies over the control";
  Moves moves(alvo);
  const QPoint ponto = NaTela(widget, Dentro(alvo));
  Cobertura cobertura;
  x11::MovePointer(ponto);
  ASSERT_TRUE(Aguarda([&] { return cobertura.PonteiroSobre(ponto); }))
      << "the covering window is not on top under the pointer";
  ASSERT_TRUE(moves.recebidos.empty() && !caso.feito(P())) << "moved while covered";

  cobertura.Remove();
  ASSERT_TRUE(Aguarda([&] { return caso.feito(P()); })) << "no mouse move where the window was";
  ASSERT_FALSE(moves.recebidos.empty());
  // Where the pointer rests, in twips from the control's corner.
  const double twips = ui::TwipsPerPixel();
  const ui::MouseArgs& move = moves.recebidos.front();
  EXPECT_EQ(move.button, 0);
  EXPECT_NEAR(move.x, Dentro(alvo).x() * twips, 1.5 * twips);
  EXPECT_NEAR(move.y, Dentro(alvo).y() * twips, 1.5 * twips);
}

INSTANTIATE_TEST_SUITE_P(Uncover, Uncovered, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });
