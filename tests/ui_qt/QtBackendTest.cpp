/*
 * Drives the Qt backend with real widgets on the offscreen platform. At each load, TestForm wires
 * every control's mouse-move and click handler into one log; the hit-testing tests send Qt mouse
 * and key events to the window and compare the log, with coordinates turned into twips at 15 per
 * pixel. Other QtBackendTest cases check lists, charts, pictures, menus, modal shows, message
 * boxes, the pointer and caption layout. PictureDecoderTest feeds the decoder hand-built bitmaps
 * and cursors, saved images, and broken or unusual paths. SetUp sets scale and separator before
 * building the backend; TearDown unloads the form and runs deferred deletions before the backend
 * is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDataStream>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Format.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtCaptionLayout.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtPictureDecoder.h"

namespace {

using ui::qt::QtBackend;

// How long a test waits before it calls it a hang: ample on the busiest
// machine and under the sanitizers. Every wait ends as soon as what it awaits
// has happened.
constexpr int kPrazoMs = 60'000;

// Formats one log line. MouseArgs arrive in twips, so a move 5,4 pixels into a control logs 75,60.
std::string Entry(const std::string& who, const char* what, const ui::MouseArgs& args) {
  return who + " " + what + " " + ui::NumberToText(args.x) + "," + ui::NumberToText(args.y);
}

// Names an array member the way the handlers log it, as in Label1(1).
std::string Member(const char* array, int index) {
  return std::string(array) + "(" + ui::IntToText(index) + ")";
}

// A 24-bit bitmap of `rows` (top row first), stored bottom-up as usual or,
// with `topDown`, under a negative height.
QByteArray Bitmap24(const std::vector<std::vector<QRgb>>& rows, bool topDown) {
  // The stride is the row's byte count rounded up to a multiple of four: 23 pixels take 69 bytes,
  // stored in 72.
  const int width = static_cast<int>(rows.front().size());
  const int height = static_cast<int>(rows.size());
  const int stride = (width * 3 + 3) & ~3;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("BM", 2);
  // 54 is the 14-byte file header plus the 40-byte info header. The three fields are the file
  // size, a reserved word and the offset of the pixel data.
  out << quint32(54 + stride * height) << quint32(0) << quint32(54);
  // The info header holds its size 40, the width, the height (negative for top-down), one plane,
  // 24 bits, no compression, the data size, 2835 pixels per metre each way, and no palette.
  out << quint32(40) << qint32(width) << qint32(topDown ? -height : height) << quint16(1)
      << quint16(24) << quint32(0) << quint32(stride * height) << qint32(2835) << qint32(2835)
      << quint32(0) << quint32(0);
  for (int i = 0; i < height; ++i) {
    // Bottom-up files store the image's last row first.
    const std::vector<QRgb>& row = rows[topDown ? i : height - 1 - i];
    for (QRgb pixel : row)
      out << quint8(qBlue(pixel)) << quint8(qGreen(pixel)) << quint8(qRed(pixel));
    for (int pad = width * 3; pad < stride; ++pad) out << quint8(0);
  }
  return bytes;
}

// Every pixel different, so that a swapped channel or a shifted row shows.
std::vector<std::vector<QRgb>> Gradient(int width, int height) {
  std::vector<std::vector<QRgb>> rows(height, std::vector<QRgb>(width));
  for (int y = 0; y < height; ++y) {
    // Red depends on x and green on y, so no two pixels share both channels.
    for (int x = 0; x < width; ++x) rows[y][x] = qRgb(10 * x, 20 * y + 5, 200 - 10 * x - y);
  }
  return rows;
}

// Geometries are in twips; at 15 per pixel, Frame1 sits at 40,40 and is 200 by 100 pixels. The
// Label1 members are placed in Frame1. Both option buttons are in the form itself, so they share
// one container.
struct TestControls {
  explicit TestControls(ui::Form& form) : f(form) {
    Label1.Add(Frame1, "Label1", 0, {150, 300, 900, 300});
    Label1.Add(Frame1, "Label1", 1, {1200, 300, 900, 300});
    Option1.Add(f, "Option1", 0, {6000, 600, 1500, 255});
    Option1.Add(f, "Option1", 1, {6000, 900, 1500, 255});
  }
  ui::Form& f;
  ui::Frame Frame1{f, "Frame1", {600, 600, 3000, 1500}};
  ui::PictureBox Picture1{f, "Picture1", {4200, 600, 1500, 1500}};
  ui::Label Label2{Picture1, "Label2", {150, 150, 600, 300}};  // disabled
  ui::Image Image1{f, "Image1", {600, 2400, 1500, 1500}};
  ui::Label Label3{f, "Label3", {1200, 2400, 1500, 600}};  // over Image1, transparent
  ui::Label Label4{f, "Label4", {600, 3300, 600, 600}};    // over Image1, hidden
  ui::ComboBox Combo1{f, "Combo1", {4200, 2400, 1500, 315}};
  ui::Chart Chart1{f, "Chart1", {6000, 2400, 3000, 2400}};
  ui::ControlArray<ui::Label> Label1;  // in Frame1
  ui::ControlArray<ui::OptionButton> Option1;
  ui::Menu MenuVoltar{f, "MenuVoltar", "&Voltar"};
  // The last argument leaves this menu out of sight, so the menu bar test finds only Voltar.
  ui::Menu MenuOculto{f, "MenuOculto", "&Oculto", nullptr, false};
};

// Every handler writes what reached it into one log.
class TestForm final : public ui::FormOf<TestControls> {
 public:
  TestForm() : FormOf("TesteQt", {0, 0, 9600, 7200}) {}
  std::vector<std::string> log;
  std::function<void()> onLoad;  // the end of a load, for a test's own stores

  // Handlers are wired here, at every load, because an unload drops the controls together with
  // their handlers. onLoad runs last, so a test's own stores happen inside the load.
  void Form_Load() override {
    TestControls& k = c();
    SetCaption("Teste");
    Moves(k.Frame1, "Frame1");
    Moves(k.Picture1, "Picture1");
    Moves(k.Label2, "Label2");
    Moves(k.Image1, "Image1");
    Moves(k.Label3, "Label3");
    Moves(k.Label4, "Label4");
    k.Label1.OnMouseMove = [this](int i, const ui::MouseArgs& a) {
      log.push_back(Entry(Member("Label1", i), "move", a));
    };
    k.Label1.OnClick = [this](int i) { log.push_back(Member("Label1", i) + " click"); };
    k.Option1.OnClick = [this](int i) { log.push_back(Member("Option1", i) + " click"); };
    k.Combo1.Click = [this] { log.push_back("Combo1 click " + c().Combo1.Text()); };
    k.MenuVoltar.Click = [this] { log.push_back("MenuVoltar click"); };

    k.Label2.SetEnabled(false);
    k.Label3.SetBackStyle(ui::BackStyle::Transparent);
    k.Label3.SetCaption("x");
    k.Label4.SetVisible(false);
    // Fills six entries, 0 to 5. Select(2) chooses index 2 and raises Click during the load,
    // before ShowWindow clears the log.
    k.Combo1.Fill(0, 5, 1, "0");
    k.Combo1.Select(2);
    if (onLoad) onLoad();
  }
  // Gets the moves that fall on bare form background.
  void Form_MouseMove(const ui::MouseArgs& a) override { log.push_back(Entry("Form", "move", a)); }

 private:
  // Gives one control move and click handlers that log under name.
  void Moves(ui::Control& control, const std::string& name) {
    control.MouseMove = [this, name](const ui::MouseArgs& a) {
      log.push_back(Entry(name, "move", a));
    };
    control.Click = [this, name] { log.push_back(name + " click"); };
  }
};

class QtBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetTwipsPerPixel(15);
    ui::SetDecimalSeparator(".");
    backend = std::make_unique<QtBackend>();
  }

  void TearDown() override {
    // The form is unloaded and settled before the backend goes, so the windows' deferred deletions
    // run while the backend still exists.
    form.Unload();
    Settle();
    backend.reset();
  }

  // Lets deferred deletions and the post-unload work run.
  static void Settle() {
    QCoreApplication::processEvents();
    // Posting DeferredDelete explicitly makes pending deleteLater calls take effect now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget& ShowWindow() {
    form.Show();
    QWidget* window = backend->WindowOf(form);
    // Waits until the window is exposed, so that events sent to it are delivered. The log is then
    // cleared of what showing produced.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, kPrazoMs));
    form.log.clear();
    return *window;
  }

  QWidget& WidgetOf(const ui::Control& control) { return *QtBackend::WidgetOf(control); }

  // A point of `widget`, in the coordinates of the top-level window.
  static QPoint At(QWidget& widget, QPoint inside) { return widget.mapTo(widget.window(), inside); }

  std::unique_ptr<QtBackend> backend;
  TestForm form;
};

TEST_F(QtBackendTest, MouseMovesReachTheControlOnTop) {
  QWidget& window = ShowWindow();
  TestControls& k = form.c();
  struct Case {
    const char* what;
    QWidget* aim;
    QPoint inside;
    std::string expected;
  };
  // Expected coordinates are twips relative to the control that receives the move. The disabled
  // Label2 sits at 10,10 pixels in Picture1, so its point 2,3 reaches Picture1 at 12,13 and logs
  // 180,195. The hidden Label4 sits 60 pixels below Image1's top, so 5,5 in it logs 75,975 in
  // Image1.
  const Case cases[] = {
      {"frame background", &WidgetOf(k.Frame1), {5, 4}, "Frame1 move 75,60"},
      {"array member 0", &WidgetOf(k.Label1[0]), {4, 2}, "Label1(0) move 60,30"},
      {"array member 1", &WidgetOf(k.Label1[1]), {10, 5}, "Label1(1) move 150,75"},
      {"disabled label goes to its container",
       &WidgetOf(k.Label2),
       {2, 3},
       "Picture1 move 180,195"},
      {"later control on top, transparent", &WidgetOf(k.Label3), {60, 30}, "Label3 move 900,450"},
      {"image without picture", &WidgetOf(k.Image1), {5, 5}, "Image1 move 75,75"},
      {"hidden label lets through", &WidgetOf(k.Label4), {5, 5}, "Image1 move 75,975"},
      {"form background", WidgetOf(k.Frame1).parentWidget(), {2, 3}, "Form move 30,45"},
  };
  for (const Case& c : cases) {
    form.log.clear();
    QTest::mouseMove(window.windowHandle(), At(*c.aim, c.inside));
    // Exactly one entry means that no other handler also took the same move.
    EXPECT_EQ(form.log, std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(QtBackendTest, ClickIsPressAndReleaseInsideOneControl) {
  QWidget& window = ShowWindow();
  TestControls& k = form.c();
  struct Case {
    const char* what;
    QWidget* press;
    QWidget* release;
    std::vector<std::string> clicks;
  };
  // A click is logged only for a press and release over one control. A disabled label's click goes
  // to its container, as its moves do, and a hidden label lets the click through to the image
  // under it.
  const Case cases[] = {
      {"same label", &WidgetOf(k.Label1[1]), &WidgetOf(k.Label1[1]), {"Label1(1) click"}},
      {"released elsewhere", &WidgetOf(k.Label1[1]), &WidgetOf(k.Label1[0]), {}},
      {"disabled label", &WidgetOf(k.Label2), &WidgetOf(k.Label2), {"Picture1 click"}},
      {"image under a hidden label", &WidgetOf(k.Label4), &WidgetOf(k.Label4), {"Image1 click"}},
  };
  for (const Case& c : cases) {
    form.log.clear();
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, At(*c.press, {3, 3}));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, At(*c.release, {3, 3}));
    std::vector<std::string> clicks;
    // Moves logged between press and release are filtered out; only clicks count.
    for (const std::string& entry : form.log) {
      if (entry.ends_with("click")) clicks.push_back(entry);
    }
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(QtBackendTest, ListChoicesGoBothWaysOnce) {
  ShowWindow();
  ui::ComboBox& combo = form.c().Combo1;
  auto& widget = dynamic_cast<QComboBox&>(WidgetOf(combo));
  ASSERT_EQ(widget.count(), 6);
  EXPECT_EQ(widget.currentIndex(), 2);

  // The key press changes the widget as a user would, and the ui layer then sees index 3 with
  // exactly one Click.
  QTest::keyClick(&widget, Qt::Key_Down);  // the user's choice
  EXPECT_EQ(combo.ListIndex(), 3);
  EXPECT_EQ(form.log, std::vector<std::string>{"Combo1 click 3"});

  form.log.clear();
  combo.Select(1);  // the program's choice shows without a second Click
  EXPECT_EQ(widget.currentIndex(), 1);
  EXPECT_EQ(form.log, std::vector<std::string>{"Combo1 click 1"});
}

// The soil window fills thirteen lists of up to 391 entries at every load.
TEST_F(QtBackendTest, ListFillReachesTheWidgetInOneInsertion) {
  // Clear followed by Fill must reach the model in a single rowsInserted, counted by insertions,
  // with all 101 entries and the later Select shown.
  ShowWindow();
  ui::ComboBox& combo = form.c().Combo1;
  auto& widget = dynamic_cast<QComboBox&>(WidgetOf(combo));
  int insertions = 0;
  QObject::connect(widget.model(), &QAbstractItemModel::rowsInserted, &widget,
                   [&] { ++insertions; });
  combo.Clear();
  combo.Fill(0, 1, 0.01, "0.00");
  combo.Select(0.2);

  EXPECT_EQ(insertions, 1);
  ASSERT_EQ(widget.count(), 101);
  EXPECT_EQ(widget.itemText(100), QString("1.00"));
  EXPECT_EQ(widget.currentText(), QString("0.20"));
}

TEST_F(QtBackendTest, OptionButtonClickChoosesOnceAndClearsItsGroup) {
  QWidget& window = ShowWindow();
  TestControls& k = form.c();
  // The group starts on Option1[0], set from code before the log is cleared.
  k.Option1[0].SetValue(true);
  form.log.clear();
  auto& first = dynamic_cast<QRadioButton&>(WidgetOf(k.Option1[0]));
  auto& second = dynamic_cast<QRadioButton&>(WidgetOf(k.Option1[1]));

  // Far right of the button, away from its circle and caption.
  const QPoint point = At(second, {second.width() - 3, second.height() / 2});
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);
  EXPECT_TRUE(k.Option1[1].Value());
  EXPECT_FALSE(k.Option1[0].Value());
  EXPECT_TRUE(second.isChecked());
  EXPECT_FALSE(first.isChecked());

  // Clicking the chosen button again must neither uncheck it nor log a second click.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, point);  // already chosen
  EXPECT_TRUE(second.isChecked());
  std::vector<std::string> clicks;
  for (const std::string& entry : form.log) {
    if (entry.ends_with("click")) clicks.push_back(entry);
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"Option1(1) click"});
}

TEST_F(QtBackendTest, PropertyChangesShowOnTheWidgets) {
  ShowWindow();
  ui::Label& label = form.c().Label1[0];
  QWidget& widget = WidgetOf(label);

  // At 15 twips per pixel, 300,150,1500,450 becomes 20,10,100,30.
  label.SetGeometry({300, 150, 1500, 450});
  EXPECT_EQ(widget.geometry(), QRect(20, 10, 100, 30));

  label.SetCaption("");
  label.SetBackColor(0x000000FF);  // red, as 0x00BBGGRR
  EXPECT_EQ(widget.grab().toImage().pixelColor(50, 15), QColor(255, 0, 0));
  label.SetBackStyle(ui::BackStyle::Transparent);
  form.c().Frame1.SetBackColor(0x00FF0000);  // blue behind the label
  // With the label's back transparent, the window grab at the label's point shows the frame's blue
  // behind it.
  EXPECT_EQ(widget.window()->grab().toImage().pixelColor(At(widget, {50, 15})), QColor(0, 0, 255));

  label.SetVisible(false);
  EXPECT_TRUE(widget.isHidden());
  label.SetVisible(true);
  EXPECT_FALSE(widget.isHidden());
  label.SetEnabled(false);
  EXPECT_FALSE(widget.isEnabled());
}

TEST_F(QtBackendTest, ChartShowsOneRowOfLabelledColumns) {
  ShowWindow();
  ui::Chart& chart = form.c().Chart1;
  chart.SetColumnCount(5);
  const char* labels[] = {"Baixa", "Média", "Alta", "Muito alta", "Atual"};
  // The empty third datum counts as 0. The labels become the categories of one bar set, and the
  // legend stays hidden.
  const char* data[] = {"1", "2.5", "", "4", "3"};  // the third is empty
  for (int i = 0; i < 5; ++i) {
    chart.SetColumn(i + 1);
    chart.SetColumnLabel(labels[i]);
    chart.SetData(std::string(data[i]));
  }
  chart.SetTitleText("Fósforo");

  auto& view = dynamic_cast<QChartView&>(WidgetOf(chart));
  auto* series = dynamic_cast<QBarSeries*>(view.chart()->series().value(0));
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->count(), 1);
  const QBarSet& set = *series->barSets().first();
  ASSERT_EQ(set.count(), 5);
  EXPECT_EQ((QList<qreal>{set.at(0), set.at(1), set.at(2), set.at(3), set.at(4)}),
            (QList<qreal>{1, 2.5, 0, 4, 3}));
  auto* axis = dynamic_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->categories(), (QStringList{"Baixa", "Média", "Alta", "Muito alta", "Atual"}));
  EXPECT_EQ(view.chart()->title(), QString("Fósforo"));
  EXPECT_FALSE(view.chart()->legend()->isVisible());
}

// The numbers on a chart carry the separator of every other number shown,
// whatever it is, and each stands over its own bar.
TEST_F(QtBackendTest, ChartNumbersUseTheRegionalSeparator) {
  // Each pass shows the window again under another separator. The form is unloaded at the end of
  // the pass, so the next load rebuilds the chart.
  for (const std::string s : {",", ".", "\u066B"}) {
    SCOPED_TRACE("separator " + s);
    ui::SetDecimalSeparator(s);
    ShowWindow();
    ui::Chart& chart = form.c().Chart1;
    chart.SetColumnCount(5);
    const double data[] = {0.04, 0.25, 100 * 0.15 / 46.5, 0.8, 0};
    for (int i = 0; i < 5; ++i) {
      chart.SetColumn(i + 1);
      chart.SetColumnLabel("c" + std::to_string(i));
      chart.SetData(data[i]);
    }
    // Lets the chart lay out its number items before they are collected.
    QCoreApplication::processEvents();

    QChart& grafico = *dynamic_cast<QChartView&>(WidgetOf(chart)).chart();
    std::vector<QGraphicsSimpleTextItem*> numeros;
    for (QGraphicsItem* item : grafico.childItems()) {
      if (auto* texto = dynamic_cast<QGraphicsSimpleTextItem*>(item)) numeros.push_back(texto);
    }
    const QString sep = QString::fromStdString(s);
    // 100 · 0.15 / 46.5 is 0.32258…, written 0.3226; 0 is written with no separator.
    const QStringList esperados = {"0" + sep + "04", "0" + sep + "25", "0" + sep + "3226",
                                   "0" + sep + "8", "0"};
    ASSERT_EQ(numeros.size(), 5u);
    const QRectF area = grafico.plotArea();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(numeros[i]->text(), esperados[i]);
      // Each number's centre must fall inside its own fifth of the plot area; number 2, for
      // example, lies between left + 2w/5 and left + 3w/5.
      const double meio = numeros[i]->sceneBoundingRect().center().x();
      EXPECT_GT(meio, area.left() + i * area.width() / 5) << "number " << i;
      EXPECT_LT(meio, area.left() + (i + 1) * area.width() / 5) << "number " << i;
    }

    auto* eixo = dynamic_cast<QCategoryAxis*>(grafico.axes(Qt::Vertical).value(0));
    ASSERT_NE(eixo, nullptr);
    const QStringList marcas = eixo->categoriesLabels();
    ASSERT_GE(marcas.size(), 3);
    bool decimais = false;
    // Removing the separator must leave only digits, and at least one tick must have contained it.
    for (const QString& marca : marcas) {
      const QString digitos = QString(marca).remove(sep);
      decimais = decimais || digitos.size() < marca.size();
      EXPECT_TRUE(std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c.isDigit(); }))
          << marca.toStdString();
    }
    EXPECT_TRUE(decimais) << "ticks below 1 are written with decimals";
    form.Unload();
    Settle();
  }
}

// A picture held at three bytes per pixel reaches the screen unchanged, at
// its place, and the control under it shows around it.
TEST_F(QtBackendTest, PictureShowsPixelForPixel) {
  // The bitmap is written bottom-up and loaded as Held at 24 bits, and onLoad sets it on both
  // Image1 and Picture1 during the load.
  QTemporaryDir folder;
  const QString file = folder.filePath("figura.bmp");
  const auto rows = Gradient(23, 9);  // wide enough for whole groups and a rest
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(Bitmap24(rows, false));
  }
  ui::SetAssetRoot(folder.path().toStdString());
  const ui::PicturePtr picture = ui::LoadPicture("figura.bmp", ui::PictureUse::Held);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(ui::qt::ImageOf(*picture).depth(), 24);
  form.onLoad = [&] {
    form.c().Image1.SetPicture(picture);
    form.c().Picture1.SetPicture(picture);
  };
  QWidget& window = ShowWindow();
  QCoreApplication::processEvents();

  // What the window's backing store holds, as the screen shows it.
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  for (const ui::Control* control : {static_cast<ui::Control*>(&form.c().Image1),
                                     static_cast<ui::Control*>(&form.c().Picture1)}) {
    QWidget& widget = WidgetOf(*control);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 23; ++x) {
        // Each control is compared pixel for pixel with the gradient rows, from the widget's own
        // origin.
        ASSERT_EQ(shown.pixel(At(widget, {x, y})), rows[y][x])
            << control->Name() << " at " << x << "," << y;
      }
    }
  }
  // Right of the picture, the picture box's own white.
  QWidget& box = WidgetOf(form.c().Picture1);
  // Picture1 is 100 pixels wide and the picture 23, so x 30 is the box's own background.
  EXPECT_EQ(shown.pixelColor(At(box, {30, 4})), QColor(Qt::white));
}

// A load stores a chart's columns one at a time while its window is hidden;
// the chart is built once, for its first frame.
TEST_F(QtBackendTest, ChartFilledDuringTheLoadIsBuiltOnce) {
  // The test connects to the axis inside the load, while the window is still hidden, and counts
  // each rebuild of the categories. Five columns stored one at a time must give a single rebuild.
  int builds = 0;
  form.onLoad = [&] {
    ui::Chart& chart = form.c().Chart1;
    auto& view = dynamic_cast<QChartView&>(WidgetOf(chart));
    auto* axis = dynamic_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    QObject::connect(axis, &QBarCategoryAxis::categoriesChanged, axis, [&] { ++builds; });
    chart.SetColumnCount(5);
    chart.SetRowCount(1);
    const char* labels[] = {"Baixa", "Média", "Alta", "Muito alta", "Atual"};
    for (int i = 0; i < 5; ++i) {
      chart.SetColumn(i + 1);
      chart.SetColumnLabel(labels[i]);
      chart.SetData(i + 1.5);
    }
    chart.SetTitleText("Enxofre");
  };
  ShowWindow();

  EXPECT_EQ(builds, 1);
  auto& view = dynamic_cast<QChartView&>(WidgetOf(form.c().Chart1));
  EXPECT_EQ(view.chart()->title(), QString("Enxofre"));
  const QBarSet& set =
      *dynamic_cast<QBarSeries&>(*view.chart()->series().value(0)).barSets().first();
  ASSERT_EQ(set.count(), 5);
  // The fifth datum stored was 4 + 1.5.
  EXPECT_EQ(set.at(4), 5.5);
}

TEST_F(QtBackendTest, MenuBarHoldsTheVisibleMenus) {
  QWidget& window = ShowWindow();
  auto* bar = window.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  QAction* voltar = bar->actions().first();
  EXPECT_EQ(voltar->text(), QString("&Voltar"));
  // Clicks the Voltar entry at the centre of its place in the bar, mapped into window coordinates.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                    bar->mapTo(&window, bar->actionGeometry(voltar).center()));
  EXPECT_EQ(form.log, std::vector<std::string>{"MenuVoltar click"});
}

TEST_F(QtBackendTest, ModalShowReturnsWhenTheFormGoes) {
  struct Case {
    const char* what;
    // A pointer to the Form member that closes the form, called through .*.
    void (ui::Form::*close)();
    bool loadedAfter;
  };
  const Case cases[] = {{"unloaded", &ui::Form::Unload, false}, {"hidden", &ui::Form::Hide, true}};
  // Each case starts a modal show and closes the form from a 20 ms timer inside the modal loop.
  // Unloading ends with no window, while hiding keeps the form loaded with its window. The timer
  // at kPrazoMs fires only if the modal loop never ends.
  for (const Case& c : cases) {
    // Destroying context at the end of each pass cancels any timer still pending.
    QObject context;
    bool wasModal = false;
    QTimer::singleShot(20, &context, [&] {
      QWidget* window = backend->WindowOf(form);
      wasModal = window != nullptr && window->isVisible() && window->isModal();
      (form.*c.close)();
    });
    QTimer::singleShot(kPrazoMs, &context, [&] {
      ADD_FAILURE() << c.what << ": the modal loop outlived its form";
      form.Unload();
    });
    form.Show(ui::ShowMode::Modal);
    EXPECT_TRUE(wasModal) << c.what;
    EXPECT_EQ(form.IsLoaded(), c.loadedAfter) << c.what;
    EXPECT_EQ(backend->WindowOf(form) != nullptr, c.loadedAfter) << c.what;
  }
}

TEST_F(QtBackendTest, CloseBoxUnloadsTheForm) {
  QWidget& window = ShowWindow();
  // close() returns false here, because the close event is ignored.
  EXPECT_TRUE(window.close() == false);  // the ui layer unloads; Qt closes nothing itself
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(backend->WindowOf(form), nullptr);
}

TEST_F(QtBackendTest, ProgramEndsWhenItsLastFormUnloads) {
  QObject context;
  // The form is shown and unloaded from inside exec's event loop. exec returning 0 shows that the
  // last unload ended the program, while the watchdog exits with 1.
  QTimer::singleShot(0, &context, [&] {
    form.Show();
    QTimer::singleShot(0, &context, [&] { form.Unload(); });
  });
  QTimer::singleShot(kPrazoMs, &context, [&] {
    ADD_FAILURE() << "the program went on without a form";
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(QtBackendTest, MessageBoxShowsLinesIconAndTitle) {
  QObject context;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Runs once the message box's modal loop has started; it reads the box and accepts it.
  QTimer::singleShot(0, &context, [&] {
    auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    box->accept();
  });
  QTimer::singleShot(kPrazoMs, &context, [&] {
    ADD_FAILURE() << "the message box stayed open";
    if (QWidget* open = QApplication::activeModalWidget()) open->close();
  });
  ui::MsgBox("Primeira linha\rSegunda linha\r\nTerceira", ui::MessageIcon::Exclamation, "Tarvel");
  // Both "\r" and "\r\n" become one newline, and Exclamation maps to QMessageBox::Warning.
  EXPECT_EQ(text, QString("Primeira linha\nSegunda linha\nTerceira"));
  EXPECT_EQ(title, QString("Tarvel"));
  EXPECT_EQ(icon, QMessageBox::Warning);
}

// A 32 x 32 one-bit white cursor, as a cursor file lays it out.
QByteArray CursorFile(int hotX, int hotY) {
  // Each one-bit plane is 32 rows of 4 bytes, 128 bytes in all.
  constexpr int kPlane = 32 * 4;  // 32 rows of 32 bits
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  // Directory: a cursor with one image, whose entry holds the hot spot.
  out << quint16(0) << quint16(2) << quint16(1);
  // The entry holds width and height 32, no colour count, a reserved byte, the hot spot, and the
  // data size (40-byte header, 8-byte palette and two planes). Its data offset is 22, the 6-byte
  // directory plus this 16-byte entry.
  out << quint8(32) << quint8(32) << quint8(0) << quint8(0) << quint16(hotX) << quint16(hotY)
      << quint32(40 + 8 + 2 * kPlane) << quint32(22);
  // Bitmap header, its height counting both planes; palette black and white.
  out << quint32(40) << qint32(32) << qint32(64) << quint16(1) << quint16(1) << quint32(0)
      << quint32(2 * kPlane) << qint32(0) << qint32(0) << quint32(2) << quint32(0);
  out << quint32(0x000000) << quint32(0xFFFFFF);
  bytes.append(QByteArray(kPlane, '\xFF'));  // colour plane: white
  bytes.append(QByteArray(kPlane, '\0'));    // mask plane: opaque
  return bytes;
}

class PictureDecoderTest : public ::testing::Test {
 protected:
  // By bytes: QTemporaryDir cannot remove a name that is not UTF-8.
  ~PictureDecoderTest() override {
    std::error_code ec;
    // Errors are collected, not thrown, since this runs in a destructor.
    std::filesystem::remove_all(folder.path().toStdString(), ec);
  }
  std::string Write(const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName().toStdString();
  }
  std::string Save(const QString& name, const QImage& image) {
    EXPECT_TRUE(image.save(folder.filePath(name)));
    return folder.filePath(name).toStdString();
  }
  static QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
  }
  // By bytes, for names that are not UTF-8.
  std::string WriteAt(const std::string& relative, const QByteArray& bytes) {
    // The path is built from bytes, so a name that is not UTF-8, such as the Latin-1 0xE9, reaches
    // the file system unchanged.
    const std::filesystem::path path = folder.path().toStdString() + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    return path.string();
  }
  QTemporaryDir folder;
  ui::qt::QtPictureDecoder decoder;
};

TEST_F(PictureDecoderTest, DecodesBitmapsPhotosAndCursors) {
  QImage red(40, 30, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  struct Case {
    std::string path;
    int width, height, hotX, hotY;
    QColor corner;
  };
  // A JPEG's corner is not compared, because QColor() is invalid and JPEG colours are lossy. The
  // cursor's hot spot 6,0 comes from its directory entry.
  const Case cases[] = {
      {Save("foto.bmp", red), 40, 30, 0, 0, QColor(255, 0, 0)},
      {Save("foto.jpg", red), 40, 30, 0, 0, QColor()},
      {Write("selecionar.cur", CursorFile(6, 0)), 32, 32, 6, 0, QColor(255, 255, 255)},
      // A folder named in Latin-1: "café" with the byte 0xE9.
      {WriteAt("caf\xE9/foto.bmp", Encoded(red, "BMP")), 40, 30, 0, 0, QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    std::string error;
    const ui::PicturePtr picture = decoder.Decode(c.path, error);
    ASSERT_NE(picture, nullptr) << c.path << ": " << error;
    EXPECT_EQ(picture->Path(), c.path);
    EXPECT_EQ(picture->Width(), c.width) << c.path;
    EXPECT_EQ(picture->Height(), c.height) << c.path;
    EXPECT_EQ(picture->HotSpotX(), c.hotX) << c.path;
    EXPECT_EQ(picture->HotSpotY(), c.hotY) << c.path;
    const QImage& image = ui::qt::ImageOf(*picture);
    EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.path;
    if (c.corner.isValid()) {
      EXPECT_EQ(image.pixelColor(0, 0), c.corner) << c.path;
    }
  }
}

// Qt's readers show a file cut short half decoded, with no error.
TEST_F(PictureDecoderTest, PictureCutShortIsABrokenFile) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 30));
  const QByteArray bmp = Encoded(image, "BMP");
  const QByteArray jpg = Encoded(image, "JPG");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"metade.bmp", bmp.left(bmp.size() / 2)}, {"sem-ultimo-byte.bmp", bmp.chopped(1)},
      {"so-cabecalho.bmp", bmp.left(40)},       {"metade.jpg", jpg.left(jpg.size() / 2)},
      {"sem-fim.jpg", jpg.chopped(2)},          {"so-cabecalho.jpg", jpg.left(200)},
  };
  // Each cut file must fail in both uses with the same message, rather than decode into half an
  // image.
  for (const auto& c : cases) {
    for (const ui::PictureUse use : {ui::PictureUse::Held, ui::PictureUse::Shown}) {
      std::string error;
      EXPECT_EQ(decoder.Decode(Write(c.name, c.bytes), error, use), nullptr) << c.name;
      EXPECT_EQ(error, "formato inválido ou arquivo danificado") << c.name;
    }
  }
  // Whole files still decode, with bytes after a JPEG's end too.
  for (const QByteArray& whole : {bmp, jpg, jpg + QByteArray(16, '\0')}) {
    std::string error;
    EXPECT_NE(decoder.Decode(Write("inteira", whole), error, ui::PictureUse::Held), nullptr)
        << error;
  }
}

// Pages are held for the whole run: three bytes per pixel unless they have
// transparency, as cursors do. Pictures of windows take four, as the screen.
TEST_F(PictureDecoderTest, OpaquePicturesAreHeldAtThreeBytesPerPixel) {
  // Held keeps 24 bits unless the picture has transparency, as the cursor does, while Shown always
  // gives 32. Bottom-up and top-down bitmaps and a PNG saved from a 32-bit image must all yield
  // the same gradient pixels.
  const auto rows = Gradient(7, 5);  // rows of 21 bytes, padded to 24 in the file
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(QColor(0, 128, 255));
  QImage gradient(7, 5, QImage::Format_RGB32);  // read by Qt at four bytes per pixel
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) gradient.setPixel(x, y, rows[y][x]);
  }
  struct Case {
    std::string path;
    int depth;
    bool gradient;
  };
  const Case cases[] = {
      {Write("baixo.bmp", Bitmap24(rows, false)), 24, true},
      {Write("cima.bmp", Bitmap24(rows, true)), 24, true},
      {Save("foto.jpg", photo), 24, false},
      {Save("gradiente.png", gradient), 24, true},
      {Write("selecionar.cur", CursorFile(6, 0)), 32, false},
  };
  for (const Case& c : cases) {
    for (const ui::PictureUse use : {ui::PictureUse::Held, ui::PictureUse::Shown}) {
      std::string error;
      const ui::PicturePtr picture = decoder.Decode(c.path, error, use);
      ASSERT_NE(picture, nullptr) << c.path << ": " << error;
      const QImage& image = ui::qt::ImageOf(*picture);
      EXPECT_EQ(image.depth(), use == ui::PictureUse::Held ? c.depth : 32) << c.path;
      if (!c.gradient) continue;
      ASSERT_EQ(image.size(), QSize(7, 5)) << c.path;
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
          EXPECT_EQ(image.pixel(x, y), rows[y][x]) << c.path << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(PictureDecoderTest, MissingOrBrokenFilesGiveTheReason) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  // x is a whole bitmap whose first 20 bytes make the cut file below.
  QFile::copy(QString::fromStdString(Save("inteira.bmp", image)), folder.filePath("x"));
  QFile whole(folder.filePath("x"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const std::string fifo = folder.filePath("fifo.bmp").toStdString();
  // Opening a FIFO for reading blocks until a writer appears, so the decoder has to report it
  // without opening it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string laco = folder.filePath("laco.bmp").toStdString();
  // laco.bmp links to itself, so resolving it never ends.
  std::filesystem::create_symlink("laco.bmp", laco);
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {folder.filePath("nenhum.bmp").toStdString(), "arquivo não encontrado"},
      {folder.path().toStdString(), "é uma pasta"},
      {fifo, "é um FIFO (pipe nomeado)"},  // refused, not waited on
      {laco, "links simbólicos demais no caminho (um laço)"},
      {folder.path().toStdString() + "/" + std::string(300, 'x'), "nome longo demais"},
      {Write("texto.jpg", "isto não é uma figura"), "formato inválido ou arquivo danificado"},
      {Write("cortada.bmp", whole.read(20)), "formato inválido ou arquivo danificado"},
      {Write("vazia.bmp", {}), "formato inválido ou arquivo danificado"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(decoder.Decode(c.path, error), nullptr) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

// SetPointer replaces one override cursor instead of stacking them. Default and Arrow both show
// the arrow, and Custom shows SetPointerIcon's cursor with its 6,0 hot spot. A single
// restoreOverrideCursor then leaves none.
TEST_F(QtBackendTest, PointerIsOneApplicationWideOverride) {
  QTemporaryDir folder;
  QFile file(folder.filePath("selecionar.cur"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(CursorFile(6, 0));
  file.close();
  ui::SetAssetRoot(folder.path().toStdString());
  const ui::PicturePtr select = ui::LoadPicture("selecionar.cur");
  ASSERT_NE(select, nullptr);

  struct Case {
    ui::PointerKind kind;
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {ui::PointerKind::Hourglass, Qt::WaitCursor},
      {ui::PointerKind::Default, Qt::ArrowCursor},
      {ui::PointerKind::Custom, Qt::BitmapCursor},
      {ui::PointerKind::Arrow, Qt::ArrowCursor},
  };
  ui::SetPointerIcon(select);
  for (const Case& c : cases) {
    ui::SetPointer(c.kind);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), c.shape) << static_cast<int>(c.kind);
    if (c.shape == Qt::BitmapCursor) {
      EXPECT_EQ(cursor->hotSpot(), QPoint(6, 0));
    }
  }
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A caption too wide for its one line is drawn narrower, just enough to fit,
// but never narrower than letters stay legible; the text up to its last run
// of blanks, where a small raised or lowered character stands, keeps its
// place. Anything else is drawn as designed. The label tells which texts fit.
TEST_F(QtBackendTest, CaptionTooWideForItsOneLineIsCondensedJustEnough) {
  // In bold 8.25-point MS Sans Serif, 255 twips (17 pixels) hold one line and 510 hold two. At
  // 4245 twips the text up to the double blank keeps its natural font and the rest is condensed
  // after it. At 3600 the rest cannot fit even at kLegibleStretch, so the whole caption becomes
  // one piece at that floor and spills past the area.
  const std::string aviso = "Aplicar no máximo 50 kg/ha de K  O na semeadura";
  const QString mantido = QString::fromUtf8("Aplicar no máximo 50 kg/ha de K  ");
  enum class Drawn { AsDesigned, Condensed, AtTheFloor };
  struct Case {
    std::string caption;
    int width;
    int height;
    Drawn drawn;
    QString kept;  // drawn at its own width, the rest after it
  };
  const Case cases[] = {
      {aviso, 6000, 255, Drawn::AsDesigned, {}},
      {aviso, 3600, 510, Drawn::AsDesigned, {}},  // room for two lines: it wraps
      {aviso, 4245, 255, Drawn::Condensed, mantido},
      {aviso, 3600, 255, Drawn::AtTheFloor, {}},  // too narrow for the rest alone
      {"0.0402564102564103", 1650, 300, Drawn::Condensed, {}},
      {"0.0402564102564103", 1095, 300, Drawn::AtTheFloor, {}},
  };
  form.Load();
  ui::Label& label = form.c().Label3;
  const ui::Font bold{"MS Sans Serif", 8.25, true};
  label.SetFont(bold);
  const QFont natural = ui::qt::ToQFont(bold);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + " in " + std::to_string(c.width) + "x" + std::to_string(c.height));
    label.SetCaption(c.caption);
    label.SetGeometry({0, 0, c.width, c.height});
    const QRectF area = ui::qt::CaptionArea(label);
    const std::vector<ui::qt::CaptionPiece> pieces = ui::qt::LayOutCaption(label);
    ASSERT_FALSE(pieces.empty());
    // Fits is false exactly in the cases drawn at the floor.
    EXPECT_EQ(label.Fits(c.caption), c.drawn != Drawn::AtTheFloor);
    const ui::qt::CaptionPiece& last = pieces.back();
    if (c.drawn == Drawn::AtTheFloor) {
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_EQ(last.font.stretch(), ui::qt::kLegibleStretch);
      EXPECT_GT(ui::qt::DrawnRect(last).width(), area.width());
      continue;
    }
    for (const ui::qt::CaptionPiece& piece : pieces) {
      EXPECT_TRUE(area.contains(ui::qt::DrawnRect(piece))) << piece.text.toStdString();
    }
    if (c.drawn == Drawn::AsDesigned) {
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_EQ(last.font, natural);
      EXPECT_NE(last.flags & Qt::TextWordWrap, 0);
      continue;
    }
    EXPECT_LT(last.font.stretch(), natural.stretch());
    EXPECT_GE(last.font.stretch(), ui::qt::kLegibleStretch);
    // Condensed just enough means the drawn text fills at least 97% of its place.
    EXPECT_GE(ui::qt::DrawnRect(last).width(), 0.97 * last.place.width());
    ASSERT_EQ(pieces.size(), c.kept.isEmpty() ? 1u : 2u);
    if (c.kept.isEmpty()) continue;
    EXPECT_EQ(pieces[0].text, c.kept);
    EXPECT_EQ(pieces[0].font, natural);
    // The condensed rest begins where the kept text's natural width ends.
    EXPECT_EQ(last.place.left(), QFontMetricsF(natural).horizontalAdvance(c.kept));
  }
}

TEST(QtConvertTest, OldFontsUseTheInstalledLookAlikes) {
  struct Case {
    const char* name;
    const char* family;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"MS Serif", "Liberation Serif"},
  };
  // Each old font name must resolve to an installed family at the requested size and weight.
  for (const Case& c : cases) {
    const QFont font = ui::qt::ToQFont({c.name, 9.75, true, false});
    const QFontInfo resolved(font);
    EXPECT_EQ(resolved.family(), QString(c.family)) << c.name;
    EXPECT_EQ(resolved.pointSizeF(), 9.75) << c.name;
    EXPECT_TRUE(resolved.bold()) << c.name;
  }
}

}  // namespace
