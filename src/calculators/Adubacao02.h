#pragma once

#include "calculators/Calculadora.h"

// The nitrogen calculator: nitrogen dose in kg N/ha for a target yield.
struct Adubacao02Controls {
  explicit Adubacao02Controls(ui::Form& f);
  ui::Form& f;

  ui::Image Image1{f, "Image1", {240, 480, 5895, 7455}};
  ui::Frame Frame6{f, "Frame6", {6480, 360, 4455, 735}};
  ui::Frame Frame5{f, "Frame5", {6480, 1200, 4455, 855}};
  ui::Frame Frame7{f, "Frame7", {6480, 2160, 4455, 735}};
  ui::Frame Frame4{f, "Frame4", {6480, 3000, 4455, 1455}};
  ui::Frame Frame1{f, "Frame1", {6480, 4560, 4455, 735}};
  ui::Frame Frame2{f, "Frame2", {6480, 5400, 4455, 1335}};
  ui::Frame Frame3{f, "Frame3", {6480, 6840, 4455, 975}};
  ui::Label Label10{Frame3, "Label10", {960, 360, 1815, 345}};

  ui::ControlArray<ui::OptionButton> Option10;  // cropping system, in Frame6
  ui::ControlArray<ui::ComboBox> Combo1;        // target yield, in Frame5
  ui::ControlArray<ui::OptionButton> Option20;  // seeding system, in Frame7
  ui::ControlArray<ui::OptionButton> Option30;  // organic matter, in Frame4
  ui::ControlArray<ui::OptionButton> Option1;   // application, in Frame1
  ui::ControlArray<ui::OptionButton> Option2;   // fertilizer, in Frame2

  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  ui::Menu Calcula{f, "Calcula", "&Calcula", nullptr, false};
};

class Adubacao02 : public calculators::Calculadora<Adubacao02Controls> {
 public:
  static constexpr const char* kName = "Adubacao02";
  Adubacao02() : Calculadora(kName, true) {}

  void Form_Load() override;

 protected:
  void Wire(Adubacao02Controls& c) override;
  void Combo1_Click(int index) override;
  void Calcula_Click() override;

 private:
  void Option10_Click(int index);
  void Option20_Click(int index);
  void Option30_Click(int index);
  void Option1_Click(int index);
  void Option2_Click(int index);
  // Application, fertilizer and seeding together give the efficiency.
  void AjustaEficiencia();
  void PreencheRendimento(double rendimento, double fim);
};
