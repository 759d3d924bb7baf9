// TEMPORARY scratch: renders the calculators on Qt offscreen; removed after use.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include "app/Programa.h"
#include "app/TarvelModulo.h"
#include "platform/FakePlatform.h"
#include "ui/Application.h"
#include "ui/Format.h"
#include "ui/Picture.h"
#include "ui/qt/QtBackend.h"
#include "calculators/Adubacao02.h"

// Each form is shown modally in turn. Show does not return until the form closes, so the
// screenshot and the close are queued beforehand on a 200 ms timer, which fires inside the modal
// loop.
TEST(QtScratch, Render) {
  std::unique_ptr<Programa> programa;
  ui::qt::QtBackend backend;
  platform::FakePlatform plataforma;
  plataforma.programFolder = "/tmp/calcsmoke";
  ui::SetAssetRoot(TARVEL_ASSET_DIR);
  ui::SetDecimalSeparator(',');
  TarvelModulo::Reinicia();
  programa = std::make_unique<Programa>();
  programa->Inicia();
  for (const char* nome : {"Calagem02", "Adubacao02", "Adubacao03", "Adubacao04"}) {
    ui::Form* f = ui::FindForm(nome);
    // f and nome are captured by value because they change with each pass of the loop. backend is
    // captured by reference and stays alive, since Show returns only after this lambda closes the
    // form.
    QTimer::singleShot(200, [&backend, f, nome] {
      QWidget* w = backend.WindowOf(*f);
      ASSERT_NE(w, nullptr);
      w->grab().save(QString("/tmp/calcsmoke/%1.png").arg(nome));
      if (std::string(nome) == "Adubacao02") {
        // click "sequeiro" through Qt
        for (auto* rb : w->findChildren<QRadioButton*>()) {
          // The click goes through real Qt input, so the form's own handler for the radio button
          // runs before its state is printed.
          if (rb->text() == "sequeiro") QTest::mouseClick(rb, Qt::LeftButton);
        }
        auto& a = ui::FindForm<Adubacao02>();
        std::printf("after sequeiro: %s list %d\n", a.c().Label10.Caption().c_str(), a.c().Combo1[0].ListCount());
        w->grab().save("/tmp/calcsmoke/Adubacao02-sequeiro.png");
      }
      // Closing as the user would ends the modal loop, so Show below returns and the next form
      // comes up.
      f->CloseByUser();
    });
    f->Show(ui::ShowMode::Modal);
    std::printf("%s closed, loaded=%d\n", nome, f->IsLoaded());
  }
  std::fflush(stdout);
}
