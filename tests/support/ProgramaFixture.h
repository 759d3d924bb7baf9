#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Programa.h"
#include "module/TarvelModulo.h"
#include "platform/FakePlatform.h"
#include "support/Aguarda.h"
#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"


// Points the fake platform at a new temporary program folder and puts the
// toolkit and the module state back to their start; returns the folder.
std::filesystem::path PreparaAmbiente(platform::FakePlatform& plataforma);
void LimpaAmbiente(const std::filesystem::path& pasta);

// A fresh program on the headless toolkit and the fake platform, with a
// temporary folder as the program's folder. The main window is not loaded
// until a test calls Inicia().
class ProgramaFixture : public ::testing::Test {
 protected:
  ProgramaFixture();
  ~ProgramaFixture() override;

  // Starts the program; false when it ended during start-up.
  bool Inicia();
  Principal& principal() { return programa->principal(); }
  PrincipalControls& P() { return programa->principal().c(); }

  // The picture that the main window's pointer images hold.
  ui::PicturePtr PonteiroNormal() { return P().ImgCursorDefault.Picture(); }
  ui::PicturePtr PonteiroSelecionar() { return P().ImgCursorSelecionar.Picture(); }

  ui::headless::HeadlessBackend backend;
  platform::FakePlatform plataforma;
  std::filesystem::path pasta;
  std::unique_ptr<Programa> programa;
};
