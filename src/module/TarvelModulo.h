#pragma once

#include <array>
#include <cstdint>
#include <string>

// Process-wide state of the main window's module: the text table and the
// page navigation state.
namespace TarvelModulo {

inline constexpr int kEntradas = 29;
inline std::array<std::string, kEntradas> Mensagem;
inline std::int32_t NumeroDeCores = 0;

// The program title, also usable before the table is filled.
inline constexpr const char* kTituloPrograma = "Tarvel (v. 1,0)\u00A9";

// Fills entries 0, 1 and 10 to 28; entry 26 shows NumeroDeCores.
void IniciaTextos();

// Page navigation.
inline std::string TopicoAtual;
inline std::int16_t ItemAtual = 0;
inline std::int16_t Anterior = 0;  // -1 while a previous arrow is followed
inline std::int16_t Proximo = 0;   // -1 while a next arrow is followed
inline std::string DoencaAtual;
inline std::string PragaAtual;
inline std::string DaninhaAtual;

// Back to the values at program start (tests start each case from there).
void Reinicia();

}  // namespace TarvelModulo
