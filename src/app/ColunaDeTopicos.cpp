/*
 * Constant design of the main window's topic column. There is one entry per row, with its control
 * name, caption, tops and the frame it opens, and one entry per frame, with its widths, its rows
 * and the tops of its items. Legendas gives each frame's item captions, filling in the authors
 * item from a name passed in, and kOrdemVoltaDefault fixes the order in which VoltaDefault walks
 * the frames.
 */
#include "app/ColunaDeTopicos.h"

namespace coluna {

// Rows sit 255 apart, from 1995 down to 5310; only the authors row breaks the step, at 5580, with
// its box 15 higher at 5565. The history and cost rows open no frame, and history is the only row
// built hidden.
const std::array<LinhaDesenho, kLinhas> kLinhasDesenho = {{
    {"HistoricoPrincipal", " Histórico", 1995, 1995, kSemQuadro, false},
    {"ClimaPrincipal", " Clima", 2250, 2250, QClima, true},
    {"FenologiaPrincipal", " Fenologia", 2505, 2505, QFenologia, true},
    {"TipoPrincipal", " Tipo", 2760, 2760, QTipo, true},
    {"PopulacaoPrincipal", " População", 3015, 3015, QPopulacao, true},
    {"NutricaoPrincipal", " Nutricão", 3270, 3270, QNutricao, true},
    {"CalagemPrincipal", " Calagem", 3525, 3525, QCalagem, true},
    {"AdubacaoPrincipal", " Adubação", 3780, 3780, QAdubacao, true},
    {"IrrigacaoPrincipal", " Irrigação", 4035, 4035, QIrrigacao, true},
    {"QuimigacaoPrincipal", " Quimigação", 4290, 4290, QQuimigacao, true},
    {"DaninhasPrincipal", " Daninhas", 4545, 4545, QDaninhas, true},
    {"PragasPrincipal", " Pragas", 4800, 4800, QPragas, true},
    {"DoencasPrincipal", " Doenças", 5055, 5055, QDoencas, true},
    {"VovivPrincipal", " Voviv", 5310, 5310, kSemQuadro, true},
    {"AutoresPrincipal", " Autores", 5580, 5565, QAutores, true},
}};

namespace {
// Evenly spaced items at the rows' 255 step, starting at top 0: Coluna(4) gives indices 1 to 4 at
// tops 0, 255, 510 and 765.
std::vector<Item> Coluna(int n) {
  std::vector<Item> itens;
  for (int i = 1; i <= n; ++i) itens.push_back({i, (i - 1) * 255});
  return itens;
}
}  // namespace

// Entries follow coluna::Quadro order. Population, nutrition, liming and authors list their tops
// by hand where the step is uneven; the authors' item 1 sits hidden and disabled at 480, and item
// 2 at 15.
const std::array<QuadroDesenho, kQuadros> kQuadrosDesenho = {{
    {"FrameClima", "Clima", LClima, LClima, 1455, 1455, 4, Coluna(4)},
    {"FrameFenologia", "Fenologia", LFenologia, LFenologia, 1455, 1455, 11, Coluna(11)},
    {"FrameTipo", "Tipo", LTipo, LTipo, 1455, 1455, 3, Coluna(3)},
    {"FramePopulacao", "Populacao", LPopulacao, LPopulacao, 1455, 1455, 3,
     {{1, 0}, {2, 240}, {3, 510}}},
    {"FrameNutricao", "Nutricao", LNutricao, LNutricao, 1905, 1875, 3,
     {{1, 0}, {2, 270}, {3, 510}}},
    // " Cálculo" (item 2) lies above " Importância" (item 1).
    {"FrameCalagem", "Calagem", LCalagem, LCalagem, 1455, 1455, 2, {{1, 255}, {2, 0}}},
    // Item 4 opens the soil-analysis window.
    {"FrameAdubacao", "Adubacao", LAdubacao, LAdubacao, 1455, 1455, 4, Coluna(4)},
    {"FrameIrrigacao", "Irrigacao", LIrrigacao, LIrrigacao, 1455, 1455, 3, Coluna(3)},
    {"FrameQuimigacao", "Quimigacao", LQuimigacao, LQuimigacao, 1455, 1455, 2, Coluna(2)},
    {"FrameDaninhas", "Daninhas", LDaninhas, LDaninhas, 1455, 1455, 12, Coluna(12)},
    {"FramePragas", "Pragas", LPragas, LPragas, 1710, 1710, 9, Coluna(9)},
    // The diseases frame opens level with the chemigation row.
    {"FrameDoencas", "Doencas", LDoencas, LQuimigacao, 2045, 2040, 13, Coluna(13)},
    {"FrameAutores", "Autores", LAutores, LAutores, 1875, 1875, 2,
     {{1, 480, false, false}, {2, 15}}},
}};

// Each frame appears once, but weeds, pests and diseases come before irrigation and chemigation,
// unlike the enum order.
const std::array<int, kQuadros> kOrdemVoltaDefault = {
    QClima,    QFenologia, QTipo,    QPopulacao, QNutricao,   QCalagem, QAdubacao,
    QDaninhas, QPragas,    QDoencas, QIrrigacao, QQuimigacao, QAutores};

namespace {
// Captions of items 1, 2, ... as stored, with their leading blank.
const std::array<std::vector<const char*>, kQuadros> kLegendas = {{
    {" Água", " Luminosidade", " Temperatura", " Vento"},
    {" Estádios", " Estádio V0", " Estádio V1", " Estádio V2", " Estádio V3", " Estádio V4",
     " Estádio R5", " Estádio R6", " Estádio R7", " Estádio R8", " Estádio R9"},
    {" Tipo I", " Tipo II", " Tipo III"},
    {" Espaçamento", " Arranjo", " Compensação"},
    {" Mobilidade na planta", " Teor crítico na planta", " Teor crítico no solo"},
    {" Importância", " Cálculo"},
    {" Nitrogênio", " Fósforo", " Potássio", " Análise do solo"},
    {" Definição", " Planejamento", " Exemplo"},
    {" Definição", " Equipamento"},
    {" Braquiária", " Carrapicho", " Capim colchão", " Capim colonião", " Caruru", " Fedegoso",
     " Guanxuma", " Leiteiro", " Marmelada", " Pé-de-galinha", " Picão preto", " Trapoeraba"},
    {" Ácaro branco", " Cigarrinha verde", " Lagarta elasmo", " Lagarta rosca",
     " Lagarta das folhas", " Larva minadora", " Mosca branca", " Tripes", " Vaquinha"},
    {" Alternária", " Antracnose", " Crestamento", " Ferrugem", " Fogo selvagem",
     " Murcha de fusarium", " Podridão de fusarium", " Mancha angular", " Mofo branco",
     " Mosaico dourado", " Podridão do colo", " Tombamento", " Tolerância na semente"},
    {"", nullptr},  // item 1 is never captioned; item 2 names the author
}};
}  // namespace

// Each frame's vector holds as many captions as its tratados count. at() throws std::out_of_range
// for kSemQuadro or for any index past 12. A null entry becomes the name with a leading blank, so
// the authors frame with nomeAutor "X" gives {"", " X"}.
std::vector<std::string> Legendas(int quadro, const std::string& nomeAutor) {
  std::vector<std::string> legendas;
  for (const char* l : kLegendas.at(quadro)) legendas.push_back(l != nullptr ? l : " " + nomeAutor);
  return legendas;
}

}  // namespace coluna
