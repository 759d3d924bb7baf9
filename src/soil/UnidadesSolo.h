/*
 * Declares the units window as a set of controls plus a form class. UnidadesSoloControls owns
 * every widget, each placed in twips and parented to the form or to a frame; option buttons that
 * share a frame form one selection group. UnidadesSolo reads and writes ModuloAdubacao's unit
 * codes through these controls. Form_Load shows the stored codes, the click handlers change them,
 * and MenuVoltar returns to the soil window.
 */
#pragma once

#include "soil/ModuloAdubacaoSolo.h"
#include "ui/Form.h"

// The units window: one option group per determination that has more than
// one unit. A choice changes the record's code at once and rescales the
// values whose number depends on the unit.
struct UnidadesSoloControls {
  explicit UnidadesSoloControls(ui::Form& f);
  // This must be declared before every control, because each control's initializer reads f; placed
  // below them, the controls would receive an unbound reference.
  ui::Form& f;

  ui::Label Label2{f, "Label2", {360, 240, 8055, 735}};
  ui::Label Label1{f, "Label1", {1920, 960, 2895, 255}};
  ui::Label Label5{f, "Label5", {1920, 2640, 3255, 255}};
  ui::Label Label9{f, "Label9", {1920, 4320, 1815, 255}};
  ui::Label Label19{f, "Label19", {1920, 6000, 2415, 255}};

  ui::Frame Frame2{f, "Frame2", {1920, 1200, 8055, 615}};
  // Option3, Option4 and Option10 share Frame2 as their parent, so selecting one clears the other
  // two.
  ui::OptionButton Option3{Frame2, "Option3", {240, 240, 855, 255}};
  ui::OptionButton Option4{Frame2, "Option4", {3240, 240, 975, 255}};
  ui::OptionButton Option10{Frame2, "Option10", {6360, 240, 855, 255}};

  ui::Frame Frame3{f, "Frame3", {1920, 1935, 8055, 615}};
  ui::OptionButton Option5{Frame3, "Option5", {240, 240, 855, 255}};
  ui::OptionButton Option6{Frame3, "Option6", {1560, 240, 975, 255}};
  ui::OptionButton Option7{Frame3, "Option7", {3240, 240, 1095, 255}};
  ui::OptionButton Option8{Frame3, "Option8", {4800, 240, 1095, 255}};
  ui::OptionButton Option11{Frame3, "Option11", {6360, 240, 1335, 255}};

  ui::Frame Frame5{f, "Frame5", {1920, 2880, 2660, 1335}};
  ui::Frame Frame4{f, "Frame4", {4680, 2880, 2535, 1335}};
  ui::Frame Frame8{f, "Frame8", {7320, 2880, 2660, 1335}};
  ui::Frame Frame9{f, "Frame9", {1920, 4560, 3975, 615}};
  ui::Frame Frame10{f, "Frame10", {6000, 4560, 3975, 615}};
  ui::Frame Frame11{f, "Frame11", {1920, 5280, 3975, 615}};
  ui::Frame Frame12{f, "Frame12", {6000, 5280, 3975, 615}};

  ui::Frame Frame6{f, "Frame6", {1920, 6240, 3015, 1335}};
  ui::Label Label18{Frame6, "Label18", {240, 240, 1455, 255}};
  ui::Label Label11{Frame6, "Label11", {240, 600, 1815, 255}};
  ui::Label Label16{Frame6, "Label16", {240, 960, 2655, 255}};

  ui::Frame Frame1{f, "Frame1", {5040, 6240, 2295, 1335}};
  ui::OptionButton Option1{Frame1, "Option1", {480, 360, 1215, 255}};
  ui::OptionButton Option2{Frame1, "Option2", {480, 840, 1215, 255}};

  ui::Frame Frame7{f, "Frame7", {7440, 6240, 2535, 1335}};
  ui::OptionButton Option18{Frame7, "Option18", {600, 360, 1095, 255}};
  ui::OptionButton Option19{Frame7, "Option19", {600, 840, 1245, 255}};

  // (0) calcium, (1) magnesium, (2) sulphur; codes 1, 2 and 3.
  ui::ControlArray<ui::OptionButton> Option12;
  // These arrays are empty at declaration; the controls constructor adds one element per frame.
  ui::ControlArray<ui::OptionButton> Option13;
  ui::ControlArray<ui::OptionButton> Option14;
  // (0) copper, (1) manganese, (2) boron, (3) zinc; codes 1, 2 and 3.
  ui::ControlArray<ui::OptionButton> Option15;
  ui::ControlArray<ui::OptionButton> Option16;
  ui::ControlArray<ui::OptionButton> Option17;

  // This is the window's only way back; its handler copies the chosen units to the soil window.
  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
};

class UnidadesSolo : public ui::FormOf<UnidadesSoloControls> {
 public:
  static constexpr const char* kName = "UnidadesSolo";
  UnidadesSolo();

  void Form_Load() override;

  // The options of a determination's group, in code order from code 1.
  std::vector<ui::OptionButton*> Grupo(ModuloAdubacao::Determinacao d);

 protected:
  void Wire(UnidadesSoloControls& c) override;

 private:
  // Every click handler ends here, and this is the only place where the window changes a unit
  // code.
  void MudaUnidade(ModuloAdubacao::Determinacao d, int codigo);
  // The index is the control-array element that was clicked and picks the determination; the
  // method itself fixes the code.
  void Option12_Click(int index);
  void Option13_Click(int index);
  void Option14_Click(int index);
  void Option15_Click(int index);
  void Option16_Click(int index);
  void Option17_Click(int index);
  void MenuVoltar_Click();
};
