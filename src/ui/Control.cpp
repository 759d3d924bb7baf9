/*
 * Implements the toolkit's controls as plain holders of state. Each setter stores its value and,
 * through Changed, tells the attached backend peer what kind of thing changed; with no peer
 * attached, as in tests, the state is only stored. Controls register with their parent when
 * constructed, which groups option buttons and orders drawing. Combo boxes, option buttons and
 * charts add the list, selection and data rules the windows rely on. A selection made from code
 * raises Click just as a user's choice does.
 */
#include "ui/Control.h"

#include <cmath>
#include <cstdlib>

#include "ui/Format.h"

namespace ui {
namespace {
TextMeasurer* gMeasurer = nullptr;
int gTwipsPerPixel = 15;
}  // namespace

int TwipsPerPixel() { return gTwipsPerPixel; }
// A zero or negative value falls back to 15, so Image sizing never multiplies by a non-positive
// factor.
void SetTwipsPerPixel(int twips) { gTwipsPerPixel = twips > 0 ? twips : 15; }

void SetTextMeasurer(TextMeasurer* measurer) { gMeasurer = measurer; }

// Registration order becomes the parent's child order, which OptionButton::SetValue walks to find
// its group.
Control::Control(Container& parent, ControlKind kind, std::string name, Rect rect, int index)
    : parent_(parent), kind_(kind), name_(std::move(name)), index_(index), rect_(rect) {
  parent_.AddChild(this);
}

Control::~Control() = default;

void Control::Changed(Change change) {
  if (peer_ != nullptr) peer_->Sync(change);
}

void Control::SetLeft(int v) { SetGeometry({v, rect_.top, rect_.width, rect_.height}); }
void Control::SetTop(int v) { SetGeometry({rect_.left, v, rect_.width, rect_.height}); }
void Control::SetWidth(int v) { SetGeometry({rect_.left, rect_.top, v, rect_.height}); }
void Control::SetHeight(int v) { SetGeometry({rect_.left, rect_.top, rect_.width, v}); }
void Control::Move(int left, int top) { SetGeometry({left, top, rect_.width, rect_.height}); }

// The four single-field setters and Move all end here. An identical rectangle sends no Geometry
// change.
void Control::SetGeometry(const Rect& r) {
  if (r == rect_) return;
  rect_ = r;
  Changed(Change::Geometry);
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(Change::Visible);
}

void Control::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(Change::Enabled);
}

void Control::RaiseClick() {
  if (Click) Click();
}

void Control::RaiseMouseMove(const MouseArgs& args) {
  if (MouseMove) MouseMove(args);
}

// --- Label

Label::Label(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::Label, std::move(name), rect, index) {}

void Label::SetCaption(std::string text) {
  // An unchanged caption returns before FitToCaption, so it neither notifies nor resizes.
  if (text == caption_) return;
  caption_ = std::move(text);
  Changed(Change::Caption);
  FitToCaption();
}
void Label::SetBackColor(Color c) {
  if (c == back_) return;
  back_ = c;
  Changed(Change::Look);
}
void Label::SetForeColor(Color c) {
  if (c == fore_) return;
  fore_ = c;
  Changed(Change::Look);
}
// Unlike the colour setters, these always notify, even when the value is the same.
void Label::SetBackStyle(BackStyle s) {
  backStyle_ = s;
  Changed(Change::Look);
}
void Label::SetBorder(BorderStyle b) {
  border_ = b;
  Changed(Change::Look);
}
void Label::SetAlignment(Alignment a) {
  align_ = a;
  Changed(Change::Look);
}
void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  FitToCaption();
}
void Label::SetFont(const ui::Font& f) {
  font_ = f;
  Changed(Change::Look);
  FitToCaption();
}

// The label resizes only when AutoSize is on and a measurer is set; its left and top stay put. A
// FixedSingle border adds 60 twips each way, so text measured at 900 by 195 gives 960 by 255. The
// resize goes through SetGeometry, so an unchanged size sends nothing.
void Label::FitToCaption() {
  if (!autoSize_ || gMeasurer == nullptr) return;
  auto [w, h] = gMeasurer->Measure(caption_, font_);
  if (border_ == BorderStyle::FixedSingle) {
    w += 60;
    h += 60;
  }
  SetGeometry({Left(), Top(), w, h});
}

bool Label::Fits(const std::string& text) const {
  return gMeasurer == nullptr || gMeasurer->Fits(*this, text);
}

// --- Image

Image::Image(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::Image, std::move(name), rect, index) {}

// The size is pixels times TwipsPerPixel, so a 32 by 20 picture at 15 becomes 480 by 300 twips. A
// null picture, or stretch mode, keeps the current rectangle.
void Image::SetPicture(PicturePtr p) {
  picture_ = std::move(p);
  Changed(Change::Picture);
  if (picture_ && !stretch_) {
    // An image takes its picture's size.
    SetGeometry(
        {Left(), Top(), picture_->Width() * TwipsPerPixel(), picture_->Height() * TwipsPerPixel()});
  }
}

// Turning stretch off does not resize the image to its picture until SetPicture runs again.
void Image::SetStretch(bool on) {
  stretch_ = on;
  Changed(Change::Picture);
}

// --- PictureBox

PictureBox::PictureBox(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::PictureBox, std::move(name), rect, index) {}

void PictureBox::SetPicture(PicturePtr p) {
  picture_ = std::move(p);
  Changed(Change::Picture);
}
void PictureBox::SetBackColor(Color c) {
  back_ = c;
  Changed(Change::Look);
}
void PictureBox::SetBorder(BorderStyle b) {
  border_ = b;
  Changed(Change::Look);
}

// --- Frame

Frame::Frame(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::Frame, std::move(name), rect, index) {}

void Frame::SetCaption(std::string text) {
  caption_ = std::move(text);
  Changed(Change::Caption);
}
void Frame::SetBackColor(Color c) {
  back_ = c;
  Changed(Change::Look);
}
void Frame::SetForeColor(Color c) {
  fore_ = c;
  Changed(Change::Look);
}
void Frame::SetBorder(BorderStyle b) {
  border_ = b;
  Changed(Change::Look);
}
void Frame::SetFont(const ui::Font& f) {
  font_ = f;
  Changed(Change::Look);
}

// --- ComboBox

ComboBox::ComboBox(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::ComboBox, std::move(name), rect, index) {}

// Also drops the selection, without raising Click.
void ComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
  Changed(Change::Items);
}

// Entries are appended to what is already there, so callers Clear first to replace the list; the
// selection is left untouched. Example: start 0, end 1 and step 0.1 give k = 0 to 10, eleven
// entries; 1.0 is kept because it lies within 1e-7 of the end.
void ComboBox::Fill(double start, double end, double step, const std::string& format) {
  start_ = start;
  step_ = step;
  // Each entry from its own k, so no rounding error piles up; the end counts
  // when it lies within a small fraction of a step.
  const double tolerance = step * 1e-6;
  for (long k = 0;; ++k) {
    const double value = start + static_cast<double>(k) * step;
    if (value > end + tolerance) break;
    items_.push_back(FormatNumber(value, format));
  }
  Changed(Change::Items);
}

// Uses the start and step of the last Fill. With start 0 and step 0.5, a value of 1.25 gives
// position 2.5 and index 2, while 1.75 gives 3.5 and index 4. On an empty list the clamps end at
// -1, which clears the selection without raising Click.
void ComboBox::Select(double value) {
  const double position = (value - start_) / step_;
  long index = std::lrint(position);  // round half to even in the default mode
  if (index < 0) index = 0;
  if (index >= ListCount()) index = ListCount() - 1;
  SetListIndex(static_cast<int>(index));
}

// An out-of-range index is ignored. There is no equality check, so choosing the entry already
// selected notifies and raises Click again.
void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount()) return;
  listIndex_ = index;
  Changed(Change::Selection);
  if (index >= 0) RaiseClick();
}

void ComboBox::SetFont(const ui::Font& f) {
  font_ = f;
  Changed(Change::Look);
}

// --- OptionButton

OptionButton::OptionButton(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::OptionButton, std::move(name), rect, index) {}

void OptionButton::SetCaption(std::string text) {
  caption_ = std::move(text);
  Changed(Change::Caption);
}

// Clearing notifies only when the button was set, and never raises Click. Setting clears every
// other option button with the same parent, so groups are per container; it then notifies and
// raises Click even if the button was already set.
void OptionButton::SetValue(bool on) {
  if (!on) {
    if (value_) {
      value_ = false;
      Changed(Change::Selection);
    }
    return;
  }
  for (Control* sibling : Parent().Children()) {
    if (sibling != this && sibling->Kind() == ControlKind::OptionButton) {
      static_cast<OptionButton*>(sibling)->SetValue(false);
    }
  }
  value_ = true;
  Changed(Change::Selection);
  RaiseClick();
}

void OptionButton::SetBackColor(Color c) {
  back_ = c;
  Changed(Change::Look);
}
void OptionButton::SetForeColor(Color c) {
  fore_ = c;
  Changed(Change::Look);
}
void OptionButton::SetFont(const ui::Font& f) {
  font_ = f;
  Changed(Change::Look);
}

// --- Chart

Chart::Chart(Container& parent, std::string name, Rect rect, int index)
    : Control(parent, ControlKind::Chart, std::move(name), rect, index) {}

// A negative count gives no columns. Growing or shrinking keeps the labels and values of the
// columns that remain.
void Chart::SetColumnCount(int n) {
  columns_.resize(n < 0 ? 0 : static_cast<size_t>(n));
  Changed(Change::Chart);
}

void Chart::SetRowCount(int n) {
  rowCount_ = n;
  Changed(Change::Chart);
}

// The column is stored unchecked; each reader and writer handles an out-of-range column itself.
void Chart::SetColumn(int c) { column_ = c; }

const std::string& Chart::ColumnLabel() const {
  // An out-of-range read returns a shared empty string instead of throwing.
  static const std::string empty;
  if (column_ < 1 || column_ > ColumnCount()) return empty;
  return columns_[column_ - 1].label;
}

void Chart::SetColumnLabel(std::string text) {
  if (column_ < 1 || column_ > ColumnCount()) return;
  columns_[column_ - 1].label = std::move(text);
  Changed(Change::Chart);
}

void Chart::SetData(double value) {
  if (column_ >= 1 && column_ <= ColumnCount()) {
    columns_[column_ - 1].value = value;
    Changed(Change::Chart);
  }
  // With AutoIncrement on, the column advances after every call, even when it was out of range and
  // nothing was stored.
  if (autoIncrement_) ++column_;
}

void Chart::SetData(const std::string& text) {
  // Commas become points first, so "2,5" stores 2.5. The whole text must parse: "1.234,5" becomes
  // "1.234.5", parsing stops at the second point, and the column is emptied. An empty text also
  // empties the column.
  std::string plain = text;
  for (char& ch : plain) {
    if (ch == ',') ch = '.';
  }
  char* endp = nullptr;
  const double v = std::strtod(plain.c_str(), &endp);
  if (column_ >= 1 && column_ <= ColumnCount()) {
    if (!plain.empty() && endp != nullptr && *endp == '\0') {
      columns_[column_ - 1].value = v;
    } else {
      columns_[column_ - 1].value.reset();
    }
    Changed(Change::Chart);
  }
  if (autoIncrement_) ++column_;
}

std::optional<double> Chart::Data() const {
  if (column_ < 1 || column_ > ColumnCount()) return std::nullopt;
  return columns_[column_ - 1].value;
}

void Chart::SetTitleText(std::string text) {
  title_ = std::move(text);
  Changed(Change::Chart);
}

}  // namespace ui
