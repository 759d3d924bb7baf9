#pragma once

#include "ui/Form.h"

// The soil-analysis window: the record as thirteen pick-only lists with their
// units and the CTC, and a hover menu that leads to the fertigram windows and
// the units window.
struct Adubacao01Controls {
  explicit Adubacao01Controls(ui::Form& f);
  ui::Form& f;

  ui::Image Image1{f, "Image1", {1440, 240, 9015, 900}};
  ui::Image Image2{f, "Image2", {300, 1200, 4920, 6945}};
  ui::Image ImgCursorSelecionar{f, "ImgCursorSelecionar", {240, 240, 480, 480}};
  ui::Image ImgCursorAguardar{f, "ImgCursorAguardar", {240, 720, 480, 480}};  // never used
  ui::Image ImgCursorDefault{f, "ImgCursorDefault", {720, 240, 480, 480}};

  ui::Frame Frame1{f, "Frame1", {5280, 1200, 6975, 6735}};
  ui::Label Label1{Frame1, "Label1", {270, 0, 2835, 240}};
  ui::Label Label5{Frame1, "Label5", {240, 1080, 3060, 240}};
  ui::Label Label9{Frame1, "Label9", {270, 2520, 1665, 240}};
  ui::Label Label19{Frame1, "Label19", {270, 4560, 2265, 240}};
  ui::Label Label3{Frame1, "Label3", {2040, 360, 1605, 240}};
  ui::Label Label4{Frame1, "Label4", {2805, 720, 840, 240}};
  ui::Label Label6{Frame1, "Label6", {3060, 1440, 585, 240}};
  ui::Label Label7{Frame1, "Label7", {2730, 1800, 915, 240}};
  ui::Label Label8{Frame1, "Label8", {2880, 2160, 765, 240}};
  ui::Label Label10{Frame1, "Label10", {3075, 2880, 570, 240}};
  ui::Label Label12{Frame1, "Label12", {2700, 3240, 945, 240}};
  ui::Label Label13{Frame1, "Label13", {3165, 3600, 480, 240}};
  ui::Label Label14{Frame1, "Label14", {3090, 3960, 555, 240}};
  ui::Label Label18{Frame1, "Label18", {1950, 4920, 1695, 240}};
  ui::Label Label11{Frame1, "Label11", {2715, 5280, 930, 240}};
  ui::Label Label16{Frame1, "Label16", {1425, 5640, 2220, 240}};
  ui::Label Label21{Frame1, "Label21", {5190, 4920, 375, 255}};
  ui::Label Label15{Frame1, "Label15", {3870, 6360, 1095, 300}};
  ui::ControlArray<ui::Label> Label17;  // (0) CTC caption, (1) H+Al caption
  ui::ControlArray<ui::ComboBox> Combo1;
  ui::ControlArray<ui::Label> Label20;  // unit labels

  // Hover menu: (0) caption over (1) box, both raising the pair's events.
  ui::ControlArray<ui::Label> MacronutrientesPrincipal;
  ui::ControlArray<ui::Label> MicronutrientesPrincipal;
  ui::ControlArray<ui::Label> OutrasDeterminacoesPrincipal;
  ui::ControlArray<ui::Label> UnidadesPrincipal;
  ui::ControlArray<ui::Label> PKSPrincipal;
  ui::ControlArray<ui::Label> CaMgPrincipal;

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  // Never shown: the row clicks reach the opening operations through them.
  ui::Menu MenuFertigrama{f, "MenuFertigrama", "&Fertigrama", nullptr, false};
  ui::Menu MenuMacronutrientes{f, "MenuMacronutrientes", "&Macronutrientes", &MenuFertigrama};
  ui::Menu MenuFertigramaPKS{f, "MenuFertigramaPKS", "&Fósforo, potássio e enxofre",
                             &MenuMacronutrientes};
  ui::Menu MenuFertigramaCaMg{f, "MenuFertigramaCaMg", "&Cálcio e magnésio", &MenuMacronutrientes};
  ui::Menu MenuMicronutrientes{f, "MenuMicronutrientes", "&Micronutientes", &MenuFertigrama};
  ui::Menu MenuOutrasDeterminacoes{f, "MenuOutrasDeterminacoes", "&Outras determinações",
                                   &MenuFertigrama};
  ui::Menu MenuUnidadesSolo{f, "MenuUnidadesSolo", "&Unidades", nullptr, false};
};

class Adubacao01 : public ui::FormOf<Adubacao01Controls> {
 public:
  static constexpr const char* kName = "Adubacao01";
  Adubacao01();

  void Form_Load() override;
  void Form_Unload() override;
  void Form_MouseMove(const ui::MouseArgs& a) override;

  // Rows of the hover menu.
  enum class Linha { Macronutrientes, Micronutrientes, OutrasDeterminacoes, Unidades, PKS, CaMg };
  ui::ControlArray<ui::Label>& Par(Linha linha);
  bool Realcada(Linha linha);

 protected:
  void Wire(Adubacao01Controls& c) override;

 private:
  void Combo1_Click(int index);
  // The CTC in its box, labelled with the unit `unidade`.
  void MostraCTC(int unidade);

  void MacronutrientesPrincipal_MouseMove();
  void LinhaPrincipal_MouseMove(Linha linha);  // the three rows without sub-items
  void Subitem_MouseMove(Linha linha);
  void Fundo_MouseMove();  // background, Frame1 and the two pictures

  void MenuVoltar_Click();
  void MenuFertigramaPKS_Click();
  void MenuFertigramaCaMg_Click();
  void MenuMicronutrientes_Click();
  void MenuOutrasDeterminacoes_Click();
  void MenuUnidadesSolo_Click();
  void AbreJanela(const char* nome);

  void PoeLinha(Linha linha, bool realcada);
  void MostraSubitens(bool mostra);
  void PonteiroSelecionar();
  void PonteiroNormal();
};
