#pragma once

#include <optional>

// Process-wide state of the calculator windows. Each variable holds a number
// or nothing: an empty input tells a window it is still being built. The
// soil-analysis record lives in the same module but in its own files.
namespace ModuloAdubacao {

using Valor = std::optional<double>;

// Liming (Calagem02).
inline Valor FracaoPeneira1;
inline Valor FracaoPeneira2;
inline Valor FracaoPeneira3;
inline Valor FracaoPeneira4;
inline Valor TeorCalcioCalcario;
inline Valor TeorMagnesioCalcario;
inline Valor SaturacaoDesejada;
inline Valor SaturacaoAtual;
inline Valor CTCCalagem;
inline Valor DensidadeCalagem;
inline Valor ProfundidadeCorrecao;  // compute guard
inline Valor MassaAtomicaCalcio;
inline Valor MassaAtomicaMagnesio;
inline Valor ValenciaCalcio;
inline Valor ValenciaMagnesio;
inline Valor ReatividadePeneira1;
inline Valor ReatividadePeneira2;
inline Valor ReatividadePeneira3;
inline Valor ReatividadePeneira4;
inline Valor ReatividadeCalcario;

// Nitrogen (Adubacao02).
inline Valor RendimentoN;
inline Valor FatorMateriaOrganica;
inline Valor EficienciaN;  // compute guard
inline Valor ConstanteA;
inline Valor ConstanteB;
inline Valor ConstanteC;
inline Valor ConstanteS;
inline Valor DoseN;

// Shared by phosphorus and potassium; each of the two sets both at its load.
inline Valor RendimentoAlmejado;  // compute guard of both
inline Valor DensidadeDoSolo;

// Phosphorus (Adubacao03).
inline Valor FosforoSolo;
inline Valor EficienciaFosfatagem;
inline Valor TeorP2O5;
inline Valor ManutencaoP;
inline Valor CorrecaoP;

// Potassium (Adubacao04).
inline Valor PotassioSolo;
inline Valor CTCPotassio;
inline Valor EficienciaPotassagem;
inline Valor TeorK2O;
inline Valor ManutencaoK;

// Every calculator variable back to empty, as at program start.
void ReiniciaCalculadoras();

// An empty variable reads as 0 in arithmetic.
inline double Num(const Valor& v) { return v.value_or(0.0); }

}  // namespace ModuloAdubacao
