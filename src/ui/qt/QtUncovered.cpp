#include "ui/qt/QtUncovered.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/qt/QtFormWindow.h"

namespace ui::qt {
namespace {

// Sees the enters and moves Qt hands to the windows themselves, before it
// hands them on to the widgets: one of each per crossing or motion.
class UncoverWatch final : public QObject {
 public:
  explicit UncoverWatch(QObject& owner) : QObject(&owner) {
    check_.setSingleShot(true);
    check_.setInterval(0);
    connect(&check_, &QTimer::timeout, this, [this] { MoveIfStill(); });
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (!target->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(target);
    switch (event->type()) {
      case QEvent::Enter:
        // A pointer that moves in brings its own move right behind the
        // enter; the check comes after what is already queued.
        entered_ = window;
        check_.start();
        break;
      case QEvent::MouseMove:
      case QEvent::Leave:
        if (window == entered_) entered_ = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void MoveIfStill() {
    QWindow* window = entered_;
    entered_ = nullptr;
    if (window == nullptr || !window->isVisible()) return;
    if (QApplication::activePopupWidget() != nullptr) return;
    if (QWindow* modal = QGuiApplication::modalWindow(); modal != nullptr && modal != window) {
      return;
    }
    // Where the pointer is now and what the screen shows there, asked of the
    // server: while a window that is going still lies above, the move is not
    // this one's.
    const QPoint global = QCursor::pos();
    QWidget* top = QApplication::topLevelAt(global);
    if (top == nullptr || top->windowHandle() != window ||
        dynamic_cast<FormWindow*>(top) == nullptr) {
      return;
    }
    const QPointF local = window->mapFromGlobal(QPointF(global));
    QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
  }

  QPointer<QWindow> entered_;  // entered, and the pointer has not moved since
  QTimer check_;
};

}  // namespace

void MoveWhereUncovered(QObject& owner) { new UncoverWatch(owner); }

}  // namespace ui::qt
