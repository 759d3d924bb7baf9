// Programs started beside this one: product presentations with the state
// file, the cost program, and the institution's web address.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Settings.h"
#include "app/Cp1252.h"
#include "app/Principal.h"
#include "module/TarvelModulo.h"
#include "platform/Platform.h"
#include "ui/Application.h"

using namespace TarvelModulo;

namespace {
constexpr const char* kArquivoDeEstado = "FileTMP.TXT";

struct Recomendacao {
  const char* nome;
  Principal::Escolha escolha;
};

const Recomendacao kInseticidas[] = {
    {"Cigarrinha verde", {{"GLORNA.EXE"}, {}}},
    {"Mosca branca", {{"GLORNA.EXE", "SOLVIK.EXE"}, {0.5f}}},
    {"Tripes", {{"SOLVIK.EXE"}, {}}},
    {"Vaquinha", {{"SOLVIK.EXE"}, {}}},
};

const Recomendacao kHerbicidas[] = {
    {"Braquiária", {{"DRUME.EXE"}, {}}},
    {"Carrapicho", {{"DRUME.EXE"}, {}}},
    {"Capim colchão", {{"DRUME.EXE", "BAVELO.EXE"}, {0.5f}}},
    {"Caruru", {{"NIRQUE.EXE"}, {}}},
    {"Guanxuma", {{"NIRQUE.EXE", "ZOLTARIN.EXE"}, {0.5f}}},
    {"Leiteiro", {{"NIRQUE.EXE"}, {}}},
    {"Marmelada", {{"DRUME.EXE", "BAVELO.EXE"}, {0.5f}}},
    {"Pé-de-galinha", {{"DRUME.EXE", "BAVELO.EXE"}, {0.5f}}},
    {"Picão preto", {{"NIRQUE.EXE", "ZOLTARIN.EXE"}, {0.5f}}},
    {"Trapoeraba", {{"NIRQUE.EXE", "ZOLTARIN.EXE"}, {0.5f}}},
};

template <size_t N>
const Principal::Escolha* Procura(const Recomendacao (&tabela)[N], const std::string& nome) {
  for (const Recomendacao& r : tabela) {
    if (nome == r.nome) return &r.escolha;
  }
  return nullptr;
}

std::string CaminhoNaPasta(const std::string& arquivo) {
  return Principal::PastaDoPrograma() + "/" + arquivo;
}

// A number as the old file output writes it: a blank for the sign, then a blank.
std::string NumeroDoArquivo(int n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

// Reads the fields back as the old sequential-file input did, so that a
// presentation program may write the file again in either old form (" 7 " and
// "Pragas" on two lines, or 7,"Pragas" on one). Blanks and line ends before a
// field are skipped; a number ends at a blank, a comma or the line end; a text
// ends at a comma or the line end, and one in double quotes loses its quotes.
class CamposDoArquivo {
 public:
  explicit CamposDoArquivo(const std::string& bytes) : b_(bytes) {}

  bool Numero(int& n) {
    if (!InicioDoCampo()) return false;
    const size_t ate = std::min(b_.find_first_of(" ,\r\n", i_), b_.size());
    const std::string campo = b_.substr(i_, ate - i_);
    i_ = ate;
    char* fim = nullptr;
    const long valor = std::strtol(campo.c_str(), &fim, 10);
    if (campo.empty() || *fim != '\0' || valor < INT16_MIN || valor > INT16_MAX) return false;
    n = static_cast<int>(valor);
    FimDoCampo();
    return true;
  }

  bool Texto(std::string& texto) {
    if (!InicioDoCampo()) return false;
    if (b_[i_] == '"') {
      const size_t fecha = b_.find('"', i_ + 1);
      const size_t fim = fecha == std::string::npos ? b_.size() : fecha;
      texto = b_.substr(i_ + 1, fim - i_ - 1);
      i_ = fecha == std::string::npos ? fim : fecha + 1;
    } else {
      const size_t fim = std::min(b_.find_first_of(",\r\n", i_), b_.size());
      texto = b_.substr(i_, fim - i_);
      i_ = fim;
    }
    FimDoCampo();
    return true;
  }

 private:
  // False at the end of the data, where no field is left.
  bool InicioDoCampo() {
    i_ = std::min(b_.find_first_not_of(" \r\n", i_), b_.size());
    return i_ < b_.size();
  }
  // Past the blanks after a field and the comma that may close it.
  void FimDoCampo() {
    i_ = std::min(b_.find_first_not_of(' ', i_), b_.size());
    if (i_ < b_.size() && b_[i_] == ',') ++i_;
  }

  const std::string& b_;
  size_t i_ = 0;
};

bool LeEstado(const std::string& bytes, int& item, std::string& topico) {
  CamposDoArquivo campos(bytes);
  std::string texto;
  if (!campos.Numero(item) || !campos.Texto(texto)) return false;
  topico = cp1252::ParaUtf8(texto);
  return true;
}
}  // namespace

std::string Principal::PastaDoPrograma() {
  std::string pasta = platform::Current().ProgramFolder();
  if (pasta.empty()) {
    ui::MsgBox("Não foi possível encontrar a pasta do programa. O programa será encerrado.",
               ui::MessageIcon::Exclamation, kTituloPrograma);
    ui::End();
  }
  return pasta;
}

void Principal::AvisaFalha(const std::string& texto) {
  ui::MsgBox(texto, ui::MessageIcon::Exclamation, Mensagem[0]);
}

bool Principal::IniciaPrograma(const std::string& arquivo) {
  const std::string caminho = CaminhoNaPasta(arquivo);
  const platform::StartResult r = platform::Current().StartProgram(caminho, PastaDoPrograma());
  if (!r.ok) {
    AvisaFalha("Não foi possível iniciar o programa \"" + caminho + "\": " + r.error + ".");
  }
  return r.ok;
}

void Principal::LancaApresentacao(const std::string& topico, const Escolha& escolha) {
  platform::Platform& sistema = platform::Current();
  const std::string estado = CaminhoNaPasta(kArquivoDeEstado);

  TopicoAtual = topico;
  const std::string conteudo =
      NumeroDoArquivo(ItemAtual) + "\r\n" + cp1252::DeUtf8(topico) + "\r\n";
  std::string erro;
  if (!sistema.WriteFile(estado, conteudo, erro)) {
    AvisaFalha("Não foi possível gravar o arquivo \"" + estado + "\": " + erro + ".");
    return;
  }

  const char* arquivo = escolha.arquivos.back();
  if (!escolha.limites.empty()) {
    sistema.Randomize();
    const float r = sistema.Rnd();
    for (size_t i = 0; i < escolha.limites.size(); ++i) {
      if (escolha.limites[i] > r) {
        arquivo = escolha.arquivos[i];
        break;
      }
    }
  }

  std::string ignorado;
  if (!IniciaPrograma(arquivo)) {
    sistema.RemoveFile(estado, ignorado);
    return;
  }

  std::string lido;
  int item = 0;
  std::string topicoLido;
  if (!sistema.ReadFile(estado, lido, erro) || !LeEstado(lido, item, topicoLido)) {
    if (erro.empty()) erro = "conteúdo alterado";
    sistema.RemoveFile(estado, ignorado);
    AvisaFalha("Não foi possível ler de volta o arquivo \"" + estado + "\": " + erro + ".");
    return;
  }
  ItemAtual = static_cast<std::int16_t>(item);
  TopicoAtual = topicoLido;
  // Gone already is no failure: a started program may have taken it.
  if (!sistema.RemoveFile(estado, erro) && sistema.FileExists(estado)) {
    AvisaFalha("Não foi possível apagar o arquivo \"" + estado + "\": " + erro + ".");
  }
}

void Principal::Label2_Click() {
  const Escolha* escolha = nullptr;
  if (TopicoAtual == "Pragas") {
    escolha = Procura(kInseticidas, PragaAtual);
  } else if (TopicoAtual == "Daninhas") {
    escolha = Procura(kHerbicidas, DaninhaAtual);
  }
  if (escolha != nullptr) LancaApresentacao(TopicoAtual, *escolha);
}

void Principal::VovivPrincipal_Click() {
  auto& c = this->c();
  MostraPaginaInicial();
  c.Label1.SetVisible(false);
  c.Image6.SetVisible(false);
  c.Image7.SetVisible(false);
  c.Label2.SetVisible(false);
  IniciaPrograma("VOVIV.EXE");
}

void Principal::Ilvar_Click() { platform::Current().OpenUrl(settings::EnderecoInstituicao); }
