/*
 * Tables that topic clicks are resolved against. For each frame of the topic column they give the
 * stored topic name, the page-holder prefix, the last page index, the arrow rule and the product
 * offered, and they give the weed and pest names that each item stores. Holder builds a holder
 * name from a topic and an index, and PorNome finds a topic by its stored name; both only read
 * these constant tables.
 */
#include "app/CatalogoDeItens.h"


namespace catalogo {

using namespace coluna;

// Listed in coluna::Quadro order, so kTopicos[q].quadro is q. Each ultimo equals its frame's item
// count in kQuadrosDesenho, except fertilizing, whose null names and zero leave it with no pages
// and no stored name.
const std::array<Topico, kQuadros> kTopicos = {{
    {QClima, "Clima", "Clima", 4, Regra::Comum, Produto::Nenhum},
    {QFenologia, "Fenologia", "Fenologia", 11, Regra::Comum, Produto::Nenhum},
    {QTipo, "Tipo", "Tipo", 3, Regra::Comum, Produto::Nenhum},
    {QPopulacao, "População", "Populacao", 3, Regra::Comum, Produto::Nenhum},
    // The row reads " Nutricão"; the stored name is spelled "Nutrição".
    {QNutricao, "Nutrição", "Nutricao", 3, Regra::Comum, Produto::Nenhum},
    {QCalagem, "Calagem", "Calagem", 2, Regra::Calagem, Produto::Nenhum},
    {QAdubacao, nullptr, nullptr, 0, Regra::Nenhuma, Produto::Nenhum},
    {QIrrigacao, "Irrigação", "Irrigacao", 3, Regra::Comum, Produto::Nenhum},
    {QQuimigacao, "Quimigação", "Quimigacao", 2, Regra::Comum, Produto::Nenhum},
    {QDaninhas, "Daninhas", "Daninhas", 12, Regra::Comum, Produto::Herbicida},
    {QPragas, "Pragas", "Pragas", 9, Regra::Comum, Produto::Inseticida},
    {QDoencas, "Doenças", "Doencas", 13, Regra::Comum, Produto::Nenhum},
    {QAutores, "Autores", "Autores", 2, Regra::Comum, Produto::Nenhum},
}};

// In the same order as the weed captions, so item i stores entry i-1; the true entries are exactly
// the weeds listed in the herbicide table of the presentations.
const std::array<Nome, 12> kDaninhas = {{{"Braquiária", true},
                                         {"Carrapicho", true},
                                         {"Capim colchão", true},
                                         {"Capim colonião", false},
                                         {"Caruru", true},
                                         {"Fedegoso", false},
                                         {"Guanxuma", true},
                                         {"Leiteiro", true},
                                         {"Marmelada", true},
                                         {"Pé-de-galinha", true},
                                         {"Picão preto", true},
                                         {"Trapoeraba", true}}};

// In pest caption order; the true entries are the pests that the insecticide table lists.
const std::array<Nome, 9> kPragas = {{{"Ácaro branco", false},
                                      {"Cigarrinha verde", true},
                                      {"Lagarta elasmo", false},
                                      {"Lagarta rosca", false},
                                      {"Lagarta das folhas", false},
                                      {"Larva minadora", false},
                                      {"Mosca branca", true},
                                      {"Tripes", true},
                                      {"Vaquinha", true}}};

std::string Holder(const Topico& t, int indice) {
  if (t.prefixo == nullptr || indice < 1 || indice > t.ultimo) return {};
  // The liming topic's second item is the calculator; the authors' first has no page.
  if (t.quadro == QCalagem && indice != 1) return {};
  if (t.quadro == QAutores && indice != 2) return {};
  // Example: Clima with 3 gives "Clima03" and Doencas with 13 gives "Doencas13"; since no ultimo
  // passes 13, every name carries two digits.
  return std::string(t.prefixo) + (indice < 10 ? "0" : "") + std::to_string(indice);
}

const Topico* PorNome(const std::string& nome) {
  for (const Topico& t : kTopicos) {
    if (t.nome != nullptr && nome == t.nome) return &t;
  }
  return nullptr;
}

}  // namespace catalogo
