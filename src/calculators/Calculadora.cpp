#include "calculators/Calculadora.h"

#include "ui/Picture.h"

namespace calculators {

void PreencheLista(ui::ComboBox& combo, const ListaNumerica& lista) {
  *lista.variavel = lista.padrao;
  combo.Clear();
  combo.Fill(lista.inicio, lista.fim, lista.passo, lista.formato);
  combo.Select(lista.padrao);
}

double ValorEscolhido(const ui::ComboBox& combo, const ListaNumerica& lista) {
  return lista.inicio + static_cast<double>(combo.ListIndex()) * lista.passo;
}

ui::Label& TextoVerde(ui::Label& label, std::string caption, ui::Alignment alinhamento,
                      const ui::Font& fonte) {
  label.SetBackColor(ui::kWhite);
  label.SetForeColor(kVerde);
  label.SetAlignment(alinhamento);
  label.SetFont(fonte);
  label.SetCaption(std::move(caption));
  return label;
}

// Without a background of their own: a box nine pixels wide in a blank of
// six to eight would wipe out the edge of the letter beside it.
ui::Label& Indice(ui::Label& label, std::string caption) {
  TextoVerde(label, std::move(caption), ui::Alignment::Left, kFontePequena);
  label.SetBackStyle(ui::BackStyle::Transparent);
  return label;
}

ui::Frame& Quadro(ui::Frame& frame, std::string caption, ui::Color cor, const ui::Font& fonte) {
  frame.SetBackColor(ui::kWhite);
  frame.SetForeColor(cor);
  frame.SetFont(fonte);
  frame.SetCaption(std::move(caption));
  return frame;
}

void Ilustracao(ui::Image& image, const std::string& arquivo) {
  image.SetStretch(true);  // before the picture, so the place keeps its size
  image.SetPicture(ui::LoadPicture(arquivo));
}

}  // namespace calculators
