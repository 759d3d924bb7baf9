/*
 * Builds the main window, then the calculator and soil windows, and keeps them for the whole run;
 * teardown goes in reverse and removes the picture handler last. The handler is installed before
 * anything loads, so a picture that fails during construction is reported in a message box.
 */
#include "app/Programa.h"

#include "calculators/Janelas.h"
#include "module/TarvelModulo.h"
#include "pages/PageHolder.h"
#include "soil/Janelas.h"
#include "ui/Application.h"

namespace {
void AvisaImagemFaltando(const std::string& path, const std::string& motivo) {
  ui::MsgBox("Não foi possível abrir a imagem \"" + path + "\": " + motivo + ".",
             ui::MessageIcon::Exclamation, TarvelModulo::kTituloPrograma);
}
}  // namespace

Programa::Programa() {
  ui::SetPictureFailureHandler(AvisaImagemFaltando);
  principal_ = std::make_unique<Principal>();
  for (auto& janela : calculators::CriaJanelas()) janelas_.push_back(std::move(janela));
  for (auto& janela : soil::CriaJanelas()) janelas_.push_back(std::move(janela));
}

Programa::~Programa() {
  janelas_.clear();
  principal_.reset();
  pages::ResetHolders();
  ui::DropRetired();
  ui::SetPictureFailureHandler(nullptr);
}

void Programa::Inicia() { principal_->Show(); }
