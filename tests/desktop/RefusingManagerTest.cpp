// A window manager that refuses every move and resize, written here: the
// program asks a few times per change, then leaves it so and rests. Runs on
// an X server without a window manager of its own (TARVEL_DESKTOP_WM=none).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QWidget>
#include <cstdlib>
#include <cstring>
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
  GerenteQueRecusa() : c_(xcb_connect(nullptr, nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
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
    Palavras(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {marca});
    Palavras(marca, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {marca});
    Palavras(root_, "_NET_SUPPORTED", XCB_ATOM_ATOM, {Atomo("_NET_WORKAREA")});
    AreaDeTrabalho(700);
  }
  ~GerenteQueRecusa() {
    xcb_delete_property(c_, root_, Atomo("_NET_SUPPORTING_WM_CHECK"));
    xcb_delete_property(c_, root_, Atomo("_NET_SUPPORTED"));
    xcb_delete_property(c_, root_, Atomo("_NET_WORKAREA"));
    xcb_disconnect(c_);
  }
  GerenteQueRecusa(const GerenteQueRecusa&) = delete;
  GerenteQueRecusa& operator=(const GerenteQueRecusa&) = delete;

  bool Ok() const { return ok_; }

  // The whole width, `altura` high, as a panel at the foot would leave it.
  void AreaDeTrabalho(std::uint32_t altura) {
    Palavras(root_, "_NET_WORKAREA", XCB_ATOM_CARDINAL, {0, 0, 1024, altura});
    xcb_flush(c_);
  }

  // Answers what has come: a window that asks to be mapped is, and any move
  // or resize of a mapped one is refused, with the notice ICCCM asks for.
  void Atende() {
    // Every request sent to the server so far has reached this connection.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    while (xcb_generic_event_t* evento = xcb_poll_for_event(c_)) {
      switch (evento->response_type & 0x7F) {
        case XCB_MAP_REQUEST: {
          const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(evento)->window;
          Palavras(w, "WM_STATE", Atomo("WM_STATE"), {1, 0});
          Palavras(w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {0, 0, 0, 0});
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
  xcb_atom_t Atomo(const char* nome) {
    auto* r = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t atomo = r != nullptr ? r->atom : XCB_ATOM_NONE;
    std::free(r);
    return atomo;
  }
  void Palavras(xcb_window_t w, const char* nome, xcb_atom_t tipo,
                const std::vector<std::uint32_t>& palavras) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, Atomo(nome), tipo, 32,
                        static_cast<std::uint32_t>(palavras.size()), palavras.data());
  }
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
    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    if (g == nullptr) return;
    xcb_configure_notify_event_t aviso{};
    aviso.response_type = XCB_CONFIGURE_NOTIFY;
    aviso.event = w;
    aviso.window = w;
    aviso.x = g->x;
    aviso.y = g->y;
    aviso.width = g->width;
    aviso.height = g->height;
    std::free(g);
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&aviso));
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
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
