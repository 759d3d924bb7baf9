#pragma once

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "support/ProgramaFixture.h"
#include "ui/Format.h"

// A started program, ready to open its calculators.
class Calculadoras : public ProgramaFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Inicia());
    backend.ClearLogs();
  }

  // Opens the window afresh the way the main window does; without a script
  // the modal show returns at once and leaves it open.
  template <class T>
  T& Abre() {
    T& janela = ui::FindForm<T>();
    janela.Unload();
    janela.Show(ui::ShowMode::Modal);
    return janela;
  }

  // Opens the window modally and runs `script` while it is open.
  template <class T>
  void AbreModal(std::function<void(T&)> script) {
    backend.OnModal(T::kName, [script](ui::Form& f) { script(dynamic_cast<T&>(f)); });
    ui::FindForm<T>().Show(ui::ShowMode::Modal);
  }

  ui::Label& Label2DoPrincipal() { return P().Label2; }

  // Message boxes shown since `desde`.
  std::vector<ui::headless::HeadlessBackend::Message> MensagensDesde(size_t desde) {
    const auto& todas = backend.Messages();
    return {todas.begin() + static_cast<long>(desde), todas.end()};
  }
};

inline const std::string kTitulo = "Tarvel (v. 1,0)\u00A9";

// Expected texts are written with "."; this gives them the separator in use.
// Only a point between two digits is a decimal separator.
inline std::string ComSeparador(std::string texto, const std::string& separador) {
  for (size_t i = 1; i + 1 < texto.size(); ++i) {
    if (texto[i] == '.' && std::isdigit(static_cast<unsigned char>(texto[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(texto[i + 1]))) {
      texto.replace(i, 1, separador);
    }
  }
  return texto;
}

// Point, comma, and the Arabic decimal separator U+066B, two bytes in UTF-8.
inline const std::string kSeparadores[] = {".", ",", "\u066B"};

// What a pick-only list should offer at opening.
struct ListaEsperada {
  int entradas;
  const char* primeira;
  const char* ultima;
  const char* escolhida;
};

inline void ConfereListas(ui::ControlArray<ui::ComboBox>& listas,
                          const std::vector<ListaEsperada>& esperadas,
                          const std::string& separador) {
  ASSERT_EQ(listas.Count(), static_cast<int>(esperadas.size()));
  for (int i = 0; i < listas.Count(); ++i) {
    SCOPED_TRACE("Combo1(" + std::to_string(i) + ")");
    const ui::ComboBox& lista = listas[i];
    const ListaEsperada& e = esperadas[i];
    ASSERT_EQ(lista.ListCount(), e.entradas);
    EXPECT_EQ(lista.List(0), ComSeparador(e.primeira, separador));
    EXPECT_EQ(lista.List(lista.ListCount() - 1), ComSeparador(e.ultima, separador));
    EXPECT_EQ(lista.Text(), ComSeparador(e.escolhida, separador));
  }
}
