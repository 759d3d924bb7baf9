// Showing a page: the first time (holder created, picture decoded), again
// (shared picture), against decoding the same file directly.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <clocale>
#include <cstdlib>

#include "app/Programa.h"
#include "module/TarvelModulo.h"
#include "pages/PageHolder.h"
#include "platform/FakePlatform.h"
#include "ui/Picture.h"
#include "ui/headless/HeadlessBackend.h"

namespace {
constexpr const char* kPagina = "Daninhas05";

struct Ambiente {
  Ambiente() {
    ui::SetAssetRoot(TARVEL_ASSET_DIR);
    programa = std::make_unique<Programa>();
    programa->Inicia();
  }
  ui::headless::HeadlessBackend backend;
  platform::FakePlatform plataforma;
  std::unique_ptr<Programa> programa;
};

void PrimeiraVez(benchmark::State& state) {
  Ambiente a;
  for (auto _ : state) {
    pages::ResetHolders();
    benchmark::DoNotOptimize(pages::HolderPicture(kPagina));
  }
}

void DeNovo(benchmark::State& state) {
  Ambiente a;
  pages::HolderPicture(kPagina);
  for (auto _ : state) benchmark::DoNotOptimize(pages::HolderPicture(kPagina));
}

void DecodificacaoDireta(benchmark::State& state) {
  const QString arquivo = QString(TARVEL_ASSET_DIR) + "/" + kPagina + "/Picture.bmp";
  for (auto _ : state) {
    QImage imagem(arquivo);
    benchmark::DoNotOptimize(imagem.constBits());
  }
}
}  // namespace

BENCHMARK(PrimeiraVez)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeNovo)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodificacaoDireta)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
