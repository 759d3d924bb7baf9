#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/Application.h"

namespace ui::headless {

// The toolkit without a display, for tests. Message boxes, pointer changes
// and window shows are recorded; a modal show runs the script a test
// registered for that form; End throws ProgramEnded back to the test.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  struct Message {
    std::string text;
    MessageIcon icon;
    std::string title;
  };
  struct ShowRecord {
    std::string form;
    ShowMode mode;
  };

  // Runs while `form` is shown modally; the form is open during the script.
  // Without a script a modal show returns at once, leaving the form loaded.
  void OnModal(const std::string& form, std::function<void(Form&)> script);
  // Runs when a message box is shown (e.g. to check state at that moment).
  std::function<void(const Message&)> onMessage;

  const std::vector<Message>& Messages() const { return messages_; }
  const std::vector<MousePointer>& PointerLog() const { return pointers_; }
  const std::vector<ShowRecord>& Shows() const { return shows_; }
  bool Ended() const { return ended_; }
  void ClearLogs();

  void FormLoaded(Form& form) override;
  void FormUnloaded(Form& form) override;
  void ShowForm(Form& form, ShowMode mode) override;
  void HideForm(Form& form) override;
  void PointerChanged(const MousePointer& pointer) override;
  void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
  [[noreturn]] void End() override;

 private:
  std::unique_ptr<PictureDecoder> decoder_;
  std::map<std::string, std::function<void(Form&)>> scripts_;
  std::vector<Message> messages_;
  std::vector<MousePointer> pointers_;
  std::vector<ShowRecord> shows_;
  bool ended_ = false;
};

}  // namespace ui::headless
