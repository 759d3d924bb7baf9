#pragma once

#include <QWidget>

#include "ui/Form.h"

class QAction;
class QCloseEvent;
class QMenu;

namespace ui::qt {

class FormClient;

// The native window of a loaded form: an optional menu bar and, below it, the
// client area that holds the control widgets. It is the form's peer until the
// form unloads; after Detach it never calls into the form or its controls.
class FormWindow final : public QWidget, public ui::FormPeer {
 public:
  explicit FormWindow(ui::Form& form);

  void SyncCaption() override;
  void Detach();
  // Shows the window maximized, with its frame on the work area wherever the
  // desktop keeps it, and tells the window manager it cannot be moved. A
  // window the window manager holds minimized, shaded or elsewhere comes
  // straight back.
  void ShowMaximized();
  // Where the controls lie; control positions are relative to it.
  QWidget& Client();

 protected:
  // The close box unloads the form, if the form agrees; Qt closes nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void AddMenuItems(QMenu& menu, const ui::Menu& parent);
  void ConnectItem(QAction& action, ui::Menu& menu);

  ui::Form* form_ = nullptr;      // null once the form has unloaded
  FormClient* client_ = nullptr;  // child of this window
  bool inTaskbar_ = true;
};

}  // namespace ui::qt
