#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Form.h"

namespace ui {

// The application-wide mouse pointer.
struct MousePointer {
  PointerKind kind = PointerKind::Default;
  PicturePtr icon;  // the custom picture, when kind is Custom
  bool operator==(const MousePointer&) const = default;
};

// What a backend must do for the toolkit.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void FormLoaded(Form& form) = 0;    // build the native window, hidden
  virtual void FormUnloaded(Form& form) = 0;  // throw the native window away
  // Modal: returns only once the form has been unloaded (or hidden).
  virtual void ShowForm(Form& form, ShowMode mode) = 0;
  virtual void HideForm(Form& form) = 0;
  virtual void PointerChanged(const MousePointer& pointer) = 0;
  virtual void ShowMessage(const std::string& text, MessageIcon icon,
                           const std::string& title) = 0;
  [[noreturn]] virtual void End() = 0;
};

void SetBackend(Backend* backend);
Backend& CurrentBackend();

// Screen.MousePointer / Screen.MouseIcon.
const MousePointer& Pointer();
void SetPointer(PointerKind kind);
void SetPointerIcon(PicturePtr icon);
// The custom pointer with `icon`: the code first, then the picture.
void SetCustomPointer(PicturePtr icon);

// Modal message box with an OK button. Lines are separated by CR.
void MsgBox(const std::string& text, MessageIcon icon, const std::string& title);

// Ends the program at once: no form gets an unload.
[[noreturn]] void End();

// Thrown by the headless backend's End so a test can see the program end.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended") {}
};

// One instance per form, found by name.
void RegisterForm(Form& form);
void UnregisterForm(Form& form);
Form* FindForm(const std::string& name);
template <class T>
T& FindForm() {
  return dynamic_cast<T&>(*FindForm(T::kName));
}
const std::vector<Form*>& AllForms();

}  // namespace ui
