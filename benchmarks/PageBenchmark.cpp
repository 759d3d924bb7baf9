// Showing a page in the running program, painted: the first time (holder
// created, picture decoded) against decoding the file plus QLabel::setPixmap,
// and again (picture held) against a bare setPixmap of a held pixmap.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <map>
#include <vector>

#include "Ambiente.h"
#include "Passos.h"
#include "pages/PageHolder.h"
#include "ui/Picture.h"

namespace {

using medida::Ambiente;
using medida::Pagina;
using medida::Paginas;

// Unloads every page holder and forgets it, so the next show is a first one.
void EsqueceHolders() {
  QEventLoop laco;
  QTimer::singleShot(0, &laco, [&] {
    const std::vector<ui::Form*> forms = ui::AllForms();
    for (ui::Form* form : forms) {
      if (dynamic_cast<pages::PageHolder*>(form) != nullptr) form->Unload();
    }
    pages::ResetHolders();
    QTimer::singleShot(0, &laco, [&] { laco.quit(); });
  });
  laco.exec();
}

// The next page in turn; the library runs each function more than once, and
// the page on show is held, so the count goes on from run to run.
const Pagina& Proxima() {
  static size_t i = 0;
  return Paginas()[i++ % Paginas().size()];
}

void PrimeiraExibicao(benchmark::State& state) {
  for (auto _ : state) {
    const Pagina& p = Proxima();
    EsqueceHolders();
    const long decodificadas = ui::PictureDecodeCount();
    const double segundos = medida::MostraPagina(p);
    if (ui::PictureDecodeCount() == decodificadas) {
      state.SkipWithError("a página não foi decodificada");
      break;
    }
    if (!Registra(state, segundos)) break;
  }
}

// A window with one label where the program's page area is.
struct Vitrine {
  Vitrine() : janela(std::make_unique<QWidget>()), rotulo(new QLabel(janela.get())) {
    const QWidget* quadro =
        Ambiente::Um().backend().WidgetOf(Ambiente::Um().principal().c().Quadro);
    rotulo->setGeometry(quadro->geometry());
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    medida::AtePintar([this] { medida::Mostra(*janela); },
                      [this](QWidget& w) { return &w == janela.get(); });
  }
  double Poe(const std::function<QPixmap()>& figura) {
    return medida::AtePintar([&] { rotulo->setPixmap(figura()); },
                             [this](QWidget& w) { return &w == janela.get(); });
  }
  std::unique_ptr<QWidget> janela;
  QLabel* rotulo;
};

void PrimeiraExibicao_Floor(benchmark::State& state) {
  Vitrine vitrine;
  for (auto _ : state) {
    const Pagina& p = Proxima();
    if (!Registra(state, vitrine.Poe([&] { return QPixmap(p.arquivo); }))) break;
  }
}

void NovaExibicao(benchmark::State& state) {
  for (const Pagina& p : Paginas()) medida::MostraPagina(p);  // every holder loaded
  for (auto _ : state) {
    const long decodificadas = ui::PictureDecodeCount();
    const double segundos = medida::MostraPagina(Proxima());
    if (ui::PictureDecodeCount() != decodificadas) {
      state.SkipWithError("a página foi decodificada de novo");
      break;
    }
    if (!Registra(state, segundos)) break;
  }
}

void NovaExibicao_Floor(benchmark::State& state) {
  std::map<QString, QPixmap> figuras;
  for (const Pagina& p : Paginas()) figuras.emplace(p.arquivo, QPixmap(p.arquivo));
  Vitrine vitrine;
  for (auto _ : state) {
    const QPixmap& figura = figuras[Proxima().arquivo];
    if (!Registra(state, vitrine.Poe([&] { return figura; }))) break;
  }
}

}  // namespace

void RegistraPaginas(void (*configura)(benchmark::internal::Benchmark*)) {
  configura(benchmark::RegisterBenchmark("PrimeiraExibicao", PrimeiraExibicao));
  configura(benchmark::RegisterBenchmark("PrimeiraExibicao_Floor", PrimeiraExibicao_Floor));
  configura(benchmark::RegisterBenchmark("NovaExibicao", NovaExibicao));
  configura(benchmark::RegisterBenchmark("NovaExibicao_Floor", NovaExibicao_Floor));
}
