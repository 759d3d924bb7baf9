#pragma once

#include "calculators/Calculadora.h"

// The potassium calculator: K2O need in kg/ha and the potassium fertilizer
// that supplies it, with a warning from 50 kg/ha on.
struct Adubacao04Controls {
  explicit Adubacao04Controls(ui::Form& f);
  ui::Form& f;

  ui::Frame Frame3{f, "Frame3", {240, 960, 5415, 1695}};
  ui::ControlArray<ui::Label> Label9;   // captions of the soil lists
  ui::ControlArray<ui::Label> Label10;  // their units

  ui::Frame Frame1{f, "Frame1", {240, 3000, 5415, 1455}};
  ui::Label Label3{Frame1, "Label3", {600, 480, 2415, 255}};
  ui::Label Label22{Frame1, "Label22", {4320, 480, 255, 255}};
  ui::Label Label4{Frame1, "Label4", {360, 960, 1455, 255}};
  ui::Label Label8{Frame1, "Label8", {1920, 960, 1215, 255}};
  ui::Label Label23{Frame1, "Label23", {4320, 960, 255, 255}};

  ui::Frame Frame2{f, "Frame2", {240, 4800, 5415, 975}};
  ui::Label Label1{Frame2, "Label1", {1320, 480, 1695, 255}};
  ui::Label Label6{Frame2, "Label6", {4320, 480, 495, 255}};

  // Its height grows by the warning line when the need reaches 50 kg/ha.
  ui::Frame Frame4{f, "Frame4", {240, 6000, 5415, 1545}};
  ui::Label Label26{Frame4, "Label26", {240, 480, 5055, 255}};
  ui::Label Label11{Frame4, "Label11", {240, 960, 5055, 255}};
  ui::Label Label7{Frame4, "Label7", {240, 1440, 4335, 255}};

  // The small raised and lowered characters, above the texts they complete.
  ui::ControlArray<ui::Label> Label5;
  ui::ControlArray<ui::Label> Label28;
  ui::ControlArray<ui::ComboBox> Combo1;  // K, CTC, density, e, t, target yield

  ui::Image Image1{f, "Image1", {5880, 945, 5655, 6855}};

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  ui::Menu Calcula{f, "Calcula", "&Calcula", nullptr, false};
};

class Adubacao04 : public calculators::Calculadora<Adubacao04Controls> {
 public:
  static constexpr const char* kName = "Adubacao04";
  Adubacao04() : Calculadora(kName, true) {}

  void Form_Load() override;

 protected:
  void Combo1_Click(int index) override;
  void Calcula_Click() override;
};
