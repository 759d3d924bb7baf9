// The program's windows under a real window manager (openbox on Xvfb).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTimer>
#include <functional>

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

// Waits until the window manager has framed the window and the frame has
// come to rest where it belongs: maximized, or on the work area.
x11::Window Assentada(QWidget& janela) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
  const auto id = static_cast<x11::Window>(janela.winId());
  QRect antes;
  for (int volta = 0, paradas = 0; volta < 250 && paradas < 15; ++volta) {
    QTest::qWait(20);
    const QRect agora = x11::Frame(id);
    const bool emoldurada = x11::Cardinals(id, "_NET_FRAME_EXTENTS").size() == 4;
    const bool noLugar = x11::WorkArea().contains(agora);
    paradas = emoldurada && noLugar && agora == antes ? paradas + 1 : 0;
    antes = agora;
  }
  return id;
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
    QWidget& principal = Inicia();
    if (nome == "Principal") return verifica(principal);

    auto& solo = ui::FindForm<Adubacao01>();
    if (nome == "Adubacao02") {
      // A calculator is modal: it is checked from inside its own loop, once
      // it is there, and then closed.
      ui::Form& calculadora = *ui::FindForm("Adubacao02");
      auto* vigia = new QTimer(&principal);
      QObject::connect(vigia, &QTimer::timeout, &principal, [&, vigia] {
        QWidget* janela = calculadora.IsLoaded() ? backend->WindowOf(calculadora) : nullptr;
        if (janela == nullptr || !calculadora.IsVisible()) return;
        vigia->stop();
        verifica(*janela);
        calculadora.CloseByUser();
      });
      vigia->start(20);
      Move(P().Linhas[LAdubacao][0]);
      Click(P().Itens[QAdubacao][1]);
      return;
    }
    Move(P().Linhas[LAdubacao][0]);
    Click(P().Itens[QAdubacao][4]);
    if (nome == "Micronutrientes") {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(backend->WindowOf(solo)));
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
    const QRect area = x11::WorkArea();
    const QRect moldura = x11::Frame(id);
    const std::set<std::string> estado = x11::AtomList(id, "_NET_WM_STATE");
    const bool maximizada = estado.count("_NET_WM_STATE_MAXIMIZED_VERT") != 0 &&
                            estado.count("_NET_WM_STATE_MAXIMIZED_HORZ") != 0;
    if (maximizada) {
      EXPECT_TRUE(area.contains(moldura)) << "frame off the work area";
    } else {
      EXPECT_EQ(moldura, area) << "neither maximized nor at the work area";
    }

    // What the program asks: no moving, no resizing, no minimize or maximize.
    const std::vector<std::uint32_t> motif = x11::MotifHints(id);
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[1] & (kFuncAll | kFuncResize | kFuncMove | kFuncMinimize | kFuncMaximize), 0u);
    EXPECT_NE(motif[1] & kFuncClose, 0u) << "the close box stays";
    EXPECT_EQ(motif[2] & (kDecorAll | kDecorResizeHandle | kDecorMinimize | kDecorMaximize), 0u);
    // What the window manager then allows.
    const std::set<std::string> acoes = x11::AtomList(id, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* proibida : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE",
                                 "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
      EXPECT_EQ(acoes.count(proibida), 0u) << proibida;
    }
    EXPECT_EQ(estado.count("_NET_WM_STATE_SKIP_TASKBAR") == 0, caso.naBarraDeTarefas);

    EXPECT_EQ(x11::DragTitleBar(id, 150, 100), moldura) << "the title-bar drag moved it";
    Assentada(janela);
    EXPECT_EQ(x11::Frame(id), moldura);
  });
  EXPECT_TRUE(verificada) << caso.janela << " never opened";
}

INSTANTIATE_TEST_SUITE_P(Windows, OnTheDesktop,
                         ::testing::Values(Caso{"Principal", true}, Caso{"Adubacao02", true},
                                           Caso{"Adubacao01", true},
                                           Caso{"Micronutrientes", false}),
                         [](const auto& info) { return std::string(info.param.janela); });
