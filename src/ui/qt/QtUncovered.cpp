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

// Sees the crossings and moves Qt hands to the windows themselves, before it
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
      case QEvent::Leave:
        if (window == moved_) moved_ = nullptr;
        // Where the window's leave and its enter are both waiting, as when a
        // window over it comes and goes at once, Qt drops the enter and
        // hands on the leave alone: the check after a leave asks the server.
        [[fallthrough]];
      case QEvent::Enter:
        // A pointer that moves in brings its own move right behind the
        // enter; the check comes after what is already queued.
        crossed_ = window;
        check_.start();
        break;
      case QEvent::MouseMove:
        if (window == crossed_) crossed_ = nullptr;
        moved_ = window;
        movedAt_ = static_cast<QMouseEvent*>(event)->globalPosition();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void MoveIfStill() {
    QWindow* window = crossed_;
    crossed_ = nullptr;
    if (window == nullptr || !window->isVisible()) return;
    if (QApplication::activePopupWidget() != nullptr) return;
    if (QWindow* modal = QGuiApplication::modalWindow(); modal != nullptr && modal != window) {
      return;
    }
    // Where the pointer is now and what the screen shows there, asked of the
    // server: while a window that is going still lies above, the move is not
    // this one's.
    const QPoint global = QCursor::pos();
    // The window had its move here already.
    if (window == moved_ && (movedAt_ - QPointF(global)).manhattanLength() <= 1.0) return;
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

  QPointer<QWindow> crossed_;  // entered or left, and no move since
  QPointer<QWindow> moved_;    // the latest move, while the pointer stays in
  QPointF movedAt_;
  QTimer check_;
};

}  // namespace

void MoveWhereUncovered(QObject& owner) { new UncoverWatch(owner); }

}  // namespace ui::qt
