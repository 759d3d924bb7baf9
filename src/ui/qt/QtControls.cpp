#include "ui/qt/QtControls.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ui/Format.h"
#include "ui/qt/QtCaptionLayout.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtPictureDecoder.h"
#include "ui/qt/QtPixels.h"

namespace ui::qt {
namespace {

constexpr ui::Change kAllChanges[] = {
    ui::Change::Geometry, ui::Change::Visible,   ui::Change::Enabled,
    ui::Change::Look,     ui::Change::Caption,   ui::Change::Picture,
    ui::Change::Items,    ui::Change::Selection, ui::Change::Chart,
};

// A widget of kind Base bound to its control: places it, and hands it the
// mouse. Qt itself sends the events of a hidden widget nowhere and those of a
// disabled one to its parent, which is what the old toolkit did too.
template <class Base>
class Bound : public Base, public ControlWidget {
 public:
  Bound(ui::Control& control, QWidget& parent) : Base(&parent), control_(&control) {
    this->setMouseTracking(true);
  }

  QWidget& Widget() override { return *this; }
  void Detach() override { control_ = nullptr; }

  void Sync(ui::Change change) override {
    if (control_ == nullptr) return;
    switch (change) {
      case ui::Change::Geometry:
        this->setGeometry(ToPixels(control_->Geometry()));
        break;
      case ui::Change::Visible:
        this->setVisible(control_->Visible());
        break;
      case ui::Change::Enabled:
        this->setEnabled(control_->Enabled());
        break;
      default:
        SyncContent(change);
        break;
    }
  }

 protected:
  virtual void SyncContent(ui::Change) { this->update(); }

  void mouseMoveEvent(QMouseEvent* event) override {
    Base::mouseMoveEvent(event);
    event->accept();
    if (control_ != nullptr) control_->RaiseMouseMove(ToMouseArgs(*event));
  }

  void mousePressEvent(QMouseEvent* event) override {
    Base::mousePressEvent(event);
    event->accept();
    if (event->button() == Qt::LeftButton) pressed_ = true;
  }

  // A click is a press and a release of the left button inside the control.
  void mouseReleaseEvent(QMouseEvent* event) override {
    Base::mouseReleaseEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const bool inside = this->rect().contains(event->position().toPoint());
    const bool click = pressed_ && inside;
    pressed_ = false;
    if (click && raisesClick_ && control_ != nullptr) control_->RaiseClick();
  }

  ui::Control* control_ = nullptr;  // null once the form has unloaded
  // Lists and option buttons raise Click through their own signals.
  bool raisesClick_ = true;

 private:
  bool pressed_ = false;
};

// Paints on the device pixels a widget covers, whatever the scale. At 1.25 or
// 1.5 Qt places a widget at a fraction of a pixel (a row 17 high is 25.5
// pixels at 1.5) and clips it to its edges rounded to the nearest pixel, so
// that neighbours meet. A line drawn in logical pixels straddles those edges:
// two pixels on one side, none on another, with the fill showing outside it.
// Here fill and lines are laid on the pixels of that very clip.
class DevicePixels {
 public:
  DevicePixels(QPainter& painter, QSize size)
      : painter_(painter),
        logical_(painter.worldTransform()),
        toDevice_(painter.deviceTransform()) {
    covered_ = Map(QRectF(QPointF(0, 0), QSizeF(size)));
    painter.setWorldTransform(toDevice_.inverted() * logical_);
  }
  ~DevicePixels() { painter_.setWorldTransform(logical_); }
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;

  const QRect& Covered() const { return covered_; }

  // The pixels of a logical rectangle, its edges rounded as Qt's clip rounds them.
  QRect Map(const QRectF& logical) const {
    const QRectF area = toDevice_.mapRect(logical);
    return {QPoint(qRound(area.left()), qRound(area.top())),
            QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1)};
  }

  void Fill(const QColor& colour) { painter_.fillRect(covered_, colour); }

  // One device pixel thick on the outermost pixels of `box`: the old toolkit
  // drew a single border one pixel thick at any font size.
  void Outline(const QRect& box, const QColor& colour) {
    painter_.fillRect(QRect(box.left(), box.top(), box.width(), 1), colour);
    painter_.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colour);
    painter_.fillRect(QRect(box.left(), box.top(), 1, box.height()), colour);
    painter_.fillRect(QRect(box.right(), box.top(), 1, box.height()), colour);
  }

  // The single border on the covered pixels; what is drawn afterwards, in
  // logical pixels again, stays inside it.
  void SingleBorder() {
    Outline(covered_, Qt::black);
    painter_.setClipRect(covered_.adjusted(1, 1, -1, -1));
  }

 private:
  QPainter& painter_;
  QTransform logical_;
  QTransform toDevice_;
  QRect covered_;
};

}  // namespace

void DrawPicture(QPainter& painter, const QImage& image) {
  QPaintEngine* engine = painter.paintEngine();
  const QTransform& place = painter.deviceTransform();
  QImage* target = nullptr;
  if (image.format() == QImage::Format_RGB888 && engine != nullptr &&
      engine->type() == QPaintEngine::Raster && engine->paintDevice() != nullptr &&
      engine->paintDevice()->devType() == QInternal::Image &&
      place.type() <= QTransform::TxTranslate && !painter.hasClipping() &&
      painter.opacity() == 1.0 &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
    target = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = target->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        target->devicePixelRatio() != 1.0) {
      target = nullptr;
    }
  }
  if (target == nullptr) {
    painter.drawImage(0, 0, image);
    return;
  }
  const QPoint origin(qRound(place.dx()), qRound(place.dy()));
  QRegion area = QRect(origin, image.size()) & target->rect();
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty()) area &= clip;
  for (const QRect& r : area) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      RowToRgb32(image.constScanLine(y - origin.y()) + 3 * (r.left() - origin.x()),
                 target->scanLine(y) + 4 * r.left(), r.width());
    }
  }
}

namespace {

class LabelWidget final : public Bound<QWidget> {
 public:
  LabelWidget(ui::Label& label, QWidget& parent) : Bound(label, parent) {}

 protected:
  void SyncContent(ui::Change change) override {
    if (change == ui::Change::Look) {
      // An opaque label fills its rectangle: what lies under it is not painted.
      const auto& label = static_cast<const ui::Label&>(*control_);
      setAttribute(Qt::WA_OpaquePaintEvent, label.Style() == ui::BackStyle::Opaque);
    }
    caption_.reset();
    update();
  }

  void resizeEvent(QResizeEvent* event) override {
    Bound::resizeEvent(event);
    caption_.reset();
  }

  // A transparent label paints its text only, yet still takes the mouse over
  // its whole rectangle, like any widget.
  void paintEvent(QPaintEvent*) override {
    if (control_ == nullptr) return;
    const auto& label = static_cast<const ui::Label&>(*control_);
    QPainter painter(this);
    const bool opaque = label.Style() == ui::BackStyle::Opaque;
    const bool border = label.Border() == ui::BorderStyle::FixedSingle;
    if (opaque || border) {
      DevicePixels device(painter, size());
      if (opaque) device.Fill(ToQColor(label.BackColor()));
      if (border) device.SingleBorder();
    }
    // Laid out once per caption, font and size: a caption that does not fit
    // is measured again at each narrower width.
    if (!caption_) caption_ = LayOutCaption(label);
    painter.setPen(ToQColor(label.ForeColor()));
    for (const CaptionPiece& piece : *caption_) {
      painter.setFont(piece.font);
      painter.drawText(piece.place, piece.flags, piece.text);
    }
  }

 private:
  std::optional<std::vector<CaptionPiece>> caption_;
};

// Without a picture an image paints nothing: an invisible click area.
class ImageWidget final : public Bound<QWidget> {
 public:
  ImageWidget(ui::Image& image, QWidget& parent) : Bound(image, parent) {}

 protected:
  void SyncContent(ui::Change change) override {
    if (change == ui::Change::Picture) FindOpacity();
    update();
  }
  void resizeEvent(QResizeEvent* event) override {
    Bound::resizeEvent(event);
    FindOpacity();
  }

  void paintEvent(QPaintEvent*) override {
    if (control_ == nullptr) return;
    const auto& image = static_cast<const ui::Image&>(*control_);
    if (!image.Picture()) return;
    QPainter painter(this);
    if (image.Stretch()) {
      // Qt scales four-byte pixels on a fast path; the copy lives for this paint.
      const QImage& pixels = ImageOf(*image.Picture());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(rect(),
                        pixels.format() == QImage::Format_RGB888 ? ToRgb32(pixels) : pixels);
    } else {
      DrawPicture(painter, ImageOf(*image.Picture()));
    }
  }

 private:
  // A picture without transparency that covers the whole control hides what
  // lies under it, which then is not painted (a page over the page area).
  void FindOpacity() {
    bool opaque = false;
    if (control_ != nullptr) {
      const auto& image = static_cast<const ui::Image&>(*control_);
      if (const ui::PicturePtr& picture = image.Picture()) {
        const QImage& pixels = ImageOf(*picture);
        opaque = !pixels.hasAlphaChannel() &&
                 (image.Stretch() || (pixels.width() >= width() && pixels.height() >= height()));
      }
    }
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
  }
};

class PictureBoxWidget final : public Bound<QWidget> {
 public:
  PictureBoxWidget(ui::PictureBox& box, QWidget& parent) : Bound(box, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // its colour fills it
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (control_ == nullptr) return;
    const auto& box = static_cast<const ui::PictureBox&>(*control_);
    QPainter painter(this);
    DevicePixels(painter, size()).Fill(ToQColor(box.BackColor()));
    if (box.Picture()) DrawPicture(painter, ImageOf(*box.Picture()));
    if (box.Border() == ui::BorderStyle::FixedSingle) DevicePixels(painter, size()).SingleBorder();
  }
};

class FrameWidget final : public Bound<QWidget> {
 public:
  FrameWidget(ui::Frame& frame, QWidget& parent) : Bound(frame, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // its colour fills it
  }

 protected:
  // A borderless frame shows neither line nor caption: a plain coloured area.
  void paintEvent(QPaintEvent*) override {
    if (control_ == nullptr) return;
    const auto& frame = static_cast<const ui::Frame&>(*control_);
    QPainter painter(this);
    const QColor back = ToQColor(frame.BackColor());
    DevicePixels(painter, size()).Fill(back);
    if (frame.Border() != ui::BorderStyle::FixedSingle) return;

    const QFont font = ToQFont(frame.Font());
    const QFontMetrics metrics(font);
    {
      // The etched line, a grey one and a white one a pixel further in,
      // runs through the middle of the caption.
      DevicePixels device(painter, size());
      QRect line = device.Covered();
      line.setTop(device.Map(QRectF(0, metrics.height() / 2, 1, 1)).top());
      device.Outline(line.adjusted(0, 0, -1, -1), QColor(128, 128, 128));
      device.Outline(line.adjusted(1, 1, 0, 0), Qt::white);
    }

    const QString caption = ToDisplayText(frame.Caption());
    if (caption.isEmpty()) return;
    constexpr int kIndent = 6;
    constexpr int kPad = 2;
    const QRect text =
        metrics.boundingRect(QRect(kIndent + kPad, 0, width(), height()),
                             Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, caption);
    painter.fillRect(text.adjusted(-kPad, 0, kPad, 0), back);
    painter.setFont(font);
    painter.setPen(ToQColor(frame.ForeColor()));
    painter.drawText(text, Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop, caption);
  }
};

class ComboWidget final : public Bound<QComboBox> {
 public:
  ComboWidget(ui::ComboBox& combo, QWidget& parent) : Bound(combo, parent) {
    raisesClick_ = false;
    setEditable(false);
    // Only the user's choices: code selections go the other way, through Sync.
    connect(this, &QComboBox::activated, this, [this](int index) {
      if (control_ != nullptr) Combo().SetListIndex(index);
    });
  }

 protected:
  void SyncContent(ui::Change change) override {
    const QSignalBlocker blocker(this);
    switch (change) {
      case ui::Change::Items: {
        // In one insertion: item by item, the model announces every row.
        QStringList items;
        items.reserve(Combo().ListCount());
        for (const std::string& item : Combo().Items()) items.append(QString::fromStdString(item));
        clear();
        addItems(items);
        setCurrentIndex(Combo().ListIndex());
        break;
      }
      case ui::Change::Selection:
        setCurrentIndex(Combo().ListIndex());
        break;
      case ui::Change::Look:
        setFont(ToQFont(Combo().Font()));
        break;
      default:
        break;
    }
  }

 private:
  ui::ComboBox& Combo() { return static_cast<ui::ComboBox&>(*control_); }
};

class OptionWidget final : public Bound<QRadioButton> {
  static constexpr int kCircle = 13;
  static constexpr int kCaptionLeft = kCircle + 4;

 public:
  OptionWidget(ui::OptionButton& option, QWidget& parent) : Bound(option, parent) {
    raisesClick_ = false;
    // The ui layer groups option buttons by container and clears the others.
    setAutoExclusive(false);
    setBackgroundRole(QPalette::Window);  // buttons fill with Button otherwise
    setAutoFillBackground(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Choose(); });
  }

 protected:
  void SyncContent(ui::Change change) override {
    const ui::OptionButton& option = Option();
    switch (change) {
      case ui::Change::Caption:
        setText(ToDisplayText(option.Caption()));
        break;
      case ui::Change::Selection: {
        const QSignalBlocker blocker(this);
        setChecked(option.Value());
        break;
      }
      case ui::Change::Look: {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ToQColor(option.BackColor()));
        colours.setColor(QPalette::WindowText, ToQColor(option.ForeColor()));
        setPalette(colours);
        setFont(ToQFont(option.Font()));
        break;
      }
      default:
        break;
    }
  }

  // The whole rectangle answers, not only the circle and the caption.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

  // Laid out as the old toolkit did, whatever the style: the circle at the
  // left and the caption just after it, so designed widths hold their captions.
  QSize sizeHint() const override {
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    return {kCaptionLeft + caption.width(), std::max(kCircle, caption.height())};
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionButton circle;
    initStyleOption(&circle);
    circle.rect = QRect(0, (height() - kCircle) / 2, kCircle, kCircle);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &circle, &painter, this);
    style()->drawItemText(&painter, rect().adjusted(kCaptionLeft, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::WindowText);
  }

 private:
  ui::OptionButton& Option() { return static_cast<ui::OptionButton&>(*control_); }

  // A click on the chosen button changes nothing and raises nothing.
  void Choose() {
    if (control_ == nullptr) return;
    if (Option().Value()) {
      const QSignalBlocker blocker(this);
      setChecked(true);
      return;
    }
    Option().SetValue(true);  // raises Click, which may unload the form
  }
};

// One row of labelled columns as bars, with the values written on them.
class ChartWidget final : public Bound<QChartView> {
 public:
  ChartWidget(ui::Chart& chart, QWidget& parent)
      : Bound(chart, parent), parts_(SetUpBarChart(*this)) {
    viewport()->setMouseTracking(true);
  }

 protected:
  // A window's load sets the columns one store at a time while the chart is
  // hidden; the chart takes them all at once when it is shown.
  void SyncContent(ui::Change change) override {
    if (change != ui::Change::Chart) return;
    if (isVisible()) {
      Rebuild();
    } else {
      stale_ = true;
    }
  }

  void showEvent(QShowEvent* event) override {
    if (stale_) Rebuild();
    Bound::showEvent(event);
  }

 private:
  void Rebuild() {
    stale_ = false;
    if (control_ == nullptr) return;
    const auto& data = static_cast<const ui::Chart&>(*control_);
    QList<qreal> heights;
    QStringList labels;
    for (const auto& column : data.Columns()) {
      heights.append(column.value.value_or(0.0));  // an empty value is a flat bar
      labels.append(ToDisplayText(column.label));
    }
    ShowBarChart(parts_, labels, heights, ToDisplayText(data.TitleText()));
  }

  BarChartParts parts_;
  bool stale_ = false;
};

ControlWidget* MakeWidget(ui::Control& control, QWidget& parent) {
  switch (control.Kind()) {
    case ui::ControlKind::Label:
      return new LabelWidget(static_cast<ui::Label&>(control), parent);
    case ui::ControlKind::Image:
      return new ImageWidget(static_cast<ui::Image&>(control), parent);
    case ui::ControlKind::PictureBox:
      return new PictureBoxWidget(static_cast<ui::PictureBox&>(control), parent);
    case ui::ControlKind::Frame:
      return new FrameWidget(static_cast<ui::Frame&>(control), parent);
    case ui::ControlKind::ComboBox:
      return new ComboWidget(static_cast<ui::ComboBox&>(control), parent);
    case ui::ControlKind::OptionButton:
      return new OptionWidget(static_cast<ui::OptionButton&>(control), parent);
    case ui::ControlKind::Chart:
      return new ChartWidget(static_cast<ui::Chart&>(control), parent);
  }
  return nullptr;
}

}  // namespace

// The numbers over the bars, placed again whenever the plot area moves.
class BarLabels final : public QObject {
 public:
  BarLabels(QChart& chart, QBarSeries& series, QFont font)
      : QObject(&chart), chart_(&chart), series_(&series), font_(std::move(font)) {
    connect(&chart, &QChart::plotAreaChanged, this, [this] { Place(); });
  }

  void Show(const QList<qreal>& values) {
    values_ = values;
    while (items_.size() > static_cast<std::size_t>(values.size())) {
      delete items_.back();
      items_.pop_back();
    }
    while (items_.size() < static_cast<std::size_t>(values.size())) {
      auto* item = new QGraphicsSimpleTextItem(chart_);  // owned by the chart
      item->setFont(font_);
      item->setBrush(QColor(Qt::white));
      items_.push_back(item);
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
      items_[i]->setText(QString::fromStdString(BarText(values_[static_cast<int>(i)])));
    }
    Place();
  }

 private:
  // Four significant digits, never in exponent form (3.226, 0.04, 80).
  static std::string BarText(double value) {
    const double size = std::fabs(value);
    int decimals = 0;
    if (size > 0 && size < 1000) {
      decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(size))), 0, 12);
    }
    const double scale = std::pow(10.0, decimals);
    return ui::NumberToText(std::round(value * scale) / scale);
  }

  // Centred over the top of each bar, as Qt places its own.
  void Place() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const QPointF top = chart_->mapToPosition(
          QPointF(static_cast<qreal>(i), values_[static_cast<int>(i)]), series_);
      const QRectF box = items_[i]->boundingRect();
      items_[i]->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
    }
  }

  QChart* chart_;
  QBarSeries* series_;
  QFont font_;
  QList<qreal> values_;
  std::vector<QGraphicsSimpleTextItem*> items_;
};

namespace {

// Ticks of the value axis at Qt's nice numbers, each written by the program.
void LabelValueAxis(QCategoryAxis& axis, double top) {
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  axis.setRange(0, top > 0 ? top * 1.15 : 1.0);  // room for the labels above the bars
  axis.applyNiceNumbers();
  const int ticks = std::max(2, axis.tickCount());
  const double step = (axis.max() - axis.min()) / (ticks - 1);
  // As many decimals as the step needs, the same on every tick.
  int decimals = 0;
  while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) -
                                   std::round(step * std::pow(10.0, decimals))) > 1e-6) {
    ++decimals;
  }
  const std::string format = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  axis.setStartValue(axis.min());
  for (int i = 0; i < ticks; ++i) {
    const double value = axis.min() + i * step;
    axis.append(QString::fromStdString(ui::FormatNumber(value, format)), value);
  }
}

}  // namespace

BarChartParts SetUpBarChart(QChartView& view) {
  BarChartParts parts{new QBarSeries(), new QBarSet(QString()), new QBarCategoryAxis(),
                      new QCategoryAxis(), nullptr};
  view.setFrameShape(QFrame::NoFrame);
  view.setRenderHint(QPainter::Antialiasing);
  view.setBackgroundBrush(QColor(Qt::black));
  auto* chart = new QChart();  // owned by the view from setChart on
  chart->setTheme(QChart::ChartThemeDark);
  chart->setBackgroundBrush(QColor(Qt::black));
  chart->setBackgroundRoundness(0);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->legend()->hide();
  chart->setTitleFont(ToQFont({"Arial", 10, true, false}));
  parts.series->append(parts.set);
  chart->addSeries(parts.series);  // the chart owns the series, the series the set
  chart->addAxis(parts.categories, Qt::AlignBottom);
  chart->addAxis(parts.values, Qt::AlignLeft);
  parts.series->attachAxis(parts.categories);
  parts.series->attachAxis(parts.values);
  parts.values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Whole column names: Qt would cut "Muito alta" short in a quarter of the window.
  const QFont small = ToQFont({"Arial", 8, false, false});
  parts.categories->setTruncateLabels(false);
  parts.categories->setLabelsFont(small);
  parts.values->setLabelsFont(small);
  parts.labels = new BarLabels(*chart, *parts.series, small);  // owned by the chart
  // QChartView builds a default chart of its own and only lets go of it on setChart.
  QChart* unused = view.chart();
  view.setChart(chart);
  delete unused;
  return parts;
}

void ShowBarChart(const BarChartParts& parts, const QStringList& labels, const QList<qreal>& values,
                  const QString& title) {
  double top = 0;
  for (qreal value : values) top = std::max(top, value);
  parts.set->remove(0, parts.set->count());
  parts.set->append(values);
  parts.categories->setCategories(labels);
  LabelValueAxis(*parts.values, top);
  parts.series->chart()->setTitle(title);
  parts.labels->Show(values);
}

void BuildControlWidgets(ui::Container& container, QWidget& parent) {
  for (ui::Control* control : container.Children()) {
    ControlWidget* peer = MakeWidget(*control, parent);  // owned by `parent`
    if (peer == nullptr) continue;
    control->AttachPeer(peer);
    for (ui::Change change : kAllChanges) peer->Sync(change);
    peer->Widget().raise();
    if (auto* inner = dynamic_cast<ui::Container*>(control)) {
      BuildControlWidgets(*inner, peer->Widget());
    }
  }
}

void DetachControlWidgets(ui::Container& container) {
  for (ui::Control* control : container.Children()) {
    if (auto* inner = dynamic_cast<ui::Container*>(control)) DetachControlWidgets(*inner);
    if (auto* peer = dynamic_cast<ControlWidget*>(control->Peer())) peer->Detach();
    control->AttachPeer(nullptr);
  }
}

QWidget* WidgetOf(const ui::Control& control) {
  auto* peer = dynamic_cast<ControlWidget*>(control.Peer());
  return peer != nullptr ? &peer->Widget() : nullptr;
}

}  // namespace ui::qt
