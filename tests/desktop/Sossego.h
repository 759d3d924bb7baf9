#pragma once

#include <functional>

class QWidget;

#include "desktop/Desktop.h"

// For tests that run the program in their own process. Once this returns,
// the window manager and the program have answered all there was to answer
// about `janela`, a window of the program, and what the desktop shows is what
// stays. `enquanto` runs at every turn of every wait: a window manager of the
// test's own answers there.
void Sossego(x11::Window janela, const std::function<void()>& enquanto = {});

// Shown whole (x11::Settled), and so it stays; the window's id.
x11::Window Assentada(QWidget& janela);
