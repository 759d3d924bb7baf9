#pragma once

#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Desktop.h"
#include "support/QtProgramaFixture.h"

class QWidget;

// The program in the test's own process, its windows on the test's desktop.
class DesktopFixture : public QtProgramaFixture {
 protected:
  // Opens the window the way the user does ("Principal", "Adubacao02", a
  // modal calculator, "Adubacao01", "Micronutrientes"); `verifica` runs while
  // it is open. A calculator is checked from inside its own loop, once it is
  // there, and then closed unless `verifica` closed it.
  void Abre(const std::string& nome, const std::function<void(QWidget&)>& verifica);
};

// The program's windows on the screen.
std::vector<x11::Window> JanelasDoPrograma();

// Where a point of a widget lies on the screen, in the screen's pixels.
QPoint NaTela(const QWidget& w, QPoint local);
