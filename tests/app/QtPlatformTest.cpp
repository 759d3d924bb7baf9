#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/QtPlatform.h"

namespace fs = std::filesystem;

class RealPlatform : public ::testing::Test {
 protected:
  RealPlatform() {
    pasta = fs::temp_directory_path() / ("tarvel-real-" + std::to_string(::getpid()));
    fs::create_directories(pasta);
  }
  ~RealPlatform() override { fs::remove_all(pasta); }
  void Programa(const std::string& nome, bool executavel) {
    std::ofstream(pasta / nome) << "#!/bin/sh\necho started > \"$PWD/marca\"\n";
    fs::permissions(pasta / nome, executavel ? fs::perms::owner_all
                                             : fs::perms::owner_read | fs::perms::owner_write);
  }
  platform::QtPlatform real;
  fs::path pasta;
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
  platform::QtPlatform segunda;
  EXPECT_FALSE(segunda.AcquireSingleCopy());
  real.ReleaseSingleCopy();
  EXPECT_TRUE(segunda.AcquireSingleCopy());
  segunda.ReleaseSingleCopy();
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
