#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// A platform for tests: every answer is set by the test, every request is
// recorded. Files are real files (in the folder the test names as the
// program's folder), with failures that a test can inject.
class FakePlatform : public Platform {
 public:
  FakePlatform();
  ~FakePlatform() override;

  std::optional<DisplayCaps> display = DisplayCaps{1, 24};
  int twipsPerPixel = 15;
  int screenWidthPixels = 1024;
  bool anotherCopyRunning = false;
  std::string programFolder = ".";
  std::string decimalSeparator = ".";
  std::vector<float> randomValues;  // handed out in order; 0 when they run out
  int randomDraws = 0;
  int reseeds = 0;

  struct Started {
    std::string path;
    std::string workingDir;
    std::string stateFileAtStart;  // the state file's bytes when the program started
    bool stateFileExisted = false;
  };
  std::vector<Started> started;
  std::vector<std::string> openedUrls;
  bool singleCopyHeld = false;

  // Injected failures.
  StartResult startResult{true, {}};
  bool failWrites = false;
  std::function<void(const std::string& path)> onStart;  // e.g. delete the state file

  std::optional<DisplayCaps> DisplayCapabilities() override { return display; }
  int TwipsPerPixelX() override { return twipsPerPixel; }
  int ScreenWidthTwips() override { return screenWidthPixels * twipsPerPixel; }
  bool AcquireSingleCopy() override;
  void ReleaseSingleCopy() override { singleCopyHeld = false; }
  StartResult StartProgram(const std::string& path, const std::string& workingDir) override;
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  std::string ProgramFolder() override { return programFolder; }
  void Randomize() override { ++reseeds; }
  float Rnd() override;
  std::string DecimalSeparator() override { return decimalSeparator; }
  bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) override;
};

}  // namespace platform
