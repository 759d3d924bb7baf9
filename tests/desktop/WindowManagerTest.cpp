// The program's windows under a real window manager (openbox on Xvfb).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

#include "app/ColunaDeTopicos.h"
#include "desktop/Desktop.h"
#include "soil/Adubacao01.h"
#include "support/QtProgramaFixture.h"

using namespace coluna;

namespace {

// Motif hint bits.
constexpr std::uint32_t kFuncAll = 1, kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8,
                        kFuncMaximize = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorAll = 1, kDecorResizeHandle = 4, kDecorMinimize = 32,
                        kDecorMaximize = 64;
constexpr std::uint32_t kIconicState = 3;

// Only against a hang: every wait ends as soon as what it awaits holds.
constexpr int kVigiaMs = 60000;

// Waits with the program running.
bool Aguarda(const std::function<bool()>& pronto) {
  const QDeadlineTimer limite(kVigiaMs);
  while (!pronto()) {
    if (limite.hasExpired()) return false;
    QTest::qWait(20);
  }
  return true;
}

// Waits with the program held, so that what happens is the window manager's
// own doing, not yet undone.
bool AguardaParado(const std::function<bool()>& pronto) {
  const QDeadlineTimer limite(kVigiaMs);
  while (!pronto()) {
    if (limite.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::set<std::string> Estado(x11::Window id) { return x11::AtomList(id, "_NET_WM_STATE"); }

x11::Window Assentada(QWidget& janela) {
  const auto id = static_cast<x11::Window>(janela.winId());
  EXPECT_TRUE(Aguarda([id] { return x11::Settled(id); }))
      << "viewable " << x11::Viewable(id) << ", WM_STATE " << x11::WmState(id) << ", frame "
      << x11::Frame(id) << " on the work area " << x11::WorkArea();
  return id;
}

// Asks the window manager to minimize the window, to shade it and to send it
// to another desktop, and each time waits for it to come back as
// `aguardaDeVolta` does.
void MinimizaEEnrola(x11::Window id, const std::function<void()>& aguardaDeVolta) {
  struct Pedido {
    const char* nome;
    void (*pede)(x11::Window);
    bool (*feito)(x11::Window);
  };
  constexpr Pedido kPedidos[] = {
      {"minimize", &x11::Minimize,
       [](x11::Window w) { return x11::WmState(w) == kIconicState && !x11::Viewable(w); }},
      {"shade", &x11::Shade,
       [](x11::Window w) { return Estado(w).count("_NET_WM_STATE_SHADED") != 0; }},
      {"send to another desktop", &x11::SendToOtherDesktop,
       [](x11::Window w) { return !x11::OnCurrentDesktop(w); }},
  };
  for (const Pedido& pedido : kPedidos) {
    pedido.pede(id);
    if (!AguardaParado([&] { return pedido.feito(id); })) {
      ADD_FAILURE() << "the window manager did not " << pedido.nome;
      continue;
    }
    SCOPED_TRACE(std::string("after ") + pedido.nome);
    aguardaDeVolta();
  }
}

// Where a point of a widget lies on the screen, in the screen's pixels.
QPoint NaTela(const QWidget& w, QPoint local) {
  return (QPointF(w.mapToGlobal(local)) * w.devicePixelRatioF()).toPoint();
}

struct Caso {
  const char* janela;
  bool naBarraDeTarefas;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.janela; }

}  // namespace

class OnTheDesktop : public QtProgramaFixture, public ::testing::WithParamInterface<Caso> {
 protected:
  // Opens the window the way the user does; `verifica` runs while it is open.
  void Abre(const std::string& nome, const std::function<void(QWidget&)>& verifica) {
    programa->Inicia();
    QWidget* principal = backend->WindowOf(programa->principal());
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principal, kVigiaMs));
    if (nome == "Principal") return verifica(*principal);

    auto& solo = ui::FindForm<Adubacao01>();
    if (nome == "Adubacao02") {
      // A calculator is modal: it is checked from inside its own loop, once
      // it is there, and then closed unless `verifica` closed it.
      ui::Form& calculadora = *ui::FindForm("Adubacao02");
      QTimer vigia;
      QObject::connect(&vigia, &QTimer::timeout, principal, [&] {
        QWidget* janela = calculadora.IsLoaded() ? backend->WindowOf(calculadora) : nullptr;
        if (janela == nullptr || !calculadora.IsVisible()) return;
        vigia.stop();
        verifica(*janela);
        if (calculadora.IsLoaded()) calculadora.CloseByUser();
      });
      vigia.start(20);
      Move(P().Linhas[LAdubacao][0]);
      Click(P().Itens[QAdubacao][1]);
      return;
    }
    Move(P().Linhas[LAdubacao][0]);
    Click(P().Itens[QAdubacao][4]);
    if (nome == "Micronutrientes") {
      ASSERT_TRUE(Aguarda([&] { return solo.IsLoaded() && solo.IsVisible(); }));
      Move(solo.c().MicronutrientesPrincipal[0]);
      Click(solo.c().MicronutrientesPrincipal[0]);
    }
    QWidget* janela = backend->WindowOf(*ui::FindForm(nome));
    ASSERT_NE(janela, nullptr) << nome;
    verifica(*janela);
  }
};

TEST_P(OnTheDesktop, WindowFillsTheWorkAreaCannotBeMovedAndKeepsItsTaskBarPlace) {
  const Caso& caso = GetParam();
  bool verificada = false;
  Abre(caso.janela, [&](QWidget& janela) {
    verificada = true;
    const x11::Window id = Assentada(janela);
    const QRect moldura = x11::Frame(id);
    EXPECT_EQ(moldura, x11::WorkArea()) << "frame off the work area";

    // What the program asks: no moving, no resizing, no minimize or maximize.
    const std::vector<std::uint32_t> motif = x11::MotifHints(id);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[1] & (kFuncAll | kFuncResize | kFuncMove | kFuncMinimize | kFuncMaximize), 0u);
    EXPECT_NE(motif[1] & kFuncClose, 0u) << "the close box stays";
    EXPECT_EQ(motif[2] & (kDecorAll | kDecorResizeHandle | kDecorMinimize | kDecorMaximize), 0u);
    // What the window manager then allows. openbox offers minimize and shade
    // to every window with a title bar, whatever it asks; the program undoes
    // both (below), so they are not in this list.
    const std::set<std::string> acoes = x11::AtomList(id, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* proibida : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE",
                                 "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
      EXPECT_EQ(acoes.count(proibida), 0u) << proibida;
    }
    EXPECT_EQ(Estado(id).count("_NET_WM_STATE_SKIP_TASKBAR") == 0, caso.naBarraDeTarefas);

    EXPECT_EQ(x11::DragTitleBar(id, 150, 100), moldura) << "the title-bar drag moved it";
    Assentada(janela);
    EXPECT_EQ(x11::Frame(id), moldura);
  });
  EXPECT_TRUE(verificada) << caso.janela << " never opened";
}

// The program has no minimized, shaded or far-away window: one that the
// window manager minimizes, shades or sends to another desktop comes straight
// back, whole and in place.
TEST_P(OnTheDesktop, ComesBackWholeWhenMinimizedOrShaded) {
  const Caso& caso = GetParam();
  const bool calculadora = std::string(caso.janela) == "Adubacao02";
  bool verificada = false;
  Abre(caso.janela, [&](QWidget& janela) {
    verificada = true;
    const x11::Window id = Assentada(janela);
    MinimizaEEnrola(id, [&] { Assentada(janela); });
    if (calculadora) {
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

class MessageOnTheDesktop : public QtProgramaFixture {};

// The program waits for a message box: one minimized or shaded comes back too.
TEST_F(MessageOnTheDesktop, ComesBackWholeWhenMinimizedOrShaded) {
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
    const auto aguardaInteira = [&] { EXPECT_TRUE(Aguarda(inteira)) << "not shown whole"; };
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
