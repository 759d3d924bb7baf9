// A window manager that refuses every move and resize, written here: the
// program asks a few times per change, then leaves it so and rests. Runs on
// an X server without a window manager of its own (TARVEL_DESKTOP_WM=none).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QWidget>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "desktop/Desktop.h"
#include "desktop/Sossego.h"
#include "support/Aguarda.h"
#include "support/QtProgramaFixture.h"
#include "ui/qt/WindowStatePolicy.h"

namespace {

// As many requests as the program may make for one change.
constexpr int kPoucos = 4;

class GerenteQueRecusa {
 public:
  GerenteQueRecusa() : c_(x_.c), root_(x_.Root()) {
    const std::uint32_t mascara[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                     XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    // Only one client may: none runs yet.
    const auto erro = xcb_request_check(
        c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, mascara));
    ok_ = erro == nullptr;
    std::free(erro);
    // Says it is there, and that it supports nothing but a work area.
    const xcb_window_t marca = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, marca, root_, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    x_.SetWords(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {marca});
    x_.SetWords(marca, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {marca});
    x_.SetWords(root_, "_NET_SUPPORTED", XCB_ATOM_ATOM, {x_.Atom("_NET_WORKAREA")});
    AreaDeTrabalho(700);
  }
  ~GerenteQueRecusa() {
    for (const char* nome : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WORKAREA"}) {
      xcb_delete_property(c_, root_, x_.Atom(nome));
    }
    x_.Sync();
  }
  GerenteQueRecusa(const GerenteQueRecusa&) = delete;
  GerenteQueRecusa& operator=(const GerenteQueRecusa&) = delete;

  bool Ok() const { return ok_; }

  // The whole width, `altura` high, as a panel at the foot would leave it.
  void AreaDeTrabalho(std::uint32_t altura) {
    x_.SetWords(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 1024, altura});
    xcb_flush(c_);
  }

  // Answers what has come: a window that asks to be mapped is, and any move
  // or resize of a mapped one is refused, with the notice ICCCM asks for.
  void Atende() {
    // Every request sent to the server so far has reached this connection.
    x_.Sync();
    while (xcb_generic_event_t* evento = xcb_poll_for_event(c_)) {
      switch (evento->response_type & 0x7F) {
        case XCB_MAP_REQUEST: {
          const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(evento)->window;
          x_.SetWords(w, "WM_STATE", x_.Atom("WM_STATE"), {1, 0});
          x_.SetWords(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {0, 0, 0, 0});
          xcb_map_window(c_, w);
          mapeadas_.insert(w);
          break;
        }
        case XCB_CONFIGURE_REQUEST: {
          const auto* pedido = reinterpret_cast<xcb_configure_request_event_t*>(evento);
          if (mapeadas_.count(pedido->window) == 0) {
            Executa(*pedido);
          } else {
            ++pedidos_[pedido->window];
            Recusa(pedido->window);
          }
          break;
        }
        default:
          break;
      }
      std::free(evento);
    }
    xcb_flush(c_);
  }

  bool Mapeada(xcb_window_t w) const { return mapeadas_.count(w) != 0; }
  int Pedidos(xcb_window_t w) const {
    const auto achou = pedidos_.find(w);
    return achou == pedidos_.end() ? 0 : achou->second;
  }
  // The manager's own change: the window moved elsewhere.
  void Move(xcb_window_t w, int x, int y) {
    const std::uint32_t onde[] = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, onde);
    xcb_flush(c_);
  }

 private:
  void Executa(const xcb_configure_request_event_t& pedido) {
    std::vector<std::uint32_t> valores;
    const std::uint16_t mascara =
        pedido.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT);
    if (mascara & XCB_CONFIG_WINDOW_X) valores.push_back(static_cast<std::uint32_t>(pedido.x));
    if (mascara & XCB_CONFIG_WINDOW_Y) valores.push_back(static_cast<std::uint32_t>(pedido.y));
    if (mascara & XCB_CONFIG_WINDOW_WIDTH) valores.push_back(pedido.width);
    if (mascara & XCB_CONFIG_WINDOW_HEIGHT) valores.push_back(pedido.height);
    xcb_configure_window(c_, pedido.window, mascara, valores.data());
  }
  void Recusa(xcb_window_t w) {
    const auto g = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
    if (!g) return;
    xcb_configure_notify_event_t aviso{};
    aviso.response_type = XCB_CONFIGURE_NOTIFY;
    aviso.event = w;
    aviso.window = w;
    aviso.x = g->x;
    aviso.y = g->y;
    aviso.width = g->width;
    aviso.height = g->height;
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&aviso));
  }

  XConnection x_;
  xcb_connection_t* c_;
  xcb_window_t root_;
  bool ok_ = false;
  std::set<xcb_window_t> mapeadas_;
  std::map<xcb_window_t, int> pedidos_;
};

}  // namespace

class RefusingWindowManager : public QtProgramaFixture {};

TEST_F(RefusingWindowManager, GetsAFewRequestsPerChangeAndNoMore) {
  if (x11::Manager() != "none") GTEST_SKIP() << "a window manager of the desktop's own runs";
  GerenteQueRecusa gerente;
  ASSERT_TRUE(gerente.Ok()) << "another window manager runs";
  programa->Inicia();
  QWidget* janela = backend->WindowOf(programa->principal());
  ASSERT_NE(janela, nullptr);
  const auto id = static_cast<x11::Window>(janela->winId());
  const auto atende = [&] { gerente.Atende(); };
  ASSERT_TRUE(Aguarda([&] {
    atende();
    return gerente.Mapeada(id) && janela->isVisible();
  }));
  Sossego(id, atende);

  struct Mudanca {
    const char* nome;
    std::function<void()> faz;
  };
  const Mudanca mudancas[] = {
      {"a smaller work area", [&] { gerente.AreaDeTrabalho(650); }},
      {"a move of the manager's own", [&] { gerente.Move(id, 30, 40); }},
  };
  for (const Mudanca& mudanca : mudancas) {
    SCOPED_TRACE(mudanca.nome);
    const int antes = gerente.Pedidos(id);
    mudanca.faz();
    Sossego(id, atende);
    const int pedidos = gerente.Pedidos(id) - antes;
    EXPECT_GE(pedidos, 1) << "the program did not ask";
    EXPECT_LE(pedidos, kPoucos) << "the program keeps asking";
    EXPECT_FALSE(ui::qt::AnswersPending()) << "the program does not rest";
  }
}
