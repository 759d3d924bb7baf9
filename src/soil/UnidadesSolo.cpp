/*
 * Builds the units window and keeps the soil record's unit codes in step with its option buttons.
 * The controls constructor lays out and labels every frame and option. Wire ties each option to
 * MudaUnidade with its determination and code, and Form_Load selects the option that matches each
 * stored code. A click stores the new code; for potassium, calcium, magnesium, H+Al and the CTC it
 * first converts the held value from the old unit. "&Voltar" writes the chosen units into
 * Adubacao01's Label20 captions, unloads this window and shows the soil window.
 */
#include "soil/UnidadesSolo.h"

#include "module/TarvelModulo.h"
#include "soil/Adubacao01.h"
#include "ui/Application.h"

using namespace ModuloAdubacao;

namespace {
constexpr ui::Color kVermelho = 0x000000FF;
constexpr ui::Color kAmarelo = 0x0000FFFF;

// Element i of the Option12 to Option14 arrays stands for kOption12a14[i]. The constructor adds
// element i to the frame of that same determination, so this order must match the macro table:
// calcium, magnesium, sulphur.
constexpr Determinacao kOption12a14[] = {Determinacao::Ca, Determinacao::Mg, Determinacao::S};
// The same rule holds for Option15 to Option17: index 0 is copper and index 3 is zinc, matching
// the micro table's Frame9 to Frame12.
constexpr Determinacao kOption15a17[] = {Determinacao::Cu, Determinacao::Mn, Determinacao::B,
                                         Determinacao::Zn};

// The groups in the order the load selects them.
constexpr Determinacao kOrdemDaCarga[] = {Determinacao::P,   Determinacao::K,  Determinacao::Ca,
                                          Determinacao::Mg,  Determinacao::S,  Determinacao::Cu,
                                          Determinacao::Mn,  Determinacao::B,  Determinacao::Zn,
                                          Determinacao::CTC, Determinacao::HAl};

// Whose number depends on the unit; the others are only relabelled.
bool Reescala(Determinacao d) {
  // Phosphorus, sulphur and the micronutrients are left out, so their numbers stay as typed when
  // their unit changes.
  return d == Determinacao::K || d == Determinacao::Ca || d == Determinacao::Mg ||
         d == Determinacao::HAl || d == Determinacao::CTC;
}

// Unit labels of the soil window that "&Voltar" writes, in this order.
struct Rotulo {
  Determinacao determinacao;
  int indice;  // in Label20 of Adubacao01
};
// No entry uses index 1 and H+Al has no entry, so those labels keep whatever caption they already
// had.
constexpr Rotulo kRotulos[] = {{Determinacao::P, 0},   {Determinacao::K, 2}, {Determinacao::Ca, 3},
                               {Determinacao::Mg, 4},  {Determinacao::S, 5}, {Determinacao::Cu, 6},
                               {Determinacao::Mn, 7},  {Determinacao::B, 8}, {Determinacao::Zn, 9},
                               {Determinacao::CTC, 10}};

// This window writes magnesium's meq/dm³ with the blank, as it does calcium's;
// the soil window's own caption has none.
std::string LegendaDeRetorno(Determinacao d, int codigo) {
  // Example: magnesium with code 1 gives "meq/dm ³". Every other pair falls through to the shared
  // table, which gives an empty caption for a code outside it.
  if (d == Determinacao::Mg && codigo == 1) return "meq/dm ³";
  return LegendaDaUnidade(d, codigo);
}

// Options and frames get white text on black; only the section titles built by Titulo use yellow
// bold text.
void Opcao(ui::OptionButton& o, const char* legenda) {
  o.SetBackColor(ui::kBlack);
  o.SetForeColor(ui::kWhite);
  o.SetCaption(legenda);
}

void Quadro(ui::Frame& q, const char* legenda) {
  q.SetBackColor(ui::kBlack);
  q.SetForeColor(ui::kWhite);
  q.SetCaption(legenda);
}

void Titulo(ui::Label& l, const char* texto) {
  l.SetBackColor(ui::kBlack);
  l.SetForeColor(kAmarelo);
  l.SetFont({"MS Sans Serif", 8.25, true, false});
  l.SetCaption(texto);
}

void Texto(ui::Label& l, const char* texto) {
  l.SetBackColor(ui::kBlack);
  l.SetForeColor(ui::kWhite);
  l.SetCaption(texto);
}
}  // namespace

// The array options do not exist until the Add calls below run, so anything that indexes Option12
// to Option17 must run after this constructor.
UnidadesSoloControls::UnidadesSoloControls(ui::Form& form) : f(form) {
  Label2.SetBackColor(ui::kBlack);
  Label2.SetForeColor(kVermelho);
  Label2.SetAlignment(ui::Alignment::Center);
  Label2.SetFont({"MS Sans Serif", 24, true, false});
  Label2.SetCaption("Unidade (análise química do solo)");
  Titulo(Label1, "Macronutrientes primários");
  Titulo(Label5, "Macronutrientes secundários");
  Titulo(Label9, "Micronutrientes");
  Titulo(Label19, "Outras determinações");

  Quadro(Frame2, "Fósforo (Resina)");
  Quadro(Frame3, "Potássio");
  Quadro(Frame5, "Cálcio");
  Quadro(Frame4, "Magnésio");
  Quadro(Frame8, "Enxofre");
  Quadro(Frame9, "Cobre");
  Quadro(Frame10, "Manganês");
  Quadro(Frame11, "Boro");
  Quadro(Frame12, "Zinco");
  // Frame6 has no caption and holds only the three fixed-unit labels, because organic matter and
  // the pH values offer no unit choice.
  Quadro(Frame6, "");
  Quadro(Frame1, "Hidrogênio + alumínio");
  Quadro(Frame7, "Capacidade de troca catiônica");

  // Within each frame the captions follow code order. Option3, Option4 and Option10 are phosphorus
  // codes 1 to 3; Option5 to Option8 and Option11 are potassium codes 1 to 5; Option1 and Option2
  // are H+Al, and Option18 and Option19 are CTC, codes 1 and 2. Wire and Grupo rely on this order.
  Opcao(Option3, "ppm");
  Opcao(Option4, "mg/dm ³");
  Opcao(Option10, "mg/kg");
  Opcao(Option5, "ppm");
  Opcao(Option6, "mg/dm ³");
  Opcao(Option7, "meq/dm ³");
  Opcao(Option8, "meq/100 g");
  Opcao(Option11, "mmolc/dm ³");
  Opcao(Option1, "meq/100 g");
  Opcao(Option2, "mmolc/dm ³");
  Opcao(Option18, "meq/100 g");
  Opcao(Option19, "mmolc/dm ³");

  // Calcium, magnesium and sulphur, one frame each.
  const struct {
    ui::Frame* quadro;
    int esquerda;
    const char* legendas[3];
    int larguras[3];
  } macro[] = {
      {&Frame5, 840, {"meq/dm ³", "meq/100 g", "mmolc/dm ³"}, {975, 1095, 1215}},
      {&Frame4, 840, {"meq/dm ³", "meq/100 g", "mmolc/dm ³"}, {975, 1095, 1155}},
      {&Frame8, 960, {"ppm", "mg/dm ³", "mg/kg"}, {975, 1095, 975}},
  };
  // Element i of each array goes into frame i, stacked at tops 240, 600 and 960. For example, i =
  // 1 puts Option12[1], Option13[1] and Option14[1] in Frame4 (magnesium), with widths 975, 1095
  // and 1155.
  for (int i = 0; i < 3; ++i) {
    const auto& m = macro[i];
    Opcao(Option12.Add(*m.quadro, "Option12", i, {m.esquerda, 240, m.larguras[0], 255}),
          m.legendas[0]);
    Opcao(Option13.Add(*m.quadro, "Option13", i, {m.esquerda, 600, m.larguras[1], 255}),
          m.legendas[1]);
    Opcao(Option14.Add(*m.quadro, "Option14", i, {m.esquerda, 960, m.larguras[2], 255}),
          m.legendas[2]);
  }

  // Copper, manganese, boron and zinc.
  const struct {
    ui::Frame* quadro;
    int esquerdas[3];
  } micro[] = {{&Frame9, {240, 1440, 2640}},
               {&Frame10, {120, 1560, 2760}},
               {&Frame11, {240, 1440, 2640}},
               {&Frame12, {120, 1560, 2760}}};
  // The micronutrient options sit side by side at top 240 with the same three captions. The
  // right-column frames, Frame10 and Frame12, use left offsets of 120, 1560 and 2760 instead of
  // 240, 1440 and 2640.
  for (int i = 0; i < 4; ++i) {
    const auto& m = micro[i];
    Opcao(Option15.Add(*m.quadro, "Option15", i, {m.esquerdas[0], 240, 975, 255}), "ppm");
    Opcao(Option16.Add(*m.quadro, "Option16", i, {m.esquerdas[1], 240, 1095, 255}), "mg/dm ³");
    Opcao(Option17.Add(*m.quadro, "Option17", i, {m.esquerdas[2], 240, 975, 195}), "mg/kg");
  }

  Texto(Label18, "Matéria orgânica: %");
  Texto(Label11, "pH (água): adimensional");
  Texto(Label16, "pH (cloreto de cálcio): adimensional");
}

UnidadesSolo::UnidadesSolo() : FormOf(kName, {0, 0, 11910, 8340}) { SetBackColor(ui::kBlack); }

// The list is rebuilt from the current controls on every call. A button's position in the list is
// its code minus one, which lets Form_Load select by code. Organic matter and the pH values have
// no entry and get an empty list.
std::vector<ui::OptionButton*> UnidadesSolo::Grupo(Determinacao d) {
  auto& c = this->c();
  const struct {
    Determinacao determinacao;
    std::vector<ui::OptionButton*> opcoes;
  } grupos[] = {
      {Determinacao::P, {&c.Option3, &c.Option4, &c.Option10}},
      {Determinacao::K, {&c.Option5, &c.Option6, &c.Option7, &c.Option8, &c.Option11}},
      {Determinacao::Ca, {&c.Option12[0], &c.Option13[0], &c.Option14[0]}},
      {Determinacao::Mg, {&c.Option12[1], &c.Option13[1], &c.Option14[1]}},
      {Determinacao::S, {&c.Option12[2], &c.Option13[2], &c.Option14[2]}},
      {Determinacao::Cu, {&c.Option15[0], &c.Option16[0], &c.Option17[0]}},
      {Determinacao::Mn, {&c.Option15[1], &c.Option16[1], &c.Option17[1]}},
      {Determinacao::B, {&c.Option15[2], &c.Option16[2], &c.Option17[2]}},
      {Determinacao::Zn, {&c.Option15[3], &c.Option16[3], &c.Option17[3]}},
      {Determinacao::HAl, {&c.Option1, &c.Option2}},
      {Determinacao::CTC, {&c.Option18, &c.Option19}},
  };
  for (const auto& g : grupos) {
    if (g.determinacao == d) return g.opcoes;
  }
  return {};
}

// Array options report the index clicked and go through the OptionNN_Click methods. Each single
// option gets a lambda that carries its determination and code from the table below, and that
// table must agree with Grupo's order.
void UnidadesSolo::Wire(UnidadesSoloControls& c) {
  const struct {
    ui::OptionButton UnidadesSoloControls::*opcao;
    Determinacao determinacao;
    int codigo;
  } avulsas[] = {
      {&UnidadesSoloControls::Option3, Determinacao::P, 1},
      {&UnidadesSoloControls::Option4, Determinacao::P, 2},
      {&UnidadesSoloControls::Option10, Determinacao::P, 3},
      {&UnidadesSoloControls::Option5, Determinacao::K, 1},
      {&UnidadesSoloControls::Option6, Determinacao::K, 2},
      {&UnidadesSoloControls::Option7, Determinacao::K, 3},
      {&UnidadesSoloControls::Option8, Determinacao::K, 4},
      {&UnidadesSoloControls::Option11, Determinacao::K, 5},
      {&UnidadesSoloControls::Option1, Determinacao::HAl, 1},
      {&UnidadesSoloControls::Option2, Determinacao::HAl, 2},
      {&UnidadesSoloControls::Option18, Determinacao::CTC, 1},
      {&UnidadesSoloControls::Option19, Determinacao::CTC, 2},
  };
  for (const auto& a : avulsas) {
    (c.*a.opcao).Click = [this, d = a.determinacao, codigo = a.codigo] { MudaUnidade(d, codigo); };
  }
  c.Option12.OnClick = [this](int i) { Option12_Click(i); };
  c.Option13.OnClick = [this](int i) { Option13_Click(i); };
  c.Option14.OnClick = [this](int i) { Option14_Click(i); };
  c.Option15.OnClick = [this](int i) { Option15_Click(i); };
  c.Option16.OnClick = [this](int i) { Option16_Click(i); };
  c.Option17.OnClick = [this](int i) { Option17_Click(i); };
  c.MenuVoltar.Click = [this] { MenuVoltar_Click(); };
}

// The hourglass is shown while the options are selected. A determination whose stored code is 0 or
// not valid is left with no option selected.
void UnidadesSolo::Form_Load() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  SetCaption(TarvelModulo::Mensagem[0]);
  for (Determinacao d : kOrdemDaCarga) {
    const int codigo = *Unidade(d);
    if (!UnidadeValida(d, codigo)) continue;  // left without a selection
    const auto opcoes = Grupo(d);
    // Selecting code k raises Click, which calls MudaUnidade(d, k) with k already stored. So
    // antigo equals codigo and the value is not rescaled. Options that are cleared raise nothing.
    for (int k = 1; k <= static_cast<int>(opcoes.size()); ++k) {
      opcoes[k - 1]->SetValue(k == codigo);  // the selected one reports a change to itself
    }
  }
  ui::SetPointer(ui::PointerKind::Arrow);
}

// The old code is read before the new one is stored, so Converte gets both units. Example: calcium
// held as 3 under code 1 and clicked to code 3 calls Converte(Ca, 3, 1, 3), then stores code 3. An
// empty value or an unchanged code only stores the code.
void UnidadesSolo::MudaUnidade(Determinacao d, int codigo) {
  std::int16_t& unidade = *Unidade(d);
  const int antigo = unidade;  // read before the new code is stored
  std::optional<double>& teor = Teor(d);
  if (Reescala(d) && antigo != codigo && teor.has_value()) {
    teor = Converte(d, *teor, antigo, codigo);
  }
  unidade = static_cast<std::int16_t>(codigo);
}

// Example: a click on Option13[1] picks kOption12a14[1], magnesium, with code 2, the option
// captioned "meq/100 g" in Frame4.
void UnidadesSolo::Option12_Click(int index) { MudaUnidade(kOption12a14[index], 1); }
void UnidadesSolo::Option13_Click(int index) { MudaUnidade(kOption12a14[index], 2); }
void UnidadesSolo::Option14_Click(int index) { MudaUnidade(kOption12a14[index], 3); }
void UnidadesSolo::Option15_Click(int index) { MudaUnidade(kOption15a17[index], 1); }
void UnidadesSolo::Option16_Click(int index) { MudaUnidade(kOption15a17[index], 2); }
void UnidadesSolo::Option17_Click(int index) { MudaUnidade(kOption15a17[index], 3); }

// A caption is written only when the code has one, so the label of a determination never set keeps
// its old text. The soil window is found by its class name and must be registered, because
// FindForm<T> dereferences the lookup.
void UnidadesSolo::MenuVoltar_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  auto& solo = ui::FindForm<Adubacao01>();
  for (const Rotulo& r : kRotulos) {
    const std::string legenda = LegendaDeRetorno(r.determinacao, *Unidade(r.determinacao));
    // The first write loads the soil window, which rebuilds itself in the new units.
    if (!legenda.empty()) solo.c().Label20[r.indice].SetCaption(legenda);
  }
  Unload();
  solo.Show();
  ui::SetPointer(ui::PointerKind::Arrow);
}
