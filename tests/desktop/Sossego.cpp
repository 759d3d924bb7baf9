#include "desktop/Sossego.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <cstdlib>

#include "support/Aguarda.h"
#include "ui/qt/WindowStatePolicy.h"
#include "ui/qt/X11Helpers.h"

namespace {

// Sees a property that the test writes on one of the program's windows: the
// program has then read every event the X server sent it before.
class Marca final : public QAbstractNativeEventFilter {
 public:
  Marca() { qApp->installNativeEventFilter(this); }
  ~Marca() override { qApp->removeNativeEventFilter(this); }
  Marca(const Marca&) = delete;
  Marca& operator=(const Marca&) = delete;

  bool Aguarda(x11::Window janela, const std::function<bool()>& esperando) {
    XConnection x;
    atomo_ = x.Atom("_TARVEL_MARCA");
    vista_ = false;
    x.SetWords(janela, "_TARVEL_MARCA", XCB_ATOM_CARDINAL, {janela});
    x.Sync();
    return ::Aguarda([&] { return esperando() && vista_; });
  }

  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    if (tipo == "xcb_generic_event_t" && (evento->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
        static_cast<const xcb_property_notify_event_t*>(mensagem)->atom == atomo_) {
      vista_ = true;
    }
    return false;
  }

 private:
  xcb_atom_t atomo_ = XCB_ATOM_NONE;
  bool vista_ = false;
};

}  // namespace

void Sossego(x11::Window janela, const std::function<void()>& enquanto) {
  const auto turno = [&] {
    if (enquanto) enquanto();
    return true;
  };
  Marca marca;
  const QDeadlineTimer vigia(kPrazoMs);
  for (;;) {
    ASSERT_FALSE(vigia.hasExpired()) << "the program never stops asking the window manager";
    const unsigned long antes = ui::qt::RequestsMade();
    // What the program has asked has reached the server, and the window
    // manager has handled it; the program has then read every event since.
    std::free(xcb_get_input_focus_reply(ui::qt::x11::Connection(),
                                        xcb_get_input_focus(ui::qt::x11::Connection()), nullptr));
    x11::SyncWithWindowManager();
    turno();
    ASSERT_TRUE(marca.Aguarda(janela, turno)) << "the program stopped reading its events";
    ASSERT_TRUE(Aguarda([&] { return turno() && !ui::qt::AnswersPending(); }))
        << "the program never stops answering";
    // Nothing asked meanwhile: nothing left to answer.
    if (ui::qt::RequestsMade() == antes) return;
  }
}

x11::Window Assentada(QWidget& janela) {
  const auto id = static_cast<x11::Window>(janela.winId());
  for (;;) {
    if (!Aguarda([id] { return x11::Settled(id); })) {
      ADD_FAILURE() << "not shown whole: " << x11::Described(id);
      return id;
    }
    Sossego(id);
    if (x11::Settled(id)) return id;
  }
}
