/*
 * Holds the soil analysis's fixed description: a table of fourteen determinations. Each row ties a
 * stored value, and a unit-code variable where there is one, to its default code and its list of
 * units. Lookups go through Def by enum index and UnidadeDe by code. Conversions go through each
 * unit's size (Grandeza). CalculaCTC adds K, Ca, Mg and H+Al in the CTC's size, and ReiniciaSolo
 * clears every value and code the table points to.
 */
#include "soil/ModuloAdubacaoSolo.h"

#include <array>

namespace ModuloAdubacao {
namespace {

// Units that hold the same number for a determination share a size.
enum class Grandeza {
  Massa,    // ppm, mg/dm³, mg/kg
  Mmolc,    // mmolc/dm³ and meq/dm³
  Meq100g,  // meq/100 g
  Nenhuma,  // organic matter and pH: no unit to change
};

struct UnidadeDef {
  const char* legenda;
  Grandeza grandeza;
  // The CTC's units have no range, so FaixaDe returns nullptr for them.
  std::optional<FaixaDaLista> faixa;
};

struct DeterminacaoDef {
  // Points to the global value this row describes. Teor and ReiniciaSolo reach the values only
  // through this pointer.
  std::optional<double>* teor;
  std::int16_t* unidade;
  // The default code returned by UnidadePadrao. It is 0 for rows with no unit variable.
  std::int16_t padrao;
  // Index 0 is code 1; a determination without a unit code has one entry.
  std::vector<UnidadeDef> unidades;
};

constexpr const char* kPpm = "ppm";
constexpr const char* kMgDm3 = "mg/dm³";
constexpr const char* kMgKg = "mg/kg";
constexpr const char* kMeqDm3 = "meq/dm ³";
constexpr const char* kMeqDm3SemEspaco = "meq/dm³";
constexpr const char* kMeq100g = "meq/100 g";
constexpr const char* kMmolc = "mmolc/dm ³";

// All three mass units share one range and one size, so converting between them leaves the number
// unchanged.
std::vector<UnidadeDef> TresDeMassa(FaixaDaLista faixa) {
  return {{kPpm, Grandeza::Massa, faixa},
          {kMgDm3, Grandeza::Massa, faixa},
          {kMgKg, Grandeza::Massa, faixa}};
}

const std::array<DeterminacaoDef, 14>& Tabela() {
  using G = Grandeza;
  // The row order must follow Determinacao, since Def indexes this array by the enum's value.
  static const std::array<DeterminacaoDef, 14> tabela = {{
      {&TeorP, &UnidadeP, 2, TresDeMassa({1, 150, 1, "0", 50})},
      {&TeorK,
       &UnidadeK,
       5,
       {{kPpm, G::Massa, FaixaDaLista{4, 195, 1, "0", 60}},
        {kMgDm3, G::Massa, FaixaDaLista{4, 195, 1, "0", 60}},
        {kMeqDm3, G::Mmolc, FaixaDaLista{0.1, 5, 0.1, "0.0", 1.5}},
        {kMeq100g, G::Meq100g, FaixaDaLista{0.01, 0.5, 0.01, "0.00", 0.15}},
        {kMmolc, G::Mmolc, FaixaDaLista{0.1, 5, 0.1, "0.0", 1.5}}}},
      {&TeorCa,
       &UnidadeCa,
       3,
       {{kMeqDm3, G::Mmolc, FaixaDaLista{0.1, 150, 0.1, "0.0", 25}},
        {kMeq100g, G::Meq100g, FaixaDaLista{0.01, 15, 0.01, "0.00", 2.5}},
        {kMmolc, G::Mmolc, FaixaDaLista{0.1, 150, 0.1, "0.0", 25}}}},
      {&TeorMg,
       &UnidadeMg,
       3,
       {{kMeqDm3SemEspaco, G::Mmolc, FaixaDaLista{0.1, 50, 0.1, "0.0", 5}},
        {kMeq100g, G::Meq100g, FaixaDaLista{0.01, 5, 0.01, "0.00", 0.5}},
        {kMmolc, G::Mmolc, FaixaDaLista{0.1, 50, 0.1, "0.0", 5}}}},
      {&TeorS, &UnidadeS, 2, TresDeMassa({1, 50, 1, "0", 14})},
      {&TeorCu, &UnidadeCu, 1, TresDeMassa({0.1, 5, 0.1, "0.0", 1.5})},
      {&TeorMn, &UnidadeMn, 1, TresDeMassa({5, 80, 1, "0", 25})},
      {&TeorB, &UnidadeB, 1, TresDeMassa({0.1, 5, 0.1, "0.0", 0.6})},
      {&TeorZn, &UnidadeZn, 1, TresDeMassa({0.1, 10, 0.1, "0.0", 2.1})},
      {&TeorMO, nullptr, 0, {{"%", G::Nenhuma, FaixaDaLista{0.1, 6.5, 0.1, "0.0", 1.5}}}},
      // One start, 3.0, for the entries, the selection and the stored value,
      // so the entry shown is the value held.
      {&PHAgua, nullptr, 0, {{"", G::Nenhuma, FaixaDaLista{3, 10, 0.1, "0.0", 5.7}}}},
      {&PHCloreto, nullptr, 0, {{"", G::Nenhuma, FaixaDaLista{3, 10, 0.1, "0.0", 5.2}}}},
      {&TeorHAl,
       &UnidadeHAl,
       2,
       {{kMeq100g, G::Meq100g, FaixaDaLista{0.01, 10, 0.01, "0.00", 1.5}},
        {kMmolc, G::Mmolc, FaixaDaLista{0.1, 100, 0.1, "0.0", 15}}}},
      {&CTC, &UnidadeCTC, 2, {{kMeq100g, G::Meq100g, {}}, {kMmolc, G::Mmolc, {}}}},
  }};
  return tabela;
}

// at throws std::out_of_range for a value past the fourteenth row.
const DeterminacaoDef& Def(Determinacao d) { return Tabela().at(static_cast<size_t>(d)); }

// The unit entry of code `codigo`, or nullptr outside the table.
const UnidadeDef* UnidadeDe(Determinacao d, int codigo) {
  const DeterminacaoDef& def = Def(d);
  // Rows without a unit variable (organic matter and both pH values) answer only to code 0.
  if (def.unidade == nullptr) return codigo == 0 ? &def.unidades.front() : nullptr;
  if (codigo < 1 || codigo > static_cast<int>(def.unidades.size())) return nullptr;
  // Codes are 1-based: potassium code 4 gives unidades[3], meq/100 g.
  return &def.unidades[codigo - 1];
}

enum class Operacao { Multiplica, Divide };
struct Fator {
  Grandeza de;
  Grandeza para;
  Operacao operacao;
  int constante;
};

// ppm ÷ 39 = mmolc/dm³ (potassium); ppm ÷ 390 = meq/100 g; meq/100 g × 10 =
// mmolc/dm³. Every other pair of sizes holds the same number.
constexpr Fator kFatores[] = {
    {Grandeza::Massa, Grandeza::Mmolc, Operacao::Divide, 39},
    {Grandeza::Massa, Grandeza::Meq100g, Operacao::Divide, 390},
    {Grandeza::Mmolc, Grandeza::Massa, Operacao::Multiplica, 39},
    {Grandeza::Meq100g, Grandeza::Massa, Operacao::Multiplica, 390},
    {Grandeza::Mmolc, Grandeza::Meq100g, Operacao::Divide, 10},
    {Grandeza::Meq100g, Grandeza::Mmolc, Operacao::Multiplica, 10},
};

double ConverteGrandeza(double valor, Grandeza de, Grandeza para) {
  for (const Fator& f : kFatores) {
    if (f.de != de || f.para != para) continue;
    // The first matching pair decides. For example, 0.1 meq/100 g converted to mass is 0.1 × 390 =
    // 39.
    return f.operacao == Operacao::Multiplica ? valor * f.constante : valor / f.constante;
  }
  // A pair of the same size, or any pair involving Nenhuma, returns the value unchanged.
  return valor;
}

}  // namespace

std::optional<double>& Teor(Determinacao d) { return *Def(d).teor; }

std::int16_t* Unidade(Determinacao d) { return Def(d).unidade; }

std::int16_t UnidadePadrao(Determinacao d) { return Def(d).padrao; }

bool UnidadeValida(Determinacao d, int codigo) {
  // Returns false for determinations with no unit variable, even at code 0.
  return Def(d).unidade != nullptr && UnidadeDe(d, codigo) != nullptr;
}

// A value of 0 counts as not set, the same as an empty one.
bool TeorDefinido(const std::optional<double>& teor) { return teor.has_value() && *teor != 0; }

std::string LegendaDaUnidade(Determinacao d, int codigo) {
  const UnidadeDef* u = UnidadeDe(d, codigo);
  return u != nullptr ? u->legenda : "";
}

double Converte(Determinacao d, double valor, int de, int para) {
  const UnidadeDef* a = UnidadeDe(d, de);
  const UnidadeDef* b = UnidadeDe(d, para);
  // An unknown code on either side leaves the value as it was. For example, potassium 78 from code
  // 1 (ppm) to code 5 (mmolc/dm³) gives 78 ÷ 39 = 2.
  if (a == nullptr || b == nullptr) return valor;
  return ConverteGrandeza(valor, a->grandeza, b->grandeza);
}

const FaixaDaLista* FaixaDe(Determinacao d, int codigo) {
  const UnidadeDef* u = UnidadeDe(d, codigo);
  // Returns nullptr for an unknown code and for the CTC's units, which carry no range.
  return u != nullptr && u->faixa ? &*u->faixa : nullptr;
}

bool CodigosDaCTCValidos() {
  // After ReiniciaSolo every code is 0, so this stays false until all five codes are set.
  return UnidadeValida(Determinacao::K, UnidadeK) && UnidadeValida(Determinacao::Ca, UnidadeCa) &&
         UnidadeValida(Determinacao::Mg, UnidadeMg) &&
         UnidadeValida(Determinacao::HAl, UnidadeHAl) &&
         UnidadeValida(Determinacao::CTC, UnidadeCTC);
}

void CalculaCTC() {
  if (!CodigosDaCTCValidos()) return;
  // UnidadeDe cannot return null here, since every code was checked above.
  const Grandeza alvo = UnidadeDe(Determinacao::CTC, UnidadeCTC)->grandeza;
  auto parcela = [alvo](Determinacao d) {
    const UnidadeDef* u = UnidadeDe(d, *Unidade(d));
    // A missing value adds 0. For example, with CTC code 2 (mmolc/dm³), K 0.2 at code 4, Ca 30 at
    // code 3, Mg 1 at code 2 and H+Al 2 at code 1 give 2 + 30 + 10 + 20 = 62.
    return ConverteGrandeza(Teor(d).value_or(0), u->grandeza, alvo);
  };
  const double k = parcela(Determinacao::K);
  const double ca = parcela(Determinacao::Ca);
  const double mg = parcela(Determinacao::Mg);
  const double hal = parcela(Determinacao::HAl);
  CTC = ((k + ca) + mg) + hal;
}

void ReiniciaSolo() {
  for (const DeterminacaoDef& def : Tabela()) {
    // Organic matter and both pH rows have no code to clear. The CTC value and its code are
    // cleared like the others.
    def.teor->reset();
    if (def.unidade != nullptr) *def.unidade = 0;
  }
  // Preenche and PreencheCTC rebuild the six slots before each use.
  DadosGrafico.clear();
}

}  // namespace ModuloAdubacao
