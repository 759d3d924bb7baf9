#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
  void Programa(const std::string& nome, bool executavel) {
    std::ofstream(pasta / nome) << "#!/bin/sh\necho started > \"$PWD/marca\"\n";
    fs::permissions(pasta / nome, executavel ? fs::perms::owner_all
                                             : fs::perms::owner_read | fs::perms::owner_write);
  }
  platform::QtPlatform real;
  fs::path pasta;
  fs::path execucao;
  std::optional<std::string> execucaoAntes;
};

TEST_F(RealPlatform, StartsAProgramFromItsFolderWithoutWaiting) {
  Programa("NIRQUE.EXE", true);
  const auto r = real.StartProgram((pasta / "NIRQUE.EXE").string(), pasta.string());
  ASSERT_TRUE(r.ok) << r.error;
  for (int i = 0; i < 100 && !fs::exists(pasta / "marca"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(fs::exists(pasta / "marca")) << "ran in the program's folder";
}

TEST_F(RealPlatform, MissingOrNotExecutableProgramSaysWhy) {
  auto r = real.StartProgram((pasta / "NIRQUE.EXE").string(), pasta.string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "arquivo não encontrado");
  Programa("NIRQUE.EXE", false);
  r = real.StartProgram((pasta / "NIRQUE.EXE").string(), pasta.string());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "o arquivo não pode ser executado");
}

TEST_F(RealPlatform, NameWithShellCharactersIsNotInterpreted) {
  Programa("A;touch injected.EXE", true);
  const auto r = real.StartProgram((pasta / "A;touch injected.EXE").string(), pasta.string());
  ASSERT_TRUE(r.ok) << r.error;
  for (int i = 0; i < 100 && !fs::exists(pasta / "marca"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(fs::exists(pasta / "marca"));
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
