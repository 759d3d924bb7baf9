#include <QApplication>
#include <clocale>
#include <memory>

#include "app/Programa.h"
#include "platform/QtPlatform.h"
#include "ui/Format.h"
#include "ui/Picture.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtPixels.h"

int main(int argc, char** argv) {
  ui::qt::MapLargeBlocksApart();
  QApplication application(argc, argv);
  // Qt switches C number formatting to the user's locale; ours is done by hand.
  std::setlocale(LC_NUMERIC, "C");
  application.setQuitOnLastWindowClosed(false);

  std::unique_ptr<Programa> programa;  // destroyed after the backend, whose windows show it
  ui::qt::QtBackend backend;
  platform::QtPlatform services;
  ui::SetAssetRoot(Principal::PastaDoPrograma() + "/assets");
  ui::SetDecimalSeparator(services.DecimalSeparator());
  backend.AtEnd([&services] { services.ReleaseSingleCopy(); });

  programa = std::make_unique<Programa>();
  backend.SetWindowIcon(ui::LoadPicture("Principal/Icone.ico"));
  programa->Inicia();
  return QApplication::exec();
}
