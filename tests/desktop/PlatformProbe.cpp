// Prints what the real platform service says of the display: twips per pixel
// and the screen width in twips.
#include <QApplication>
#include <cstdio>

#include "platform/QtPlatform.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::QtPlatform real;
  std::printf("%d %d\n", real.TwipsPerPixelX(), real.ScreenWidthTwips());
  return 0;
}
