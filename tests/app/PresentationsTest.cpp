/*
 * Tests how the main form starts external presentation and cost programs through the fixture's
 * fake platform. Before a start it writes the state file FileTMP.TXT in the program folder, reads
 * it back after the start and removes it. Other tests cover the random choice among programs and
 * the messages when starting, writing, reading back or deleting fails. The fake records each
 * start's path, working directory and state file content, and a test can feed random values, make
 * writes fail or run a hook at start. Folders, FIFOs and links put in the state file's place check
 * that only a plain file of the program's own is read, written or removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "pages/PageHolder.h"
#include "support/ProgramaFixture.h"

using namespace coluna;
using namespace TarvelModulo;

namespace fs = std::filesystem;

namespace {
std::string Conteudo(const fs::path& arquivo) {
  // A missing file gives an empty string.
  std::ifstream in(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

class Presentations : public ProgramaFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicia()); }
  void Clica(int quadro, int i) { P().Itens[quadro][i].RaiseClick(); }
  std::string Arquivo(const std::string& nome) { return (pasta / nome).string(); }
  std::string Estado() { return Arquivo("FileTMP.TXT"); }
  std::string Iniciado(size_t i = 0) {
    // An empty path when fewer programs have started, so a comparison fails instead of indexing
    // past the end.
    return i < plataforma.started.size() ? plataforma.started[i].path : "";
  }
  bool Mostra(const std::string& holder) {
    // Compares picture pointers only.
    return P().Imagem.Picture() == pages::HolderPicture(holder);
  }
};

TEST_F(Presentations, WeedPageWritesTheStateFileForTheStartedProgram) {
  Clica(QDaninhas, 5);
  P().Label2.RaiseClick();
  ASSERT_EQ(plataforma.started.size(), 1u);
  EXPECT_EQ(Iniciado(), Arquivo("NIRQUE.EXE"));
  EXPECT_EQ(plataforma.started[0].workingDir, pasta.string());
  // The content at start: the item between spaces, CRLF, the topic, CRLF. After the program
  // returns, the file is gone.
  EXPECT_EQ(plataforma.started[0].stateFileAtStart, " 5 \r\nDaninhas\r\n");
  EXPECT_FALSE(std::filesystem::exists(Estado()));
  EXPECT_EQ(TopicoAtual, "Daninhas");
  EXPECT_EQ(ItemAtual, 5);
  // Weed 5 leads to a single program, so no random value is drawn.
  EXPECT_EQ(plataforma.randomDraws, 0) << "a single choice draws no random value";

  Clica(QDaninhas, 12);
  // 0.7 decides among weed 12's programs; by this click, reseeds has counted exactly one reseed.
  plataforma.randomValues = {0.7f};
  P().Label2.RaiseClick();
  EXPECT_EQ(plataforma.started[1].stateFileAtStart, " 12 \r\nDaninhas\r\n");
  EXPECT_EQ(Iniciado(1), Arquivo("ZOLTARIN.EXE"));
  EXPECT_EQ(plataforma.reseeds, 1);
}

TEST_F(Presentations, FungicideStateFileIsInWindows1252) {
  Clica(QDoencas, 2);
  P().Label1.RaiseClick();  // control measures
  P().Label1.RaiseClick();  // the fungicide
  ASSERT_EQ(plataforma.started.size(), 1u);
  EXPECT_EQ(Iniciado(), Arquivo("TIRVO.EXE"));
  // The literal is split so that the hex escape cannot take the following "a" as one more hex
  // digit.
  EXPECT_EQ(plataforma.started[0].stateFileAtStart,
            " 2 \r\nControleDoen\xE7"
            "as\r\n");
  // In memory, the topic keeps its accented letter as the program spells it.
  EXPECT_EQ(TopicoAtual, "ControleDoenças");
  EXPECT_EQ(ItemAtual, 2);
}

TEST_F(Presentations, ThresholdChoiceTakesTheFirstThresholdAboveR) {
  const struct {
    int pagina;  // control-measures page, reached through its disease
    float r;
    const char* programa;
  } casos[] = {{4, 0.0f, "TIRVO.EXE"},    {4, 0.49f, "TIRVO.EXE"},   {4, 0.5f, "MELDUNA.EXE"},
               {8, 0.1f, "TIRVO.EXE"},    {8, 0.33f, "KANTIX.EXE"},  {8, 0.65f, "KANTIX.EXE"},
               {8, 0.66f, "MELDUNA.EXE"}, {8, 0.99f, "MELDUNA.EXE"}, {9, 0.2f, "FESTRIO.EXE"}};
  for (const auto& c : casos) {
    // The recorded starts, the random values and the draw count are reset in each case, so each
    // case sees only its own start.
    plataforma.started.clear();
    plataforma.randomValues = {c.r};
    plataforma.randomDraws = 0;
    Clica(QDoencas, c.pagina);
    P().Label1.RaiseClick();
    // The first Label1 click opens the control page; the second starts its fungicide program.
    P().Label1.RaiseClick();
    EXPECT_EQ(Iniciado(), Arquivo(c.programa)) << c.pagina << " r=" << c.r;
  }
}

TEST_F(Presentations, InsecticidesAndTwoClicksStartTwoCopies) {
  Clica(QPragas, 7);
  // One value per click: both clicks on the same page start different programs.
  plataforma.randomValues = {0.2f, 0.5f};
  P().Label2.RaiseClick();
  P().Label2.RaiseClick();
  EXPECT_EQ(Iniciado(0), Arquivo("GLORNA.EXE"));
  EXPECT_EQ(Iniciado(1), Arquivo("SOLVIK.EXE"));
  EXPECT_EQ(plataforma.started[1].stateFileAtStart, " 7 \r\nPragas\r\n");
  EXPECT_FALSE(std::filesystem::exists(Estado()));
}

TEST_F(Presentations, CostProgramKeepsStateAndArrows) {
  Clica(QPragas, 3);
  // Lines of LVoviv start the cost program. It shows the background and hides Label2 but keeps
  // topic, item and a working previous arrow.
  P().Linhas[LVoviv][1].RaiseClick();
  EXPECT_EQ(Iniciado(), Arquivo("VOVIV.EXE"));
  EXPECT_TRUE(Mostra("FundoPrincipal"));
  EXPECT_FALSE(P().Label2.Visible());
  EXPECT_EQ(TopicoAtual, "Pragas");
  EXPECT_EQ(ItemAtual, 3);
  EXPECT_TRUE(P().Image2[0].Visible());
  P().Image2[0].RaiseClick();
  EXPECT_TRUE(Mostra("Pragas02"));
  EXPECT_FALSE(std::filesystem::exists(Estado()));
}

TEST_F(Presentations, FailuresAreReportedAndLeaveNoStateFile) {
  const struct {
    const char* caso;
    std::function<void()> prepara;
    std::string mensagem;
  } casos[] = {
      {"missing program",
       [&] {
         // startResult carries the success flag and the error text that the message quotes.
         plataforma.startResult = {false, "arquivo não encontrado"};
       },
       "Não foi possível iniciar o programa \"" + Arquivo("NIRQUE.EXE") +
           "\": arquivo não encontrado."},
      {"folder not writable", [&] { plataforma.failWrites = true; },
       "Não foi possível gravar o arquivo \"" + Estado() + "\": permissão negada."},
      {"state file deleted by the program",
       [&] { plataforma.onStart = [&](const std::string&) { std::filesystem::remove(Estado()); }; },
       "Não foi possível ler de volta o arquivo \"" + Estado() + "\": arquivo não encontrado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    plataforma.startResult = {true, {}};
    plataforma.failWrites = false;
    plataforma.onStart = nullptr;
    backend.ClearLogs();
    c.prepara();
    Clica(QDaninhas, 5);
    P().Label2.RaiseClick();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text, c.mensagem);
    EXPECT_EQ(backend.Messages()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(backend.Messages()[0].title, "Tarvel (v. 1,0)\u00A9");
    // After any of the failures, no state file is left and topic and item are unchanged.
    EXPECT_FALSE(std::filesystem::exists(Estado()));
    EXPECT_EQ(TopicoAtual, "Daninhas");
    EXPECT_EQ(ItemAtual, 5);
  }
  plataforma.startResult = {false, "arquivo não encontrado"};
  backend.ClearLogs();
  // The cost program reports a failed start in the same words, naming its own executable.
  P().Linhas[LVoviv][0].RaiseClick();
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(backend.Messages()[0].text, "Não foi possível iniciar o programa \"" +
                                            Arquivo("VOVIV.EXE") + "\": arquivo não encontrado.");
}

// What a started program leaves in the state file's place is read only if it
// is a plain file, never waited on, and left as it is when it is not ours to
// delete; the message says what stands there.
TEST_F(Presentations, StateFileReplacedByTheProgramIsReportedAndLeftAlone) {
  namespace fs = std::filesystem;
  const fs::path estado = Estado();
  // A file outside the state path with the same text. The last case links to it, and its content
  // must survive.
  const fs::path outro = pasta / "outro.txt";
  std::ofstream(outro) << " 5 \r\nDaninhas\r\n";
  const struct {
    const char* caso;
    std::function<void()> poe;  // what the program puts in its place
    std::string mensagem;
  } casos[] = {
      {"a folder", [&] { fs::create_directory(estado); },
       "Não foi possível ler de volta o arquivo \"" + Estado() + "\": é uma pasta."},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(estado.c_str(), 0600), 0); },
       "Não foi possível ler de volta o arquivo \"" + Estado() + "\": é um FIFO (pipe nomeado)."},
      {"a loop of links", [&] { fs::create_symlink(estado.filename(), estado); },
       "Não foi possível ler de volta o arquivo \"" + Estado() +
           "\": links simbólicos demais no caminho (um laço)."},
      {"a link to another file", [&] { fs::create_symlink(outro, estado); },
       "Não foi possível apagar o arquivo \"" + Estado() + "\": é um link simbólico."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    plataforma.onStart = [&](const std::string&) {
      // The hook first removes the state file just written, then puts the case's object in its
      // place.
      fs::remove(estado);
      c.poe();
    };
    backend.ClearLogs();
    Clica(QDaninhas, 5);
    P().Label2.RaiseClick();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text, c.mensagem);
    // symlink_status does not follow links, so it sees the object itself, even a looping link.
    EXPECT_NE(fs::symlink_status(estado).type(), fs::file_type::not_found) << "left alone";
    EXPECT_EQ(Conteudo(outro), " 5 \r\nDaninhas\r\n");
    // Cleared after each case, so that the next write starts from nothing there.
    fs::remove(estado);
  }
}

// With no folder known every path would fall to the root: the program says so
// and ends, at its start or when it would first need the folder.
TEST_F(Presentations, ProgramFolderNotFoundEndsTheProgramWithAMessage) {
  const struct {
    const char* caso;
    std::function<void()> age;
  } casos[] = {
      {"start", [] { Principal::PastaDoPrograma(); }},
      {"presentation",
       [&] {
         Clica(QDaninhas, 5);
         P().Label2.RaiseClick();
       }},
      {"cost program", [&] { P().Linhas[LVoviv][0].RaiseClick(); }},
  };
  // An empty program folder in the fake applies to all three cases.
  plataforma.programFolder.clear();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    backend.ClearLogs();
    // ProgramEnded is thrown after the message and ends the action.
    EXPECT_THROW(c.age(), ui::ProgramEnded);
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text,
              "Não foi possível encontrar a pasta do programa. O programa será encerrado.");
    EXPECT_EQ(backend.Messages()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(backend.Messages()[0].title, "Tarvel (v. 1,0)\u00A9");
    EXPECT_TRUE(plataforma.started.empty());
  }
}

// A presentation program may write the state file back in either old form;
// it is read by the old input rules.
TEST_F(Presentations, StateFileReadBackFollowsTheOldInputRules) {
  const struct {
    const char* escrito;  // what the started program leaves in the file
    int item;
    const char* topico;
  } casos[] = {
      {" 7,Pragas\r\n", 7, "Pragas"},
      {"7,\"Pragas\"\r\n", 7, "Pragas"},
      {" 8 \r\n\"Daninhas\"\r\n", 8, "Daninhas"},
      {" 9 \r\n   Daninhas,resto\r\n", 9, "Daninhas"},
      {"3 ,\"Controle, Doen\xE7"
       "as\"\r\n",
       3, "Controle, Doenças"},
      {"12 Pragas", 12, "Pragas"},
      {" 4\nDaninhas ", 4, "Daninhas "},
      {"-2\r\n\r\n  \"\"\r\n", -2, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    backend.ClearLogs();
    plataforma.onStart = [&](const std::string&) { std::ofstream(Estado()) << c.escrito; };
    Clica(QDaninhas, 5);
    P().Label2.RaiseClick();
    EXPECT_TRUE(backend.Messages().empty());
    EXPECT_EQ(ItemAtual, c.item);
    EXPECT_EQ(TopicoAtual, c.topico);
    EXPECT_FALSE(std::filesystem::exists(Estado()));
  }
  // Rejected contents: an empty file, an item with no topic, a non-numeric item, a fraction and
  // 40000. Each gives one read-back message.
  for (const char* escrito : {"", " 5 \r\n", "x,Pragas\r\n", "7.5,Pragas", "40000,Pragas"}) {
    SCOPED_TRACE(escrito);
    backend.ClearLogs();
    plataforma.onStart = [&](const std::string&) { std::ofstream(Estado()) << escrito; };
    Clica(QDaninhas, 5);
    P().Label2.RaiseClick();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find("ler de volta o arquivo"), std::string::npos);
    // A failed read-back leaves topic and item as they were before the click.
    EXPECT_EQ(ItemAtual, 5);
    EXPECT_EQ(TopicoAtual, "Daninhas");
  }
}

// What stands in the state file's place and is not the program's own is left
// as it was, a link's target outside the folder too; the write-failure message
// names the file and no program starts.
TEST_F(Presentations, StateFileIsNeverWrittenThroughNorRemovedWhenItIsNotOurs) {
  // A sibling folder, made by adding a suffix to the folder's name.
  const fs::path fora = pasta.string() + "-fora";  // outside the program's folder
  fs::create_directories(fora);
  std::ofstream(fora / "alvo.txt") << "de outro programa";
  const fs::path estado = Estado();
  const struct {
    const char* caso;
    std::function<void()> prepara;
  } casos[] = {
      {"an empty folder", [&] { fs::create_directory(estado); }},
      {"a link to a file outside", [&] { fs::create_symlink(fora / "alvo.txt", estado); }},
      {"a link to nothing", [&] { fs::create_symlink(fora / "novo.txt", estado); }},
      {"a link to a folder outside", [&] { fs::create_directory_symlink(fora, estado); }},
      {"a hard link to a file outside", [&] { fs::create_hard_link(fora / "alvo.txt", estado); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.prepara();
    // The type before the click, compared after it: nothing may be replaced.
    const fs::file_type antes = fs::symlink_status(estado).type();
    backend.ClearLogs();
    plataforma.started.clear();
    Clica(QDaninhas, 5);
    P().Label2.RaiseClick();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_NE(backend.Messages()[0].text.find("gravar o arquivo"), std::string::npos);
    EXPECT_NE(backend.Messages()[0].text.find("FileTMP.TXT"), std::string::npos);
    // Since the state file could not be written, no program starts.
    EXPECT_TRUE(plataforma.started.empty());
    EXPECT_EQ(fs::symlink_status(estado).type(), antes);
    EXPECT_EQ(Conteudo(fora / "alvo.txt"), "de outro programa");
    // A write through the dangling link would have created novo.txt.
    EXPECT_FALSE(fs::exists(fora / "novo.txt"));
    EXPECT_FALSE(fs::exists(fora / "FileTMP.TXT"));
    // On the directory link, remove deletes only the link; the outside folder stays for remove_all
    // below.
    fs::remove(estado);
  }
  fs::remove_all(fora);
}

// Someone else's read-only file in a folder the user may write. Root writes
// anything, so there the click runs as nobody, in a folder that nobody owns.
// Nobody may not reach the folder by its full path (TMPDIR may be a folder of
// root's alone): the copy of the test enters it first and names it from there.
TEST_F(Presentations, ReadOnlyStateFileOfAnotherOwnerStaysWhenTheWriteFails) {
  // The threadsafe style runs the death test in a freshly started copy of the test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool root = ::geteuid() == 0;
  std::ofstream(Estado()) << "de outro";
  // Read-only for everyone, owner included.
  fs::permissions(Estado(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::replace);
  if (root) {
    // Gives the folder to the uid and gid that the child takes with seteuid below, so the folder
    // stays writable for it while the file stays read-only.
    ASSERT_EQ(::chown(pasta.c_str(), 65534, 65534), 0);
  }
  // The child enters the folder and uses "." as the program folder, so the message names
  // "./FileTMP.TXT". Exit codes 2 to 4 mark a failed setup step and 1 a wrong result.
  EXPECT_EXIT(
      {
        if (::chdir(pasta.c_str()) != 0) ::_exit(2);
        plataforma.programFolder = ".";
        if (root && ::seteuid(65534) != 0) ::_exit(3);
        Clica(QDaninhas, 5);
        P().Label2.RaiseClick();
        const bool avisou =
            backend.Messages().size() == 1 &&
            backend.Messages()[0].text ==
                "Não foi possível gravar o arquivo \"./FileTMP.TXT\": permissão negada.";
        const bool ficou = Conteudo("FileTMP.TXT") == "de outro" && plataforma.started.empty();
        if (root && ::seteuid(0) != 0) ::_exit(4);
        fs::remove_all(pasta);  // this copy of the test ends here
        ::_exit(avisou && ficou ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // In the parent, the file still holds what it held before the child ran.
  EXPECT_EQ(Conteudo(Estado()), "de outro");
}

TEST_F(Presentations, LogoAsksTheDesktopOnceAndChangesNothing) {
  // A mouse move over a Clima line first, so the logo clicks happen with the form in that state.
  P().Linhas[LClima][0].RaiseMouseMove();
  Clica(QClima, 2);
  P().Ilvar.RaiseClick();
  P().Ilvar.RaiseClick();
  // Each logo click opens the address once: two clicks, two opens.
  EXPECT_EQ(plataforma.openedUrls,
            (std::vector<std::string>{"https://www.example.org/", "https://www.example.org/"}));
  // The frame, topic and page picture are unchanged by the logo.
  EXPECT_TRUE(P().Quadros[QClima]->Visible());
  EXPECT_EQ(TopicoAtual, "Clima");
  EXPECT_TRUE(Mostra("Clima02"));
}

// The same fixture under a group name of its own.
class ControlMeasures : public Presentations {};

TEST_F(ControlMeasures, ButtonOnADiseasePageShowsItsControlPage) {
  const struct {
    int n;
    const char* doenca;
    bool banner;
    // banner governs Image6, Image7 and whether Label1 is enabled, all together.
    std::pair<bool, bool> setas;
  } casos[] = {{1, "Alternária", false, {false, true}},   {2, "Antracnose", true, {true, true}},
               {5, "Fogo selvagem", false, {true, true}}, {8, "Mancha Angular", true, {true, true}},
               {9, "Mofo Branco", true, {true, true}},    {12, "Tombamento", false, {true, false}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.n);
    Clica(QDoencas, c.n);
    P().Label1.RaiseClick();
    // Always two digits: n=5 gives "MedContDoenca05".
    std::string holder = "MedContDoenca" + std::string(c.n < 10 ? "0" : "") + std::to_string(c.n);
    EXPECT_TRUE(Mostra(holder));
    EXPECT_EQ(TopicoAtual, "ControleDoenças");
    EXPECT_EQ(ItemAtual, c.n);
    EXPECT_EQ(DoencaAtual, c.doenca);
    EXPECT_EQ(P().Image6.Visible(), c.banner);
    EXPECT_EQ(P().Image7.Visible(), c.banner);
    EXPECT_EQ(P().Label1.Enabled(), c.banner);
    EXPECT_TRUE(P().Label1.Visible());
    EXPECT_EQ(std::make_pair(P().Image2[0].Visible(), P().Image2[1].Visible()), c.setas);
    // Opening a control page starts no program.
    EXPECT_TRUE(plataforma.started.empty());
    P().Linhas[LDoencas][0].RaiseMouseMove();  // enables Label1 again for the next case
  }
}

TEST_F(ControlMeasures, ArrowsStepAmongControlPagesWithTheirExtras) {
  Clica(QDoencas, 3);
  P().Label1.RaiseClick();
  P().Image2[1].RaiseClick();
  // The next arrow moves between control pages and applies each page's own extras: page 4 shows
  // the banner, page 5 hides it.
  EXPECT_EQ(ItemAtual, 4);
  EXPECT_EQ(DoencaAtual, "Ferrugem");
  EXPECT_TRUE(P().Image6.Visible());
  EXPECT_TRUE(P().Label1.Enabled());
  P().Image2[1].RaiseClick();
  EXPECT_EQ(ItemAtual, 5);
  EXPECT_FALSE(P().Image6.Visible());
  EXPECT_FALSE(P().Image7.Visible());
  EXPECT_FALSE(P().Label1.Enabled());
  EXPECT_TRUE(Mostra("MedContDoenca05"));
  EXPECT_EQ(Anterior, 0);
  EXPECT_EQ(Proximo, 0);
}

TEST_F(ControlMeasures, FungicideCycleWithoutAFungicideStaysStuckUntilATopicIsChosen) {
  Clica(QDoencas, 1);
  P().Label1.RaiseClick();
  // The mouse move enables Label1 again on page 1, whose banner is off, so the second click
  // reaches the fungicide step.
  P().Linhas[LDoencas][0].RaiseMouseMove();
  P().Label1.RaiseClick();
  // Page 1 has no fungicide program: the topic becomes Fungicidas and nothing starts.
  EXPECT_EQ(TopicoAtual, "Fungicidas");
  EXPECT_TRUE(plataforma.started.empty());
  P().Image2[1].RaiseClick();
  EXPECT_TRUE(Mostra("MedContDoenca01")) << "arrows do nothing now";
  // Choosing a topic leaves the stuck state.
  Clica(QClima, 1);
  EXPECT_EQ(TopicoAtual, "Clima");
  // Every Label1 click ends with all items normal and the normal pointer.
  P().Itens[QClima][1].RaiseMouseMove();
  P().Label1.RaiseClick();
  // The hovered item is back to the frame's normal back colour after the click.
  EXPECT_EQ(P().Itens[QClima][1].BackColor(), 0x00007000u);
  EXPECT_EQ(ui::Pointer().icon, PonteiroNormal());
}
