#pragma once

#include <memory>
#include <random>

#include "platform/Platform.h"

class QLockFile;

namespace platform {

class ProgramReaper;

// The real services, on Qt and POSIX. Create after the QApplication.
class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  std::optional<DisplayCaps> DisplayCapabilities() override;
  int TwipsPerPixelX() override;
  int ScreenWidthTwips() override;
  bool AcquireSingleCopy() override;
  void ReleaseSingleCopy() override;
  StartResult StartProgram(const std::string& path, const std::string& workingDir) override;
  void OpenUrl(const std::string& url) override;
  std::string ProgramFolder() override;
  void Randomize() override;
  float Rnd() override;
  std::string DecimalSeparator() override;

 private:
  std::unique_ptr<QLockFile> lock_;
  std::mt19937 random_;
  std::unique_ptr<ProgramReaper> reaper_;  // of the programs started, as each ends
};

}  // namespace platform
