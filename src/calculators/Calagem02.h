/*
 * Declares the liming window: its controls at fixed form coordinates and the Calagem02 form that
 * computes from them. Each row pairs a short symbol label at x 960 with a long text label at about
 * x 4080; the constant rows also have a value label at x 2520. The constructor styles these
 * labels, and the load writes their texts. Combo1 has no controls until the constructor adds the
 * eleven lists.
 */
#pragma once

#include "calculators/Calculadora.h"

// The liming calculator: lime need in t/ha from the sieve fractions of the
// lime, its calcium and magnesium contents and the soil's data.
struct Calagem02Controls {
  explicit Calagem02Controls(ui::Form& f);
  ui::Form& f;

  // Heading of the lime rows; Label34 heads the soil rows.
  ui::Label Label33{f, "Label33", {360, 480, 5655, 255}};
  ui::Label Label17{f, "Label17", {960, 840, 7815, 255}};
  ui::Label Label18{f, "Label18", {960, 1200, 7815, 255}};
  ui::Label Label19{f, "Label19", {960, 1560, 7815, 255}};
  ui::Label Label20{f, "Label20", {960, 1920, 7815, 255}};
  ui::Label Label6{f, "Label6", {960, 2280, 1455, 255}};
  ui::Label Label27{f, "Label27", {4080, 2280, 7215, 255}};
  ui::Label Label7{f, "Label7", {960, 2640, 1455, 255}};
  ui::Label Label28{f, "Label28", {4080, 2640, 7215, 255}};
  // Reactivity result, hidden until a computation passes both checks.
  ui::Label Label21{f, "Label21", {960, 3120, 6450, 375}};
  ui::Label Label34{f, "Label34", {360, 3600, 5655, 255}};
  ui::Label Label1{f, "Label1", {960, 3960, 1215, 255}};
  ui::Label Label22{f, "Label22", {4080, 3960, 7215, 255}};
  ui::Label Label2{f, "Label2", {960, 4320, 1335, 255}};
  ui::Label Label23{f, "Label23", {4080, 4320, 7215, 255}};
  ui::Label Label3{f, "Label3", {960, 4680, 1455, 255}};
  ui::Label Label24{f, "Label24", {4080, 4680, 7215, 255}};
  ui::Label Label4{f, "Label4", {960, 5040, 1455, 255}};
  ui::Label Label25{f, "Label25", {4080, 5040, 7215, 255}};
  ui::Label Label5{f, "Label5", {960, 5400, 1335, 255}};
  ui::Label Label26{f, "Label26", {3780, 5400, 7215, 255}};
  // Symbol and value of a fixed constant; Label10 to Label15 follow the same pattern.
  ui::Label Label8{f, "Label8", {960, 6000, 1335, 255}};
  ui::Label Label9{f, "Label9", {2520, 6000, 1335, 255}};
  ui::Label Label29{f, "Label29", {4080, 6000, 7215, 255}};
  ui::Label Label10{f, "Label10", {960, 6360, 1455, 255}};
  ui::Label Label11{f, "Label11", {2520, 6360, 1455, 255}};
  ui::Label Label30{f, "Label30", {4080, 6360, 7215, 255}};
  ui::Label Label12{f, "Label12", {960, 6720, 1455, 255}};
  ui::Label Label13{f, "Label13", {2520, 6720, 1335, 255}};
  ui::Label Label31{f, "Label31", {4080, 6720, 7215, 255}};
  ui::Label Label14{f, "Label14", {960, 7080, 1575, 255}};
  ui::Label Label15{f, "Label15", {2520, 7080, 1335, 255}};
  ui::Label Label32{f, "Label32", {4080, 7080, 7215, 255}};
  // Final quantity, the widest box; it is hidden together with Label21 on every list change.
  ui::Label Label16{f, "Label16", {960, 7680, 10215, 380}};
  // Above the long labels it crosses, whose right ends hold no text.
  ui::Image Image1{f, "Image1", {7980, 2415, 2055, 4095}};
  ui::ControlArray<ui::ComboBox> Combo1;  // F1..F4, Tca, Tmg, Vd, Va, T, d, z

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  ui::Menu Calcula{f, "Calcula", "&Calcula", nullptr, false};
};

class Calagem02 : public calculators::Calculadora<Calagem02Controls> {
 public:
  static constexpr const char* kName = "Calagem02";
  // Passing false means that closing this window leaves the main window's Label2 as it is.
  Calagem02() : Calculadora(kName, false) {}

  void Form_Load() override;

 protected:
  void Combo1_Click(int index) override;
  void Calcula_Click() override;

 private:
  // Called on every list change and on every failed check, so old numbers never stay next to
  // changed inputs.
  void EscondeResultados();
};
