// The real program, driven through the X server as a user drives it: every
// kind of window opened and closed, then "&Finalizar". It must end cleanly and
// say nothing on its error output that a sanitizer would (in the sanitizer
// build, its memory is checked for leaks at that end).
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

#include "desktop/Desktop.h"

namespace {

using Relogio = std::chrono::steady_clock;
constexpr auto kPrazo = std::chrono::seconds(60);  // only against a hang

class ProgramaReal {
 public:
  ProgramaReal() {
    processo_.start(TARVEL_PROGRAM, {});
    // The menu bar above every form's controls: the same style and font here.
    QMenuBar barra;
    barra.addAction("&Finalizar");
    alturaDoMenu_ = barra.sizeHint().height();
  }
  ~ProgramaReal() {
    if (processo_.state() != QProcess::NotRunning) {
      processo_.kill();
      processo_.waitForFinished();
    }
  }

  QProcess& Processo() { return processo_; }

  // Waits for a window of the program that was not there before, framed and
  // at rest on the work area.
  x11::Window NovaJanela() {
    const auto fim = Relogio::now() + kPrazo;
    while (Relogio::now() < fim && processo_.state() == QProcess::Running) {
      for (x11::Window w : x11::ClientList()) {
        if (x11::Pid(w) == processo_.processId() && vistas_.insert(w).second) return Assentada(w);
      }
      QTest::qWait(20);
    }
    ADD_FAILURE() << "no new window of the program";
    return 0;
  }

  // Waits until `janela` is gone from the desktop.
  void Fechou(x11::Window janela) {
    const auto fim = Relogio::now() + kPrazo;
    while (Relogio::now() < fim) {
      const std::vector<x11::Window> todas = x11::ClientList();
      if (std::find(todas.begin(), todas.end(), janela) == todas.end()) return;
      QTest::qWait(20);
    }
    ADD_FAILURE() << "window " << janela << " stayed";
  }

  // A point of the form, in twips from the top left of its controls.
  void Move(x11::Window janela, int x, int y) { Xdotool(janela, "mousemove", x, y); }
  void Clica(x11::Window janela, int x, int y) { Xdotool(janela, "click", x, y); }
  // The first menu of the window's bar: "&Voltar" or "&Finalizar".
  void PrimeiroMenu(x11::Window janela) {
    Roda("xdotool mousemove --window " + std::to_string(janela) + " 20 " +
         std::to_string(alturaDoMenu_ / 2) + " sleep 0.1 click 1");
  }

 private:
  static x11::Window Assentada(x11::Window w) {
    QRect antes;
    int paradas = 0;
    const auto fim = Relogio::now() + kPrazo;
    while (Relogio::now() < fim && paradas < 10) {
      QTest::qWait(30);
      const QRect agora = x11::Frame(w);
      const bool emoldurada = x11::Cardinals(w, "_NET_FRAME_EXTENTS").size() == 4;
      paradas = emoldurada && x11::WorkArea().contains(agora) && agora == antes ? paradas + 1 : 0;
      antes = agora;
    }
    return w;
  }

  void Xdotool(x11::Window janela, const char* acao, int x, int y) {
    const std::string onde =
        " " + std::to_string(x / 15) + " " + std::to_string(alturaDoMenu_ + y / 15) + " sleep 0.2";
    std::string comando = "xdotool mousemove --window " + std::to_string(janela) + onde;
    if (std::string(acao) == "click") comando += " click 1 sleep 0.1";
    Roda(comando);
  }
  static void Roda(const std::string& comando) {
    EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
  }

  QProcess processo_;
  std::set<x11::Window> vistas_;
  int alturaDoMenu_ = 0;
};

// Places in twips: the fertilization row and its frame of items in the main
// window, the rows of the soil window's menu.
constexpr int kLinhaAdubacao[] = {1100, 3900};
constexpr int kItemAdubacao1[] = {2575, 3907};
constexpr int kItemAdubacao4[] = {2575, 4672};
constexpr int kLinhaClima[] = {1100, 2370};
constexpr int kItemClima1[] = {2575, 2377};
constexpr int kSoloMicronutrientes[] = {1732, 1912};
constexpr int kSoloUnidades[] = {1732, 2422};

}  // namespace

TEST(RealProgram, EveryKindOfWindowOpensAndClosesThenTheProgramEndsCleanly) {
  ProgramaReal programa;
  ASSERT_TRUE(programa.Processo().waitForStarted());
  const x11::Window principal = programa.NovaJanela();
  ASSERT_NE(principal, 0u);

  // A page.
  programa.Move(principal, kLinhaClima[0], kLinhaClima[1]);
  programa.Clica(principal, kItemClima1[0], kItemClima1[1]);

  // A modal calculator, and back.
  programa.Move(principal, kLinhaAdubacao[0], kLinhaAdubacao[1]);
  programa.Clica(principal, kItemAdubacao1[0], kItemAdubacao1[1]);
  const x11::Window calculadora = programa.NovaJanela();
  ASSERT_NE(calculadora, 0u);
  programa.PrimeiroMenu(calculadora);
  programa.Fechou(calculadora);

  // The soil window, its units window and a fertigram, each back to it.
  programa.Move(principal, kLinhaAdubacao[0], kLinhaAdubacao[1]);
  programa.Clica(principal, kItemAdubacao4[0], kItemAdubacao4[1]);
  x11::Window solo = programa.NovaJanela();
  ASSERT_NE(solo, 0u);
  for (const int* linha : {kSoloUnidades, kSoloMicronutrientes}) {
    programa.Move(solo, linha[0], linha[1]);
    programa.Clica(solo, linha[0], linha[1]);
    const x11::Window outra = programa.NovaJanela();
    ASSERT_NE(outra, 0u);
    programa.PrimeiroMenu(outra);
    solo = programa.NovaJanela();
    ASSERT_NE(solo, 0u);
  }
  programa.PrimeiroMenu(solo);
  programa.Fechou(solo);

  programa.PrimeiroMenu(principal);  // "&Finalizar"
  ASSERT_TRUE(programa.Processo().waitForFinished(60000)) << "the program did not end";
  const std::string erros = programa.Processo().readAllStandardError().toStdString();
  EXPECT_EQ(programa.Processo().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.Processo().exitCode(), 0) << erros;
  for (const char* relato : {"Sanitizer", "runtime error"}) {
    EXPECT_EQ(erros.find(relato), std::string::npos) << erros;
  }
}
