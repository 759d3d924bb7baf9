#pragma once

#include "calculators/Calculadora.h"

// The phosphorus calculator: P2O5 need in kg/ha and the phosphate
// fertilizer that supplies it.
struct Adubacao03Controls {
  explicit Adubacao03Controls(ui::Form& f);
  ui::Form& f;

  ui::Frame Frame3{f, "Frame3", {195, 720, 5775, 1455}};
  ui::Label Label9_0{Frame3, "Label9", {120, 480, 2895, 255}, 0};
  ui::Label Label10_0{Frame3, "Label10", {4320, 480, 495, 255}, 0};
  ui::Label Label9_2{Frame3, "Label9", {720, 960, 2295, 255}, 2};
  ui::Label Label10_2{Frame3, "Label10", {4320, 960, 375, 255}, 2};

  ui::Frame Frame1{f, "Frame1", {195, 2640, 5775, 1575}};
  ui::Label Label3{Frame1, "Label3", {600, 480, 2415, 255}};
  ui::Label Label22{Frame1, "Label22", {4320, 480, 255, 255}};
  ui::ControlArray<ui::Label> Label4;  // "Teor de fósforo (P", "O"
  ui::Label Label8{Frame1, "Label8", {2040, 960, 1215, 255}};
  ui::Label Label23{Frame1, "Label23", {4320, 960, 255, 255}};

  ui::Frame Frame2{f, "Frame2", {195, 4680, 5775, 1095}};
  ui::Label Label1{Frame2, "Label1", {1080, 480, 1935, 255}};
  ui::Label Label6{Frame2, "Label6", {4320, 480, 495, 255}};

  ui::Frame Frame4{f, "Frame4", {195, 6240, 5775, 1455}};
  ui::Label Label26{Frame4, "Label26", {240, 480, 5415, 255}};
  ui::Label Label11{Frame4, "Label11", {240, 960, 5295, 255}};

  // The small raised and lowered digits, above the texts they complete.
  ui::ControlArray<ui::Label> Label5;
  ui::ControlArray<ui::ComboBox> Combo1;  // P, density, e, t, target yield

  // Stands where the results go until the first compute.
  ui::Image Image2{f, "Image2", {1680, 6120, 4215, 1815}};
  ui::Image Image1{f, "Image1", {6300, 840, 5415, 6975}};

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  ui::Menu Calcula{f, "Calcula", "&Calcula", nullptr, false};
};

class Adubacao03 : public calculators::Calculadora<Adubacao03Controls> {
 public:
  static constexpr const char* kName = "Adubacao03";
  Adubacao03() : Calculadora(kName, true) {}

  void Form_Load() override;

 protected:
  void Combo1_Click(int index) override;
  void Calcula_Click() override;
};
