#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  // No display in tests: Qt runs on its offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A runtime folder of the test's own: Qt would otherwise make one in the
  // shared temporary folder, and a lock there could be another copy's. A copy
  // of this program that a test starts (a death test) keeps its parent's.
  std::filesystem::path runtime;
  std::error_code ec;
  if (std::getenv("TARVEL_TEST_RUNTIME") == nullptr) {
    runtime =
        std::filesystem::temp_directory_path() / ("tarvel-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime, ec);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ec);
    if (!ec) {
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      setenv("TARVEL_TEST_RUNTIME", runtime.c_str(), 1);
    }
  }

  int result = 0;
  {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  if (!runtime.empty()) std::filesystem::remove_all(runtime, ec);
  return result;
}
