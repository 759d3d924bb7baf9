/*
 * Drives the Qt windows through QtProgramaFixture with real input. It opens the soil window from
 * the main window, hands over to the PKS fertigram and back, checks that repeated fertigram
 * openings give their memory back, and carries a unit chosen in the units window into the soil
 * window. Exposta waits until a form's window is on screen, Voltar triggers the window's "&Voltar"
 * menu action, and TextoDaLista reads a combo box's displayed text.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QMenuBar>
#include <QRadioButton>

#include "app/ColunaDeTopicos.h"
#include "soil/Adubacao01.h"
#include "soil/FertigramaPKS.h"
#include "soil/UnidadesSolo.h"
#include "support/QtProgramaFixture.h"

using namespace coluna;

class QtSolo : public QtProgramaFixture {
 protected:
  Adubacao01& solo() { return ui::FindForm<Adubacao01>(); }
  Adubacao01Controls& A() { return solo().c(); }

  // Records a failure and returns null instead of asserting, so callers can ASSERT on the result;
  // exposure is awaited for up to kPrazoMs.
  QWidget* Exposta(const ui::Form& form) {
    QWidget* w = backend->WindowOf(form);
    EXPECT_NE(w, nullptr) << form.Name();
    if (w != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(w, kPrazoMs)) << form.Name();
    }
    return w;
  }
  // Chooses "&Voltar" from the window's menu bar.
  void Voltar(const ui::Form& form) {
    QWidget* w = backend->WindowOf(form);
    ASSERT_NE(w, nullptr);
    auto* barra = w->findChild<QMenuBar*>();
    ASSERT_NE(barra, nullptr);
    for (QAction* a : barra->actions()) {
      // Triggers the first action whose text matches and returns at once; reaching the end records
      // a failure.
      if (a->text() == "&Voltar") return a->trigger();
    }
    ADD_FAILURE() << form.Name() << ": no &Voltar";
  }
  static std::string TextoDaLista(const ui::ComboBox& c) {
    return qobject_cast<QComboBox*>(&W(c))->currentText().toStdString();
  }
};

TEST_F(QtSolo, SoilWindowOpensFromTheMainWindowAndHandsOverToAFertigram) {
  Inicia();
  Move(P().Linhas[LAdubacao][0]);
  Click(P().Itens[QAdubacao][4]);
  ASSERT_NE(Exposta(solo()), nullptr);
  // Entry 1 shows the default potassium content and entry 10 shows 5.7, the default pH (água).
  EXPECT_EQ(TextoDaLista(A().Combo1[1]), "1.5");
  EXPECT_EQ(TextoDaLista(A().Combo1[10]), "5.7");
  EXPECT_TRUE(W(A().Label15).isVisible());
  // The CTC label shows the default sum in mmolc.
  EXPECT_EQ(A().Label15.Caption(), "46.5");

  // Hovering reveals the PKS button and switches the pointer to the selection cursor image.
  Move(A().MacronutrientesPrincipal[0]);
  EXPECT_TRUE(W(A().PKSPrincipal[0]).isVisible());
  EXPECT_EQ(ui::Pointer().icon, A().ImgCursorSelecionar.Picture());
  Move(A().PKSPrincipal[0]);
  Click(A().PKSPrincipal[0]);

  // Clicking PKS unloads the soil window before the fertigram appears.
  EXPECT_FALSE(solo().IsLoaded());
  auto& pks = ui::FindForm<FertigramaPKS>();
  ASSERT_NE(Exposta(pks), nullptr);
  for (ui::Chart* g :
       {&pks.c().Grafico1, &pks.c().Grafico2, &pks.c().Grafico3, &pks.c().Grafico4}) {
    auto* view = qobject_cast<QChartView*>(&W(*g));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible()) << g->Name();
  }

  Voltar(pks);
  EXPECT_FALSE(pks.IsLoaded());
  ASSERT_NE(Exposta(solo()), nullptr);
  // Back in the soil window, the content list still shows the same potassium value.
  EXPECT_EQ(TextoDaLista(A().Combo1[1]), "1.5");
}

// Each opening builds four charts; closing the window must give all of it back.
TEST_F(QtSolo, FertigramWindowGivesItsMemoryBackWhenItCloses) {
  Inicia();
  solo().Show();
  ASSERT_NE(Exposta(solo()), nullptr);
  auto& pks = ui::FindForm<FertigramaPKS>();
  auto abreEFecha = [&](int vezes) {
    for (int i = 0; i < vezes; ++i) {
      pks.Show();
      ASSERT_NE(Exposta(pks), nullptr);
      Voltar(pks);
      // Flushes deferred deletes so widgets released with deleteLater are freed before the next
      // opening and the measurement.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  abreEFecha(3);  // fonts, caches and the like settle in
  // uordblks is the number of bytes currently allocated through malloc.
  const size_t antes = mallinfo2().uordblks;
  constexpr int kVezes = 30;
  abreEFecha(kVezes);
  const size_t depois = mallinfo2().uordblks;
  // Allows up to 8 KiB of growth per opening, 240 KiB over the 30 runs.
  EXPECT_LT(depois, antes + kVezes * 8 * 1024)
      << "grew by " << (depois - antes) / kVezes << " bytes per opening";
}

TEST_F(QtSolo, UnitChosenInTheUnitsWindowShowsInTheSoilWindow) {
  Inicia();
  solo().Show();
  ASSERT_NE(Exposta(solo()), nullptr);
  Move(A().UnidadesPrincipal[0]);
  Click(A().UnidadesPrincipal[0]);
  auto& unidades = ui::FindForm<UnidadesSolo>();
  ASSERT_NE(Exposta(unidades), nullptr);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(&W(unidades.c().Option11))->isChecked());

  Click(unidades.c().Option8);  // potassium in meq/100 g
  // The click writes the new potassium code straight into the shared record.
  EXPECT_EQ(ModuloAdubacao::UnidadeK, 4);
  Voltar(unidades);

  ASSERT_NE(Exposta(solo()), nullptr);
  EXPECT_EQ(A().Label20[2].Caption(), "meq/100 g");
  // The soil window shows the new caption with its blank, and the default 1.5 converted tenfold to
  // 0.15.
  EXPECT_EQ(TextoDaLista(A().Combo1[1]), "0.15");
}
