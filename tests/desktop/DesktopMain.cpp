#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "desktop/Desktop.h"

// These tests run on a real X server with a real window manager, each process
// on a desktop of its own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  Desktop desktop;
  if (!desktop.Ready()) {
    std::fprintf(stderr, "no desktop for the tests: %s\n", desktop.Failure().c_str());
    return 1;
  }
  const auto runtime =
      std::filesystem::temp_directory_path() / ("tarvel-desktop-" + std::to_string(::getpid()));
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  // The desktop's font resolution for the whole run, as a user sets it;
  // Qt reads it once, at its start.
  if (const char* dpi = std::getenv("TARVEL_DESKTOP_DPI")) x11::SetFontDpi(std::atoi(dpi));

  int result = 0;
  {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    result = RUN_ALL_TESTS();
  }
  std::error_code ec;
  std::filesystem::remove_all(runtime, ec);
  return result;
}
