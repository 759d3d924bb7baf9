/*
 * Opens a named window of the in-process program the way a user would and runs a check on it, and
 * turns the program's visible windows and widget points into X window ids and screen pixels.
 */
#include "desktop/DesktopFixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/ColunaDeTopicos.h"
#include "soil/Adubacao01.h"
#include "support/Aguarda.h"

using namespace coluna;

void DesktopFixture::Abre(const std::string& nome, const std::function<void(QWidget&)>& verifica) {
  programa->Inicia();
  QWidget* principal = backend->WindowOf(programa->principal());
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal, kPrazoMs));
  if (nome == "Principal") return verifica(*principal);

  auto& solo = ui::FindForm<Adubacao01>();
  if (nome == "Adubacao02") {
    ui::Form& calculadora = *ui::FindForm("Adubacao02");
    QTimer vigia;
    // The calculator is modal, so the click below runs its own event loop; this timer polls from
    // inside that loop until the window is loaded and visible.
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
    // The soil window must be loaded and shown before its control can be clicked.
    ASSERT_TRUE(Aguarda([&] { return solo.IsLoaded() && solo.IsVisible(); }));
    Move(solo.c().MicronutrientesPrincipal[0]);
    Click(solo.c().MicronutrientesPrincipal[0]);
  }
  QWidget* janela = backend->WindowOf(*ui::FindForm(nome));
  ASSERT_NE(janela, nullptr) << nome;
  verifica(*janela);
}

std::vector<x11::Window> JanelasDoPrograma() {
  std::vector<x11::Window> janelas;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType tipo = w->windowType();
    // Only plain windows and dialogs count, which leaves out menus, tooltips and other popups.
    if (w->isVisible() && (tipo == Qt::Window || tipo == Qt::Dialog)) {
      janelas.push_back(static_cast<x11::Window>(w->winId()));
    }
  }
  return janelas;
}

QPoint NaTela(const QWidget& w, QPoint local) {
  // mapToGlobal works in device-independent pixels; at a ratio of 2, a global (100, 50) becomes
  // (200, 100).
  return (QPointF(w.mapToGlobal(local)) * w.devicePixelRatioF()).toPoint();
}
