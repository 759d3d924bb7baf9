#pragma once

#include <optional>
#include <string>

#include "module/LigacaoPrincipal.h"
#include "module/TarvelModulo.h"
#include "ui/Application.h"
#include "ui/Form.h"

// What the four calculator windows have in common: design size, colours,
// the numeric lists, and the wiring of their menus and lists.
namespace calculators {

inline constexpr ui::Rect kDesenho{0, 0, 11910, 8340};
inline constexpr ui::Color kVerde = 0x00008000;
inline const ui::Font kFonteMolde{"MS Sans Serif", 8.25};
inline const ui::Font kFonteNegrito{"MS Sans Serif", 8.25, true};
inline const ui::Font kFonteQuadro{"MS Sans Serif", 12, true};
inline const ui::Font kFontePequena{"MS Serif", 6};  // raised and lowered characters

// One numeric input: the module variable it fills and how its list is built.
struct ListaNumerica {
  std::optional<double>* variavel;
  double padrao;
  double inicio;
  double fim;
  double passo;
  const char* formato;
};

// Gives the variable its default, rebuilds the list and selects the entry
// nearest the default; that selection's Click stores the entry's exact value.
void PreencheLista(ui::ComboBox& combo, const ListaNumerica& lista);

// The chosen entry's value, from its index (never from its text).
double ValorEscolhido(const ui::ComboBox& combo, const ListaNumerica& lista);

// Green text on white, the calculators' look.
ui::Label& TextoVerde(ui::Label& label, std::string caption = {},
                      ui::Alignment alinhamento = ui::Alignment::Left,
                      const ui::Font& fonte = kFonteMolde);
// A small raised or lowered character.
ui::Label& Indice(ui::Label& label, std::string caption);
// White frame with a caption.
ui::Frame& Quadro(ui::Frame& frame, std::string caption, ui::Color cor, const ui::Font& fonte);
// Stretched illustration; a missing file leaves it empty.
void Ilustracao(ui::Image& image, const std::string& arquivo);

// The frame shared by the calculators. `Controls` has `Combo1` (a control
// array of lists), `MenuVoltar` and the hidden menu `Calcula`.
template <class Controls>
class Calculadora : public ui::FormOf<Controls> {
 public:
  // The fertilization calculators hide the main window's Label2 however they
  // close; the liming one leaves it alone.
  Calculadora(const char* name, bool escondeLabel2AoFechar)
      : ui::FormOf<Controls>(name, kDesenho), escondeLabel2_(escondeLabel2AoFechar) {
    this->SetBackColor(ui::kWhite);
  }

  void Form_Unload() override {
    if (escondeLabel2_) principal::EscondeLabel2();
  }

  void Form_MouseMove(const ui::MouseArgs&) override { ui::SetPointer(ui::PointerKind::Arrow); }

 protected:
  virtual void Combo1_Click(int index) = 0;
  virtual void Calcula_Click() = 0;
  // Hourglass, then close; the main window sets its own pointer afterwards.
  void MenuVoltar_Click() {
    ui::SetPointer(ui::PointerKind::Hourglass);
    if (escondeLabel2_) principal::EscondeLabel2();
    this->Unload();
  }

  void Wire(Controls& c) override {
    c.Combo1.OnClick = [this](int index) { Combo1_Click(index); };
    c.Calcula.Click = [this] { Calcula_Click(); };
    c.MenuVoltar.Click = [this] { MenuVoltar_Click(); };
  }

  // Start of every load: hourglass, the program title as caption.
  void IniciaCarga() {
    ui::SetPointer(ui::PointerKind::Hourglass);
    this->SetCaption(TarvelModulo::Mensagem[0]);
  }

 private:
  bool escondeLabel2_;
};

}  // namespace calculators
