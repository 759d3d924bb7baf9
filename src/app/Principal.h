#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CatalogoDeItens.h"
#include "app/ColunaDeTopicos.h"
#include "ui/Form.h"

// The main window and start-up window.
class Principal;

struct PrincipalControls {
  explicit PrincipalControls(ui::Form& f);
  ui::Form& f;

  ui::Image Fundo{f, "Fundo", {765, 510, 3000, 6870}};
  ui::Image Ilvar{f, "Ilvar", {420, 420, 675, 900}};
  ui::Image ImgCursorDefault{f, "ImgCursorDefault", {240, 7440, 480, 480}};
  ui::Image ImgCursorSelecionar{f, "ImgCursorSelecionar", {735, 7650, 480, 480}};

  // The page area; its click areas lie above its pictures.
  ui::PictureBox Quadro{f, "Quadro", {3840, 510, 7920, 7425}};
  ui::Image Imagem{Quadro, "Imagem", {0, 0, 7800, 7200}};
  ui::Image Image7{Quadro, "Image7", {4950, 6720, 2700, 600}};
  ui::Image Image6{Quadro, "Image6", {900, 6750, 6855, 1020}};
  ui::ControlArray<ui::Image> Image2;
  ui::Label Label1{Quadro, "Label1", {4770, 6900, 2775, 405}};

  ui::Label Label2{f, "Label2", {8160, 7920, 2880, 240}};

  // Topic column: each row is a caption label (0) over a box label (1);
  // the frames of sub-items lie above the left panel and the page area.
  std::array<ui::ControlArray<ui::Label>, coluna::kLinhas> Linhas;
  std::array<std::unique_ptr<ui::Frame>, coluna::kQuadros> Quadros;
  std::array<ui::ControlArray<ui::Label>, coluna::kQuadros> Itens;

  ui::Menu MenuSair{f, "MenuSair", "&Finalizar"};
};

// Builds the topic rows and the sub-item frames into the controls.
void CriaColunaDeTopicos(PrincipalControls& c);

class Principal : public ui::FormOf<PrincipalControls> {
 public:
  static constexpr const char* kName = "Principal";
  Principal();

  void Form_Load() override;
  void Form_Unload() override;
  void Form_MouseMove(const ui::MouseArgs& a) override;

  // Every sub-item of the thirteen frames back to its normal colours.
  void VoltaDefault();

  // A sub-item's Click (frame `quadro`, 1-based index). The arrows call it
  // with the direction's flag set; the index comes back resolved.
  void Item_Click(int quadro, std::int16_t& indice);
  void Image2_Click(int indice);  // previous (0) and next (1) arrow areas
  void Label1_Click();            // control-measures button and fungicide banner
  void Label2_Click();            // recommended herbicide or insecticide
  void VovivPrincipal_Click();    // the cost program
  void Ilvar_Click();             // the institution's web address

  // A product presentation: one program, or several chosen at random by
  // rising thresholds (the first whose threshold exceeds r, else the last).
  struct Escolha {
    std::vector<const char*> arquivos;
    std::vector<float> limites;
  };
  void LancaApresentacao(const std::string& topico, const Escolha& escolha);

  // The program's folder: its pictures, the state file and the programs it
  // starts lie there. When the platform cannot say which it is, a message
  // says so and the program ends, rather than take the root for it.
  static std::string PastaDoPrograma();

  // Display warnings: texts built from the text table.
  enum class Aviso { Cores, FontesGrandes, OutraFonte, AreaDaTela };
  static std::string TextoDoAviso(Aviso aviso);

 protected:
  void Wire(PrincipalControls& c) override;

 private:
  void MenuSair_Click();
  bool VerificaCores();  // steps 1 to 4; false when the display query failed
  void MostraAviso(Aviso aviso);
  // Sets the frames' places and the sub-item captions.
  void DispoeQuadros();
  void PoeLegendas();

  void RegistraItem(const std::string& topico, std::int16_t& indice);
  void MostraSetas(catalogo::Regra regra, int ultimo, int indice);
  void MostraPagina(const std::string& holder);
  void MostraPaginaInicial();
  void AbreJanela(const char* nome, ui::ShowMode modo);
  void AvancaControle();
  void NavegaControle();
  void MostraPaginaDeControle(int n);
  void ExtrasDeControle(int n);
  // Starts a program of the program's folder; false (after telling the user) when it fails.
  bool IniciaPrograma(const std::string& arquivo);
  void AvisaFalha(const std::string& texto);

  // Hover of the topic column and the areas around it.
  void Linha_MouseMove(int linha);
  void Itens_MouseMove(int quadro, int indice);
  void AreaDeRetorno_MouseMove();
  void Imagem_MouseMove();
  void Image6_MouseMove();
  void Image7_MouseMove();
  void Ilvar_MouseMove();
  void PonteiroSelecionar(const ui::MouseArgs& a);
  void PonteiroNormal();
  void PonteiroDeSelecao();
  void RealcaLinha(int linha);  // that row highlighted, the others normal
  void LinhasNormais();
  void MostraSoQuadro(int quadro);  // coluna::kSemQuadro hides them all
};
