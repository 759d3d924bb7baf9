// The real program, driven through the X server as a user drives it: every
// kind of window opened and closed, then "&Finalizar". It must end cleanly and
// say nothing on its error output that a sanitizer would (in the sanitizer
// build, its memory is checked for leaks at that end).
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "desktop/Desktop.h"
#include "support/Aguarda.h"

namespace {

class ProgramaReal {
 public:
  ProgramaReal() {
    processo_.start(TARVEL_PROGRAM, {});
    if (processo_.waitForStarted()) pid_ = static_cast<pid_t>(processo_.processId());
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
    x11::Window nova = 0;
    const bool veio = Aguarda([&] {
      for (x11::Window w : x11::ClientList()) {
        if (x11::Pid(w) == pid_ && vistas_.insert(w).second) nova = w;
      }
      return nova != 0 || processo_.state() != QProcess::Running;
    });
    if (!veio || nova == 0) {
      ADD_FAILURE() << "no new window of the program";
      return 0;
    }
    // At rest: still so once the window manager has caught up.
    for (;;) {
      if (!Aguarda([nova] { return x11::Settled(nova); })) {
        ADD_FAILURE() << "not at rest: " << x11::Described(nova);
        break;
      }
      x11::SyncWithWindowManager();
      if (x11::Settled(nova)) break;
    }
    return nova;
  }

  // Waits until `janela` is gone from the desktop.
  void Fechou(x11::Window janela) {
    EXPECT_TRUE(Aguarda([janela] {
      const std::vector<x11::Window> todas = x11::ClientList();
      return std::find(todas.begin(), todas.end(), janela) == todas.end();
    })) << "window "
        << janela << " stayed";
  }

  // Points of the form in twips from the top left of its controls.
  QPoint Ponto(int x, int y) const { return QPoint(x / 15, alturaDoMenu_ + y / 15); }
  void Move(x11::Window janela, const int* em) { Xdotool(janela, em, ""); }
  void Clica(x11::Window janela, const int* em) { Xdotool(janela, em, " click 1"); }
  // The colour the screen shows at a point of the form.
  QRgb Cor(x11::Window janela, const int* em) const {
    const QImage ponto = x11::Grab(janela, QRect(Ponto(em[0], em[1]), QSize(1, 1)));
    return ponto.isNull() ? 0 : ponto.pixel(0, 0) & 0xFFFFFF;
  }
  QImage Area(x11::Window janela, const int* canto, const int* fim) const {
    const QPoint a = Ponto(canto[0], canto[1]);
    return x11::Grab(janela, QRect(a, Ponto(fim[0], fim[1])));
  }
  // The first menu of the window's bar: "&Voltar" or "&Finalizar".
  void PrimeiroMenu(x11::Window janela) {
    Roda("xdotool mousemove --window " + std::to_string(janela) + " 20 " +
         std::to_string(alturaDoMenu_ / 2) + " click 1");
  }

 private:
  void Xdotool(x11::Window janela, const int* em, const char* depois) {
    const QPoint p = Ponto(em[0], em[1]);
    Roda("xdotool mousemove --window " + std::to_string(janela) + " " + std::to_string(p.x()) +
         " " + std::to_string(p.y()) + depois);
  }
  static void Roda(const std::string& comando) {
    EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
  }

  QProcess processo_;
  // Once the program has ended, QProcess says 0, as a window gone says.
  pid_t pid_ = -1;
  std::set<x11::Window> vistas_;
  int alturaDoMenu_ = 0;
};

// Places in twips: the fertilization and climate rows and their items in the
// main window, a point of an item's box clear of its caption, the page area,
// the rows of the soil window's menu.
constexpr int kLinhaAdubacao[] = {1100, 3900};
constexpr int kItemAdubacao1[] = {2575, 3907};
constexpr int kItemAdubacao4[] = {2575, 4672};
constexpr int kCaixaAdubacao1[] = {3200, 3907};
constexpr int kLinhaClima[] = {1100, 2370};
constexpr int kItemClima1[] = {2575, 2377};
constexpr int kCaixaClima1[] = {3200, 2377};
constexpr int kPaginaCanto[] = {3900, 600};
constexpr int kPaginaFim[] = {11700, 7800};
constexpr int kSoloMicronutrientes[] = {1732, 1912};
constexpr int kSoloUnidades[] = {1732, 2422};
// The items' green, &H00007000.
constexpr QRgb kVerdeDoItem = 0x007000;

}  // namespace

TEST(RealProgram, EveryKindOfWindowOpensAndClosesThenTheProgramEndsCleanly) {
  ProgramaReal programa;
  ASSERT_TRUE(programa.Processo().waitForStarted());
  const x11::Window principal = programa.NovaJanela();
  ASSERT_NE(principal, 0u);

  // A page: the hover opens the climate frame, the click shows its first page.
  ASSERT_NE(programa.Cor(principal, kCaixaClima1), kVerdeDoItem) << "the frame shows already";
  programa.Move(principal, kLinhaClima);
  EXPECT_TRUE(Aguarda([&] { return programa.Cor(principal, kCaixaClima1) == kVerdeDoItem; }))
      << "the climate frame did not open";
  const QImage inicio = programa.Area(principal, kPaginaCanto, kPaginaFim);
  programa.Clica(principal, kItemClima1);
  EXPECT_TRUE(Aguarda([&] { return programa.Area(principal, kPaginaCanto, kPaginaFim) != inicio; }))
      << "no page shown";

  // A modal calculator, and back.
  programa.Move(principal, kLinhaAdubacao);
  EXPECT_TRUE(Aguarda([&] { return programa.Cor(principal, kCaixaAdubacao1) == kVerdeDoItem; }))
      << "the fertilization frame did not open";
  programa.Clica(principal, kItemAdubacao1);
  const x11::Window calculadora = programa.NovaJanela();
  ASSERT_NE(calculadora, 0u);
  programa.PrimeiroMenu(calculadora);
  programa.Fechou(calculadora);

  // The soil window, its units window and a fertigram, each back to it.
  programa.Move(principal, kLinhaAdubacao);
  EXPECT_TRUE(Aguarda([&] { return programa.Cor(principal, kCaixaAdubacao1) == kVerdeDoItem; }))
      << "the fertilization frame did not open again";
  programa.Clica(principal, kItemAdubacao4);
  x11::Window solo = programa.NovaJanela();
  ASSERT_NE(solo, 0u);
  for (const int* linha : {kSoloUnidades, kSoloMicronutrientes}) {
    programa.Clica(solo, linha);
    const x11::Window outra = programa.NovaJanela();
    ASSERT_NE(outra, 0u);
    programa.PrimeiroMenu(outra);
    solo = programa.NovaJanela();
    ASSERT_NE(solo, 0u);
  }
  programa.PrimeiroMenu(solo);
  programa.Fechou(solo);

  programa.PrimeiroMenu(principal);  // "&Finalizar"
  ASSERT_TRUE(programa.Processo().waitForFinished(kPrazoMs)) << "the program did not end";
  const std::string erros = programa.Processo().readAllStandardError().toStdString();
  EXPECT_EQ(programa.Processo().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.Processo().exitCode(), 0) << erros;
  for (const char* relato : {"Sanitizer", "runtime error"}) {
    EXPECT_EQ(erros.find(relato), std::string::npos) << erros;
  }
}
