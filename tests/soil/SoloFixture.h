#pragma once

#include <gtest/gtest.h>

#include <string>

#include "soil/Adubacao01.h"
#include "soil/ModuloAdubacaoSolo.h"
#include "support/ProgramaFixture.h"
#include "ui/Format.h"

// The program started, with the soil windows at hand.
class SoloFixture : public ProgramaFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Inicia()); }
  void TearDown() override { ui::SetDecimalSeparator("."); }

  Adubacao01& solo() { return ui::FindForm<Adubacao01>(); }
  Adubacao01Controls& A() { return solo().c(); }
  // As the main window does it.
  void AbreSolo() { solo().Show(); }

  // Chooses the entry of list `lista` whose text is `texto`, as a user would.
  void Escolhe(int lista, const std::string& texto) {
    ui::ComboBox& combo = A().Combo1[lista];
    for (int i = 0; i < combo.ListCount(); ++i) {
      if (combo.List(i) == texto) {
        combo.SetListIndex(i);
        return;
      }
    }
    ADD_FAILURE() << "list " << lista << " has no entry " << texto;
  }

  bool PonteiroEhSelecionar() {
    return ui::Pointer().kind == ui::PointerKind::Custom &&
           ui::Pointer().icon == A().ImgCursorSelecionar.Picture();
  }
  bool PonteiroEhNormal() {
    return ui::Pointer().kind == ui::PointerKind::Custom &&
           ui::Pointer().icon == A().ImgCursorDefault.Picture();
  }
};

// Chooses "&Voltar" of a window.
inline void Voltar(ui::Form& janela) {
  for (ui::Menu* m : janela.Menus()) {
    if (m->Name() == "MenuVoltar") return m->RaiseClick();
  }
  ADD_FAILURE() << janela.Name() << " has no MenuVoltar";
}

// Numbers as the regional settings show them.
inline std::string Regional(const std::string& texto) {
  std::string regional;
  for (char ch : texto) {
    if (ch == '.') {
      regional += ui::DecimalSeparator();
    } else {
      regional += ch;
    }
  }
  return regional;
}
