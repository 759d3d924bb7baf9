#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/Control.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChartView;
class QImage;
class QPainter;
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

class BarLabels;

// The parts of a bar chart of one row, owned by its chart. The numbers on the
// value axis and over the bars are the program's own texts, written with the
// regional separator: Qt's locales know only a few separators.
struct BarChartParts {
  QBarSeries* series;
  QBarSet* set;
  QBarCategoryAxis* categories;
  QCategoryAxis* values;
  BarLabels* labels;
};

// Gives `view` a new chart of one row of bars in the program's look.
BarChartParts SetUpBarChart(QChartView& view);

// Shows one row of labelled values under a title.
void ShowBarChart(const BarChartParts& parts, const QStringList& labels, const QList<qreal>& values,
                  const QString& title);

// Draws a picture at the top left of the painter's widget. A picture held at
// three bytes per pixel is written straight into the raster backing store,
// converted as it goes: in one pass, where the painter's general path takes
// about three times as long as copying four-byte pixels.
void DrawPicture(QPainter& painter, const QImage& image);

// The widget of a control on a loaded form, or nullptr.
QWidget* WidgetOf(const ui::Control& control);

}  // namespace ui::qt
