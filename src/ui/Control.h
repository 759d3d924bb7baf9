#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Picture.h"
#include "ui/Types.h"

namespace ui {

class Form;
class Control;

// What changed on a control, so a backend can update only that.
enum class Change { Geometry, Visible, Enabled, Look, Caption, Picture, Items, Selection, Chart };

// The backend's side of one control (a widget, or nothing in tests).
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Sync(Change change) = 0;
};

// Something that holds controls: a form, a frame or a picture box.
class Container {
 public:
  virtual ~Container() = default;
  virtual Form& OwnerForm() = 0;
  const std::vector<Control*>& Children() const { return children_; }
  void AddChild(Control* c) { children_.push_back(c); }
  void ClearChildren() { children_.clear(); }

 private:
  std::vector<Control*> children_;  // creation order: later ones lie on top
};

enum class ControlKind { Label, Image, PictureBox, Frame, ComboBox, OptionButton, Chart };

class Control {
 public:
  Control(Container& parent, ControlKind kind, std::string name, Rect rect, int index);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  Container& Parent() const { return parent_; }
  Form& OwnerForm() const { return parent_.OwnerForm(); }

  int Left() const { return rect_.left; }
  int Top() const { return rect_.top; }
  int Width() const { return rect_.width; }
  int Height() const { return rect_.height; }
  const Rect& Geometry() const { return rect_; }
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);
  void Move(int left, int top);
  void SetGeometry(const Rect& r);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  // Events. Backends and tests raise them; windows attach their handlers.
  std::function<void()> Click;
  std::function<void(const MouseArgs&)> MouseMove;
  void RaiseClick();
  void RaiseMouseMove(const MouseArgs& args = {});

  void AttachPeer(ControlPeer* peer) { peer_ = peer; }
  ControlPeer* Peer() const { return peer_; }

 protected:
  void Changed(Change change);

 private:
  Container& parent_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Rect rect_;
  bool visible_ = true;
  bool enabled_ = true;
  ControlPeer* peer_ = nullptr;
};

class Label;

// Measures text for labels; the Qt backend supplies one.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width and height in twips of `text` drawn with `font`.
  virtual std::pair<int, int> Measure(const std::string& text, const Font& font) = 0;
  // Whether `text`, drawn as the caption of `label`, lies whole inside it.
  virtual bool Fits(const Label& label, const std::string& text) = 0;
};
void SetTextMeasurer(TextMeasurer* measurer);

// Twips to the pixel of the display in use (15 on the designed display).
int TwipsPerPixel();
void SetTwipsPerPixel(int twips);

class Label : public Control {
 public:
  Label(Container& parent, std::string name, Rect rect, int index = -1);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return fore_; }
  void SetForeColor(Color c);
  BackStyle Style() const { return backStyle_; }
  void SetBackStyle(BackStyle s);
  BorderStyle Border() const { return border_; }
  void SetBorder(BorderStyle b);
  Alignment Align() const { return align_; }
  void SetAlignment(Alignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);

  // Whether `text` as this label's caption would be drawn whole inside the
  // label, with letters narrowed no further than they stay legible. Always
  // true where nothing measures text (the headless backend).
  bool Fits(const std::string& text) const;

 private:
  void FitToCaption();
  std::string caption_;
  Color back_ = kSysButtonFace;
  Color fore_ = kSysWindowText;
  BackStyle backStyle_ = BackStyle::Opaque;
  BorderStyle border_ = BorderStyle::None;
  Alignment align_ = Alignment::Left;
  bool autoSize_ = false;
  ui::Font font_;
};

// An image: shows its picture at its own size, or stretched to the control.
// Without a picture it is an invisible click area.
class Image : public Control {
 public:
  Image(Container& parent, std::string name, Rect rect, int index = -1);
  const PicturePtr& Picture() const { return picture_; }
  void SetPicture(PicturePtr p);  // takes the picture's size unless stretching
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);

 private:
  PicturePtr picture_;
  bool stretch_ = false;
};

class PictureBox : public Control, public Container {
 public:
  PictureBox(Container& parent, std::string name, Rect rect, int index = -1);
  Form& OwnerForm() override { return Control::OwnerForm(); }
  const PicturePtr& Picture() const { return picture_; }
  void SetPicture(PicturePtr p);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  BorderStyle Border() const { return border_; }
  void SetBorder(BorderStyle b);

 private:
  PicturePtr picture_;
  Color back_ = kWhite;
  BorderStyle border_ = BorderStyle::None;
};

class Frame : public Control, public Container {
 public:
  Frame(Container& parent, std::string name, Rect rect, int index = -1);
  Form& OwnerForm() override { return Control::OwnerForm(); }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return fore_; }
  void SetForeColor(Color c);
  BorderStyle Border() const { return border_; }
  void SetBorder(BorderStyle b);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);

 private:
  std::string caption_;
  Color back_ = kSysButtonFace;
  Color fore_ = kSysWindowText;
  BorderStyle border_ = BorderStyle::FixedSingle;
  ui::Font font_;
};

// Pick-only drop-down list. Entries are start + k * step up to end; choosing
// one, by the user or from code, raises Click synchronously.
class ComboBox : public Control {
 public:
  ComboBox(Container& parent, std::string name, Rect rect, int index = -1);

  void Clear();
  // Appends the entries; format is "0", "0.0" or "0.00". No Click.
  void Fill(double start, double end, double step, const std::string& format);
  // Selects the entry nearest to (value - start) / step, halves to even.
  // A value outside the entries is clamped to the first or last entry.
  void Select(double value);
  int ListIndex() const { return listIndex_; }  // -1: no selection
  void SetListIndex(int index);                 // raises Click when index >= 0
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const { return items_.at(i); }
  const std::vector<std::string>& Items() const { return items_; }
  std::string Text() const { return listIndex_ >= 0 ? items_[listIndex_] : std::string(); }
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);

 private:
  std::vector<std::string> items_;
  double start_ = 0;
  double step_ = 1;
  int listIndex_ = -1;
  ui::Font font_;
};

// Option button: grouped by its container; selecting one clears the others.
// Setting it selected from code raises Click, like the user's choice.
class OptionButton : public Control {
 public:
  OptionButton(Container& parent, std::string name, Rect rect, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string text);
  bool Value() const { return value_; }
  void SetValue(bool on);
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return fore_; }
  void SetForeColor(Color c);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);

 private:
  std::string caption_;
  bool value_ = false;
  Color back_ = kSysButtonFace;
  Color fore_ = kSysWindowText;
  ui::Font font_;
};

// Bar chart of one data row of labelled columns, with a title.
class Chart : public Control {
 public:
  Chart(Container& parent, std::string name, Rect rect, int index = -1);
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  void SetColumnCount(int n);
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  bool AutoIncrement() const { return autoIncrement_; }
  void SetAutoIncrement(bool on) { autoIncrement_ = on; }
  int Column() const { return column_; }  // 1-based current column
  void SetColumn(int c);
  const std::string& ColumnLabel() const;
  void SetColumnLabel(std::string text);
  // The current column's value; a text that is not a number leaves it empty.
  void SetData(double value);
  void SetData(const std::string& text);
  std::optional<double> Data() const;
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int m) { drawMode_ = m; }
  const std::string& TitleText() const { return title_; }
  void SetTitleText(std::string text);

  struct Column {
    std::string label;
    std::optional<double> value;
  };
  const std::vector<struct Column>& Columns() const { return columns_; }

 private:
  std::vector<struct Column> columns_;
  int rowCount_ = 1;
  bool autoIncrement_ = false;
  int column_ = 1;
  int drawMode_ = 0;
  std::string title_;
};

}  // namespace ui
