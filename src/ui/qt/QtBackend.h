#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Application.h"
#include "ui/qt/QtPictureDecoder.h"

class QEventLoop;
class QWidget;

namespace ui::qt {

class FormWindow;

// The toolkit on Qt Widgets. Create it after the QApplication: for as long as
// it lives it is the toolkit's backend, text measurer and picture decoder.
class QtBackend final : public ui::Backend, public ui::TextMeasurer {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // The icon of every window of the program.
  void SetWindowIcon(ui::PicturePtr icon);
  // Runs at End, in the order added, before the process goes.
  void AtEnd(std::function<void()> callback);

  // The window of a loaded form and the widget of one of its controls;
  // nullptr when not loaded.
  QWidget* WindowOf(const ui::Form& form) const;
  static QWidget* WidgetOf(const ui::Control& control);

  void FormLoaded(ui::Form& form) override;
  void FormUnloaded(ui::Form& form) override;
  void ShowForm(ui::Form& form, ui::ShowMode mode) override;
  void HideForm(ui::Form& form) override;
  void PointerChanged(const ui::MousePointer& pointer) override;
  void ShowMessage(const std::string& text, ui::MessageIcon icon,
                   const std::string& title) override;
  [[noreturn]] void End() override;

  std::pair<int, int> Measure(const std::string& text, const ui::Font& font) override;
  bool Fits(const ui::Label& label, const std::string& text) override;

 private:
  struct Window {
    std::unique_ptr<FormWindow> widget;
    QEventLoop* modalLoop = nullptr;  // while a modal Show of the form runs
    unsigned long shown = 0;          // when it was last shown; later is more recent
  };

  QtPictureDecoder decoder_;
  std::map<ui::Form*, Window, std::less<>> windows_;
  ui::PicturePtr icon_;
  std::vector<std::function<void()>> atEnd_;
  unsigned long shows_ = 0;
  ui::MousePointer shownPointer_;
  bool pointerOverridden_ = false;
  QObject context_;  // parent of the backend's deferred work, which dies with it
};

}  // namespace ui::qt
