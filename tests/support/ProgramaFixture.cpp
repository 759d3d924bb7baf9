/*
 * Gives each fixture its own temporary program folder, named by process id and a per-process
 * counter, and puts the toolkit settings and the module state back to their start; teardown resets
 * the module again and removes the folder.
 */
#include "support/ProgramaFixture.h"

#include <unistd.h>

#include <atomic>

#include "ui/Format.h"
#include "ui/Picture.h"

std::filesystem::path PreparaAmbiente(platform::FakePlatform& plataforma) {
  static std::atomic<int> serial{0};
  auto pasta = std::filesystem::temp_directory_path() /
               ("tarvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(pasta);
  plataforma.programFolder = pasta.string();
  ui::SetAssetRoot(TARVEL_ASSET_DIR);
  ui::SetDecimalSeparator(".");
  ui::SetTwipsPerPixel(15);
  TarvelModulo::Reinicia();
  return pasta;
}

void LimpaAmbiente(const std::filesystem::path& pasta) {
  TarvelModulo::Reinicia();
  std::error_code ec;
  // Errors are collected rather than thrown, so a failed removal cannot throw out of the fixture's
  // destructor.
  std::filesystem::remove_all(pasta, ec);
}

ProgramaFixture::ProgramaFixture() : pasta(PreparaAmbiente(plataforma)) {
  programa = std::make_unique<Programa>();
}

ProgramaFixture::~ProgramaFixture() {
  // The program goes before the module is reset and its folder removed.
  programa.reset();
  LimpaAmbiente(pasta);
}

bool ProgramaFixture::Inicia() {
  try {
    programa->Inicia();
    return true;
  } catch (const ui::ProgramEnded&) {
    return false;
  }
}
