// Sub-item clicks, page navigation and the control-measures pages.
#include <cstdio>

#include "app/Principal.h"
#include "module/TarvelModulo.h"
#include "pages/PageHolder.h"
#include "ui/Application.h"

using namespace TarvelModulo;
using namespace coluna;
using catalogo::Regra;

namespace {
// Caption colors for the herbicide and insecticide notes in Label2.
constexpr ui::Color kVermelhoEscuro = 0x00000080;
constexpr ui::Color kVerdeEscuro = 0x00004000;

// Control-measures page N (1 to 12): its disease, whether the fungicide
// banner is offered, and the fungicide presentation.
struct PaginaDeControle {
  const char* doenca;
  bool comFungicida;
  Principal::Escolha fungicida;
};

// Page n uses entry n-1; each row with comFungicida set has a non-empty file list, which
// AvancaControle requires before it launches anything.
const std::array<PaginaDeControle, 12> kControle = {{
    {"Alternária", false, {}},
    {"Antracnose", true, {{"TIRVO.EXE"}, {}}},
    {"Crestamento", false, {}},
    {"Ferrugem", true, {{"TIRVO.EXE", "MELDUNA.EXE"}, {0.5f}}},
    {"Fogo selvagem", false, {}},
    {"Murcha de fusarium", false, {}},
    {"Podridão de fusarium", false, {}},
    {"Mancha Angular", true, {{"TIRVO.EXE", "KANTIX.EXE", "MELDUNA.EXE"}, {0.33f, 0.66f}}},
    {"Mofo Branco", true, {{"FESTRIO.EXE"}, {}}},
    {"Mosaico dourado", false, {}},
    {"Podridão do colo", false, {}},
    {"Tombamento", false, {}},
}};

// Fertilizing sub-items 1 to 3 open these, by index minus one.
const char* kCalculadoras[] = {"Adubacao02", "Adubacao03", "Adubacao04"};
}  // namespace

void Principal::MostraPagina(const std::string& holder) {
  c().Imagem.SetPicture(pages::HolderPicture(holder));
}

void Principal::MostraPaginaInicial() { MostraPagina("FundoPrincipal"); }

// Nothing happens when no window has that name.
void Principal::AbreJanela(const char* nome, ui::ShowMode modo) {
  if (ui::Form* janela = ui::FindForm(nome)) janela->Show(modo);
}

// After an arrow click, which Image2_Click flags with -1, the index is replaced by a step from the
// current item: with ItemAtual 5, next gives 6 and previous gives 4. A plain click keeps its
// index.
void Principal::RegistraItem(const std::string& topico, std::int16_t& indice) {
  TopicoAtual = topico;
  if (Anterior == -1) {
    // The liming page's previous arrow leads to the calculator, item 2.
    indice = topico == "Calagem" ? 2 : static_cast<std::int16_t>(ItemAtual - 1);
  } else if (Proximo == -1) {
    indice = static_cast<std::int16_t>(ItemAtual + 1);
  }
  ItemAtual = indice;
}

// Image2[0] is the previous arrow and Image2[1] the next. Liming shows only the previous arrow,
// and only on page 1; elsewhere, with ultimo 12, page 12 has no next arrow.
void Principal::MostraSetas(Regra regra, int ultimo, int indice) {
  auto& setas = c().Image2;
  if (regra == Regra::Calagem) {
    setas[0].SetVisible(indice == 1);
    setas[1].SetVisible(false);
    return;
  }
  setas[0].SetVisible(indice != 1);
  setas[1].SetVisible(indice != ultimo);
}

// Fertilizing items return before anything is recorded. indice is passed by reference because
// RegistraItem rewrites it for arrow clicks; kTopicos.at throws on an unknown frame.
void Principal::Item_Click(int quadro, std::int16_t& indice) {
  auto& c = this->c();
  const catalogo::Topico& t = catalogo::kTopicos.at(quadro);
  const bool doencas = quadro == QDoencas;

  c.Imagem.SetTop(0);
  c.Label1.SetVisible(doencas);
  c.Image7.SetVisible(doencas);
  if (!doencas) c.Image6.SetVisible(false);

  if (quadro == QAdubacao) {
    if (indice >= 1 && indice <= 3) {
      AbreJanela(kCalculadoras[indice - 1], ui::ShowMode::Modal);
      MostraPaginaInicial();
    } else if (indice == 4) {
      AbreJanela("Adubacao01", ui::ShowMode::Modeless);
      MostraPaginaInicial();
    }
    return;
  }

  RegistraItem(t.nome, indice);
  MostraSetas(t.regra, t.ultimo, indice);

  // Hidden first, so an index outside the weed (1 to 12) or pest (1 to 9) range, or an entry
  // without a product, leaves it hidden.
  c.Label2.SetVisible(false);
  if (t.produto == catalogo::Produto::Herbicida) {
    c.Label2.SetForeColor(kVermelhoEscuro);
    c.Label2.SetCaption("Herbicida recomendado");
  } else if (t.produto == catalogo::Produto::Inseticida) {
    c.Label2.SetForeColor(kVerdeEscuro);
    c.Label2.SetCaption("Inseticida recomendado");
  }

  if (t.produto == catalogo::Produto::Herbicida && indice >= 1 && indice <= 12) {
    DaninhaAtual = catalogo::kDaninhas[indice - 1].nome;
    c.Label2.SetVisible(catalogo::kDaninhas[indice - 1].comProduto);
  } else if (t.produto == catalogo::Produto::Inseticida && indice >= 1 && indice <= 9) {
    PragaAtual = catalogo::kPragas[indice - 1].nome;
    c.Label2.SetVisible(catalogo::kPragas[indice - 1].comProduto);
  }

  const std::string holder = catalogo::Holder(t, indice);
  // An empty holder keeps the page already shown.
  if (!holder.empty()) MostraPagina(holder);

  // The home page is set behind before the modal liming window opens.
  if (quadro == QCalagem && indice == 2) {
    MostraPaginaInicial();
    AbreJanela("Calagem02", ui::ShowMode::Modal);
  }

  if (doencas) {
    c.Label1.SetVisible(indice != 13);
    c.Image7.SetVisible(indice != 13);
    c.Image6.SetVisible(false);
  }
}

// The -1 flag lasts only for this call, so RegistraItem and NavegaControle can tell an arrow was
// used; for any other topic, only the flags change.
void Principal::Image2_Click(int i) {
  if (i == 0) {
    Anterior = -1;
  } else {
    Proximo = -1;
  }
  if (const catalogo::Topico* t = catalogo::PorNome(TopicoAtual)) {
    auto indice = static_cast<std::int16_t>(i);
    Item_Click(t->quadro, indice);
  } else if (TopicoAtual == "ControleDoenças") {
    NavegaControle();
    ExtrasDeControle(ItemAtual);
  }
  if (i == 0) {
    Anterior = 0;
  } else {
    Proximo = 0;
  }
}

void Principal::ExtrasDeControle(int n) {
  if (n < 1 || n > 12) return;
  auto& c = this->c();
  const bool banner = kControle[n - 1].comFungicida;
  c.Image6.SetVisible(banner);
  c.Image7.SetVisible(banner);
  c.Label1.SetEnabled(banner);
}

// With n 3 the holder is "MedContDoenca03"; an n outside 1 to 12 changes nothing.
void Principal::MostraPaginaDeControle(int n) {
  if (n < 1 || n > 12) return;
  MostraSetas(Regra::Comum, 12, n);
  DoencaAtual = kControle[n - 1].doenca;
  char holder[32];
  std::snprintf(holder, sizeof holder, "MedContDoenca%02d", n);
  MostraPagina(holder);
}

// Label1 moves Doenças to the control page of the same item, then to Fungicidas, which launches
// the first entry whose disease matches DoencaAtual; a topic already at Fungicidas launches again.
void Principal::AvancaControle() {
  if (TopicoAtual == "Doenças") {
    TopicoAtual = "ControleDoenças";
  } else if (TopicoAtual == "ControleDoenças") {
    TopicoAtual = "Fungicidas";
  }
  if (TopicoAtual == "ControleDoenças") {
    MostraPaginaDeControle(ItemAtual);
    ExtrasDeControle(ItemAtual);
  } else if (TopicoAtual == "Fungicidas") {
    for (const PaginaDeControle& p : kControle) {
      if (DoencaAtual == p.doenca && !p.fungicida.arquivos.empty()) {
        LancaApresentacao("ControleDoenças", p.fungicida);
        break;
      }
    }
  }
}

// Label1 is shown even for other topics; an ItemAtual stepped outside 1 to 12 shows no page.
void Principal::NavegaControle() {
  c().Label1.SetVisible(true);
  if (TopicoAtual != "ControleDoenças") return;
  if (Anterior == -1) {
    --ItemAtual;
  } else if (Proximo == -1) {
    ++ItemAtual;
  }
  MostraPaginaDeControle(ItemAtual);
}

void Principal::Label1_Click() {
  AvancaControle();
  VoltaDefault();
  PonteiroNormal();
}
