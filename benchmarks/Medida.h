// What the benchmarks and the probe share: the screen, timing a step up to
// its first painted frame, and bare-Qt copies of the program's windows.
#pragma once

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace ui {
class Form;
}

namespace medida {

// An offscreen screen of 1024x768 for the QApplication made after this call
// (this process and the processes it starts).
class Tela {
 public:
  Tela();
  ~Tela();
  Tela(const Tela&) = delete;
  Tela& operator=(const Tela&) = delete;
  // Removes the screen's file (for a process that ends without unwinding).
  void Apaga();

 private:
  std::string arquivo_;
};

// Runs `acao` from an event loop, as a click arrives, and gives the seconds
// from its start until the first frame of a window that `janela` accepts has
// been painted. `depois` runs right after that frame (it closes a modal
// window). Gives a negative number when nothing is painted within 10 s.
double AtePintar(const std::function<void()>& acao, const std::function<bool(QWidget&)>& janela,
                 const std::function<void()>& depois = {});

// One control of a window, in Qt's terms.
struct Peca {
  enum Tipo { Rotulo, Imagem, Caixa, Quadro, Lista, Opcao, Grafico };
  int tipo = Rotulo;
  int pai = -1;  // index of the containing piece, -1 for the window
  QRect lugar;
  bool visivel = true;
  QString texto;  // caption or chart title
  QFont fonte;
  QColor frente;
  QColor fundo;
  bool opaco = true;
  bool borda = false;
  int alinhamento = 0;
  QString figura;  // picture file
  bool esticar = false;
  QList<double> valores;  // list entries, or chart values
  int decimais = 0;
  int escolha = -1;
  QStringList rotulos;  // chart columns
};

// A window: what a bare Qt program needs to show the same thing.
struct Molde {
  QString titulo;
  QColor fundo;
  QString figura;
  QStringList menus;
  std::vector<Peca> pecas;
};

// The window of a loaded form as it stands.
Molde Copia(ui::Form& form);

// The bare-Qt window of `molde`, hidden: plain widgets, pictures read from
// their files, list entries formatted here.
std::unique_ptr<QWidget> Constroi(const Molde& molde);

// Shows a window as the program shows its own: filling the screen.
void Mostra(QWidget& janela);

QDataStream& operator<<(QDataStream& s, const Molde& m);
QDataStream& operator>>(QDataStream& s, Molde& m);

// Resident memory of this process in kB.
long MemoriaResidenteKb();

}  // namespace medida
