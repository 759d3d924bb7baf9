/*
 * Shared loading for the four-chart fertigram windows. IniciaCarga sets the hourglass and the
 * caption and lays the charts on a grid. Each Preenche or PreencheCTC call then fills one chart
 * from DadosGrafico, and TerminaCarga restores the arrow. Both fill calls overwrite the shared
 * DadosGrafico before PassaDados reads it, so the charts must be filled one after another.
 */
#include "soil/Fertigrama.h"

#include <string>

#include "module/TarvelModulo.h"
#include "ui/Application.h"
#include "ui/Format.h"

using namespace ModuloAdubacao;

void Fertigrama::Wire(FertigramaControls& c) {
  c.MenuVoltar.Click = [this] { MenuVoltar_Click(); };
}

void Fertigrama::IniciaCarga(int origem) {
  ui::SetPointer(ui::PointerKind::Hourglass);
  SetCaption(TarvelModulo::Mensagem[0]);
  auto& c = this->c();
  // The grid step comes from Grafico1. For example, with a width w of 5880 and a height h of 3840,
  // Grafico3 goes to top 3840, left 0 and Grafico4 to top 3840, left 5880.
  const int w = c.Grafico1.Width();
  const int h = c.Grafico1.Height();
  c.Grafico1.SetTop(origem);
  c.Grafico1.SetLeft(origem);
  // The other three keep to the grid from the window's corner, whatever the
  // first chart's offset.
  const struct {
    ui::Chart* grafico;
    int topo;
    int esquerda;
  } grade[] = {{&c.Grafico2, 0, w}, {&c.Grafico3, h, 0}, {&c.Grafico4, h, w}};
  for (const auto& g : grade) {
    g.grafico->SetTop(g.topo);
    g.grafico->SetLeft(g.esquerda);
    g.grafico->SetWidth(w);
    g.grafico->SetHeight(h);
  }
}

void Fertigrama::TerminaCarga() { ui::SetPointer(ui::PointerKind::Arrow); }

void Fertigrama::PassaDados(ui::Chart& grafico, bool comoTexto) {
  grafico.SetColumnCount(5);
  grafico.SetRowCount(1);
  grafico.SetAutoIncrement(false);
  for (int i = 1; i <= 5; ++i) {
    grafico.SetColumn(i);
    grafico.SetColumnLabel(kRotulos[i - 1]);
    // DadosGrafico slots 1 to 5 match the labels Baixa to Atual, and slot 0 is never read. An
    // empty slot becomes an empty data point.
    const std::optional<double>& dado = DadosGrafico[i];
    if (!dado) {
      grafico.SetData(std::string());
    } else if (comoTexto) {
      grafico.SetData(ui::FormatNumber(*dado, "0"));
    } else {
      grafico.SetData(*dado);
    }
  }
}

void Fertigrama::Preenche(ui::Chart& grafico, const GraficoDef& def, bool guardaDrawMode) {
  // The fill starts from six empty slots. A unit code with no entry in def, such as the 0 left by
  // ReiniciaSolo, gives five empty points and keeps the chart's old title. When several entries
  // share a code, the last one wins.
  DadosGrafico.assign(6, std::nullopt);
  const std::int16_t* unidade = Unidade(def.determinacao);
  const int codigo = unidade != nullptr ? *unidade : 0;
  const ClassesDaUnidade* classes = nullptr;
  for (const ClassesDaUnidade& c : def.porCodigo) {
    if (c.codigo == codigo) classes = &c;
  }
  if (classes != nullptr) {
    for (int i = 0; i < 4; ++i) DadosGrafico[i + 1] = classes->classes[i];
    DadosGrafico[5] = Teor(def.determinacao);
  }
  PassaDados(grafico, def.comoTexto);
  if (guardaDrawMode) grafico.SetDrawMode(0);
  if (classes != nullptr) grafico.SetTitleText(classes->titulo);
}

void Fertigrama::PreencheCTC(ui::Chart& grafico, const GraficoCTCDef& def) {
  const int codigo = *Unidade(def.nutriente);
  // For example, Ca at code 2 (meq/100g) with UnidadeCTC 1 qualifies: 2.5 against a CTC of 5 puts
  // 50 in the Atual column.
  const bool mesmaUnidade = (codigo == def.codigoMeq100g && UnidadeCTC == 1) ||
                            (codigo == def.codigoMmolc && UnidadeCTC == 2);
  // Without a CTC there is no share to show (the soil window always sets one).
  if (!mesmaUnidade || !TeorDefinido(CTC)) {
    grafico.SetVisible(false);
    return;
  }
  DadosGrafico.assign(6, std::nullopt);
  for (int i = 0; i < 4; ++i) DadosGrafico[i + 1] = def.classes[i];
  // The TeorDefinido check above keeps *CTC nonzero here. A missing nutrient value shows as 0%.
  DadosGrafico[5] = Teor(def.nutriente).value_or(0) * 100 / *CTC;
  PassaDados(grafico, false);
  grafico.SetDrawMode(0);
  grafico.SetTitleText(def.titulo);
  grafico.SetVisible(true);
}

void Fertigrama::MenuVoltar_Click() {
  ui::SetPointer(ui::PointerKind::Hourglass);
  Unload();
  if (ui::Form* solo = ui::FindForm("Adubacao01")) solo->Show();
}
