/*
 * Finds the window named Principal and hides its control Label2; does nothing if that window is
 * absent or the control is not a label.
 */
#include "module/LigacaoPrincipal.h"

#include "ui/Application.h"

namespace principal {

void EscondeLabel2() {
  ui::Form* janela = ui::FindForm("Principal");
  if (janela == nullptr) return;
  if (auto* label = dynamic_cast<ui::Label*>(janela->FindControl("Label2"))) {
    label->SetVisible(false);
  }
}

}  // namespace principal
