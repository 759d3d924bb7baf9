/*
 * Tools shared by the benchmarks and the probe. Tela points Qt at an offscreen 1024x768 screen
 * through a JSON file. AtePintar times an action up to the first paint of a chosen window, using
 * an application-wide event filter and a nested loop with a 10 s limit. Copia flattens a loaded
 * form into a Molde: a list of Peca with parent indexes. Constroi rebuilds that list as plain Qt
 * widgets, and Mostra shows them full-screen. The stream operators carry a Molde to another
 * process, and MemoriaResidenteKb reads /proc.
 */
#include "Medida.h"

#include <unistd.h>

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ui/Form.h"
#include "ui/qt/QtControls.h"
#include "ui/qt/QtConvert.h"

namespace medida {
namespace {

using Relogio = std::chrono::steady_clock;

// Waits for the first paint of any widget of the target window.
class Vigia final : public QObject {
 public:
  // Decides which top-level window's paint counts.
  std::function<bool(QWidget&)> alvo;
  std::function<void()> aoPintar;
  // Set on the first matching paint so aoPintar is scheduled only once even though painting
  // continues.
  bool visto = false;

  // Installed on qApp, so it sees every object's events. Returning false lets each paint proceed
  // normally.
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (!visto && evento->type() == QEvent::Paint && objeto->isWidgetType()) {
      // A child widget's paint counts for its top-level window.
      QWidget* janela = static_cast<QWidget*>(objeto)->window();
      if (alvo(*janela)) {
        visto = true;
        // After the rest of this frame: the whole tree paints in one go.
        QTimer::singleShot(0, this, aoPintar);
      }
    }
    return false;
  }
};

// Depth-first, with each parent pushed before its children, so `pai` is always below the piece's
// own index, which Constroi relies on. A Frame holding two Labels becomes Frame at 0 (pai -1),
// then both labels with pai 0.
void CopiaFilhos(ui::Container& dono, int pai, Molde& molde) {
  for (ui::Control* controle : dono.Children()) {
    Peca p;
    p.pai = pai;
    p.lugar = ui::qt::ToPixels(controle->Geometry());
    p.visivel = controle->Visible();
    switch (controle->Kind()) {
      case ui::ControlKind::Label: {
        const auto& l = static_cast<const ui::Label&>(*controle);
        p.tipo = Peca::Rotulo;
        p.texto = ui::qt::ToDisplayText(l.Caption());
        p.fonte = ui::qt::ToQFont(l.Font());
        p.frente = ui::qt::ToQColor(l.ForeColor());
        p.fundo = ui::qt::ToQColor(l.BackColor());
        p.opaco = l.Style() == ui::BackStyle::Opaque;
        p.borda = l.Border() == ui::BorderStyle::FixedSingle;
        p.alinhamento = static_cast<int>(l.Align());
        break;
      }
      case ui::ControlKind::Image: {
        const auto& i = static_cast<const ui::Image&>(*controle);
        p.tipo = Peca::Imagem;
        if (i.Picture()) p.figura = QString::fromStdString(i.Picture()->Path());
        p.esticar = i.Stretch();
        break;
      }
      case ui::ControlKind::PictureBox: {
        const auto& c = static_cast<const ui::PictureBox&>(*controle);
        p.tipo = Peca::Caixa;
        if (c.Picture()) p.figura = QString::fromStdString(c.Picture()->Path());
        p.fundo = ui::qt::ToQColor(c.BackColor());
        p.borda = c.Border() == ui::BorderStyle::FixedSingle;
        break;
      }
      case ui::ControlKind::Frame: {
        const auto& q = static_cast<const ui::Frame&>(*controle);
        p.tipo = Peca::Quadro;
        p.texto = ui::qt::ToDisplayText(q.Caption());
        p.fonte = ui::qt::ToQFont(q.Font());
        p.fundo = ui::qt::ToQColor(q.BackColor());
        p.borda = q.Border() == ui::BorderStyle::FixedSingle;
        break;
      }
      case ui::ControlKind::ComboBox: {
        const auto& c = static_cast<const ui::ComboBox&>(*controle);
        p.tipo = Peca::Lista;
        p.fonte = ui::qt::ToQFont(c.Font());
        for (const std::string& entrada : c.Items()) {
          p.valores.append(std::strtod(entrada.c_str(), nullptr));
          const auto ponto = entrada.find('.');
          // Recomputed for every entry, so the last entry's digits win. For entries "1", "2.50",
          // decimais becomes 2. An empty list leaves 0.
          p.decimais = ponto == std::string::npos ? 0 : int(entrada.size() - ponto - 1);
        }
        p.escolha = c.ListIndex();
        break;
      }
      case ui::ControlKind::OptionButton: {
        const auto& o = static_cast<const ui::OptionButton&>(*controle);
        p.tipo = Peca::Opcao;
        p.texto = ui::qt::ToDisplayText(o.Caption());
        p.fonte = ui::qt::ToQFont(o.Font());
        p.frente = ui::qt::ToQColor(o.ForeColor());
        p.fundo = ui::qt::ToQColor(o.BackColor());
        p.escolha = o.Value() ? 1 : 0;
        break;
      }
      case ui::ControlKind::Chart: {
        const auto& g = static_cast<const ui::Chart&>(*controle);
        p.tipo = Peca::Grafico;
        p.texto = ui::qt::ToDisplayText(g.TitleText());
        for (const auto& coluna : g.Columns()) {
          p.rotulos.append(ui::qt::ToDisplayText(coluna.label));
          // Columns without a value are copied as 0.0.
          p.valores.append(coluna.value.value_or(0.0));
        }
        break;
      }
    }
    molde.pecas.push_back(p);
    // Runs after push_back, so size()-1 is this piece's index.
    if (auto* dentro = dynamic_cast<ui::Container*>(controle)) {
      CopiaFilhos(*dentro, static_cast<int>(molde.pecas.size()) - 1, molde);
    }
  }
}

// Invalid (default) colors leave the palette entry as it was. `preenche` decides whether the
// background is painted.
void Cores(QWidget& w, const Peca& p, bool preenche) {
  QPalette cores = w.palette();
  if (p.frente.isValid()) cores.setColor(QPalette::WindowText, p.frente);
  if (p.fundo.isValid()) cores.setColor(QPalette::Window, p.fundo);
  w.setPalette(cores);
  w.setAutoFillBackground(preenche);
}

QLabel* Figura(const Peca& p, QWidget& pai) {
  auto* rotulo = new QLabel(&pai);
  // An empty path leaves the label without a pixmap. Otherwise the file is read and decoded here.
  if (!p.figura.isEmpty()) rotulo->setPixmap(QPixmap(p.figura));
  rotulo->setScaledContents(p.esticar);
  rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return rotulo;
}

QWidget* Faz(const Peca& p, QWidget& pai) {
  switch (p.tipo) {
    case Peca::Rotulo: {
      auto* rotulo = new QLabel(p.texto, &pai);
      rotulo->setFont(p.fonte);
      Cores(*rotulo, p, p.opaco);
      if (p.borda) rotulo->setFrameShape(QFrame::Box);
      // Values follow the Align enum cast in CopiaFilhos: 1 right, 2 centre, anything else left.
      const Qt::Alignment lado = p.alinhamento == 1   ? Qt::AlignRight
                                 : p.alinhamento == 2 ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
      rotulo->setAlignment(lado | Qt::AlignTop);
      rotulo->setWordWrap(true);
      return rotulo;
    }
    case Peca::Imagem:
      return Figura(p, pai);
    case Peca::Caixa: {
      QLabel* caixa = Figura(p, pai);
      Cores(*caixa, p, true);
      if (p.borda) caixa->setFrameShape(QFrame::Box);
      return caixa;
    }
    case Peca::Quadro: {
      // A bordered frame becomes a titled QGroupBox. Without a border, its caption is not shown.
      QWidget* quadro = p.borda ? new QGroupBox(p.texto, &pai) : new QWidget(&pai);
      quadro->setFont(p.fonte);
      Cores(*quadro, p, true);
      return quadro;
    }
    case Peca::Lista: {
      auto* lista = new QComboBox(&pai);
      lista->setFont(p.fonte);
      QStringList entradas;
      entradas.reserve(p.valores.size());
      // Every entry uses one precision: 2.5 with decimais 2 shows "2.50".
      for (double v : p.valores) entradas.append(QString::number(v, 'f', p.decimais));
      lista->addItems(entradas);
      lista->setCurrentIndex(p.escolha);
      return lista;
    }
    case Peca::Opcao: {
      auto* opcao = new QRadioButton(p.texto, &pai);
      opcao->setFont(p.fonte);
      // Not exclusive, so each button keeps its copied state instead of Qt unchecking its
      // siblings.
      opcao->setAutoExclusive(false);
      opcao->setChecked(p.escolha == 1);
      Cores(*opcao, p, true);
      return opcao;
    }
    case Peca::Grafico: {
      auto* vista = new QChartView(&pai);
      const ui::qt::BarChartParts partes = ui::qt::SetUpBarChart(*vista);
      ui::qt::ShowBarChart(partes, p.rotulos, p.valores, p.texto);
      return vista;
    }
  }
  // Reached only for a tipo outside the enum, such as one read from a stream.
  return new QWidget(&pai);
}

}  // namespace

Tela::Tela() {
  // The offscreen platform says, at every show, what it cannot do.
  qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtWarningMsg && texto.startsWith(QLatin1String("This plugin does not support")))
      return;
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
  });
  // Named by pid so concurrent runs do not share one file.
  arquivo_ =
      QDir::temp().filePath(QStringLiteral("tarvel-tela-%1.json").arg(::getpid())).toStdString();
  std::ofstream(arquivo_) << R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024,)"
                          << R"( "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                          << R"( "dpr": 1}]})";
  // Read when a QApplication is built, so Tela must exist first. Processes started later inherit
  // it through the environment.
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + arquivo_).c_str(), 1);
}

Tela::~Tela() { Apaga(); }

// May run twice (explicitly, then in the destructor); removing a missing file just fails.
void Tela::Apaga() { std::remove(arquivo_.c_str()); }

double AtePintar(const std::function<void()>& acao, const std::function<bool(QWidget&)>& janela,
                 const std::function<void()>& depois) {
  QEventLoop laco;
  Vigia vigia;
  Relogio::time_point inicio;
  Relogio::time_point fim;
  bool pintou = false;
  vigia.alvo = janela;
  // Runs one zero timer after the matching paint, so `fim` includes the rest of that frame.
  // `depois` runs before the loop quits.
  vigia.aoPintar = [&] {
    fim = Relogio::now();
    pintou = true;
    if (depois) depois();
    laco.quit();
  };
  QTimer limite;
  limite.setSingleShot(true);
  // On timeout the loop quits with `pintou` still false, giving -1.
  QObject::connect(&limite, &QTimer::timeout, &laco, [&] { laco.quit(); });
  // Installed before `acao` runs, so no early paint is missed.
  qApp->installEventFilter(&vigia);
  // `acao` starts inside the loop, as a click would. The limit starts here, so the 10 s count from
  // the action, not from the setup.
  QTimer::singleShot(0, &vigia, [&] {
    limite.start(10000);
    inicio = Relogio::now();
    acao();
  });
  laco.exec();
  qApp->removeEventFilter(&vigia);
  if (!pintou) return -1;
  return std::chrono::duration<double>(fim - inicio).count();
}

Molde Copia(ui::Form& form) {
  Molde molde;
  molde.titulo = ui::qt::ToDisplayText(form.Caption());
  molde.fundo = ui::qt::ToQColor(form.BackColor());
  if (form.Picture()) molde.figura = QString::fromStdString(form.Picture()->Path());
  for (const ui::Menu* menu : form.Menus()) {
    // Only visible top-level menus are kept, as captions; submenus are dropped.
    if (menu->Visible() && menu->ParentMenu() == nullptr) {
      molde.menus.append(QString::fromStdString(menu->Caption()));
    }
  }
  CopiaFilhos(form, -1, molde);
  return molde;
}

std::unique_ptr<QWidget> Constroi(const Molde& molde) {
  // A top-level window with a margin-free vertical layout: the optional menu bar on top, then
  // `area`, where pieces sit at absolute geometry.
  auto janela = std::make_unique<QWidget>(nullptr, Qt::Window);
  janela->setWindowTitle(molde.titulo);
  auto* arranjo = new QVBoxLayout(janela.get());
  arranjo->setContentsMargins(0, 0, 0, 0);
  arranjo->setSpacing(0);
  if (!molde.menus.isEmpty()) {
    auto* barra = new QMenuBar(janela.get());
    for (const QString& menu : molde.menus) barra->addAction(menu);
    arranjo->setMenuBar(barra);
  }
  auto* area = new QWidget(janela.get());
  Peca fundo;
  fundo.fundo = molde.fundo;
  Cores(*area, fundo, true);
  arranjo->addWidget(area);
  if (!molde.figura.isEmpty()) {
    fundo.figura = molde.figura;
    // The form picture sits at the top-left at its own size, beneath pieces created afterwards.
    Figura(fundo, *area)->adjustSize();
  }
  std::vector<QWidget*> feitos;
  feitos.reserve(molde.pecas.size());
  for (const Peca& p : molde.pecas) {
    // Requires every `pai` to be below the piece's own index, as CopiaFilhos produces; otherwise
    // feitos has no such entry yet.
    QWidget* w = Faz(p, p.pai < 0 ? *area : *feitos[p.pai]);
    w->setGeometry(p.lugar);
    if (!p.visivel) w->hide();
    feitos.push_back(w);
  }
  return janela;
}

void Mostra(QWidget& janela) {
  const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
  // With Tela's screen this is 1024x768, minus anything the platform reserves.
  janela.setFixedSize(tela.size());
  janela.move(tela.topLeft());
  janela.show();
  janela.raise();
  janela.activateWindow();
}

QDataStream& operator<<(QDataStream& s, const Molde& m) {
  // The field order must match operator>> exactly. Ints go out as qint32, so their width is fixed.
  s << m.titulo << m.fundo << m.figura << m.menus << qint32(m.pecas.size());
  for (const Peca& p : m.pecas) {
    s << qint32(p.tipo) << qint32(p.pai) << p.lugar << p.visivel << p.texto << p.fonte << p.frente
      << p.fundo << p.opaco << p.borda << qint32(p.alinhamento) << p.figura << p.esticar
      << p.valores << qint32(p.decimais) << qint32(p.escolha) << p.rotulos;
  }
  return s;
}

QDataStream& operator>>(QDataStream& s, Molde& m) {
  qint32 n = 0;
  s >> m.titulo >> m.fundo >> m.figura >> m.menus >> n;
  // Creates n default pieces, then fills each in place.
  m.pecas.assign(n, Peca{});
  for (Peca& p : m.pecas) {
    qint32 tipo, pai, alinhamento, decimais, escolha;
    s >> tipo >> pai >> p.lugar >> p.visivel >> p.texto >> p.fonte >> p.frente >> p.fundo >>
        p.opaco >> p.borda >> alinhamento >> p.figura >> p.esticar >> p.valores >> decimais >>
        escolha >> p.rotulos;
    p.tipo = tipo;
    p.pai = pai;
    p.alinhamento = alinhamento;
    p.decimais = decimais;
    p.escolha = escolha;
  }
  return s;
}

long MemoriaResidenteKb() {
  std::ifstream status("/proc/self/status");
  std::string linha;
  while (std::getline(status, linha)) {
    // A line such as "VmRSS:    12345 kB" parses as 12345: strtol skips the spaces and stops at "
    // kB". An unreadable file or a missing line gives -1.
    if (linha.rfind("VmRSS:", 0) == 0) return std::strtol(linha.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace medida
