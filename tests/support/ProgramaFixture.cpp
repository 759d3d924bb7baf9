#include "support/ProgramaFixture.h"

#include <atomic>
#include <unistd.h>

#include "ui/Format.h"
#include "ui/Picture.h"

ProgramaFixture::ProgramaFixture() {
  static std::atomic<int> serial{0};
  pasta = std::filesystem::temp_directory_path() /
          ("tarvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(pasta);
  plataforma.programFolder = pasta.string();
  ui::SetAssetRoot(TARVEL_ASSET_DIR);
  ui::SetDecimalSeparator('.');
  ui::SetTwipsPerPixel(15);
  TarvelModulo::Reinicia();
  programa = std::make_unique<Programa>();
}

ProgramaFixture::~ProgramaFixture() {
  programa.reset();
  TarvelModulo::Reinicia();
  std::error_code ec;
  std::filesystem::remove_all(pasta, ec);
}

bool ProgramaFixture::Inicia() {
  try {
    programa->Inicia();
    return true;
  } catch (const ui::ProgramEnded&) {
    return false;
  }
}
