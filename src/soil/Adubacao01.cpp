/*
 * Builds and runs the soil chemical analysis window. Adubacao01Controls creates the controls, Wire
 * connects their events to the form's handlers, and Form_Load fills one drop-down list per kLinhas
 * row from the unit and range tables of ModuloAdubacao. Picking an entry stores that
 * determination's value and, when the CTC unit codes allow it, recomputes and shows the CTC. A
 * hover menu made of caption-over-box label pairs keeps its state only in the box colour, which
 * PoeLinha sets and Realcada reads back. Each menu choice unloads this window before it shows the
 * one it names.
 */
#include "soil/Adubacao01.h"

#include <iterator>

#include "module/LigacaoPrincipal.h"
#include "module/TarvelModulo.h"
#include "soil/ModuloAdubacaoSolo.h"
#include "ui/Application.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;

namespace {
// kVerdeMenu is both the box colour of an unhighlighted menu row and the caption colour of a
// highlighted one.
constexpr ui::Color kVerdeTexto = 0x00008000;
constexpr ui::Color kVerdeMenu = 0x00005000;
constexpr ui::Color kAzulEscuro = 0x00800000;
const ui::Font kArialNegrito{"Arial", 9.75, true, false};
const ui::Font kMenuFonte{"Arial", 8.25, true, false};
// Legends are right-aligned at kDireitaDasLegendas, lists start at kEsquerdaDasListas and unit
// labels start at kEsquerdaDasUnidades, so the three form columns.
constexpr int kDireitaDasLegendas = 3645;
constexpr int kEsquerdaDasListas = 3870;
constexpr int kEsquerdaDasUnidades = 5190;

// One row per list: what it holds, where it lies and which unit label it has.
struct Linha {
  Determinacao determinacao;
  int topoDaLista;
  int rotulo;  // index in Label20, or -1 without one
};
// Indexed like Combo1: row r's list is Combo1(r), so Form_Load and Combo1_Click find the
// determination by the list's index. The MO row and both pH rows have rotulo -1 and get no unit
// caption. Label20(10) belongs to no row and shows the CTC unit.
constexpr Linha kLinhas[kLinhasDeLista] = {
    {Determinacao::P, 360, 0},        {Determinacao::K, 720, 2},
    {Determinacao::Ca, 1440, 3},      {Determinacao::Mg, 1800, 4},
    {Determinacao::S, 2160, 5},       {Determinacao::Cu, 2880, 6},
    {Determinacao::Mn, 3240, 7},      {Determinacao::B, 3600, 8},
    {Determinacao::Zn, 3960, 9},      {Determinacao::MO, 4800, -1},
    {Determinacao::PHAgua, 5160, -1}, {Determinacao::PHCloreto, 5520, -1},
    {Determinacao::HAl, 5880, 1},
};

// Tops of the unit labels Label20(0) to Label20(10).
constexpr int kTopoDasUnidades[] = {360, 6000, 720, 1440, 1800, 2160, 2880, 3240, 3600, 3960, 6360};

// Caption of the Macronutrientes box only, the one row whose hover opens sub-items. The other
// boxes get an empty caption.
constexpr const char* kMaisSubitens = "                                       >";  // 39 blanks

// The number in full where the box shows it whole; otherwise rounded to as
// many significant digits as it shows, since a cut number reads as another.
std::string TextoQueCabe(const ui::Label& caixa, double valor) {
  std::string texto = ui::NumberToText(valor);
  // Tries 14 significant digits first, then one fewer on each pass, and stops at the first text
  // that fits. If even one digit does not fit, the one-digit text is returned anyway.
  for (int digitos = 14; digitos >= 1 && !caixa.Fits(texto); --digitos) {
    texto = ui::NumberToText(valor, digitos);
  }
  return texto;
}

void Legenda(ui::Label& l, const char* texto) {
  l.SetFont(kArialNegrito);
  l.SetForeColor(kVerdeTexto);
  l.SetBackColor(ui::kWhite);
  l.SetAlignment(ui::Alignment::Right);
  l.SetCaption(texto);
  // Font, caption and auto-size must be set before Width is read on the next line, so the left
  // edge follows the new width.
  l.SetAutoSize(true);
  l.SetLeft(kDireitaDasLegendas - l.Width());  // sized to its text, right edge fixed
}

void Cabecalho(ui::Label& l, const char* texto) {
  l.SetFont(kArialNegrito);
  l.SetForeColor(ui::kBlack);
  l.SetBackColor(ui::kWhite);
  l.SetCaption(texto);
  l.SetAutoSize(true);
}

void ParDoMenu(ui::ControlArray<ui::Label>& par, ui::Container& janela, const char* nome,
               const char* legenda, const char* caixa, ui::Rect lugar, bool visivel) {
  // The box first, so that its caption lies on top of it.
  ui::Label& fundo = par.Add(janela, nome, 1, lugar);
  // Both halves share one rectangle: index 1 is the box and index 0 is the transparent caption
  // over it. PoeLinha and Realcada rely on these indices.
  ui::Label& texto = par.Add(janela, nome, 0, lugar);
  fundo.SetFont(kMenuFonte);
  fundo.SetBorder(ui::BorderStyle::FixedSingle);
  fundo.SetBackColor(kVerdeMenu);
  fundo.SetForeColor(ui::kWhite);
  fundo.SetCaption(caixa);
  texto.SetFont(kMenuFonte);
  texto.SetBackStyle(ui::BackStyle::Transparent);
  texto.SetForeColor(ui::kWhite);
  texto.SetCaption(legenda);
  fundo.SetVisible(visivel);
  texto.SetVisible(visivel);
}

}  // namespace

Adubacao01Controls::Adubacao01Controls(ui::Form& form) : f(form) {
  Image1.SetPicture(ui::LoadPicture("Adubacao01/Image1.bmp"));
  Image2.SetPicture(ui::LoadPicture("Adubacao01/Image2.bmp"));
  // The three cursor images stay hidden and serve only as picture holders for PonteiroSelecionar
  // and PonteiroNormal.
  ImgCursorSelecionar.SetPicture(ui::LoadPicture("Adubacao01/ImgCursorSelecionar.cur"));
  ImgCursorSelecionar.SetVisible(false);
  ImgCursorAguardar.SetPicture(ui::LoadPicture("Adubacao01/ImgCursorAguardar.cur"));
  ImgCursorAguardar.SetVisible(false);
  ImgCursorDefault.SetPicture(ui::LoadPicture("Adubacao01/ImgCursorDefault.cur"));
  ImgCursorDefault.SetVisible(false);

  Frame1.SetBackColor(ui::kWhite);
  Frame1.SetBorder(ui::BorderStyle::None);

  Cabecalho(Label1, "MACRONUTRIENTES PRIMÁRIOS");
  Cabecalho(Label5, "MACRONUTRIENTES SECUNDÁRIOS");
  Cabecalho(Label9, "MICRONUTRIENTES");
  Cabecalho(Label19, "OUTRAS DETERMINAÇÕES");

  Legenda(Label3, "Fósforo (resina)");
  Legenda(Label4, "Potássio");
  Legenda(Label6, "Cálcio");
  Legenda(Label7, "Magnésio");
  Legenda(Label8, "Enxofre");
  Legenda(Label10, "Cobre");
  Legenda(Label12, "Manganês");
  Legenda(Label13, "Boro");
  Legenda(Label14, "Zinco");
  Legenda(Label18, "Matéria orgânica");
  Legenda(Label11, "pH (água)");
  Legenda(Label16, "pH (cloreto de cálcio)");
  // Label17's two elements are created here inside Frame1, each with its own rectangle, before
  // Legenda moves their left edges. Element 1 (H+Al, top 6000) lines up with Label20(1), and
  // element 0 (CTC, top 6360) lines up with Label20(10).
  Legenda(Label17.Add(Frame1, "Label17", 0, {990, 6360, 2655, 240}),
          "Capacidade de troca catiônica");
  Legenda(Label17.Add(Frame1, "Label17", 1, {1680, 6000, 1965, 240}), "Hidrogênio + alumínio");

  Label21.SetFont(kArialNegrito);
  Label21.SetForeColor(kVerdeTexto);
  Label21.SetBackColor(ui::kWhite);
  Label21.SetCaption("%");

  Label15.SetBorder(ui::BorderStyle::FixedSingle);
  Label15.SetFont({"MS Sans Serif", 9.75, true, false});
  Label15.SetForeColor(ui::kWhite);
  Label15.SetBackColor(kAzulEscuro);

  // Combo1(i) takes kLinhas[i]'s top, so P's list at 360 shares its top with Label20(0), P's unit
  // label.
  for (int i = 0; i < kLinhasDeLista; ++i) {
    Combo1.Add(Frame1, "Combo1", i, {kEsquerdaDasListas, kLinhas[i].topoDaLista, 1095, 315});
  }
  for (int i = 0; i < static_cast<int>(std::size(kTopoDasUnidades)); ++i) {
    ui::Label& u =
        Label20.Add(Frame1, "Label20", i, {kEsquerdaDasUnidades, kTopoDasUnidades[i], 750, 240});
    u.SetFont(kArialNegrito);
    u.SetForeColor(kVerdeTexto);
    u.SetBackColor(ui::kWhite);
    u.SetAutoSize(true);
  }

  // The four main rows stack 255 apart in one column. The hidden PKS and CaMg sub-items sit to
  // their right, level with the first two rows.
  ParDoMenu(MacronutrientesPrincipal, f, "MacronutrientesPrincipal", "Macronutrientes",
            kMaisSubitens, {765, 1530, 1935, 255}, true);
  ParDoMenu(MicronutrientesPrincipal, f, "MicronutrientesPrincipal", "Micronutrientes", "",
            {765, 1785, 1935, 255}, true);
  ParDoMenu(OutrasDeterminacoesPrincipal, f, "OutrasDeterminacoesPrincipal", "Outras determinações",
            "", {765, 2040, 1935, 255}, true);
  ParDoMenu(UnidadesPrincipal, f, "UnidadesPrincipal", "Unidades ", "", {765, 2295, 1935, 255},
            true);
  ParDoMenu(PKSPrincipal, f, "PKSPrincipal", "Fósforo, potássio e enxofre", "",
            {2700, 1530, 2415, 255}, false);
  ParDoMenu(CaMgPrincipal, f, "CaMgPrincipal", "Cálcio e magnésio", "", {2700, 1785, 2415, 255},
            false);
}

Adubacao01::Adubacao01() : FormOf(kName, {0, 0, 11910, 8340}) {
  SetBackColor(ui::kWhite);
  SetCaption("Analise química do solo");
}

void Adubacao01::Wire(Adubacao01Controls& c) {
  c.Combo1.OnClick = [this](int i) { Combo1_Click(i); };

  // Macronutrientes gets a hover handler only, since it opens sub-items rather than a window, so
  // it is left out of the table below.
  c.MacronutrientesPrincipal.OnMouseMove = [this](int, const ui::MouseArgs&) {
    MacronutrientesPrincipal_MouseMove();
  };
  const struct {
    ui::ControlArray<ui::Label> Adubacao01Controls::*par;
    Linha linha;
    void (Adubacao01::*abre)();
  } itens[] = {
      {&Adubacao01Controls::MicronutrientesPrincipal, Linha::Micronutrientes,
       &Adubacao01::MenuMicronutrientes_Click},
      {&Adubacao01Controls::OutrasDeterminacoesPrincipal, Linha::OutrasDeterminacoes,
       &Adubacao01::MenuOutrasDeterminacoes_Click},
      {&Adubacao01Controls::UnidadesPrincipal, Linha::Unidades,
       &Adubacao01::MenuUnidadesSolo_Click},
      {&Adubacao01Controls::PKSPrincipal, Linha::PKS, &Adubacao01::MenuFertigramaPKS_Click},
      {&Adubacao01Controls::CaMgPrincipal, Linha::CaMg, &Adubacao01::MenuFertigramaCaMg_Click},
  };
  for (const auto& item : itens) {
    auto& par = c.*item.par;
    const Linha linha = item.linha;
    // Hovering PKS or CaMg goes to Subitem_MouseMove, which keeps Macronutrientes highlighted and
    // the sub-items shown. Every other row goes to LinhaPrincipal_MouseMove, which hides them.
    const bool subitem = linha == Linha::PKS || linha == Linha::CaMg;
    par.OnMouseMove = [this, linha, subitem](int, const ui::MouseArgs&) {
      if (subitem) {
        Subitem_MouseMove(linha);
      } else {
        LinhaPrincipal_MouseMove(linha);
      }
    };
    // The member pointer is captured by value, so each click still calls its own row's handler
    // after the table has gone out of scope.
    par.OnClick = [this, abre = item.abre](int) { (this->*abre)(); };
  }

  // Moving over the frame or either image counts as leaving the menu and resets it.
  const auto fundo = [this](const ui::MouseArgs&) { Fundo_MouseMove(); };
  c.Frame1.MouseMove = fundo;
  c.Image1.MouseMove = fundo;
  c.Image2.MouseMove = fundo;

  c.MenuVoltar.Click = [this] { MenuVoltar_Click(); };
  c.MenuFertigramaPKS.Click = [this] { MenuFertigramaPKS_Click(); };
  c.MenuFertigramaCaMg.Click = [this] { MenuFertigramaCaMg_Click(); };
  c.MenuMicronutrientes.Click = [this] { MenuMicronutrientes_Click(); };
  c.MenuOutrasDeterminacoes.Click = [this] { MenuOutrasDeterminacoes_Click(); };
  c.MenuUnidadesSolo.Click = [this] { MenuUnidadesSolo_Click(); };
}

// --- Load and lists

void Adubacao01::Form_Load() {
  // The texts are set up before Mensagem[0] is read for the caption.
  TarvelModulo::IniciaTextos();
  ui::SetPointer(ui::PointerKind::Hourglass);
  SetCaption(TarvelModulo::Mensagem[0]);

  for (int r = 0; r < kLinhasDeLista; ++r) {
    const Determinacao d = kLinhas[r].determinacao;
    std::int16_t* unidade = Unidade(d);
    // A unit code of 0 means none has been chosen yet and is replaced by the default. A
    // determination with no unit code uses code 0 for the lookups below.
    if (unidade != nullptr && *unidade == 0) *unidade = UnidadePadrao(d);
    const int codigo = unidade != nullptr ? *unidade : 0;
    if (kLinhas[r].rotulo >= 0) {
      c().Label20[kLinhas[r].rotulo].SetCaption(LegendaDaUnidade(d, codigo));
    }
    const FaixaDaLista* faixa = FaixaDe(d, codigo);
    std::optional<double>& teor = Teor(d);
    // Only an undefined value takes the range's default; a value that is already set is kept.
    if (!TeorDefinido(teor) && faixa != nullptr) teor = faixa->padrao;
    ui::ComboBox& lista = c().Combo1[r];
    lista.Clear();
    if (faixa == nullptr) continue;  // a code outside the table: nothing to offer
    lista.Fill(faixa->inicio, faixa->fim, faixa->passo, faixa->formato);
    lista.Select(teor.value_or(0));
  }

  // A CTC unit code of 0 means none has been chosen and becomes 2, the same code used on the first
  // opening below.
  if (UnidadeCTC == 0) UnidadeCTC = 2;
  if (!TeorDefinido(CTC)) {
    // At the first opening every code holds its default, all in mmolc/dm³.
    CTC = ((TeorK.value_or(0) + TeorCa.value_or(0)) + TeorMg.value_or(0)) + TeorHAl.value_or(0);
    MostraCTC(2);
  } else {
    // When the CTC is already defined, it is recomputed by CalculaCTC before it is shown, not
    // shown as stored.
    CalculaCTC();
    MostraCTC(UnidadeCTC);
  }
  ui::SetPointer(ui::PointerKind::Arrow);
}

void Adubacao01::Combo1_Click(int index) {
  const Determinacao d = kLinhas[index].determinacao;
  const std::int16_t* unidade = Unidade(d);
  const FaixaDaLista* faixa = FaixaDe(d, unidade != nullptr ? *unidade : 0);
  const int i = c().Combo1[index].ListIndex();
  // With no range for the current unit code, or with no entry selected (ListIndex -1), the stored
  // value is left untouched.
  if (faixa == nullptr || i < 0) return;
  // The value is rebuilt from the entry's position in the same range that Form_Load gave Fill. For
  // example, a start of 0 and a step of 0.5 turn entry i = 4 into 2.0.
  Teor(d) = faixa->passo * i + faixa->inicio;
  // The CTC is recomputed only while its unit codes pass CodigosDaCTCValidos; otherwise its box
  // keeps the old figure.
  if (CodigosDaCTCValidos()) {
    CalculaCTC();
    MostraCTC(UnidadeCTC);
  }
}

void Adubacao01::MostraCTC(int unidade) {
  // An undefined CTC shows as 0.
  c().Label15.SetCaption(TextoQueCabe(c().Label15, CTC.value_or(0)));
  c().Label20[10].SetCaption(LegendaDaUnidade(Determinacao::CTC, unidade));
}

// --- Hover menu

ui::ControlArray<ui::Label>& Adubacao01::Par(Linha linha) {
  static constexpr ui::ControlArray<ui::Label> Adubacao01Controls::*kPares[] = {
      &Adubacao01Controls::MacronutrientesPrincipal,
      &Adubacao01Controls::MicronutrientesPrincipal,
      &Adubacao01Controls::OutrasDeterminacoesPrincipal,
      &Adubacao01Controls::UnidadesPrincipal,
      &Adubacao01Controls::PKSPrincipal,
      &Adubacao01Controls::CaMgPrincipal,
  };
  // kPares is indexed by the value of linha, so its order must follow Linha's order from
  // Macronutrientes to CaMg.
  return c().*kPares[static_cast<int>(linha)];
}

// The highlight has no flag of its own: a white box means the row is highlighted.
bool Adubacao01::Realcada(Linha linha) { return Par(linha)[1].BackColor() == ui::kWhite; }

void Adubacao01::PoeLinha(Linha linha, bool realcada) {
  auto& par = Par(linha);
  // Highlighting swaps the two colours: a white box with a green caption instead of a green box
  // with a white caption.
  par[1].SetBackColor(realcada ? ui::kWhite : kVerdeMenu);
  par[0].SetForeColor(realcada ? kVerdeMenu : ui::kWhite);
}

void Adubacao01::MostraSubitens(bool mostra) {
  for (Linha l : {Linha::PKS, Linha::CaMg}) {
    Par(l)[0].SetVisible(mostra);
    Par(l)[1].SetVisible(mostra);
  }
}

void Adubacao01::PonteiroSelecionar() { ui::SetCustomPointer(c().ImgCursorSelecionar.Picture()); }

void Adubacao01::PonteiroNormal() { ui::SetCustomPointer(c().ImgCursorDefault.Picture()); }

void Adubacao01::MacronutrientesPrincipal_MouseMove() {
  PonteiroSelecionar();
  // Highlights Macronutrientes, clears every other row including both sub-items, and then shows
  // the sub-items.
  PoeLinha(Linha::Macronutrientes, true);
  for (Linha l : {Linha::Micronutrientes, Linha::OutrasDeterminacoes, Linha::Unidades, Linha::PKS,
                  Linha::CaMg}) {
    PoeLinha(l, false);
  }
  MostraSubitens(true);
}

void Adubacao01::LinhaPrincipal_MouseMove(Linha linha) {
  PonteiroSelecionar();
  PoeLinha(linha, true);
  for (Linha l : {Linha::Macronutrientes, Linha::Micronutrientes, Linha::OutrasDeterminacoes,
                  Linha::Unidades, Linha::PKS, Linha::CaMg}) {
    if (l != linha) PoeLinha(l, false);
  }
  // Any other main row closes the sub-items, which the loop above has already cleared.
  MostraSubitens(false);
}

void Adubacao01::Subitem_MouseMove(Linha linha) {
  PonteiroSelecionar();
  PoeLinha(linha, true);
  // "Macronutrientes" keeps its highlight while its sub-items are hovered.
  for (Linha l : {Linha::PKS, Linha::CaMg, Linha::Micronutrientes, Linha::OutrasDeterminacoes,
                  Linha::Unidades}) {
    if (l != linha) PoeLinha(l, false);
  }
}

void Adubacao01::Fundo_MouseMove() {
  MostraSubitens(false);
  PonteiroNormal();
  // The hidden "Cálcio e magnésio" row is set back when "Macronutrientes"
  // shows it again.
  for (Linha l : {Linha::Macronutrientes, Linha::Micronutrientes, Linha::OutrasDeterminacoes,
                  Linha::Unidades, Linha::PKS}) {
    PoeLinha(l, false);
  }
}

void Adubacao01::Form_MouseMove(const ui::MouseArgs&) { Fundo_MouseMove(); }

// --- Leaving the window

void Adubacao01::MenuVoltar_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  // principal::EscondeLabel2 is also called from Form_Unload.
  principal::EscondeLabel2();
  Unload();
}

void Adubacao01::Form_Unload() { principal::EscondeLabel2(); }

void Adubacao01::AbreJanela(const char* nome) {
  ui::SetPointer(ui::PointerKind::Hourglass);
  // This window is unloaded before the target is looked up. If no form has that name, this window
  // simply closes.
  Unload();
  if (ui::Form* alvo = ui::FindForm(nome)) alvo->Show();
}

void Adubacao01::MenuFertigramaPKS_Click() { AbreJanela("FertigramaPKS"); }
void Adubacao01::MenuFertigramaCaMg_Click() { AbreJanela("FertigramaCaMg"); }
void Adubacao01::MenuMicronutrientes_Click() { AbreJanela("Micronutrientes"); }
void Adubacao01::MenuOutrasDeterminacoes_Click() { AbreJanela("OutrasDeterminacoes"); }
void Adubacao01::MenuUnidadesSolo_Click() { AbreJanela("UnidadesSolo"); }
