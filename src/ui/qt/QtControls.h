#pragma once

#include "ui/Control.h"

class QWidget;

namespace ui::qt {

// The widget of one control, which is also the control's peer. Once its form
// unloads the widget is detached: the control may be gone before Qt deletes
// the widget, so a detached widget never touches it again.
class ControlWidget : public ui::ControlPeer {
 public:
  virtual QWidget& Widget() = 0;
  virtual void Detach() = 0;
};

// Builds one widget per control of `container` inside `parent`, recursing
// into frames and picture boxes, in creation order so later controls lie on
// top, and attaches each as its control's peer.
void BuildControlWidgets(ui::Container& container, QWidget& parent);

// Detaches every control of `container`, recursively, from its widget.
void DetachControlWidgets(ui::Container& container);

// The widget of a control on a loaded form, or nullptr.
QWidget* WidgetOf(const ui::Control& control);

}  // namespace ui::qt
