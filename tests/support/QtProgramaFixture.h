#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <filesystem>
#include <memory>

#include "app/Programa.h"
#include "module/TarvelModulo.h"
#include "platform/FakePlatform.h"
#include "support/ProgramaFixture.h"
#include "ui/Format.h"
#include "ui/Picture.h"
#include "ui/qt/QtBackend.h"

// The program on real Qt widgets (offscreen platform) with the fake platform.
// Tests drive it with mouse events sent to the window, which Qt hit-tests.
class QtProgramaFixture : public ::testing::Test {
 protected:
  QtProgramaFixture() : pasta(PreparaAmbiente(plataforma)) {
    backend = std::make_unique<ui::qt::QtBackend>();
    programa = std::make_unique<Programa>();
  }
  ~QtProgramaFixture() override {
    // The windows go first, while the controls they show still exist.
    backend.reset();
    programa.reset();
    LimpaAmbiente(pasta);
  }

  // Starts the program and waits for the main window on screen.
  QWidget& Inicia() {
    programa->Inicia();
    QWidget* w = backend->WindowOf(programa->principal());
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w, kPrazoMs));
    return *w;
  }

  PrincipalControls& P() { return programa->principal().c(); }
  static QWidget& W(const ui::Control& c) { return *ui::qt::QtBackend::WidgetOf(c); }
  // The middle of a control, in its window's coordinates.
  static QPoint Meio(const ui::Control& c) {
    QWidget& w = W(c);
    return w.mapTo(w.window(), w.rect().center());
  }
  static void Move(const ui::Control& c) {
    QWidget& w = W(c);
    QTest::mouseMove(w.window()->windowHandle(), Meio(c));
  }
  static void Click(const ui::Control& c) {
    QWidget& w = W(c);
    QTest::mouseClick(w.window()->windowHandle(), Qt::LeftButton, {}, Meio(c));
  }

  platform::FakePlatform plataforma;
  std::filesystem::path pasta;
  std::unique_ptr<ui::qt::QtBackend> backend;
  std::unique_ptr<Programa> programa;
};
