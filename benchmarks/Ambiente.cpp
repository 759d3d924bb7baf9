/*
 * Starts the real program once on the Qt backend and wraps each user step (opening the soil
 * window, its menu windows, the calculators and the pages) so that it returns the seconds until
 * the target window's first paint, through AtePintar. Ambiente::Um builds the shared instance on
 * first call and waits for "Principal" to paint. The free functions reach controls through that
 * instance, so the main window must stay loaded for the whole run. Executa times a whole child
 * process instead.
 */
#include "Ambiente.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "app/ColunaDeTopicos.h"
#include "ui/Format.h"
#include "ui/Picture.h"
#include "ui/qt/QtPixels.h"

extern char** environ;

namespace medida {

Ambiente& Ambiente::Um() {
  static Ambiente* ambiente = new Ambiente();  // lives until the process ends
  return *ambiente;
}

// The settings run before Programa is created. plataforma_ is already built here because members
// are constructed before the body runs. Abre then starts the program and waits for the main
// window's first frame, so Um never returns a half-shown program.
Ambiente::Ambiente() {
  ui::qt::MapLargeBlocksApart();  // as the program's main does
  ui::SetAssetRoot(TARVEL_ASSET_DIR);
  ui::SetDecimalSeparator(".");
  ui::SetTwipsPerPixel(plataforma_.TwipsPerPixelX());
  programa_ = std::make_unique<Programa>();
  backend_.SetWindowIcon(ui::LoadPicture("Principal/Icone.ico"));
  Abre([this] { programa_->Inicia(); }, "Principal");
}

QWidget* Ambiente::Janela(const char* nome) {
  ui::Form* form = ui::FindForm(nome);
  return form != nullptr ? backend_.WindowOf(*form) : nullptr;
}

std::function<bool(QWidget&)> Ambiente::EhJanela(const char* nome) {
  // The form is looked up on every call, so the predicate also matches a window created after it
  // was made. `nome` is kept as a pointer, so the string must outlive the predicate.
  return [this, nome](QWidget& w) { return &w == Janela(nome); };
}

void Ambiente::ClicaMenu(const char* form, const char* menu) {
  // Precondition: the form must be loaded, since FindForm's result is dereferenced unchecked. Only
  // the first menu with that name is clicked; no match does nothing.
  for (ui::Menu* m : ui::FindForm(form)->Menus()) {
    if (m->Name() == menu) return m->RaiseClick();
  }
}

double Ambiente::Abre(const std::function<void()>& acao, const char* nome,
                      const std::function<void()>& depois) {
  return AtePintar(acao, EhJanela(nome), depois);
}

// Quit is queued as a second zero timer after `acao`, so work that `acao` posts gets a pass of the
// loop before exec returns.
void NoLaco(const std::function<void()>& acao) {
  QEventLoop laco;
  QTimer::singleShot(0, &laco, [&] {
    acao();
    QTimer::singleShot(0, &laco, [&] { laco.quit(); });
  });
  laco.exec();
}

// Callers index this list: 0 is the soil window and 1 FertigramaPKS. quadro and indice locate the
// main-window item that opens a calculator.
const std::vector<Janela>& Janelas() {
  static const std::vector<Janela> janelas = {
      {"Adubacao01", Janela::Solo},
      {"FertigramaPKS", Janela::DoSolo, "MenuFertigramaPKS"},
      {"FertigramaCaMg", Janela::DoSolo, "MenuFertigramaCaMg"},
      {"Micronutrientes", Janela::DoSolo, "MenuMicronutrientes"},
      {"OutrasDeterminacoes", Janela::DoSolo, "MenuOutrasDeterminacoes"},
      {"UnidadesSolo", Janela::DoSolo, "MenuUnidadesSolo"},
      {"Calagem02", Janela::Calculadora, nullptr, coluna::QCalagem, 2},
      {"Adubacao02", Janela::Calculadora, nullptr, coluna::QAdubacao, 1},
      {"Adubacao03", Janela::Calculadora, nullptr, coluna::QAdubacao, 2},
      {"Adubacao04", Janela::Calculadora, nullptr, coluna::QAdubacao, 3},
  };
  return janelas;
}

namespace {
ui::Label& Item(int quadro, int indice) {
  return Ambiente::Um().principal().c().Itens[quadro][indice];
}
}  // namespace

double AbreSolo() {
  return Ambiente::Um().Abre([] { Item(coluna::QAdubacao, 4).RaiseClick(); }, "Adubacao01");
}

// Run inside NoLaco so the closed window's deferred work finishes before the next step.
void FechaSolo() {
  NoLaco([] { Ambiente::ClicaMenu("Adubacao01", "MenuVoltar"); });
}

double AbreDoSolo(const Janela& j) {
  // Precondition: the soil window is open, since the menu belongs to Adubacao01.
  return Ambiente::Um().Abre([&] { Ambiente::ClicaMenu("Adubacao01", j.menu); }, j.nome);
}

double VoltaAoSolo(const char* nome) {
  return Ambiente::Um().Abre([&] { Ambiente::ClicaMenu(nome, "MenuVoltar"); }, "Adubacao01");
}

double AbreCalculadora(const Janela& j, const std::function<void()>& pintada) {
  return Ambiente::Um().Abre([&] { Item(j.quadro, j.indice).RaiseClick(); }, j.nome,
                             [&] {
                               if (pintada) pintada();
                               Ambiente::ClicaMenu(j.nome, "MenuVoltar");
                             });
}

double MostraPagina(const Pagina& p) {
  return Ambiente::Um().Abre([&] { Item(p.quadro, p.indice).RaiseClick(); }, "Principal");
}

const std::vector<Pagina>& Paginas() {
  // Filled on the first call only; if no page is found it stays empty and the scan repeats.
  static std::vector<Pagina> paginas;
  if (!paginas.empty()) return paginas;
  PrincipalControls& c = Ambiente::Um().principal().c();
  for (int quadro = 0; quadro < coluna::kQuadros; ++quadro) {
    if (quadro == coluna::QAdubacao) continue;  // calculators and the soil window
    auto& itens = c.Itens[quadro];
    for (int i = itens.LBound(); i <= itens.UBound(); ++i) {
      // QCalagem item 2 opens the Calagem02 calculator rather than a page.
      if (!itens[i].Visible() || (quadro == coluna::QCalagem && i == 2)) continue;
      const ui::PicturePtr antes = c.Imagem.Picture();
      MostraPagina({quadro, i, {}});
      const ui::PicturePtr depois = c.Imagem.Picture();
      // An item counts only if the picture changed to a non-null one. If item 3 showed the same
      // picture pointer as item 2, it would be dropped.
      if (depois && depois != antes) {
        paginas.push_back({quadro, i, QString::fromStdString(depois->Path())});
      }
    }
  }
  return paginas;
}

double Executa(const std::string& programa, const std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programa.c_str()));
  for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Timing starts before the spawn, so process creation is included.
  const auto inicio = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int estado = 0;
  if (waitpid(pid, &estado, 0) != pid) return -1;
  const auto fim = std::chrono::steady_clock::now();
  // Any failure to spawn or wait, a signal, or a non-zero exit gives -1.
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return -1;
  return std::chrono::duration<double>(fim - inicio).count();
}

}  // namespace medida
