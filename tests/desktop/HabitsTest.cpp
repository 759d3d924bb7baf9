// The program under the tests' own window manager, once for each habit of a
// real window manager that it copies (test_wm's modes). Whatever the habit,
// after each change the user or the window manager makes: every window of
// the program is back, whole and in view; its frame lies on the work area
// where the window manager lets it; the keyboard is back in the window that
// had it, or still in the other program's window, which the program does not
// cover; and the window manager got a few requests for the change, as it
// counts them itself.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "desktop/Desktop.h"
#include "desktop/DesktopFixture.h"
#include "desktop/Sossego.h"
#include "support/Aguarda.h"

namespace {

// Requests per change and window that a window manager may get: a few tries
// at a place, the keyboard given back, the windows lowered.
constexpr std::uint32_t kPoucos = 8;

struct Habito {
  const char* nome;
  const char* modos;  // test_wm --modes
  // The window manager lets a window's frame onto the work area.
  bool preenche = true;
  // It lets a client take its own window out of the rolled-up state.
  bool desenrola = true;
  // It moves a window dragged with Alt and a button, whatever its hints say.
  bool arrasta = true;
  // It tells the clients the work area: a panel that changes is seen.
  bool avisaArea = true;
};
void PrintTo(const Habito& h, std::ostream* os) { *os << h.nome; }

const Habito kHabitos[] = {
    {"Plain", ""},
    // xfwm4: maximized while maximizing is not allowed, the hints read late.
    {"HeldMaximizedWhereNotAllowed", "maximized-unallowed,late-map"},
    {"HeldMaximizedHintsOnTime", "maximized-unallowed"},
    {"HeldMaximizedLaidOutLate", "maximized-unallowed,late-maximize"},
    // icewm: borders off the screen; a focus holder of its own.
    {"MaximizedPastTheEdges", "maximize-past-edges"},
    {"KeyboardHolderOfItsOwn", "focus-holder"},
    {"StateRequestsIgnored", "ignore-state", true, false},
    {"Refusing", "refuse", false},
    {"RefusalsTwice", "refuse,echo", false},
    {"RefusingSilently", "refuse,silent", false},
    {"NoticesTwice", "echo"},
    // openbox, fluxbox: windows out of view are iconic.
    {"IconicOnDesktopSwitch", "iconic-on-switch,no-hidden"},
    {"MinimizedByWmStateAlone", "no-hidden"},
    // jwm: the keyboard to the top-most window, and a window back from
    // minimized where it was, below its owner if that came on top.
    {"KeyboardToTheTopMost", "focus-by-stacking,loose-transients"},
    // fluxbox: the keyboard to what comes back.
    {"KeyboardToWhatComesBack", "focus-restored"},
    // i3.
    {"Tiles", "tile", false, true, false},
    {"NoWorkAreaNorFrameExtents", "no-workarea", true, true, true, false},
    {"ActivationOutOfViewAsksForAttention", "urgent-activation"},
    {"MovesWhileHeldSettlesAtRelease", "release-settle"},
    // Whatever comes back comes on top.
    {"RaisesWhatComesBack", "raise-restored"},
    {"LateMap", "late-map"},
};

std::set<std::string> Estado(x11::Window w) { return x11::AtomList(w, "_NET_WM_STATE"); }

// The requests the window manager counted from the program, on all its
// windows.
std::uint32_t Pedidos() {
  std::uint32_t soma = 0;
  for (const x11::Window w : JanelasDoPrograma()) {
    const std::vector<std::uint32_t> n = x11::Cardinals(w, "_TARVEL_WM_REQUESTS");
    if (!n.empty()) soma += n[0];
  }
  return soma;
}

// Where the keyboard must be after a change.
enum class Teclado { DaJanela, DoOutro, Qualquer };

void Xdotool(const std::string& acoes) {
  const std::string comando = "xdotool " + acoes;
  EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
}

std::string Em(QPoint p) { return " " + std::to_string(p.x()) + " " + std::to_string(p.y()); }

// The notice a window manager sends a window it has restacked or refocused
// without moving it: where the window already is.
void AvisoSemMudanca(x11::Window w) {
  XConnection x;
  const auto g = Own(xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, w), nullptr));
  const auto em = Own(xcb_translate_coordinates_reply(
      x.c, xcb_translate_coordinates(x.c, w, x.Root(), 0, 0), nullptr));
  if (!g || !em) return;
  xcb_configure_notify_event_t aviso{};
  aviso.response_type = XCB_CONFIGURE_NOTIFY;
  aviso.event = w;
  aviso.window = w;
  aviso.x = em->dst_x;
  aviso.y = em->dst_y;
  aviso.width = g->width;
  aviso.height = g->height;
  xcb_send_event(x.c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&aviso));
  x.Sync();
}

void MudaOPainel(std::uint32_t altura) {
  XConnection x;
  x.Ask(x.Root(), "_TARVEL_WM_PANEL", {altura});
}

}  // namespace

class UnderHabits : public DesktopFixture,
                    public ::testing::WithParamInterface<std::tuple<Habito, const char*>> {
 protected:
  void SetUp() override {
    if (x11::Manager() != "none") GTEST_SKIP() << "a window manager of the desktop's own runs";
    ASSERT_TRUE(Desktop::Current()->Use(std::string("test:") + Habitos().modos))
        << Desktop::Current()->Failure();
  }
  static const Habito& Habitos() { return std::get<0>(GetParam()); }

  // Whole, in view, and where the window manager lets it, on the work area.
  static bool Inteira(x11::Window w) {
    const std::set<std::string> estado = Estado(w);
    return x11::Viewable(w) && x11::WmState(w) == 1 && estado.count("_NET_WM_STATE_HIDDEN") == 0 &&
           estado.count("_NET_WM_STATE_SHADED") == 0 &&
           estado.count("_NET_WM_STATE_DEMANDS_ATTENTION") == 0 && x11::OnCurrentDesktop(w) &&
           (!Habitos().preenche || x11::Frame(w) == x11::WorkArea());
  }

  // One change: `faz` makes it; the program then answers it, and the rules
  // hold. Returns the requests the window manager got for it.
  std::uint32_t Mudanca(const std::string& nome, x11::Window id, const std::function<void()>& faz,
                        Teclado teclado, x11::Window alheia, std::uint32_t mudancas = 1) {
    SCOPED_TRACE(nome);
    const std::uint32_t antes = Pedidos();
    faz();
    for (const x11::Window w : JanelasDoPrograma()) {
      EXPECT_TRUE(Aguarda([&] { return Inteira(w); })) << x11::Described(w);
    }
    Sossego(id);
    for (const x11::Window w : JanelasDoPrograma()) {
      EXPECT_TRUE(Inteira(w)) << "once the program rests: " << x11::Described(w);
      // The window in front is not hidden behind the program's others.
      if (w != id) EXPECT_FALSE(x11::Covers(w, id)) << "behind " << x11::Described(w);
    }
    const std::uint32_t pedidos = Pedidos() - antes;
    EXPECT_LE(pedidos, mudancas * kPoucos * JanelasDoPrograma().size())
        << "requests for " << mudancas << " change(s)";
    if (teclado == Teclado::DaJanela) {
      EXPECT_EQ(x11::InputFocus(), id) << "the keyboard did not come back with its window";
    } else if (teclado == Teclado::DoOutro) {
      EXPECT_EQ(x11::InputFocus(), alheia) << "the other program lost the keyboard";
      for (const x11::Window nossa : JanelasDoPrograma()) {
        EXPECT_FALSE(x11::Covers(nossa, alheia))
            << "a window of the program covers the window with the keyboard";
      }
    }
    return pedidos;
  }

  void Cenario(QWidget& janela) {
    const x11::Window id = static_cast<x11::Window>(janela.winId());
    for (const x11::Window w : JanelasDoPrograma()) {
      ASSERT_TRUE(Aguarda([&] { return Inteira(w); })) << x11::Described(w);
    }
    Sossego(id);
    x11::OtherProgram outro;
    const x11::Window alheia = outro.Id();
    ASSERT_TRUE(Aguarda([&] { return outro.Shown(); }));
    const std::uint32_t meu = x11::CurrentDesktop();

    {
      SCOPED_TRACE("focus changes, notices of nothing moved");
      const std::uint32_t antes = Pedidos();
      for (int vez = 0; vez < 6; ++vez) {
        x11::Focus(vez % 2 == 0 ? alheia : id);
        if (Habitos().preenche) AvisoSemMudanca(id);
      }
      Sossego(id);
      EXPECT_EQ(Pedidos(), antes) << "requests where nothing changed";
    }
    const auto comTeclado = [&](x11::Window w, const std::function<void()>& faz) {
      return [&, w, faz] {
        x11::Focus(w);
        Sossego(id);
        faz();
      };
    };
    const auto minimiza = [id] { x11::Minimize(id); };
    const auto manda = [id, meu] { x11::SendToDesktop(id, meu + 1); };
    Mudanca("minimized with the keyboard", id, comTeclado(id, minimiza), Teclado::DaJanela, alheia);
    Mudanca("minimized, the keyboard elsewhere", id, comTeclado(alheia, minimiza), Teclado::DoOutro,
            alheia);
    if (Habitos().desenrola) {
      Mudanca("rolled up", id, comTeclado(id, [id] { x11::Shade(id); }), Teclado::DaJanela,
              alheia);
    }
    Mudanca("sent to another desktop", id, comTeclado(id, manda), Teclado::DaJanela, alheia);
    Mudanca("sent to another desktop, the keyboard elsewhere", id, comTeclado(alheia, manda),
            Teclado::DoOutro, alheia);
    if (janela.isModal()) {
      const auto dono = static_cast<x11::Window>(backend->WindowOf(programa->principal())->winId());
      Mudanca("its owner minimized", id, comTeclado(id, [dono] { x11::Minimize(dono); }),
              Teclado::DaJanela, alheia);
    }
    Mudanca(
        "a desktop switch there and back", id,
        [&] {
          x11::SwitchToDesktop(meu + 1);
          ASSERT_TRUE(Aguarda([&] { return x11::CurrentDesktop() == meu + 1; }));
          Sossego(id);
          for (const x11::Window w : JanelasDoPrograma()) {
            EXPECT_EQ(x11::DesktopOf(w), meu) << "the program followed the switch";
          }
          x11::SwitchToDesktop(meu);
        },
        Teclado::Qualquer, alheia);
    Mudanca(
        "twenty minimizes in a row", id,
        [&] {
          for (int vez = 0; vez < 20; ++vez) {
            x11::Minimize(id);
            ASSERT_TRUE(Aguarda([&] { return Inteira(id); })) << "minimize " << vez + 1;
          }
        },
        Teclado::Qualquer, alheia, 20);

    // The window manager moves the window while a button is held: the
    // program leaves it to the hand until the release.
    const std::uint32_t arrasto = Mudanca(
        "dragged with Alt", id,
        [&] {
          x11::Focus(id);
          Sossego(id);
          // Clear of the other program's window.
          const QRect antes = x11::Frame(id);
          const QPoint de(antes.left() + antes.width() * 3 / 4, antes.top() + antes.height() * 3 / 4);
          Xdotool("mousemove" + Em(de) + " keydown alt mousedown 1 mousemove" +
                  Em(de + QPoint(60, 40)));
          if (Habitos().arrasta) {
            EXPECT_TRUE(AguardaParado([&] { return x11::Frame(id) != antes; }))
                << "the window manager did not move the window";
            const std::uint32_t pedidos = Pedidos();
            const QRect largada = x11::Frame(id);
            // A while with the button held, the program running.
            QTest::qWait(500);
            EXPECT_EQ(Pedidos(), pedidos) << "requests while the button is held";
            EXPECT_EQ(x11::Frame(id), largada) << "the window moved while the button is held";
          }
          Xdotool("mouseup 1 keyup alt");
        },
        Teclado::Qualquer, alheia);
    if (!Habitos().preenche && Habitos().arrasta) {
      EXPECT_GE(arrasto, 1u) << "the program did not ask for its place after the drag";
    }

    // A panel grows: the work area shrinks, and grows back.
    for (const std::uint32_t painel : {60u, 20u}) {
      if (!Habitos().avisaArea) break;
      const std::uint32_t pedidos =
          Mudanca("a panel " + std::to_string(painel) + " high", id,
                  [painel] { MudaOPainel(painel); }, Teclado::Qualquer, alheia);
      if (!Habitos().preenche && Habitos().arrasta) {
        EXPECT_GE(pedidos, 1u) << "the program did not ask for its place";
      }
    }
  }
};

TEST_P(UnderHabits, EveryWindowComesBackWholeWithItsKeyboardAfterFewRequests) {
  bool aberta = false;
  Abre(std::get<1>(GetParam()), [&](QWidget& janela) {
    aberta = true;
    Cenario(janela);
  });
  EXPECT_TRUE(aberta) << std::get<1>(GetParam()) << " never opened";
}

INSTANTIATE_TEST_SUITE_P(Habits, UnderHabits,
                         ::testing::Combine(::testing::ValuesIn(kHabitos),
                                            ::testing::Values("Principal", "Adubacao02")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nome) + "_" +
                                  std::get<1>(info.param);
                         });
