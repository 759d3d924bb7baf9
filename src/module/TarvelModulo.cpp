/*
 * Fills and clears the module's shared text table and its page navigation state.
 */
#include "module/TarvelModulo.h"

#include "ui/Format.h"

namespace TarvelModulo {

void IniciaTextos() {
  // Entry 0 repeats the constant title, so windows that read Mensagem[0] get the title only after
  // this has run.
  Mensagem[0] = kTituloPrograma;
  Mensagem[1] =
      "O programa já está aberto. Não é possível abrir mais de uma cópia do programa.";
  Mensagem[10] = "A configuração atual do seu monitor de vídeo";
  Mensagem[11] = " (Tamanho da fonte: Fontes grandes) ";
  Mensagem[12] = " (Tamanho da fonte: Outra...) ";
  Mensagem[13] = " (Área da tela: 640 por 480 pixels) ";
  Mensagem[14] = "não é adequada para o bom funcionamento deste programa.";
  Mensagem[15] = "Para que o programa funcione corretamente, é necessário configurar";
  Mensagem[16] = " o tamanho da fonte de vídeo para 'Fontes pequenas'.";
  Mensagem[17] = " a 'Área da tela' para pelo menos 800 por 600 pixels.";
  Mensagem[18] =
      "1) A partir do 'Menu Iniciar', selecione 'Configurações' e clique em 'Painel de "
      "Controle';";
  Mensagem[19] = "2) Dentro do 'Painel de Controle', clique em 'Vídeo' (ou 'Display');";
  Mensagem[20] = "3) Selecione a pasta 'Configurações' e clique no botão 'Avançadas';";
  Mensagem[21] = "4) Em 'Tamanho da fonte', selecione 'Fontes pequenas';";
  Mensagem[22] = "5) Clique em 'OK', e em 'OK' novamente para confirmar as alterações.";
  Mensagem[23] = "3) Selecione a pasta 'Configurações';";
  Mensagem[24] =
      "4) No campo 'Área da tela' selecione uma resolução de pelo menos 800 por 600 pixels;";
  Mensagem[25] = "5) Clique em 'OK' para confirmar a alteração.";
  // The colour count is copied into the text when this runs, so NumeroDeCores must be set first; a
  // later change does not update entry 26.
  Mensagem[26] = " (" + ui::IntToText(NumeroDeCores) + " Cores) ";
  Mensagem[27] = " o número de cores do monitor de vídeo para um valor acima de 256 cores.";
  Mensagem[28] = "4) No campo 'Cores', selecione um valor maior que 256 cores.";
}

// Empties all 29 entries, including 2 to 9 that IniciaTextos never fills, and zeroes the counters.
// IniciaTextos must run again before Mensagem[0] holds the title.
void Reinicia() {
  Mensagem.fill({});
  NumeroDeCores = 0;
  TopicoAtual.clear();
  ItemAtual = 0;
  Anterior = 0;
  Proximo = 0;
  DoencaAtual.clear();
  PragaAtual.clear();
  DaninhaAtual.clear();
}

}  // namespace TarvelModulo
