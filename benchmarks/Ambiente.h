// The real program on the Qt backend, started once for all the benchmarks
// of a run, and what its steps share.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Medida.h"
#include "app/Programa.h"
#include "platform/QtPlatform.h"
#include "ui/qt/QtBackend.h"

namespace medida {

class Ambiente {
 public:
  // Made on first use, after the QApplication; the main window is shown.
  static Ambiente& Um();

  Principal& principal() { return programa_->principal(); }
  ui::qt::QtBackend& backend() { return backend_; }
  // The window of the form named `nome`, while it is loaded.
  QWidget* Janela(const char* nome);
  // Accepts the window of the form named `nome`.
  std::function<bool(QWidget&)> EhJanela(const char* nome);
  // Raises the Click of a menu of a loaded form.
  static void ClicaMenu(const char* form, const char* menu);

  // Seconds from `acao` to the first frame of the window of `nome`.
  double Abre(const std::function<void()>& acao, const char* nome,
              const std::function<void()>& depois = {});

 private:
  Ambiente();
  ui::qt::QtBackend backend_;
  platform::QtPlatform plataforma_;
  std::unique_ptr<Programa> programa_;
};

// Runs `acao` from the event loop, as a click would, and lets the loop
// finish what it left (windows deleted later).
void NoLaco(const std::function<void()>& acao);

// A window and how it is reached: from the main window's sub-item (the soil
// window and the calculators, these modal) or from a menu of the soil window.
struct Janela {
  const char* nome;
  enum { Solo, DoSolo, Calculadora } como;
  const char* menu = nullptr;
  int quadro = 0;
  int indice = 0;
};
// The soil window first, then the windows it opens, then the calculators.
const std::vector<Janela>& Janelas();

// Each gives the seconds to the first frame of the window it opens.
double AbreSolo();
void FechaSolo();
double AbreDoSolo(const Janela& j);  // the soil window is open
double VoltaAoSolo(const char* nome);
// A calculator, closed by its "&Voltar" once painted; `pintada` runs before.
double AbreCalculadora(const Janela& j, const std::function<void()>& pintada = {});

// A sub-item of the main window that shows a page, and the page's file.
struct Pagina {
  int quadro;
  int indice;
  QString arquivo;
};
// Every one, found by clicking them all once.
const std::vector<Pagina>& Paginas();
double MostraPagina(const Pagina& p);

// Starts `programa` with `argumentos` and waits for it; seconds, or negative
// when it did not end well.
double Executa(const std::string& programa, const std::vector<std::string>& argumentos);

}  // namespace medida
