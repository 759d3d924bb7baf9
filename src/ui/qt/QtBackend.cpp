#include "ui/qt/QtBackend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "ui/qt/QtCaptionLayout.h"
#include "ui/qt/QtControls.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtFormWindow.h"
#include "ui/qt/QtUncovered.h"
#include "ui/qt/WindowHints.h"
#include "ui/qt/WindowStatePolicy.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define TARVEL_LEAK_CHECK_AT_END 1
#endif

namespace ui::qt {
namespace {

// Runs when Qt deletes it: deleteLater waits until control is back in the
// event loop that was running at the unload, never inside a modal loop
// opened since, so every handler of the unloaded controls has returned.
class AfterUnload final : public QObject {
 public:
  explicit AfterUnload(QObject& owner) : QObject(&owner) {}
  ~AfterUnload() override {
    ui::DropRetired();
    // The program ends when its last form is gone, as the old toolkit's did.
    // quit does nothing while the main loop is not yet running.
    for (const ui::Form* form : ui::AllForms()) {
      if (form->IsLoaded()) return;
    }
    QCoreApplication::quit();
  }
};

QCursor ToCursor(const ui::MousePointer& pointer) {
  if (pointer.kind == ui::PointerKind::Custom && pointer.icon) {
    return QCursor(QPixmap::fromImage(ImageOf(*pointer.icon)), pointer.icon->HotSpotX(),
                   pointer.icon->HotSpotY());
  }
  if (pointer.kind == ui::PointerKind::Hourglass) return QCursor(Qt::WaitCursor);
  return QCursor(Qt::ArrowCursor);
}

}  // namespace

QtBackend::QtBackend() {
  ui::SetBackend(this);
  ui::SetTextMeasurer(this);
  ui::SetPictureDecoder(&decoder_);
  // Controls are placed in Qt's logical pixels; Qt scales those to the
  // desktop's font size by itself.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  ui::SetTwipsPerPixel(static_cast<int>(std::lround(1440.0 / dpi)));
  WatchWindows();
  MoveWhereUncovered(context_);
}

QtBackend::~QtBackend() {
  ui::SetPictureDecoder(nullptr);
  ui::SetTextMeasurer(nullptr);
  ui::SetBackend(nullptr);
  for (auto& [form, window] : windows_) {
    form->AttachPeer(nullptr);
    window.widget->Detach();
  }
  if (pointerOverridden_ && QGuiApplication::overrideCursor() != nullptr) {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtBackend::SetWindowIcon(ui::PicturePtr icon) {
  icon_ = std::move(icon);
  QApplication::setWindowIcon(icon_ ? QIcon(QPixmap::fromImage(ImageOf(*icon_))) : QIcon());
}

void QtBackend::AtEnd(std::function<void()> callback) { atEnd_.push_back(std::move(callback)); }

QWidget* QtBackend::WindowOf(const ui::Form& form) const {
  const auto found = windows_.find(&form);
  return found != windows_.end() ? found->second.widget.get() : nullptr;
}

QWidget* QtBackend::WidgetOf(const ui::Control& control) { return ui::qt::WidgetOf(control); }

void QtBackend::FormLoaded(ui::Form& form) {
  auto window = std::make_unique<FormWindow>(form);
  form.AttachPeer(window.get());
  windows_[&form] = Window{std::move(window), nullptr};
}

void QtBackend::FormUnloaded(ui::Form& form) {
  const auto found = windows_.find(&form);
  if (found == windows_.end()) return;
  Window window = std::move(found->second);
  windows_.erase(found);
  form.AttachPeer(nullptr);
  window.widget->Detach();
  if (window.modalLoop != nullptr) window.modalLoop->quit();
  window.widget->hide();
  // The unload may come from one of the window's own event handlers.
  window.widget.release()->deleteLater();
  (new AfterUnload(context_))->deleteLater();
}

void QtBackend::ShowForm(ui::Form& form, ui::ShowMode mode) {
  const auto found = windows_.find(&form);
  if (found == windows_.end()) return;
  FormWindow& window = *found->second.widget;

  window.SyncCaption();
  window.Client().update();

  // A modal window belongs to the one in front of the program when it opens.
  FormWindow* owner = nullptr;
  unsigned long latest = 0;
  for (const auto& [other, shown] : windows_) {
    if (other != &form && shown.widget->isVisible() && shown.shown >= latest) {
      owner = shown.widget.get();
      latest = shown.shown;
    }
  }
  found->second.shown = ++shows_;

  const Qt::WindowModality modality =
      mode == ui::ShowMode::Modal ? Qt::ApplicationModal : Qt::NonModal;
  if (window.windowModality() != modality) {
    window.hide();  // Qt takes a new modality only on a hidden window
    window.setWindowModality(modality);
  }
  window.ShowMaximized();
  if (mode == ui::ShowMode::Modal) NameOwner(window, owner);
  window.raise();
  window.activateWindow();
  if (mode != ui::ShowMode::Modal || !form.IsLoaded() || !form.IsVisible()) return;

  QEventLoop loop;
  found->second.modalLoop = &loop;
  loop.exec();  // until FormUnloaded or HideForm quits it
  const auto still = windows_.find(&form);
  if (still != windows_.end() && still->second.modalLoop == &loop) {
    still->second.modalLoop = nullptr;
  }
}

void QtBackend::HideForm(ui::Form& form) {
  const auto found = windows_.find(&form);
  if (found == windows_.end()) return;
  found->second.widget->hide();
  if (QEventLoop* loop = std::exchange(found->second.modalLoop, nullptr)) loop->quit();
}

// One override cursor at most: later pointers replace it. Handlers set the
// pointer on every mouse move, so an unchanged pointer is left alone.
void QtBackend::PointerChanged(const ui::MousePointer& pointer) {
  const bool overridden = QGuiApplication::overrideCursor() != nullptr;
  if (pointerOverridden_ && overridden && pointer == shownPointer_) return;
  const QCursor cursor = ToCursor(pointer);
  if (overridden) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
  }
  shownPointer_ = pointer;
  pointerOverridden_ = true;
}

void QtBackend::ShowMessage(const std::string& text, ui::MessageIcon icon,
                            const std::string& title) {
  QMessageBox box(
      icon == ui::MessageIcon::Information ? QMessageBox::Information : QMessageBox::Warning,
      ToDisplayText(title), ToDisplayText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void QtBackend::End() {
  for (const auto& callback : atEnd_) callback();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#ifdef TARVEL_LEAK_CHECK_AT_END
  // The immediate end skips the leak check the sanitizer makes at exit.
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

std::pair<int, int> QtBackend::Measure(const std::string& text, const ui::Font& font) {
  const QFontMetrics metrics(ToQFont(font));
  const QSize size = metrics.size(Qt::TextShowMnemonic, ToDisplayText(text));
  const int twips = ui::TwipsPerPixel();
  return {size.width() * twips, size.height() * twips};
}

bool QtBackend::Fits(const ui::Label& label, const std::string& text) {
  return CaptionFits(label, ToDisplayText(text));
}

}  // namespace ui::qt
