/*
 * Runs the form life cycle. Load calls Initialize once per form object, then builds the controls,
 * tells the backend and fires Form_Load. Unload fires Form_Unload while the controls still exist,
 * then clears the state, detaches the peer and destroys the controls. Show and FindControl load on
 * demand, and every window change goes through the current backend. A Menu registers itself with
 * its form when it is constructed.
 */
#include "ui/Form.h"

#include "ui/Application.h"

namespace ui {
namespace {
// Controls of unloaded forms, type-erased as shared_ptr<void>, so the right destructor still runs
// when DropRetired clears the vector.
std::vector<std::shared_ptr<void>> gRetired;

// Depth-first search into nested containers that returns the first match in child order, or
// nullptr.
Control* FindIn(Container& container, const std::string& name, int index) {
  for (Control* c : container.Children()) {
    if (c->Name() == name && c->Index() == index) return c;
    if (auto* inner = dynamic_cast<Container*>(c)) {
      if (Control* found = FindIn(*inner, name, index)) return found;
    }
  }
  return nullptr;
}
}  // namespace

void RetireLater(std::shared_ptr<void> controls) { gRetired.push_back(std::move(controls)); }
void DropRetired() { gRetired.clear(); }

Menu::Menu(Form& form, std::string name, std::string caption, Menu* parent, bool visible)
    : name_(std::move(name)), caption_(std::move(caption)), parent_(parent), visible_(visible) {
  form.AddMenu(this);
}

void Menu::RaiseClick() {
  if (Click) Click();
}

Form::Form(std::string name, Rect design) : name_(std::move(name)), design_(design) {
  RegisterForm(*this);
}

Form::~Form() { UnregisterForm(*this); }

void Form::Load() {
  if (loaded_) return;
  if (!initialized_) {
    initialized_ = true;
    Initialize();
  }
  // Marked loaded before the controls are built and Form_Load runs, so a lookup made from inside
  // them does not start a second load.
  loaded_ = true;
  CreateControls();
  CurrentBackend().FormLoaded(*this);
  Form_Load();
}

void Form::Unload() {
  if (!loaded_) return;
  // Fires while the controls still exist, before any state is cleared.
  Form_Unload();
  visible_ = false;
  loaded_ = false;
  CurrentBackend().FormUnloaded(*this);
  peer_ = nullptr;
  // Last, after the backend has dropped its window and the peer is gone.
  DestroyControls();
}

void Form::ForgetControls() {
  ClearChildren();
  menus_.clear();
}

void Form::Show(ShowMode mode) {
  if (!loaded_) Load();
  if (!loaded_) return;  // its load unloaded it again
  visible_ = true;
  modal_ = mode == ShowMode::Modal;
  CurrentBackend().ShowForm(*this, mode);
  if (mode == ShowMode::Modal) modal_ = false;  // a modal show returns once it has closed
}

void Form::Hide() {
  if (!loaded_) return;
  visible_ = false;
  CurrentBackend().HideForm(*this);
}

void Form::SetCaption(std::string text) {
  caption_ = std::move(text);
  if (peer_ != nullptr) peer_->SyncCaption();
}

Control* Form::FindControl(const std::string& name, int index) {
  if (!loaded_) Load();
  return FindIn(*this, name, index);
}

}  // namespace ui
