// Opening each window, from the click to its first painted frame, and the
// start-up, each step X against X_Floor: a bare Qt window with the same
// widgets, entries and pictures, timed the same way in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Ambiente.h"
#include "Passos.h"

namespace {

using medida::Ambiente;
using medida::Janela;
using medida::Molde;
using namespace medida;

// How each window looks once opened, taken from the program once.
const Molde& MoldeDe(const Janela& j) {
  static std::map<std::string, Molde> moldes;
  auto achado = moldes.find(j.nome);
  if (achado != moldes.end()) return achado->second;
  Molde& molde = moldes[j.nome];
  const auto copia = [&] { molde = medida::Copia(*ui::FindForm(j.nome)); };
  if (j.como == Janela::Calculadora) {
    AbreCalculadora(j, copia);
    return molde;
  }
  AbreSolo();
  if (j.como == Janela::DoSolo) {
    AbreDoSolo(j);
    copia();
    VoltaAoSolo(j.nome);
  } else {
    copia();
  }
  FechaSolo();
  return molde;
}

// A bare window shown as one of ours is; `anterior` goes first, as the
// window ours replaces does.
double AbreCopia(const Molde& molde, std::unique_ptr<QWidget>& janela,
                 std::unique_ptr<QWidget>* anterior = nullptr, bool modal = false) {
  return medida::AtePintar(
      [&] {
        if (anterior != nullptr) anterior->reset();
        janela = medida::Constroi(molde);
        if (modal) janela->setWindowModality(Qt::ApplicationModal);
        medida::Mostra(*janela);
      },
      [&](QWidget& w) { return &w == janela.get(); });
}

void Abre(benchmark::State& state, const Janela& j) {
  MoldeDe(j);  // the copy is taken outside the timing of both steps
  if (j.como == Janela::DoSolo) AbreSolo();
  for (auto _ : state) {
    double segundos = -1;
    switch (j.como) {
      case Janela::Solo:
        segundos = AbreSolo();
        FechaSolo();
        break;
      case Janela::DoSolo:
        segundos = AbreDoSolo(j);
        VoltaAoSolo(j.nome);
        break;
      case Janela::Calculadora:
        segundos = AbreCalculadora(j);
        break;
    }
    if (!Registra(state, segundos)) break;
  }
  if (j.como == Janela::DoSolo) FechaSolo();
}

void Abre_Floor(benchmark::State& state, const Janela& j) {
  const Molde& molde = MoldeDe(j);
  const Molde& solo = MoldeDe(Janelas()[0]);
  std::unique_ptr<QWidget> janela;
  std::unique_ptr<QWidget> anterior;
  for (auto _ : state) {
    double segundos = -1;
    if (j.como == Janela::DoSolo) {
      AbreCopia(solo, anterior);
      segundos = AbreCopia(molde, janela, &anterior);
    } else {
      segundos = AbreCopia(molde, janela, nullptr, j.como == Janela::Calculadora);
    }
    janela.reset();
    if (!Registra(state, segundos)) break;
  }
}

// From a fertigram window back to the soil window, rebuilt from the record.
void PassoVoltaAoSolo(benchmark::State& state) {
  const Janela& pks = Janelas()[1];
  MoldeDe(pks);
  AbreSolo();
  for (auto _ : state) {
    AbreDoSolo(pks);
    if (!Registra(state, VoltaAoSolo(pks.nome))) break;
  }
  FechaSolo();
}

void PassoVoltaAoSolo_Floor(benchmark::State& state) {
  const Molde& pks = MoldeDe(Janelas()[1]);
  const Molde& solo = MoldeDe(Janelas()[0]);
  std::unique_ptr<QWidget> fertigrama;
  std::unique_ptr<QWidget> janela;
  for (auto _ : state) {
    AbreCopia(pks, fertigrama);
    const double segundos = AbreCopia(solo, janela, &fertigrama);
    janela.reset();
    if (!Registra(state, segundos)) break;
  }
}

// Start-up of a whole process until the main window's first frame: the
// program, and a bare Qt program showing the same window.
// The probe process lies beside this program.
std::string Sonda() {
  return (QCoreApplication::applicationDirPath() + QStringLiteral("/tarvel_sonda")).toStdString();
}

// The program started here must not find the lock of the one running here.
class LockProprio {
 public:
  LockProprio() : antes_(qgetenv("XDG_RUNTIME_DIR")) {
    pasta_ = QString::fromLocal8Bit(antes_) + QStringLiteral("/filho");
    QDir().mkpath(pasta_);
    QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", pasta_.toLocal8Bit());
  }
  ~LockProprio() {
    qputenv("XDG_RUNTIME_DIR", antes_);
    QDir(pasta_).removeRecursively();
  }

 private:
  QByteArray antes_;
  QString pasta_;
};

void Inicio(benchmark::State& state) {
  const LockProprio lock;
  for (auto _ : state) {
    if (!Registra(state, medida::Executa(Sonda(), {"inicio"}))) break;
  }
}

void Inicio_Floor(benchmark::State& state) {
  const QString arquivo = QDir::temp().filePath(QStringLiteral("tarvel-molde-%1").arg(getpid()));
  {
    QFile saida(arquivo);
    saida.open(QIODevice::WriteOnly);
    QDataStream dados(&saida);
    dados << medida::Copia(Ambiente::Um().principal());
  }
  for (auto _ : state) {
    const double segundos = medida::Executa(Sonda(), {"inicio-floor", arquivo.toStdString()});
    if (!Registra(state, segundos)) break;
  }
  QFile::remove(arquivo);
}

void Configura(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

}  // namespace

bool Registra(benchmark::State& state, double segundos) {
  if (segundos < 0) {
    state.SkipWithError("nenhum quadro pintado");
    return false;
  }
  state.SetIterationTime(segundos);
  return true;
}

int main(int argc, char** argv) {
  medida::Tela tela;
  // The single-copy lock of the program and of the processes started here.
  const QString runtime = QDir::temp().filePath(QStringLiteral("tarvel-bench-%1").arg(getpid()));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  app.setQuitOnLastWindowClosed(false);

  for (const Janela& j : Janelas()) {
    const std::string nome = std::string("Abre") + j.nome;
    Configura(benchmark::RegisterBenchmark(nome.c_str(), Abre, j));
    Configura(benchmark::RegisterBenchmark((nome + "_Floor").c_str(), Abre_Floor, j));
  }
  Configura(benchmark::RegisterBenchmark("VoltaAoSolo", PassoVoltaAoSolo));
  Configura(benchmark::RegisterBenchmark("VoltaAoSolo_Floor", PassoVoltaAoSolo_Floor));
  RegistraPaginas(Configura);
  Configura(benchmark::RegisterBenchmark("Inicio", Inicio));
  Configura(benchmark::RegisterBenchmark("Inicio_Floor", Inicio_Floor));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  QDir(runtime).removeRecursively();
  tela.Apaga();
  std::fflush(nullptr);
  // The program's windows stay up to the end, as in the program itself.
  std::_Exit(0);
}
