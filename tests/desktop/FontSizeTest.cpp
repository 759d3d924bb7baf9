// The start-up font-size check on the real platform service and in the real
// program, at the font resolutions a desktop offers.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <set>
#include <string>

#include "desktop/Desktop.h"
#include "support/Aguarda.h"

namespace {

struct Sonda {
  const char* ambiente;
  int twipsPorPixel;
  int larguraEmTwips;  // of the offscreen platform's 800-pixel screen
};
void PrintTo(const Sonda& s, std::ostream* os) { *os << s.ambiente; }

}  // namespace

class RealPlatformAtFontDpi : public ::testing::TestWithParam<Sonda> {};

TEST_P(RealPlatformAtFontDpi, ReportsTheDesktopsTwipsPerPixel) {
  QProcess sonda;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("QT_QPA_PLATFORM", "offscreen");
  const QString par = QString::fromLatin1(GetParam().ambiente);
  ambiente.insert(par.section('=', 0, 0), par.section('=', 1));
  sonda.setProcessEnvironment(ambiente);
  sonda.start(TARVEL_PLATFORM_PROBE, {});
  ASSERT_TRUE(sonda.waitForFinished(kPrazoMs));
  const QStringList saida = QString::fromLatin1(sonda.readAllStandardOutput()).split(' ');
  ASSERT_EQ(saida.size(), 2);
  EXPECT_EQ(saida[0].toInt(), GetParam().twipsPorPixel);
  EXPECT_EQ(saida[1].trimmed().toInt(), GetParam().larguraEmTwips);
}

INSTANTIATE_TEST_SUITE_P(Dpi, RealPlatformAtFontDpi,
                         ::testing::Values(Sonda{"QT_FONT_DPI=96", 15, 12000},
                                           Sonda{"QT_FONT_DPI=120", 12, 9600},
                                           Sonda{"QT_FONT_DPI=144", 10, 8000},
                                           // a scale asked of Qt alone is no font size
                                           Sonda{"QT_SCALE_FACTOR=2", 15, 12000}),
                         [](const auto& info) {
                           std::string nome = info.param.ambiente;
                           for (char& c : nome) {
                             if (c == '=') c = '_';
                           }
                           return nome;
                         });

namespace {

struct Partida {
  int dpi;
  int avisos;         // message boxes before the main window, each answered with Return
  bool janelaAberta;  // the main window shows
};
void PrintTo(const Partida& p, std::ostream* os) { *os << p.dpi << " dpi"; }

}  // namespace

class ProgramAtFontDpi : public ::testing::TestWithParam<Partida> {};

// The desktop's own font setting (Xft.dpi), as a user sets it.
TEST_P(ProgramAtFontDpi, WarnsAndEndsOrOpensAsTheFontSizeDemands) {
  const Partida& caso = GetParam();
  x11::SetFontDpi(caso.dpi);
  QProcess programa;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.remove("QT_FONT_DPI");
  programa.setProcessEnvironment(ambiente);
  programa.start(TARVEL_PROGRAM, {});
  ASSERT_TRUE(programa.waitForStarted());
  // Once the program has ended, QProcess says 0, as a window gone says.
  const pid_t pid = static_cast<pid_t>(programa.processId());

  int avisos = 0;
  x11::Window principal = 0;
  std::set<x11::Window> vistas;
  EXPECT_TRUE(Aguarda([&] {
    for (x11::Window w : x11::ClientList()) {
      if (x11::Pid(w) != pid || !vistas.insert(w).second) continue;
      const auto tipo = x11::AtomList(w, "_NET_WM_WINDOW_TYPE");
      if (tipo.count("_NET_WM_WINDOW_TYPE_DIALOG") != 0) {
        ++avisos;
        EXPECT_EQ(x11::Name(w).rfind("Tarvel (v. 1,0)", 0), 0u) << "message box title";
        x11::PressReturn(w);
      } else {
        principal = w;
      }
    }
    return principal != 0 || programa.state() == QProcess::NotRunning;
  })) << "neither the main window nor the end";
  EXPECT_EQ(avisos, caso.avisos);
  EXPECT_EQ(principal != 0, caso.janelaAberta);
  if (caso.janelaAberta) {
    // At every font size the frame lies exactly on the work area.
    if (principal != 0) {
      EXPECT_TRUE(Aguarda([principal] { return x11::Settled(principal); }))
          << x11::Described(principal);
    }
    EXPECT_EQ(programa.state(), QProcess::Running);
    programa.kill();
  } else {
    EXPECT_EQ(programa.state(), QProcess::NotRunning) << "the program should have ended";
    // Ended by the program itself, cleanly: under the sanitizers its leak
    // check has run by then.
    const std::string erros = programa.readAllStandardError().toStdString();
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 0) << erros;
    for (const char* relato : {"Sanitizer", "runtime error"}) {
      EXPECT_EQ(erros.find(relato), std::string::npos) << erros;
    }
  }
  programa.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Dpi, ProgramAtFontDpi,
                         ::testing::Values(Partida{96, 0, true},
                                           // large fonts: the warning, then the end
                                           Partida{120, 1, false},
                                           // another size, then the screen is 10240 twips wide
                                           Partida{144, 2, true}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });
