#pragma once

#include <array>
#include <string>
#include <vector>

// The design of the main window's topic column: its rows and the frames of
// sub-items that open beside them.
namespace coluna {

inline constexpr int kLinhas = 15;
inline constexpr int kQuadros = 13;
inline constexpr int kSemQuadro = -1;

// Rows, top to bottom.
enum Linha {
  LHistorico, LClima, LFenologia, LTipo, LPopulacao, LNutricao, LCalagem, LAdubacao,
  LIrrigacao, LQuimigacao, LDaninhas, LPragas, LDoencas, LVoviv, LAutores
};

// Frames, in the order of the rows that open them.
enum Quadro {
  QClima, QFenologia, QTipo, QPopulacao, QNutricao, QCalagem, QAdubacao, QIrrigacao,
  QQuimigacao, QDaninhas, QPragas, QDoencas, QAutores
};

struct LinhaDesenho {
  const char* nome;     // control array, e.g. "ClimaPrincipal"
  const char* legenda;  // caption of index 0
  int top;              // of index 0
  int topCaixa;         // of index 1
  int quadro;           // frame opened on hover, or kSemQuadro
  bool visivel;
};

struct Item {
  int indice;
  int top;
  bool visivel = true;
  bool habilitado = true;
};

struct QuadroDesenho {
  const char* nome;          // e.g. "FrameClima"
  const char* itens;         // sub-item array, e.g. "Clima"
  int linha;                 // the row that opens it
  int linhaDoTopo;           // the row whose top it takes
  int largura;
  int larguraItem;
  int tratados;              // items 1..N handled by hover and VoltaDefault
  std::vector<Item> desenho;  // items in creation order
};

extern const std::array<LinhaDesenho, kLinhas> kLinhasDesenho;
extern const std::array<QuadroDesenho, kQuadros> kQuadrosDesenho;

// Captions of items 1, 2, ... of each frame; the authors item takes the name.
std::vector<std::string> Legendas(int quadro, const std::string& nomeAutor);

// Order in which VoltaDefault sets the arrays back.
extern const std::array<int, kQuadros> kOrdemVoltaDefault;

}  // namespace coluna
