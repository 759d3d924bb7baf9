#include "ui/qt/QtFormWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "ui/qt/QtControls.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtPictureDecoder.h"
#include "ui/qt/WindowHints.h"
#include "ui/qt/WindowStatePolicy.h"
#include "ui/qt/X11Helpers.h"

namespace ui::qt {

// The form's own background: its colour, its picture from the top-left
// corner, and the mouse moves that land on no control.
class FormClient final : public QWidget {
 public:
  FormClient(ui::Form& form, QWidget& window) : QWidget(&window), form_(&form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // its colour fills it
  }
  void Detach() { form_ = nullptr; }

 protected:
  // Colour and picture are read at every paint: the form changes them
  // without telling its peer.
  void paintEvent(QPaintEvent* event) override {
    if (form_ == nullptr) return;
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(form_->BackColor()));
    if (const ui::PicturePtr picture = form_->Picture()) {
      DrawPicture(painter, ImageOf(*picture));
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    if (form_ != nullptr) form_->Form_MouseMove(ToMouseArgs(*event));
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

 private:
  ui::Form* form_ = nullptr;
};

namespace {

std::vector<ui::Menu*> VisibleChildren(const ui::Form& form, const ui::Menu* parent) {
  std::vector<ui::Menu*> children;
  for (ui::Menu* menu : form.Menus()) {
    if (menu->ParentMenu() == parent && menu->Visible()) children.push_back(menu);
  }
  return children;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(&form),
      client_(new FormClient(form, *this)),
      inTaskbar_(form.ShowInTaskbar()) {
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);  // owned by this window
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_);
  BuildMenus();
  BuildControlWidgets(form, *client_);
  SyncCaption();
}

void FormWindow::SyncCaption() {
  if (form_ != nullptr) setWindowTitle(ToDisplayText(form_->Caption()));
}

void FormWindow::Detach() {
  if (form_ == nullptr) return;
  DetachControlWidgets(*form_);
  client_->Detach();
  form_ = nullptr;
}

QWidget& FormWindow::Client() { return *client_; }

void FormWindow::ShowMaximized() {
  const bool mapped = !isVisible();
  if (mapped) {
    // Without a window manager nobody maximizes it, so it starts at the work
    // area's place and size.
    setGeometry(screen()->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    HintsBeforeMap(*this, inTaskbar_);
  }
  show();
  if (x11::LinkOf(*this)) {
    KeepWholePixelSizes(*this);
    KeepWhole(*this, true, mapped);
    return;
  }
  // Off X11 Qt's own pixels are all there is.
  const QRect client = geometry();
  const QRect frame = frameGeometry();
  const QRect area = screen()->availableGeometry();
  if (isMaximized() && area.contains(frame)) return;
  const QRect target = area.marginsRemoved(
      QMargins(client.left() - frame.left(), client.top() - frame.top(),
               frame.right() - client.right(), frame.bottom() - client.bottom()));
  if (client != target) setGeometry(target);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_ != nullptr) form_->CloseByUser();
}

// Menus never change after the load, so the bar is built once. A top-level
// menu without items is an action of the bar itself.
void FormWindow::BuildMenus() {
  const std::vector<ui::Menu*> top = VisibleChildren(*form_, nullptr);
  if (top.empty()) return;
  auto* bar = new QMenuBar(this);  // owned by this window
  layout()->setMenuBar(bar);
  for (ui::Menu* menu : top) {
    const QString caption = QString::fromStdString(menu->Caption());
    if (VisibleChildren(*form_, menu).empty()) {
      ConnectItem(*bar->addAction(caption), *menu);
    } else {
      AddMenuItems(*bar->addMenu(caption), *menu);
    }
  }
}

void FormWindow::AddMenuItems(QMenu& menu, const ui::Menu& parent) {
  for (ui::Menu* child : VisibleChildren(*form_, &parent)) {
    const QString caption = QString::fromStdString(child->Caption());
    if (caption == QLatin1String("-")) {
      menu.addSeparator();
    } else if (!VisibleChildren(*form_, child).empty()) {
      AddMenuItems(*menu.addMenu(caption), *child);
    } else {
      ConnectItem(*menu.addAction(caption), *child);
    }
  }
}

void FormWindow::ConnectItem(QAction& action, ui::Menu& menu) {
  connect(&action, &QAction::triggered, this, [this, &menu] {
    if (form_ != nullptr) menu.RaiseClick();
  });
}

}  // namespace ui::qt
