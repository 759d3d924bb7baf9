// Every caption of every window, drawn by Qt with the installed fonts, fits
// its control with legible letters, and the small raised or lowered digits
// sit in the blanks left for them: as designed, and with the longest and
// shortest texts that the windows write at run time.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRadioButton>
#include <QTransform>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "calculators/ModuloAdubacao.h"
#include "support/QtProgramaFixture.h"
#include "ui/qt/QtConvert.h"

namespace {

std::string Nome(const ui::Control& c) {
  std::string nome = c.OwnerForm().Name() + "." + c.Name();
  if (c.Index() >= 0) nome += "(" + std::to_string(c.Index()) + ")";
  return nome;
}

void Junta(const ui::Container& container, std::vector<ui::Control*>& todos) {
  for (ui::Control* c : container.Children()) {
    todos.push_back(c);
    if (auto* dentro = dynamic_cast<const ui::Container*>(c)) Junta(*dentro, todos);
  }
}

// What a widget paints as text: each run of text with its font, where its
// baseline starts and how far it advances, in the widget's coordinates.
// Read from the painting itself, so the test judges what is drawn, not how
// the program meant to lay it out.
struct Trecho {
  QString texto;
  QFont fonte;
  QPointF origem;
  qreal largura;
  qreal ascendente;
  qreal descendente;
};

class GravaTexto final : public QPaintEngine {
 public:
  GravaTexto() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& estado) override {
    if ((estado.state() & QPaintEngine::DirtyTransform) != 0) transformacao_ = estado.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& ponto, const QTextItem& item) override {
    trechos.push_back({item.text(), item.font(), transformacao_.map(ponto), item.width(),
                       item.ascent(), item.descent()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<Trecho> trechos;

 private:
  QTransform transformacao_;
};

// A surface of the widget's size and resolution that keeps only the text.
class Gravador final : public QPaintDevice {
 public:
  explicit Gravador(const QWidget& w) : widget_(w) {}
  QPaintEngine* paintEngine() const override { return &motor; }
  mutable GravaTexto motor;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return widget_.width();
      case PdmHeight:
        return widget_.height();
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return widget_.logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return widget_.logicalDpiY();
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }

 private:
  const QWidget& widget_;
};

std::vector<Trecho> Desenho(const ui::Label& label) {
  QWidget& w = *ui::qt::QtBackend::WidgetOf(label);
  Gravador gravador(w);
  w.render(&gravador, QPoint(), QRegion(), QWidget::RenderFlags());
  return gravador.motor.trechos;
}

// The text as the label draws it: one box of ink per character, in the
// coordinates of the label's container.
struct Caractere {
  QChar ch;
  QRectF caixa;
};
std::vector<Caractere> Caracteres(const ui::Label& label) {
  const QPointF origem = ui::qt::ToPixels(label.Geometry()).topLeft();
  std::vector<Caractere> caracteres;
  for (const Trecho& trecho : Desenho(label)) {
    const QFontMetricsF medidas(trecho.fonte);
    for (qsizetype k = 0; k < trecho.texto.size(); ++k) {
      const QPointF base =
          origem + trecho.origem + QPointF(medidas.horizontalAdvance(trecho.texto.left(k)), 0);
      caracteres.push_back(
          {trecho.texto[k], medidas.boundingRect(trecho.texto[k]).translated(base)});
    }
  }
  return caracteres;
}

bool EDigitoPequeno(const ui::Label& label) {
  return label.Caption().size() == 1 &&
         std::isdigit(static_cast<unsigned char>(label.Caption()[0]));
}

// The digit's ink, where it is drawn.
QRectF Tinta(const ui::Label& digito) {
  const QRect rect = ui::qt::ToPixels(digito.Geometry());
  const QFontMetricsF medidas(ui::qt::ToQFont(digito.Font()));
  const QString texto = QString::fromStdString(digito.Caption());
  const double avanco = medidas.horizontalAdvance(texto);
  const double x = digito.Align() == ui::Alignment::Right    ? rect.width() - avanco
                   : digito.Align() == ui::Alignment::Center ? (rect.width() - avanco) / 2
                                                             : 0;
  return medidas.tightBoundingRect(texto).translated(rect.left() + x,
                                                     rect.top() + medidas.ascent());
}

// What a small digit hides: its whole rectangle when opaque, its ink otherwise.
QRectF Cobertura(const ui::Label& digito) {
  if (digito.Style() == ui::BackStyle::Opaque) return ui::qt::ToPixels(digito.Geometry());
  return Tinta(digito);
}

// More than a pixel each way: the soft edge of a glyph is no letter.
bool Visivel(const QRectF& comum) { return comum.width() > 1 && comum.height() > 1; }

// Letters keep at least 80 % of the installed face's width: narrower they
// are no longer read at a glance. A point less for pixel rounding.
constexpr double kLarguraLegivel = 79;

// The label's text area: its rectangle inside the one-pixel border.
QRectF AreaDoTexto(const ui::Label& label) {
  QRectF area(QPointF(0, 0), ui::qt::ToPixels(label.Geometry()).size());
  if (label.Border() == ui::BorderStyle::FixedSingle) area.adjust(1, 1, -1, -1);
  return area;
}

// Every run of text the label draws lies inside its text area, at a width
// that keeps its letters legible, and is narrowed only when the caption
// would not fit on its line otherwise. A small digit is checked by its ink,
// against its neighbours.
std::string Problema(const ui::Label& label) {
  if (EDigitoPequeno(label)) return {};
  const QRectF area = AreaDoTexto(label);
  const QFont natural = ui::qt::ToQFont(label.Font());
  const QFontMetricsF medidas(natural, ui::qt::QtBackend::WidgetOf(label));
  const double larguraNatural = natural.stretch() > 0 ? natural.stretch() : 100;
  const double linhaNatural =
      medidas
          .size(Qt::TextShowMnemonic | Qt::TextSingleLine, ui::qt::ToDisplayText(label.Caption()))
          .width();
  const double folga = 0.01;  // of a pixel
  for (const Trecho& t : Desenho(label)) {
    const QRectF desenho(t.origem.x(), t.origem.y() - t.ascendente, t.largura,
                         t.ascendente + t.descendente);
    const double largura = larguraNatural * t.largura / medidas.horizontalAdvance(t.texto);
    std::ostringstream o;
    o << "draws \"" << t.texto.toStdString() << "\" ";
    if (!area.adjusted(-folga, -folga, folga, folga).contains(desenho)) {
      o << "over " << desenho.left() << ".." << desenho.right() << " x " << desenho.top() << ".."
        << desenho.bottom() << " px, has " << area.width() << "x" << area.height();
      return o.str();
    }
    if (largura < kLarguraLegivel) {
      o << "at " << largura << " % width";
      return o.str();
    }
    if (largura < larguraNatural - 0.5 && linhaNatural <= area.width()) {
      o << "narrowed to " << largura << " % though " << linhaNatural << " px fit in "
        << area.width();
      return o.str();
    }
  }
  return {};
}

std::string Problema(const ui::OptionButton& opcao) {
  if (opcao.Caption().empty()) return {};
  auto& botao = dynamic_cast<QRadioButton&>(*ui::qt::QtBackend::WidgetOf(opcao));
  const QSize precisa = botao.sizeHint();
  const QSize tem = ui::qt::ToPixels(opcao.Geometry()).size();
  if (precisa.width() <= tem.width() && botao.fontMetrics().height() <= tem.height()) return {};
  std::ostringstream o;
  o << "needs " << precisa.width() << "x" << botao.fontMetrics().height() << " px, has "
    << tem.width() << "x" << tem.height();
  return o.str();
}

// A frame's caption sits on its top line, a little in from the left.
std::string Problema(const ui::Frame& quadro) {
  if (quadro.Caption().empty() || quadro.Border() != ui::BorderStyle::FixedSingle) return {};
  const QFontMetrics medidas(ui::qt::ToQFont(quadro.Font()));
  const int precisa =
      8 + medidas.size(Qt::TextShowMnemonic, ui::qt::ToDisplayText(quadro.Caption())).width();
  const int tem = ui::qt::ToPixels(quadro.Geometry()).width();
  if (precisa <= tem) return {};
  return "needs " + std::to_string(precisa) + " px, has " + std::to_string(tem);
}

// Every caption of a loaded window fits, and no small digit covers a letter
// or is hidden.
void ConfereJanela(ui::Form& form) {
  std::vector<ui::Control*> controles;
  Junta(form, controles);

  for (ui::Control* c : controles) {
    std::string problema;
    std::string texto;
    if (auto* label = dynamic_cast<ui::Label*>(c)) {
      problema = Problema(*label);
      texto = label->Caption();
    } else if (auto* opcao = dynamic_cast<ui::OptionButton*>(c)) {
      problema = Problema(*opcao);
      texto = opcao->Caption();
    } else if (auto* quadro = dynamic_cast<ui::Frame*>(c)) {
      problema = Problema(*quadro);
      texto = quadro->Caption();
    }
    EXPECT_TRUE(problema.empty()) << Nome(*c) << " \"" << texto << "\" " << problema;
  }

  // Creation order is z-order: a digit hides what lies below it, and is
  // hidden by opaque labels above it.
  for (ui::Control* c : controles) {
    auto* digito = dynamic_cast<ui::Label*>(c);
    if (digito == nullptr || !EDigitoPequeno(*digito)) continue;
    const QRectF cobre = Cobertura(*digito);
    const QRectF tinta = Tinta(*digito);
    const auto& irmaos = digito->Parent().Children();
    const auto posicao = std::find(irmaos.begin(), irmaos.end(), digito);
    for (auto i = irmaos.begin(); i != irmaos.end(); ++i) {
      auto* label = dynamic_cast<ui::Label*>(*i);
      if (label == nullptr || label == digito || EDigitoPequeno(*label)) continue;
      if (i > posicao) {
        if (label->Style() == ui::BackStyle::Opaque &&
            Visivel(tinta.intersected(ui::qt::ToPixels(label->Geometry())))) {
          ADD_FAILURE() << Nome(*digito) << " \"" << digito->Caption() << "\" is hidden by "
                        << Nome(*label) << " \"" << label->Caption() << "\"";
        }
        continue;
      }
      for (const Caractere& ch : Caracteres(*label)) {
        if (!ch.ch.isSpace() && Visivel(ch.caixa.intersected(cobre))) {
          ADD_FAILURE() << Nome(*digito) << " \"" << digito->Caption() << "\" covers '"
                        << QString(ch.ch).toStdString() << "' of " << Nome(*label) << " \""
                        << label->Caption() << "\"";
        }
      }
    }
  }
}

// What the user does in a window: chooses a list entry (the first, the last
// or the one nearest a value), an option, or a menu.
constexpr double kPrimeira = std::numeric_limits<double>::lowest();
constexpr double kUltima = std::numeric_limits<double>::max();
struct Passo {
  const char* controle;
  int indice = -1;  // in its control array
  double valor = 0;
  const char* janela = nullptr;  // the state's window when null
};
Passo Lista(int indice, double valor) { return {"Combo1", indice, valor}; }
Passo Opcao(const char* nome, int indice = -1, const char* janela = nullptr) {
  return {nome, indice, 0, janela};
}
Passo Menu(const char* nome, const char* janela = nullptr) { return {nome, -1, 0, janela}; }
constexpr const char* kUnidades = "UnidadesSolo";

void Faz(const Passo& passo, ui::Form& form) {
  for (ui::Menu* menu : form.Menus()) {
    if (menu->Name() == passo.controle) return menu->RaiseClick();
  }
  ui::Control* controle = form.FindControl(passo.controle, passo.indice);
  ASSERT_NE(controle, nullptr) << form.Name() << "." << passo.controle;
  if (auto* lista = dynamic_cast<ui::ComboBox*>(controle)) {
    if (passo.valor == kPrimeira) return lista->SetListIndex(0);
    if (passo.valor == kUltima) return lista->SetListIndex(lista->ListCount() - 1);
    return lista->Select(passo.valor);
  }
  dynamic_cast<ui::OptionButton&>(*controle).SetValue(true);
}

// A window opened afresh and driven to the texts that matter, with a result
// that shows it got there.
struct Estado {
  const char* nome;
  const char* janela;
  // Emptied while the choices are made and given back by the last one, as
  // the load does: the liming window would complain at every fraction.
  std::optional<double>* guarda;
  std::vector<Passo> passos;
  const char* rotulo;
  const char* mostra;
  // `mostra` is a number, which a box too narrow for it shows rounded.
  bool arredondavel = false;
};

const Estado kEstados[] = {
    {"liming: longest need, least reactive lime",
     "Calagem02",
     &ModuloAdubacao::ProfundidadeCorrecao,
     {Lista(0, 0.99), Lista(1, 0.01), Lista(2, kPrimeira), Lista(3, kPrimeira), Lista(4, kPrimeira),
      Lista(5, kPrimeira), Lista(6, kUltima), Lista(7, kPrimeira), Lista(8, kUltima),
      Lista(9, kUltima), Lista(10, kUltima)},
     "Label16",
     "QUANTIDADE RECOMENDADA: 384960.0 t/ha (Necessidade de calagem)"},
    {"liming: no need, whole reactivity",
     "Calagem02",
     &ModuloAdubacao::ProfundidadeCorrecao,
     {Lista(0, kPrimeira), Lista(1, kPrimeira), Lista(2, kPrimeira), Lista(3, kUltima),
      Lista(4, kUltima), Lista(5, kUltima), Lista(6, kPrimeira), Lista(7, kUltima),
      Lista(8, kPrimeira), Lista(9, kPrimeira), Lista(10, kPrimeira)},
     "Label21",
     "Reatividade do calcário: 100.0 %"},
    {"nitrogen: largest dose",
     "Adubacao02",
     nullptr,
     {Opcao("Option1", 1), Lista(0, kUltima)},
     "Label10",
     "144.1 kg N/ha"},
    {"nitrogen: smallest dose",
     "Adubacao02",
     nullptr,
     {Opcao("Option10", 1), Opcao("Option30", 2), Opcao("Option2", 1), Lista(0, kPrimeira)},
     "Label10",
     "9.0 kg N/ha"},
    {"phosphorus: largest need",
     "Adubacao03",
     nullptr,
     {Lista(0, kPrimeira), Lista(1, kUltima), Lista(2, kPrimeira), Lista(3, kPrimeira),
      Lista(4, kUltima)},
     "Label11",
     "Necessidade de fertilizante fosfatado: 4661.6 kg/ha"},
    {"phosphorus: smallest need",
     "Adubacao03",
     nullptr,
     {Lista(0, kUltima), Lista(1, kPrimeira), Lista(2, kUltima), Lista(3, kUltima),
      Lista(4, kPrimeira)},
     "Label26",
     "Necessidade de P  O  : 2.4 kg/ha"},
    {"potassium: the warning",
     "Adubacao04",
     nullptr,
     {Lista(0, 0.11)},
     "Label7",
     "Aplicar no máximo 50 kg/ha de K  O na semeadura"},
    {"potassium: largest need, with the warning",
     "Adubacao04",
     nullptr,
     {Lista(0, kPrimeira), Lista(1, kUltima), Lista(2, kUltima), Lista(3, kPrimeira),
      Lista(4, kPrimeira), Lista(5, kUltima)},
     "Label11",
     "Necessidade de fertilizante potássico: 14620.0 kg/ha"},
    {"potassium: smallest need",
     "Adubacao04",
     nullptr,
     {Lista(0, kUltima), Lista(1, kPrimeira), Lista(2, kPrimeira), Lista(3, kUltima),
      Lista(4, kUltima), Lista(5, kPrimeira)},
     "Label26",
     "Necessidade de K  O: 2.7 kg/ha"},
    // Units chosen in the units window, which writes its captions back.
    {"soil: lowest entries in ppm and meq/100 g, the longest CTC",
     "Adubacao01",
     nullptr,
     {Menu("MenuUnidadesSolo"), Opcao("Option5", -1, kUnidades), Opcao("Option13", 0, kUnidades),
      Opcao("Option13", 1, kUnidades), Opcao("Option1", -1, kUnidades),
      Opcao("Option18", -1, kUnidades), Menu("MenuVoltar", kUnidades), Lista(1, kPrimeira),
      Lista(2, kPrimeira), Lista(3, kPrimeira), Lista(12, kPrimeira)},
     "Label15",
     "0.0402564102564103",
     true},
    {"soil: potassium in ppm, the CTC in mmolc/dm³",
     "Adubacao01",
     nullptr,
     {Menu("MenuUnidadesSolo"), Opcao("Option5", -1, kUnidades), Opcao("Option14", 0, kUnidades),
      Opcao("Option14", 1, kUnidades), Opcao("Option2", -1, kUnidades),
      Opcao("Option19", -1, kUnidades), Menu("MenuVoltar", kUnidades), Lista(1, 60), Lista(2, 25),
      Lista(3, 5), Lista(12, 15)},
     "Label15",
     "46.5384615384615",
     true},
    {"soil: highest entries in mmolc/dm³ and meq/dm³",
     "Adubacao01",
     nullptr,
     {Menu("MenuUnidadesSolo"), Opcao("Option11", -1, kUnidades), Opcao("Option14", 0, kUnidades),
      Opcao("Option12", 1, kUnidades), Opcao("Option2", -1, kUnidades),
      Opcao("Option19", -1, kUnidades), Menu("MenuVoltar", kUnidades), Lista(1, kUltima),
      Lista(2, kUltima), Lista(3, kUltima), Lista(12, kUltima)},
     "Label15",
     "305",
     true},
};

// The text with `para` in place of every `de`: a number's separator.
std::string Troca(std::string texto, const std::string& de, const std::string& para) {
  for (auto i = texto.find(de); i != std::string::npos; i = texto.find(de, i + para.size())) {
    texto.replace(i, de.size(), para);
  }
  return texto;
}

// Whether `mostrado` is the number `completo` (both with ".") or that number
// rounded to fewer significant digits, not cut: within half a unit of its
// last digit.
bool EArredondamento(const std::string& mostrado, const std::string& completo) {
  double valor = 0;
  double exato = 0;
  const char* fim = mostrado.data() + mostrado.size();
  if (std::from_chars(mostrado.data(), fim, valor).ptr != fim) return false;
  std::from_chars(completo.data(), completo.data() + completo.size(), exato);
  const auto ponto = mostrado.find('.');
  const double unidade = ponto != std::string::npos
                             ? std::pow(10.0, -static_cast<double>(mostrado.size() - ponto - 1))
                             : std::pow(10.0, static_cast<double>(mostrado.size() - 1 -
                                                                  mostrado.find_last_not_of('0')));
  return std::fabs(valor - exato) <= unidade / 2 * (1 + 1e-9);
}

}  // namespace

class QtCaptions : public QtProgramaFixture {};

TEST_F(QtCaptions, EveryCaptionFitsAndEverySmallDigitSitsInABlank) {
  Inicia();
  int janelas = 0;
  for (ui::Form* form : ui::AllForms()) {
    form->Load();
    if (!form->IsLoaded()) continue;
    ++janelas;
    SCOPED_TRACE("as designed: " + form->Name());
    ConfereJanela(*form);
  }
  EXPECT_GT(janelas, 10);
}

TEST_F(QtCaptions, TextsWrittenAtRunTimeFitAndLeaveTheSmallDigitsTheirBlanks) {
  Inicia();
  for (const std::string separador : {".", ","}) {
    ui::SetDecimalSeparator(separador);
    for (const Estado& estado : kEstados) {
      SCOPED_TRACE(std::string(estado.nome) + ", separator " + separador);
      ui::Form& janela = *ui::FindForm(estado.janela);
      janela.Unload();
      janela.Load();
      if (estado.guarda != nullptr) estado.guarda->reset();
      for (const Passo& passo : estado.passos) {
        Faz(passo, passo.janela != nullptr ? *ui::FindForm(passo.janela) : janela);
      }
      const auto& resultado = janela.Get<ui::Label>(estado.rotulo);
      if (estado.arredondavel) {
        const std::string comPonto = Troca(resultado.Caption(), separador, ".");
        EXPECT_EQ(resultado.Caption(), Troca(comPonto, ".", separador));
        EXPECT_TRUE(EArredondamento(comPonto, estado.mostra))
            << resultado.Caption() << " for " << estado.mostra;
      } else {
        EXPECT_EQ(resultado.Caption(), Troca(estado.mostra, ".", separador));
      }
      EXPECT_TRUE(resultado.Visible());
      for (ui::Form* form : ui::AllForms()) {
        if (form->IsLoaded()) ConfereJanela(*form);
      }
    }
  }
  ui::SetDecimalSeparator(".");
}
