#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/QtPlatform.h"
#include "support/ProgramaFixture.h"

namespace fs = std::filesystem;
using namespace coluna;

namespace {

// Whether a program started by the test has been reaped, by the platform:
// one still running or ended and not reaped (a zombie) is still there to
// wait for. WNOWAIT leaves it there, so the look reaps nothing itself.
bool Colhido(pid_t pid) {
  siginfo_t info{};
  return pid > 0 &&
         ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 &&
         errno == ECHILD;
}

}  // namespace

class RealPlatform : public ::testing::Test {
 protected:
  // A runtime folder of its own, so a copy of the program running elsewhere
  // holds no lock here.
  RealPlatform() {
    pasta = fs::temp_directory_path() / ("tarvel-real-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    execucao = pasta / "runtime";
    fs::create_directory(execucao);
    fs::permissions(execucao, fs::perms::owner_all, fs::perm_options::replace);
    if (const char* antes = std::getenv("XDG_RUNTIME_DIR")) execucaoAntes = antes;
    ::setenv("XDG_RUNTIME_DIR", execucao.c_str(), 1);
  }
  ~RealPlatform() override {
    if (execucaoAntes) {
      ::setenv("XDG_RUNTIME_DIR", execucaoAntes->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    fs::remove_all(pasta);
  }
  static void Programa(const fs::path& arquivo, bool executavel) {
    std::ofstream(arquivo) << "#!/bin/sh\necho started > \"$PWD/marca\"\n";
    fs::permissions(arquivo, executavel ? fs::perms::owner_all
                                        : fs::perms::owner_read | fs::perms::owner_write);
  }
  static bool EsperaMarca(const fs::path& em) {
    return AguardaParado([&] { return fs::exists(em / "marca"); });
  }
  // A program in a folder of its own that writes its id there and ends at once.
  static fs::path ProgramaCurto(const fs::path& em) {
    fs::create_directory(em);
    std::ofstream(em / "CURTO.EXE") << "#!/bin/sh\necho $$ > pid.tmp && mv pid.tmp pid\n";
    fs::permissions(em / "CURTO.EXE", fs::perms::owner_all);
    return em / "CURTO.EXE";
  }
  // Starts `n` such programs; their ids, once each has written it.
  std::vector<pid_t> IniciaProgramasCurtos(int n) {
    std::vector<fs::path> marcas;
    for (int i = 0; i < n; ++i) {
      const fs::path em = pasta / ("curto" + std::to_string(i));
      const auto r = real.StartProgram(ProgramaCurto(em).string(), em.string());
      EXPECT_TRUE(r.ok) << r.error;
      if (r.ok) marcas.push_back(em / "pid");
    }
    std::vector<pid_t> pids;
    EXPECT_TRUE(Aguarda([&] {
      for (const fs::path& m : marcas) {
        if (!fs::exists(m)) return false;
      }
      return true;
    }));
    for (const fs::path& m : marcas) {
      pid_t pid = 0;
      std::ifstream(m) >> pid;
      pids.push_back(pid);
    }
    return pids;
  }
  platform::QtPlatform real;
  fs::path pasta;
  fs::path execucao;
  std::optional<std::string> execucaoAntes;
};

TEST_F(RealPlatform, StartsAProgramFromItsFolderWithoutWaiting) {
  const fs::path pastas[] = {pasta / "simples", pasta / "caf\xE9"};  // the second in Latin-1
  for (const fs::path& em : pastas) {
    SCOPED_TRACE(em.string());
    fs::create_directory(em);
    Programa(em / "NIRQUE.EXE", true);
    const auto r = real.StartProgram((em / "NIRQUE.EXE").string(), em.string());
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(EsperaMarca(em)) << "ran in the program's folder";
  }
}

// The test program, copied into a folder named in Latin-1, says where it is.
TEST_F(RealPlatform, ProgramFolderKeepsEveryByteOfItsName) {
  if (const char* saida = std::getenv("TARVEL_TESTE_PASTA")) {  // the copy
    std::ofstream(saida, std::ios::binary) << real.ProgramFolder();
    return;
  }
  const fs::path cafe = pasta / "caf\xE9";
  fs::create_directory(cafe);
  fs::copy_file("/proc/self/exe", cafe / "teste");
  fs::permissions(cafe / "teste", fs::perms::owner_all);
  const fs::path saida = pasta / "pasta.txt";
  const std::string exe = (cafe / "teste").string();
  const std::string filtro = "--gtest_filter=RealPlatform.ProgramFolderKeepsEveryByteOfItsName";
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(filtro.c_str()), nullptr};
  ::setenv("TARVEL_TESTE_PASTA", saida.c_str(), 1);
  posix_spawn_file_actions_t quieto;  // the copy's own test report is not ours
  posix_spawn_file_actions_init(&quieto);
  posix_spawn_file_actions_addopen(&quieto, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int erro = ::posix_spawn(&pid, exe.c_str(), &quieto, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quieto);
  ::unsetenv("TARVEL_TESTE_PASTA");
  ASSERT_EQ(erro, 0);
  int estado = 0;
  ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  std::ifstream lido(saida, std::ios::binary);
  const std::string contada(std::istreambuf_iterator<char>(lido), {});
  EXPECT_EQ(contada, cafe.string());
  EXPECT_EQ(real.ProgramFolder(), fs::canonical("/proc/self/exe").parent_path().string());
}

// A program that ends is reaped while the event loop runs, not at the next
// start: no zombie is left behind.
TEST_F(RealPlatform, ProgramsThatEndAreReapedWhileTheEventLoopRuns) {
  const std::vector<pid_t> pids = IniciaProgramasCurtos(3);
  ASSERT_EQ(pids.size(), 3u);
  EXPECT_TRUE(Aguarda([&] { return std::all_of(pids.begin(), pids.end(), Colhido); }));
  for (pid_t pid : pids) EXPECT_TRUE(Colhido(pid)) << pid << " left as a zombie";
}

// With no descriptor left to watch a program by, it is still reaped, by
// looking now and then; the start never waits for it. In a copy of this test
// program, as it takes every descriptor.
TEST_F(RealPlatform, ProgramsAreReapedWithoutADescriptorToWatchThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const fs::path em = pasta / "sem-descritor";
        const fs::path programa = ProgramaCurto(em);
        // Every descriptor taken, for the start alone.
        rlimit limite{};
        ::getrlimit(RLIMIT_NOFILE, &limite);
        rlimit poucos = limite;
        poucos.rlim_cur = std::min<rlim_t>(limite.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &poucos);
        std::vector<int> ocupados;
        for (int fd; (fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0)) >= 0;) ocupados.push_back(fd);
        const auto r = real.StartProgram(programa.string(), em.string());
        for (int fd : ocupados) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &limite);
        if (!r.ok) ::_exit(2);
        pid_t pid = 0;
        if (!Aguarda([&] { return fs::exists(em / "pid"); })) ::_exit(3);
        std::ifstream(em / "pid") >> pid;
        const bool colhido = Aguarda([&] { return Colhido(pid); });
        fs::remove_all(pasta);  // this copy of the test ends here
        ::_exit(colhido ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The start goes into the working folder before it runs the file: a fault
// there is told as the folder's, even where the file's own would give the
// same error number.
TEST_F(RealPlatform, StartThatFailsTellsTheStepThatFailed) {
  const fs::path programa = pasta / "programa" / "NIRQUE.EXE";
  const fs::path semInterpretador = pasta / "programa" / "ORFAO.EXE";
  fs::create_directory(programa.parent_path());
  Programa(programa, true);
  std::ofstream(semInterpretador) << "#!/nao/existe/sh\n";
  fs::permissions(semInterpretador, fs::perms::owner_all);
  const fs::path removida = pasta / "removida";
  const fs::path arquivo = pasta / "arquivo";
  std::ofstream(arquivo) << "x";
  const fs::path fechada = pasta / "fechada";
  fs::create_directory(fechada);
  fs::permissions(fechada, fs::perms::owner_read | fs::perms::owner_write);
  const std::string naoEncontrada = "a pasta \"" + removida.string() + "\" não foi encontrada";
  const struct {
    const char* caso;
    fs::path arquivo;
    fs::path trabalho;
    std::string motivo;
  } casos[] = {
      {"working folder removed", programa, removida, naoEncontrada},
      {"working folder removed, interpreter missing too", semInterpretador, removida,
       naoEncontrada},
      {"working folder that is a file", programa, arquivo,
       "não foi possível entrar na pasta \"" + arquivo.string() +
           "\" (uma parte do caminho não é uma pasta)"},
      {"working folder without search permission", programa, fechada,
       "não foi possível entrar na pasta \"" + fechada.string() + "\" (permissão negada)"},
      {"interpreter missing", semInterpretador, programa.parent_path(),
       "o interpretador que o arquivo pede não foi encontrado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.trabalho == fechada && ::geteuid() == 0) continue;  // root enters it anyway
    const auto r = real.StartProgram(c.arquivo.string(), c.trabalho.string());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.motivo);
  }
  fs::permissions(fechada, fs::perms::owner_all);
}

TEST_F(RealPlatform, NameWithShellCharactersIsNotInterpreted) {
  Programa(pasta / "A;touch injected.EXE", true);
  const auto r = real.StartProgram((pasta / "A;touch injected.EXE").string(), pasta.string());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(EsperaMarca(pasta));
  EXPECT_FALSE(fs::exists(pasta / "injected.EXE"));
}

TEST_F(RealPlatform, SingleCopyLockRefusesASecondHolder) {
  ASSERT_TRUE(real.AcquireSingleCopy());
  EXPECT_TRUE(fs::is_regular_file(execucao / "tarvel.lock")) << "in the runtime folder";
  platform::QtPlatform segunda;
  EXPECT_FALSE(segunda.AcquireSingleCopy());
  real.ReleaseSingleCopy();
  EXPECT_TRUE(segunda.AcquireSingleCopy());
  segunda.ReleaseSingleCopy();
}

// Only a copy that is running refuses the start; a lock that cannot be made
// or read lets the program start.
TEST_F(RealPlatform, SingleCopyLockThatCannotBeMadeLetsTheProgramStart) {
  const fs::path trava = execucao / "tarvel.lock";
  const struct {
    const char* caso;
    std::function<void()> prepara;
  } casos[] = {
      {"a folder in the lock's place", [&] { fs::create_directory(trava); }},
      {"a folder with a file in the lock's place",
       [&] {
         fs::create_directory(trava);
         std::ofstream(trava / "x") << "x";
       }},
      {"a lock file holding no copy's data", [&] { std::ofstream(trava) << "lixo"; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.prepara();
    EXPECT_TRUE(real.AcquireSingleCopy());
    real.ReleaseSingleCopy();
    EXPECT_TRUE(fs::exists(trava)) << "left alone";
    fs::remove_all(trava);
  }
}

// Qt reads the regional settings once, at start: each locale runs in a fresh copy
// of this test program.
TEST(RealPlatformLocale, DecimalSeparatorIsTheLocalesWholeCharacter) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* antes = std::getenv("LC_ALL");
  const std::string guardado = antes != nullptr ? antes : "";
  const struct {
    const char* locale;
    const char* separador;
  } casos[] = {
      {"ar_EG.UTF-8", "\u066B"},
      {"pt_BR.UTF-8", ","},
      {"en_US.UTF-8", "."},
  };
  for (const auto& c : casos) {
    ::setenv("LC_ALL", c.locale, 1);
    EXPECT_EXIT(
        {
          platform::QtPlatform real;
          ::_exit(real.DecimalSeparator() == c.separador ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.locale;
  }
  if (antes != nullptr) {
    ::setenv("LC_ALL", guardado.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

// The real platform, with a folder of the test's as the program's folder.
class PlataformaNaPasta : public platform::QtPlatform {
 public:
  explicit PlataformaNaPasta(std::string pasta) : pasta_(std::move(pasta)) {}
  std::string ProgramFolder() override { return pasta_; }

 private:
  std::string pasta_;
};

// The program's own messages for what the real system refuses: each names
// the file and says why, in Portuguese whatever the locale, once.
class RealFailures : public ProgramaFixture {
 protected:
  void TearDown() override {
    real.reset();
    platform::SetCurrent(&plataforma);
  }
  // Starts the program on the fake platform, then hands over to the real one.
  void IniciaNaPasta(const fs::path& programa) {
    ASSERT_TRUE(Inicia());
    real.emplace(programa.string());
  }
  void ClicaHerbicida() {
    P().Itens[QDaninhas][5].RaiseClick();  // Caruru: NIRQUE.EXE
    backend.ClearLogs();
    P().Label2.RaiseClick();
  }
  std::optional<PlataformaNaPasta> real;
};

TEST_F(RealFailures, ProgramThatCannotStartIsNamedWithTheReason) {
  const fs::path nirque = pasta / "NIRQUE.EXE";
  const auto Conteudo = [&](const char* bytes, size_t n) {
    std::ofstream(nirque, std::ios::binary).write(bytes, static_cast<std::streamsize>(n));
  };
  const struct {
    const char* caso;
    std::function<void()> prepara;
    const char* motivo;
  } casos[] = {
      {"missing", [] {}, "arquivo não encontrado"},
      {"a folder", [&] { fs::create_directory(nirque); }, "é uma pasta"},
      {"no execute permission",
       [&] {
         Conteudo("#!/bin/sh\n", 10);
         fs::permissions(nirque, fs::perms::owner_read | fs::perms::owner_write);
       },
       "o arquivo não tem permissão de execução"},
      {"bytes of no program",
       [&] {
         const char lixo[] = "\x13\x9a\x00\xfe\x42\x07\x88\x31\xc4\x00\x5d\x1f\xe0\x66";
         Conteudo(lixo, sizeof lixo);
         fs::permissions(nirque, fs::perms::owner_all);
       },
       "formato de programa inválido"},
      {"a script whose interpreter is missing",
       [&] {
         Conteudo("#!/nao/existe/sh\n", 17);
         fs::permissions(nirque, fs::perms::owner_all);
       },
       "o interpretador que o arquivo pede não foi encontrado"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(nirque.c_str(), 0700), 0); }, "é um FIFO (pipe nomeado)"},
      {"a device", [&] { fs::create_symlink("/dev/null", nirque); }, "é um dispositivo"},
      {"a loop of links",
       [&] {
         fs::create_symlink("laco", nirque);
         fs::create_symlink("NIRQUE.EXE", pasta / "laco");
       },
       "links simbólicos demais no caminho (um laço)"},
  };
  IniciaNaPasta(pasta);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.prepara();
    ClicaHerbicida();
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text,
              "Não foi possível iniciar o programa \"" + nirque.string() + "\": " + c.motivo + ".");
    EXPECT_EQ(backend.Messages()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_FALSE(fs::exists(pasta / "FileTMP.TXT")) << "the state file goes with the failure";
    EXPECT_EQ(TarvelModulo::TopicoAtual, "Daninhas");
    EXPECT_EQ(TarvelModulo::ItemAtual, 5);
    fs::remove(pasta / "laco");
    fs::remove_all(nirque);
  }
}

TEST_F(RealFailures, StateFileThatCannotBeWrittenIsNamedWithTheReason) {
  const fs::path comum = pasta / "arquivo";
  std::ofstream(comum) << "x";
  const fs::path longo = pasta / std::string(300, 'x');
  const struct {
    const char* caso;
    fs::path programa;  // the program's folder
    std::function<void()> prepara;
    const char* motivo;
  } casos[] = {
      {"a folder in its place", pasta, [&] { fs::create_directory(pasta / "FileTMP.TXT"); },
       "é uma pasta"},
      {"a FIFO in its place", pasta,
       [&] { ASSERT_EQ(::mkfifo((pasta / "FileTMP.TXT").c_str(), 0600), 0); },
       "é um FIFO (pipe nomeado)"},
      {"a link in its place", pasta, [&] { fs::create_symlink(comum, pasta / "FileTMP.TXT"); },
       "é um link simbólico"},
      {"a folder that is a file", comum, [] {}, "uma parte do caminho não é uma pasta"},
      {"a folder that is not there", pasta / "nenhuma", [] {}, "arquivo não encontrado"},
      {"a folder name too long", longo, [] {}, "nome longo demais"},
  };
  ASSERT_TRUE(Inicia());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    real.emplace(c.programa.string());
    c.prepara();
    ClicaHerbicida();
    const std::string estado = c.programa.string() + "/FileTMP.TXT";
    ASSERT_EQ(backend.Messages().size(), 1u);
    EXPECT_EQ(backend.Messages()[0].text,
              "Não foi possível gravar o arquivo \"" + estado + "\": " + c.motivo + ".");
    fs::remove(pasta / "FileTMP.TXT");
    real.reset();
  }
  EXPECT_EQ(std::ifstream(comum).get(), 'x');
}
