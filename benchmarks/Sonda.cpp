// A process for what can only be measured on a whole process:
//   inicio               the program's start-up, ending at its first frame
//   inicio-floor MOLDE   a bare Qt program showing the same main window
//   memoria MOLDE        the program after every page and window has been
//                        shown; writes the main window's copy to MOLDE
//   memoria-floor MOLDE  the bare Qt program with that main window
// The memory modes print the resident memory in kB.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Ambiente.h"
#include "pages/PageHolder.h"
#include "ui/Picture.h"
#include "ui/qt/QtPixels.h"

namespace {

using namespace medida;

Tela* gTela = nullptr;

[[noreturn]] void Sai(int codigo) {
  if (gTela != nullptr) gTela->Apaga();
  std::fflush(nullptr);
  std::_Exit(codigo);  // as the program ends: no teardown
}

Molde LeMolde(const char* arquivo) {
  Molde molde;
  QFile entrada(arquivo);
  if (!entrada.open(QIODevice::ReadOnly)) Sai(2);
  QDataStream dados(&entrada);
  dados >> molde;
  return molde;
}

std::unique_ptr<QWidget> MostraCopia(const Molde& molde) {
  QApplication::setWindowIcon(QIcon(QString(TARVEL_ASSET_DIR) + "/Principal/Icone.ico"));
  std::unique_ptr<QWidget> janela;
  const double segundos = AtePintar(
      [&] {
        janela = Constroi(molde);
        Mostra(*janela);
      },
      [&](QWidget& w) { return &w == janela.get(); });
  if (segundos < 0) Sai(3);
  return janela;
}

// Every page of the topic column, every control-measures page, every
// calculator and every window of the soil analysis, each until painted.
void VisitaTudo() {
  for (const Pagina& p : Paginas()) {
    MostraPagina(p);
    PrincipalControls& c = Ambiente::Um().principal().c();
    if (c.Label1.Visible()) {  // a disease page: its control measures too
      Ambiente::Um().Abre([&] { c.Label1.RaiseClick(); }, "Principal");
    }
  }
  for (const Janela& j : Janelas()) {
    switch (j.como) {
      case Janela::Solo:
        AbreSolo();
        break;
      case Janela::DoSolo:
        AbreDoSolo(j);
        VoltaAoSolo(j.nome);
        break;
      case Janela::Calculadora:
        AbreCalculadora(j);
        break;
    }
    if (j.como != Janela::Calculadora && &j == &Janelas()[5]) FechaSolo();
  }
  NoLaco([] {});
}

// Bytes of the pictures the page holders keep, at three bytes per pixel.
long long BytesDasPaginas() {
  long long total = 0;
  for (ui::Form* form : ui::AllForms()) {
    if (auto* holder = dynamic_cast<pages::PageHolder*>(form); holder && holder->IsLoaded()) {
      const ui::PicturePtr figura = holder->Picture();
      if (figura) total += 3LL * figura->Width() * figura->Height();
    }
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  const char* modo = argv[1];
  const char* arquivo = argc > 2 ? argv[2] : "";
  Tela tela;
  gTela = &tela;
  const bool programa = std::strcmp(modo, "inicio") == 0 || std::strcmp(modo, "memoria") == 0;
  if (programa) ui::qt::MapLargeBlocksApart();  // as the program's main does, first thing
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  app.setQuitOnLastWindowClosed(false);

  if (std::strcmp(modo, "inicio") == 0) {
    Ambiente::Um();  // returns once the main window's first frame is painted
    Sai(0);
  }
  if (std::strcmp(modo, "inicio-floor") == 0) {
    MostraCopia(LeMolde(arquivo));
    Sai(0);
  }
  if (std::strcmp(modo, "memoria") == 0) {
    Ambiente::Um();
    {
      QFile saida(arquivo);
      if (!saida.open(QIODevice::WriteOnly)) Sai(2);
      QDataStream dados(&saida);
      dados << Copia(Ambiente::Um().principal());
    }
    VisitaTudo();
    std::printf("paginas %d\nbytes_das_paginas_kb %lld\nrss_kb %ld\n", pages::HolderCount(),
                BytesDasPaginas() / 1024, MemoriaResidenteKb());
    Sai(0);
  }
  if (std::strcmp(modo, "memoria-floor") == 0) {
    const auto janela = MostraCopia(LeMolde(arquivo));
    NoLaco([] {});
    std::printf("rss_kb %ld\n", MemoriaResidenteKb());
    Sai(0);
  }
  return 1;
}
