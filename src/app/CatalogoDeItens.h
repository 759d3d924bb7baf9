#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ColunaDeTopicos.h"

// What a click on each frame's sub-items leads to.
namespace catalogo {

enum class Regra { Comum, Calagem, Nenhuma };  // arrow rule of the topic
enum class Produto { Nenhum, Herbicida, Inseticida };

struct Topico {
  int quadro;                // coluna::Quadro
  const char* nome;          // value of TopicoAtual, or nullptr when not stored
  const char* prefixo;       // page holders' name before the two digits
  int ultimo;                // last index N
  Regra regra;
  Produto produto;           // what Label2 offers on its pages
};

extern const std::array<Topico, coluna::kQuadros> kTopicos;

// Weeds and pests: the name stored by item i (1-based) and whether Label2 shows.
struct Nome {
  const char* nome;
  bool comProduto;
};
extern const std::array<Nome, 12> kDaninhas;
extern const std::array<Nome, 9> kPragas;

// The holder of page `indice` of a topic ("Clima03"); empty when there is none.
std::string Holder(const Topico& t, int indice);

// The topic whose TopicoAtual is `nome`, or nullptr.
const Topico* PorNome(const std::string& nome);

}  // namespace catalogo
