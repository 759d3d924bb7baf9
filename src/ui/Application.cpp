/*
 * Holds the toolkit's process-wide state: the current backend, the mouse pointer and the list of
 * live forms. Every call that shows something goes through CurrentBackend, which throws while no
 * backend is set.
 */
#include "ui/Application.h"

#include <algorithm>
#include <cstdlib>

namespace ui {
namespace {
Backend* gBackend = nullptr;
MousePointer gPointer;
std::vector<Form*> gForms;
}  // namespace

void SetBackend(Backend* backend) {
  gBackend = backend;
  // A new backend starts from the default pointer.
  gPointer = {};
}

Backend& CurrentBackend() {
  if (gBackend == nullptr) throw std::logic_error("no toolkit backend");
  return *gBackend;
}

const MousePointer& Pointer() { return gPointer; }

void SetPointer(PointerKind kind) {
  gPointer.kind = kind;
  CurrentBackend().PointerChanged(gPointer);
}

void SetPointerIcon(PicturePtr icon) {
  gPointer.icon = std::move(icon);
  CurrentBackend().PointerChanged(gPointer);
}

void SetCustomPointer(PicturePtr icon) {
  // The backend is notified twice, once for the kind and once for the icon.
  SetPointer(PointerKind::Custom);
  SetPointerIcon(std::move(icon));
}

void MsgBox(const std::string& text, MessageIcon icon, const std::string& title) {
  CurrentBackend().ShowMessage(text, icon, title);
}

void End() {
  CurrentBackend().End();
  std::abort();  // a backend's End never comes back
}

void RegisterForm(Form& form) { gForms.push_back(&form); }

// Removes every entry for this form.
void UnregisterForm(Form& form) { std::erase(gForms, &form); }

Form* FindForm(const std::string& name) {
  for (Form* f : gForms) {
    // When several forms share a name, the first one registered wins.
    if (f->Name() == name) return f;
  }
  return nullptr;
}

const std::vector<Form*>& AllForms() { return gForms; }

}  // namespace ui
