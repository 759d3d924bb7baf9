#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/QtPlatform.h"

namespace fs = std::filesystem;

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
    for (int i = 0; i < 100 && !fs::exists(em / "marca"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fs::exists(em / "marca");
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

TEST_F(RealPlatform, MissingOrNotExecutableProgramSaysWhy) {
  auto r = real.StartProgram((pasta / "NIRQUE.EXE").string(), pasta.string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "arquivo não encontrado");
  Programa(pasta / "NIRQUE.EXE", false);
  r = real.StartProgram((pasta / "NIRQUE.EXE").string(), pasta.string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "o arquivo não pode ser executado");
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
