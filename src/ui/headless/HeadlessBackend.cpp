/*
 * Backend for tests. Constructing it installs it as the current backend, with a Qt-based picture
 * decoder and no text measurer; the destructor removes them. Form events are only logged, a modal
 * show runs the script registered for that form's name, and End throws.
 */
#include "ui/headless/HeadlessBackend.h"

#include "ui/qt/QtPictureDecoder.h"

namespace ui::headless {

HeadlessBackend::HeadlessBackend() : decoder_(std::make_unique<ui::qt::QtPictureDecoder>()) {
  SetBackend(this);
  SetPictureDecoder(decoder_.get());
  SetTextMeasurer(nullptr);
}

HeadlessBackend::~HeadlessBackend() {
  SetPictureDecoder(nullptr);
  SetBackend(nullptr);
  // Nothing else in this backend calls DropRetired, so controls of forms unloaded during a test
  // are released only here.
  DropRetired();
}

void HeadlessBackend::OnModal(const std::string& form, std::function<void(Form&)> script) {
  // A second registration for the same form name replaces the earlier script.
  scripts_[form] = std::move(script);
}

void HeadlessBackend::ClearLogs() {
  messages_.clear();
  pointers_.clear();
  shows_.clear();
}

void HeadlessBackend::FormLoaded(Form&) {}
void HeadlessBackend::FormUnloaded(Form&) {}

void HeadlessBackend::ShowForm(Form& form, ShowMode mode) {
  shows_.push_back({form.Name(), mode});
  // Modeless shows are only logged.
  if (mode != ShowMode::Modal) return;
  auto it = scripts_.find(form.Name());
  if (it != scripts_.end()) {
    auto script = it->second;  // the script may register others
    // Runs inside Form::Show, after it has set the form visible and modal, so the script sees
    // IsModal() as true.
    script(form);
  }
}

void HeadlessBackend::HideForm(Form&) {}

void HeadlessBackend::PointerChanged(const MousePointer& pointer) { pointers_.push_back(pointer); }

void HeadlessBackend::ShowMessage(const std::string& text, MessageIcon icon,
                                  const std::string& title) {
  messages_.push_back({text, icon, title});
  // The callback gets a reference into messages_ that stays valid only until the next message is
  // stored.
  if (onMessage) onMessage(messages_.back());
}

void HeadlessBackend::End() {
  // Set before throwing, so a test that catches ProgramEnded can still check Ended().
  ended_ = true;
  throw ProgramEnded();
}

}  // namespace ui::headless
