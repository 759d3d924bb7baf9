// Every caption of every window, drawn by Qt with the installed fonts, fits
// its control, and the small raised or lowered digits sit in the blanks left
// for them.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QTextLayout>
#include <algorithm>
#include <sstream>
#include <vector>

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

// Where a label draws its text: its rectangle inside the border.
QRect AreaDoTexto(const ui::Label& label) {
  QRect area = QRect(QPoint(0, 0), ui::qt::ToPixels(label.Geometry()).size());
  if (label.Border() == ui::BorderStyle::FixedSingle) area.adjust(1, 1, -1, -1);
  return area;
}

// The text as the label lays it out: one box per character, in the
// coordinates of the label's container.
struct Caractere {
  QChar ch;
  QRectF caixa;
};
std::vector<Caractere> Caracteres(const ui::Label& label) {
  const QRect area = AreaDoTexto(label);
  const QString texto = ui::qt::ToDisplayText(label.Caption());
  QTextLayout layout(texto, ui::qt::ToQFont(label.Font()));
  QTextOption opcao(label.Align() == ui::Alignment::Right    ? Qt::AlignRight
                    : label.Align() == ui::Alignment::Center ? Qt::AlignHCenter
                                                             : Qt::AlignLeft);
  opcao.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(opcao);
  layout.beginLayout();
  double y = 0;
  for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
    linha.setLineWidth(area.width());
    linha.setPosition(QPointF(0, y));
    y += linha.height();
  }
  layout.endLayout();

  // Each character by its ink, where it is drawn: a blank has none.
  const QPointF origem = ui::qt::ToPixels(label.Geometry()).topLeft() + area.topLeft();
  const QFontMetricsF medidas(ui::qt::ToQFont(label.Font()));
  std::vector<Caractere> caracteres;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine linha = layout.lineAt(i);
    for (int k = linha.textStart(); k < linha.textStart() + linha.textLength(); ++k) {
      const QRectF tinta = medidas.boundingRect(texto[k]);
      const QPointF base(origem.x() + linha.cursorToX(k), origem.y() + linha.y() + linha.ascent());
      caracteres.push_back({texto[k], tinta.translated(base)});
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

std::string Problema(const ui::Label& label) {
  if (label.Caption().empty() || label.AutoSize() || EDigitoPequeno(label)) return {};
  const QRect area = AreaDoTexto(label);
  const QFontMetrics medidas(ui::qt::ToQFont(label.Font()));
  const QString texto = ui::qt::ToDisplayText(label.Caption());
  const QRect quebrado = medidas.boundingRect(
      area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, texto);
  const int larguraNatural =
      medidas.size(Qt::TextShowMnemonic, texto).width();  // on one line, as drawn
  std::ostringstream o;
  const bool umaLinha = area.height() < 2 * medidas.lineSpacing() && !texto.contains('\n');
  if (umaLinha && larguraNatural > area.width()) {
    o << "needs " << larguraNatural << " px on its one line, has " << area.width();
  } else if (quebrado.width() > area.width() || quebrado.height() > area.height()) {
    o << "needs " << quebrado.width() << "x" << quebrado.height() << " px, has " << area.width()
      << "x" << area.height();
  }
  return o.str();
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

}  // namespace

class QtCaptions : public QtProgramaFixture {};

TEST_F(QtCaptions, EveryCaptionFitsAndEverySmallDigitSitsInABlank) {
  Inicia();
  int janelas = 0;
  for (ui::Form* form : ui::AllForms()) {
    form->Load();
    if (!form->IsLoaded()) continue;
    ++janelas;
    std::vector<ui::Control*> controles;
    Junta(*form, controles);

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
                          << Nome(*label);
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
  EXPECT_GT(janelas, 10);
}
