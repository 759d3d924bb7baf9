// The program's windows under a real window manager on Xvfb: openbox, or the
// one TARVEL_DESKTOP_WM names.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string_view>

#include "app/ColunaDeTopicos.h"
#include "desktop/Desktop.h"
#include "desktop/DesktopFixture.h"
#include "desktop/Sossego.h"
#include "support/Aguarda.h"
#include "ui/qt/WindowStatePolicy.h"

using namespace coluna;

namespace {

// Motif hint bits.
constexpr std::uint32_t kFuncAll = 1, kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8,
                        kFuncMaximize = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorAll = 1, kDecorResizeHandle = 4, kDecorMinimize = 32,
                        kDecorMaximize = 64;

bool ComGerenciador() { return x11::Manager() != "none"; }

std::set<std::string> Estado(x11::Window id) { return x11::AtomList(id, "_NET_WM_STATE"); }

x11::Window IdDe(QWidget& janela) { return static_cast<x11::Window>(janela.winId()); }

// Focus changes as a user makes them, between the program's window in front
// and another program's window, ending with the keyboard in `fica`. A change
// of the keyboard is none of the window manager's business: the program
// asks it nothing.
void MudaOFoco(x11::Window nossa, x11::Window alheia, x11::Window fica) {
  constexpr int kVezes = 6;
  const unsigned long antes = ui::qt::RequestsMade();
  for (int vez = 0; vez < kVezes; ++vez) x11::Focus(vez % 2 == 0 ? alheia : nossa);
  x11::Focus(fica);
  Sossego(nossa);
  EXPECT_EQ(ui::qt::RequestsMade(), antes) << "requests to the window manager on focus changes";
}

// Asks the window manager to minimize the window, to shade it and to send it
// to another desktop, each after a few focus changes, once while the window
// has the keyboard and once while another program's window has it. Each time
// it waits for the window to come back as `aguardaDeVolta` does; the keyboard
// must then be back in it, or still in the other program's window, which the
// program's windows must not cover.
void MinimizaEEnrola(x11::Window id, const std::function<void()>& aguardaDeVolta) {
  struct Pedido {
    const char* nome;
    std::function<void(x11::Window)> pede;
    std::function<bool(x11::Window)> feito;
  };
  // Some window managers take the view along to the other desktop (fluxbox).
  const std::uint32_t desktop = x11::DesktopOf(id);
  const Pedido pedidos[] = {
      {"minimize", &x11::Minimize,
       [](x11::Window w) { return Estado(w).count("_NET_WM_STATE_HIDDEN") != 0; }},
      {"shade", &x11::Shade,
       [](x11::Window w) { return Estado(w).count("_NET_WM_STATE_SHADED") != 0; }},
      {"send to another desktop", [&](x11::Window w) { x11::SendToDesktop(w, desktop + 1); },
       [&](x11::Window w) { return x11::DesktopOf(w) != desktop; }},
  };
  x11::OtherProgram outro;
  const x11::Window alheia = outro.Id();
  ASSERT_TRUE(Aguarda([&] { return outro.Shown(); }));
  for (const bool nossoTeclado : {true, false}) {
    for (const Pedido& pedido : pedidos) {
      SCOPED_TRACE(std::string(pedido.nome) + (nossoTeclado ? ", the keyboard in the window"
                                                            : ", the keyboard elsewhere"));
      MudaOFoco(id, alheia, nossoTeclado ? id : alheia);
      pedido.pede(id);
      if (!AguardaParado([&] { return pedido.feito(id); })) {
        ADD_FAILURE() << "the window manager did not " << pedido.nome;
        continue;
      }
      aguardaDeVolta();
      Sossego(id);
      if (nossoTeclado) {
        EXPECT_EQ(x11::InputFocus(), id) << "the keyboard did not come back with its window";
      } else {
        EXPECT_EQ(x11::InputFocus(), alheia) << "the other program lost the keyboard";
        for (const x11::Window nossa : JanelasDoPrograma()) {
          EXPECT_FALSE(x11::Covers(nossa, alheia)) << "a window of the program covers the other "
                                                      "program's window, which has the keyboard";
        }
      }
      EXPECT_EQ(Estado(id).count("_NET_WM_STATE_DEMANDS_ATTENTION"), 0u);
    }
  }
}

struct Caso {
  const char* janela;
  bool naBarraDeTarefas;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.janela; }

}  // namespace

class OnTheDesktop : public DesktopFixture, public ::testing::WithParamInterface<Caso> {};

// Moving and resizing are taken away; where a window manager does either all
// the same through its own mouse bindings, the window fills the work area
// again once the button is released.
TEST_P(OnTheDesktop, WindowFillsTheWorkAreaAndComesBackWhenMovedOrResized) {
  const Caso& caso = GetParam();
  bool verificada = false;
  Abre(caso.janela, [&](QWidget& janela) {
    verificada = true;
    const x11::Window id = Assentada(janela);
    EXPECT_EQ(x11::Frame(id), x11::WorkArea()) << "frame off the work area";
    if (!ComGerenciador()) return;

    // What the program asks: no moving, no resizing, no minimize or maximize.
    const std::vector<std::uint32_t> motif = x11::MotifHints(id);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[1] & (kFuncAll | kFuncResize | kFuncMove | kFuncMinimize | kFuncMaximize), 0u);
    EXPECT_NE(motif[1] & kFuncClose, 0u) << "the close box stays";
    EXPECT_EQ(motif[2] & (kDecorAll | kDecorResizeHandle | kDecorMinimize | kDecorMaximize), 0u);
    if (x11::Manager() == "openbox") {
      // openbox heeds them (fluxbox does not), once it has read them. It
      // offers minimize and shade to every window with a title bar, whatever
      // it asks; the program undoes both, so they are not in this list.
      const auto permitidas = [id] {
        std::set<std::string> acoes = x11::AtomList(id, "_NET_WM_ALLOWED_ACTIONS");
        std::erase_if(acoes, [](const std::string& acao) {
          return acao != "_NET_WM_ACTION_MOVE" && acao != "_NET_WM_ACTION_RESIZE" &&
                 acao != "_NET_WM_ACTION_MAXIMIZE_HORZ" && acao != "_NET_WM_ACTION_MAXIMIZE_VERT";
        });
        return acoes;
      };
      EXPECT_TRUE(Aguarda([&] { return permitidas().empty(); }))
          << "still allowed: " << ::testing::PrintToString(permitidas());
    }
    EXPECT_EQ(Estado(id).count("_NET_WM_STATE_SKIP_TASKBAR") == 0, caso.naBarraDeTarefas);
    // A modal window names the window it belongs to, which window managers
    // keep it in front of.
    if (janela.isModal()) {
      const auto dono = static_cast<x11::Window>(backend->WindowOf(programa->principal())->winId());
      EXPECT_EQ(x11::Cardinals(id, "WM_TRANSIENT_FOR"), std::vector<std::uint32_t>{dono});
    }

    // fluxbox moves and resizes through its own bindings whatever the hints
    // say: the program has something to undo there.
    const bool fazAssimMesmo = x11::Manager() == "fluxbox";
    EXPECT_EQ(x11::DragTitleBar(id, 150, 100, fazAssimMesmo), fazAssimMesmo) << "moved";
    Sossego(id);
    EXPECT_TRUE(x11::Settled(id)) << "after a title-bar drag: " << x11::Described(id);
    // Twice: a window manager may resize a maximized window at once and any
    // other only as an outline until the release. fluxbox takes a maximized
    // window out of that state, its borders on the work area's edges.
    for (int vez = 1; vez <= 2; ++vez) {
      const bool maximizada = Estado(id).count("_NET_WM_STATE_MAXIMIZED_VERT") != 0;
      const bool mudou = x11::DragToResize(id, -200, -150, fazAssimMesmo && maximizada);
      if (!fazAssimMesmo) {
        EXPECT_FALSE(mudou) << "resized, time " << vez;
      }
      Sossego(id);
      EXPECT_TRUE(x11::Settled(id)) << "after resize " << vez << ": " << x11::Described(id);
    }
  });
  EXPECT_TRUE(verificada) << caso.janela << " never opened";
}

// The program has no minimized, shaded or far-away window: one that the
// window manager minimizes, shades or sends to another desktop comes straight
// back, whole and in place.
TEST_P(OnTheDesktop, ComesBackWholeWhenMinimizedShadedOrSentAway) {
  if (!ComGerenciador()) GTEST_SKIP() << "no window manager: nothing minimizes a window";
  const Caso& caso = GetParam();
  const bool calculadora = std::string(caso.janela) == "Adubacao02";
  bool verificada = false;
  Abre(caso.janela, [&](QWidget& janela) {
    verificada = true;
    const x11::Window id = Assentada(janela);
    MinimizaEEnrola(id, [&] { Assentada(janela); });
    if (calculadora) {
      // Its owner minimized: both back, the calculator still in front.
      const x11::Window dono = IdDe(*backend->WindowOf(programa->principal()));
      x11::Minimize(dono);
      ASSERT_TRUE(AguardaParado([&] { return Estado(dono).count("_NET_WM_STATE_HIDDEN") != 0; }));
      Assentada(janela);
      EXPECT_TRUE(Aguarda([&] { return x11::Settled(dono); })) << x11::Described(dono);
      Sossego(id);
      const std::vector<x11::Window> ordem = x11::StackingOrder();
      const auto onde = [&](x11::Window w) { return std::find(ordem.begin(), ordem.end(), w); };
      EXPECT_LT(onde(dono), onde(id)) << "the calculator fell behind the main window";

      // Back and alive: its own "&Voltar" closes it.
      auto* barra = janela.findChild<QMenuBar*>();
      ASSERT_NE(barra, nullptr);
      QAction* voltar = nullptr;
      for (QAction* acao : barra->actions()) {
        if (acao->text() == QLatin1String("&Voltar")) voltar = acao;
      }
      ASSERT_NE(voltar, nullptr);
      x11::Click(NaTela(*barra, barra->actionGeometry(voltar).center()));
      ui::Form& form = *ui::FindForm("Adubacao02");
      EXPECT_TRUE(Aguarda([&] { return !form.IsLoaded(); })) << "\"&Voltar\" did not close it";
    }
  });
  EXPECT_TRUE(verificada) << caso.janela << " never opened";

  if (calculadora) {
    // The main window answers the pointer again: a topic row opens its frame.
    const QWidget& linha = W(P().Linhas[LClima][0]);
    x11::MovePointer(NaTela(linha, linha.rect().center()));
    EXPECT_TRUE(Aguarda([&] { return P().Quadros[QClima]->Visible(); }))
        << "the main window does not answer a hover";
  }
}

// Another program's window keeps what the user gave it: the program stays on
// its own desktop across a switch there and back. The program runs all
// along, as it would on a desktop: held, it would answer late, to a desktop
// that has changed since.
TEST_P(OnTheDesktop, LeavesOtherDesktopsAndOtherProgramsFocusAlone) {
  if (!ComGerenciador()) GTEST_SKIP() << "no window manager: no desktops";
  const Caso& caso = GetParam();
  bool verificada = false;
  Abre(caso.janela, [&](QWidget& janela) {
    verificada = true;
    const x11::Window id = Assentada(janela);
    const std::uint32_t meu = x11::CurrentDesktop();
    const std::uint32_t outro = meu + 1;
    x11::OtherProgram programaAlheio;
    const x11::Window alheia = programaAlheio.Id();
    ASSERT_TRUE(Aguarda([&] { return programaAlheio.Shown(); }));
    x11::SendToDesktop(alheia, outro);
    ASSERT_TRUE(Aguarda([&] { return x11::DesktopOf(alheia) == outro; }));

    for (int volta = 0; volta < 2; ++volta) {
      SCOPED_TRACE("switch " + std::to_string(volta + 1));
      x11::SwitchToDesktop(outro);
      ASSERT_TRUE(Aguarda([&] { return x11::CurrentDesktop() == outro; }));
      x11::Activate(alheia);
      ASSERT_TRUE(Aguarda([&] { return x11::InputFocus() == alheia; }));
      Sossego(id);
      EXPECT_EQ(x11::DesktopOf(id), meu) << "the program followed the switch";
      EXPECT_EQ(x11::InputFocus(), alheia) << "the program took the keyboard";
      EXPECT_EQ(x11::ActiveWindow(), alheia);

      x11::SwitchToDesktop(meu);
      ASSERT_TRUE(Aguarda([&] { return x11::CurrentDesktop() == meu; }));
      Sossego(id);
      EXPECT_TRUE(x11::Settled(id)) << "back on its desktop: " << x11::Described(id);
      EXPECT_EQ(x11::DesktopOf(alheia), outro) << "the other program's window moved";
    }

  });
  EXPECT_TRUE(verificada) << caso.janela << " never opened";
}

class MessageOnTheDesktop : public DesktopFixture {};

// The program waits for a message box: one minimized, shaded or sent away
// comes back too.
TEST_F(MessageOnTheDesktop, ComesBackWholeWhenMinimizedShadedOrSentAway) {
  if (!ComGerenciador()) GTEST_SKIP() << "no window manager: nothing minimizes a window";
  bool verificada = false;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
    auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (caixa == nullptr || !caixa->isVisible()) return;
    vigia.stop();
    verificada = true;
    const auto id = static_cast<x11::Window>(caixa->winId());
    const auto inteira = [id] {
      const std::set<std::string> estado = Estado(id);
      return x11::Viewable(id) && x11::WmState(id) == 1 && x11::OnCurrentDesktop(id) &&
             estado.count("_NET_WM_STATE_HIDDEN") == 0 && estado.count("_NET_WM_STATE_SHADED") == 0;
    };
    const auto aguardaInteira = [&] {
      EXPECT_TRUE(Aguarda(inteira)) << "not shown whole: " << x11::Described(id);
    };
    aguardaInteira();
    MinimizaEEnrola(id, aguardaInteira);
    caixa->accept();
  });
  vigia.start(20);
  backend->ShowMessage("Texto", ui::MessageIcon::Information, "Tarvel");
  EXPECT_TRUE(verificada) << "the message box never opened";
}

INSTANTIATE_TEST_SUITE_P(Windows, OnTheDesktop,
                         ::testing::Values(Caso{"Principal", true}, Caso{"Adubacao02", true},
                                           Caso{"Adubacao01", true},
                                           Caso{"Micronutrientes", false}),
                         [](const auto& info) { return std::string(info.param.janela); });
