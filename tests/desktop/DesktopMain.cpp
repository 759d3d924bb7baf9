#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/Desktop.h"

namespace {

// A folder of this test process's own in the temporary folder, named by an
// environment variable for everything the process starts, and gone with it.
class OwnFolder {
 public:
  OwnFolder(const char* name, const char* variable)
      : path_(std::filesystem::temp_directory_path() /
              (std::string(name) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    ::setenv(variable, path_.c_str(), 1);
  }
  ~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

// These tests run on a real X server with a real window manager, each process
// on a desktop of its own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  // A home of their own for the window manager, D-Bus and the program: they
  // keep caches and addresses there, and the user's settings stay out of the
  // tests as the tests stay out of the user's home.
  const OwnFolder home("tarvel-home", "HOME");
  for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    ::unsetenv(xdg);
  }
  // No session bus: where the variable is unset, a library that wants one
  // starts one of its own, which outlives the test.
  const std::string noBus = "unix:path=" + std::string(std::getenv("HOME")) + "/no-session-bus";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
  Desktop desktop;
  if (!desktop.Ready()) {
    std::fprintf(stderr, "no desktop for the tests: %s\n", desktop.Failure().c_str());
    return 1;
  }
  const OwnFolder runtime("tarvel-desktop", "XDG_RUNTIME_DIR");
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
  return result;
}
