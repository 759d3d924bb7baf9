#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The soil group of the fertilization module: one soil analysis held for the
// whole run, with the unit each determination is held in. Nothing here is
// saved; every soil window rebuilds itself from these fields.
namespace ModuloAdubacao {

// Unit codes; 0 means not set yet.
inline std::int16_t UnidadeP = 0;
inline std::int16_t UnidadeK = 0;
inline std::int16_t UnidadeCa = 0;
inline std::int16_t UnidadeMg = 0;
inline std::int16_t UnidadeS = 0;
inline std::int16_t UnidadeCu = 0;
inline std::int16_t UnidadeMn = 0;
inline std::int16_t UnidadeB = 0;
inline std::int16_t UnidadeZn = 0;
inline std::int16_t UnidadeHAl = 0;
inline std::int16_t UnidadeCTC = 0;

// Values in the unit of their code; empty and 0 both mean not set.
inline std::optional<double> TeorP;
inline std::optional<double> TeorK;
inline std::optional<double> TeorCa;
inline std::optional<double> TeorMg;
inline std::optional<double> TeorS;
inline std::optional<double> TeorCu;
inline std::optional<double> TeorMn;
inline std::optional<double> TeorB;
inline std::optional<double> TeorZn;
inline std::optional<double> TeorMO;
inline std::optional<double> PHAgua;
inline std::optional<double> PHCloreto;
inline std::optional<double> TeorHAl;
inline std::optional<double> CTC;

// Chart data of the fertigram windows: 1 to 4 the classes, 5 the current value.
inline std::vector<std::optional<double>> DadosGrafico;

// The determinations, in the row order of the soil-analysis window's lists
// (Combo1(0) to Combo1(12)), then the CTC.
enum class Determinacao { P, K, Ca, Mg, S, Cu, Mn, B, Zn, MO, PHAgua, PHCloreto, HAl, CTC };
inline constexpr int kLinhasDeLista = 13;

std::optional<double>& Teor(Determinacao d);
// The unit code of d, or nullptr for organic matter and the two pH values.
std::int16_t* Unidade(Determinacao d);
std::int16_t UnidadePadrao(Determinacao d);  // 0 when d has no unit code
bool UnidadeValida(Determinacao d, int codigo);
bool TeorDefinido(const std::optional<double>& teor);

// Caption of a unit code as the soil-analysis window labels it; empty for a
// code outside the table.
std::string LegendaDaUnidade(Determinacao d, int codigo);

// The value of d given in unit `de` expressed in unit `para`: one division or
// multiplication by 10, 39 or 390, or the value unchanged.
double Converte(Determinacao d, double valor, int de, int para);

// The pick-only list that offers d in unit `codigo`, and the default value of
// d in that unit; nullptr when d has no list for that code.
struct FaixaDaLista {
  double inicio;
  double fim;
  double passo;
  const char* formato;
  double padrao;
};
const FaixaDaLista* FaixaDe(Determinacao d, int codigo);

// True when the codes of potassium, calcium, magnesium, H+Al and the CTC are
// all valid, so that CalculaCTC may run.
bool CodigosDaCTCValidos();
// CTC := K + Ca + Mg + H+Al, each converted into the CTC's unit.
void CalculaCTC();

// Back to the start of a run: every code 0, every value empty.
void ReiniciaSolo();

}  // namespace ModuloAdubacao
