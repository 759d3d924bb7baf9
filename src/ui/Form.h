#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class Form;

class Menu {
 public:
  Menu(Form& form, std::string name, std::string caption, Menu* parent = nullptr,
       bool visible = true);
  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  bool Visible() const { return visible_; }
  Menu* ParentMenu() const { return parent_; }
  std::function<void()> Click;
  void RaiseClick();

 private:
  std::string name_;
  std::string caption_;
  Menu* parent_;
  bool visible_;
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SyncCaption() = 0;
};

// A window with the old toolkit's life cycle. The form object lives for the
// whole run; its controls exist only while it is loaded: every load builds
// them afresh from the design and every unload throws them away.
class Form : public Container {
 public:
  Form(std::string name, Rect design);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Form& OwnerForm() override { return *this; }

  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  void Load();
  void Unload();
  void Show(ShowMode mode = ShowMode::Modeless);
  void Hide();
  // The title bar's close box: an unload, like the old toolkit's.
  void CloseByUser() { Unload(); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  const Rect& Design() const { return design_; }
  Color BackColor() const { return back_; }
  PicturePtr Picture() const { return picture_; }
  bool ShowInTaskbar() const { return inTaskbar_; }
  const std::vector<Menu*>& Menus() const { return menus_; }
  void AddMenu(Menu* m) { menus_.push_back(m); }

  // Late-bound lookup, as the old code did across windows ("Principal.Label2").
  // Loads the form first when it is not loaded.
  Control* FindControl(const std::string& name, int index = -1);
  template <class T>
  T& Get(const std::string& name, int index = -1) {
    return dynamic_cast<T&>(*FindControl(name, index));
  }

  // Events.
  virtual void Initialize() {}
  virtual void Form_Load() {}
  virtual void Form_Unload() {}
  virtual void Form_MouseMove(const MouseArgs&) {}

  void AttachPeer(FormPeer* peer) { peer_ = peer; }
  bool IsModal() const { return modal_; }

 protected:
  void SetBackColor(Color c) { back_ = c; }
  void SetFormPicture(PicturePtr p) { picture_ = std::move(p); }
  void SetShowInTaskbar(bool shown) { inTaskbar_ = shown; }
  // Builds the controls of the design; called at every load.
  virtual void CreateControls() = 0;
  virtual void DestroyControls() = 0;
  void ForgetControls();

 private:
  std::string name_;
  Rect design_;
  std::string caption_;
  Color back_ = kSysButtonFace;
  PicturePtr picture_;
  bool inTaskbar_ = true;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool initialized_ = false;
  std::vector<Menu*> menus_;
  FormPeer* peer_ = nullptr;
};

// A form whose controls are the members of `Controls`, a struct built at load:
//   struct Controls { explicit Controls(Form& f) : f(f) {} Form& f; Label L{f, ...}; };
template <class Controls>
class FormOf : public Form {
 public:
  using Form::Form;
  // The controls; touching them loads the form first.
  Controls& c() {
    if (!IsLoaded()) Load();
    return *controls_;
  }

 protected:
  // Attaches the window's handlers to freshly built controls.
  virtual void Wire(Controls&) {}
  void CreateControls() override {
    controls_ = std::make_unique<Controls>(*this);
    Wire(*controls_);
  }
  void DestroyControls() override;

 private:
  std::unique_ptr<Controls> controls_;
};

// Controls of an unloaded form may still be running the handler that unloaded
// it, so they are kept until the backend says it is safe to drop them.
void RetireLater(std::shared_ptr<void> controls);
void DropRetired();

template <class Controls>
void FormOf<Controls>::DestroyControls() {
  ForgetControls();
  RetireLater(std::shared_ptr<Controls>(controls_.release()));
}

// A numbered group of controls sharing one handler that gets the index.
template <class T>
class ControlArray {
 public:
  T& operator[](int index) { return *items_.at(index - base_); }
  const T& operator[](int index) const { return *items_.at(index - base_); }
  int LBound() const { return base_; }
  int UBound() const { return base_ + static_cast<int>(items_.size()) - 1; }
  int Count() const { return static_cast<int>(items_.size()); }

  // Members may be added in any order (creation order is z-order); indices
  // must end up contiguous.
  T& Add(Container& parent, const std::string& name, int index, Rect rect) {
    auto item = std::make_unique<T>(parent, name, rect, index);
    item->Click = [this, index] {
      if (OnClick) OnClick(index);
    };
    item->MouseMove = [this, index](const MouseArgs& a) {
      if (OnMouseMove) OnMouseMove(index, a);
    };
    T& ref = *item;
    auto at = items_.begin();
    while (at != items_.end() && (*at)->Index() < index) ++at;
    items_.insert(at, std::move(item));
    base_ = items_.front()->Index();
    return ref;
  }
  std::function<void(int)> OnClick;
  std::function<void(int, const MouseArgs&)> OnMouseMove;

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  int base_ = 0;
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace ui
