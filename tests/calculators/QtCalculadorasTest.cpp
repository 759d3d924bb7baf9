// The calculators on real Qt widgets, opened from the main window's items.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMenuBar>
#include <QTimer>

#include "app/ColunaDeTopicos.h"
#include "pages/PageHolder.h"
#include "support/QtProgramaFixture.h"

using namespace coluna;

namespace {
// A window reached from a row and an item of the main window, the label holding its result, the
// list moved one entry down, and that label's caption before and after the move.
struct CasoQt {
  const char* janela;
  Linha linha;
  Quadro quadro;
  int item;
  const char* resultado;  // the label that shows the result
  int lista;              // the list the user moves one entry down
  std::string antes;
  std::string depois;
};

void PrintTo(const CasoQt& c, std::ostream* os) { *os << c.janela; }
}  // namespace

class QtCalculator : public QtProgramaFixture, public ::testing::WithParamInterface<CasoQt> {};

TEST_P(QtCalculator, ItemOpensItModallyAChangeRecomputesAndVoltarReturnsHome) {
  const CasoQt& caso = GetParam();
  QWidget& principal = Inicia();
  ui::Form& form = *ui::FindForm(caso.janela);

  bool modal = false;
  std::string antes, depois;
  bool resultadoNaTela = false;
  bool fechouPeloMenu = false;
  // Acts once the calculator is open, from inside its modal loop.
  QTimer vigia;
  // Bounds the wait for the window; once the deadline passes, the handler runs a last time and
  // gives up.
  const QDeadlineTimer prazo(kPrazoMs);
  vigia.setInterval(10);
  // The timer keeps firing inside the calculator's modal loop, so this handler acts while the
  // window is open.
  QObject::connect(&vigia, &QTimer::timeout, &principal, [&] {
    QWidget* janela = form.IsLoaded() ? backend->WindowOf(form) : nullptr;
    // Keeps polling until the form has a window or the deadline passes.
    if (janela == nullptr && !prazo.hasExpired()) return;
    // Stopped so that the body below runs only once.
    vigia.stop();
    if (janela != nullptr && QTest::qWaitForWindowExposed(janela, kPrazoMs)) {
      modal = janela->windowModality() == Qt::ApplicationModal;
      auto& resultado = form.Get<ui::Label>(caso.resultado);
      antes = resultado.Caption();

      // The user moves the list one entry down with the keyboard.
      auto* lista = dynamic_cast<QComboBox*>(&W(form.Get<ui::ComboBox>("Combo1", caso.lista)));
      if (lista != nullptr) QTest::keyClick(lista, Qt::Key_Down);
      // The test expects the caption to have changed already here, with no event loop run between
      // the key press and this read.
      depois = resultado.Caption();
      resultadoNaTela = W(resultado).isVisible();

      auto* barra = janela->findChild<QMenuBar*>();
      if (barra != nullptr) {
        for (QAction* acao : barra->actions()) {
          if (acao->text() == "&Voltar") {
            // Clicks the centre of the Voltar action in the real menu bar.
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(acao).center());
            break;
          }
        }
      }
      fechouPeloMenu = !form.IsLoaded();
    }
    if (form.IsLoaded()) form.CloseByUser();  // never leave the test hanging
  });

  // Shown first, so the final check can see it hidden.
  P().Label2.SetVisible(true);
  vigia.start();
  // Hovers over the row before clicking its item. The expectations below hold only once the modal
  // loop opened by the click has ended.
  Move(P().Linhas[caso.linha][0]);
  Click(P().Itens[caso.quadro][caso.item]);

  EXPECT_TRUE(modal);
  EXPECT_EQ(antes, caso.antes);
  EXPECT_EQ(depois, caso.depois);
  EXPECT_TRUE(resultadoNaTela);
  EXPECT_TRUE(fechouPeloMenu);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(ui::Pointer().kind, ui::PointerKind::Hourglass) << "left for the main window";
  // The main window's background returns to the holder's FundoPrincipal picture.
  EXPECT_EQ(P().Imagem.Picture(), pages::HolderPicture("FundoPrincipal"));
  // The liming item hides it before opening; the others' windows on closing.
  EXPECT_FALSE(P().Label2.Visible());
}

// Each list index is one the window's result depends on: 8 is CTC in liming, 4 the yield in
// phosphorus and 5 the yield in potassium.
INSTANTIATE_TEST_SUITE_P(
    Windows, QtCalculator,
    ::testing::Values(
        CasoQt{"Calagem02", LCalagem, QCalagem, 2, "Label16", 8,
               "QUANTIDADE RECOMENDADA: 1.6 t/ha (Necessidade de calagem)",
               "QUANTIDADE RECOMENDADA: 1.7 t/ha (Necessidade de calagem)"},
        CasoQt{"Adubacao02", LAdubacao, QAdubacao, 1, "Label10", 0, "83.5 kg N/ha", "85.2 kg N/ha"},
        CasoQt{"Adubacao03", LAdubacao, QAdubacao, 2, "Label26", 4,
               "Necessidade de P  O  : 22.7 kg/ha", "Necessidade de P  O  : 23.1 kg/ha"},
        CasoQt{"Adubacao04", LAdubacao, QAdubacao, 3, "Label26", 5,
               "Necessidade de K  O: 41.2 kg/ha", "Necessidade de K  O: 41.5 kg/ha"}),
    [](const auto& info) { return std::string(info.param.janela); });
