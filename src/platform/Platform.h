#pragma once

#include <optional>
#include <string>

namespace platform {

struct DisplayCaps {
  int planes = 1;
  int bitsPerPixel = 24;
};

struct StartResult {
  bool ok = false;
  std::string error;  // why it failed, in Portuguese, to follow the program's name
};

// Every service of the operating system that the program uses.
class Platform {
 public:
  virtual ~Platform() = default;

  // Planes and bits per pixel of the display; nothing when it cannot be asked.
  virtual std::optional<DisplayCaps> DisplayCapabilities() = 0;
  virtual int TwipsPerPixelX() = 0;
  virtual int ScreenWidthTwips() = 0;

  // Takes the single-copy lock; false only when another running copy holds it
  // (a lock that cannot be made at all does not refuse the start).
  virtual bool AcquireSingleCopy() = 0;
  virtual void ReleaseSingleCopy() = 0;

  // Starts a program by its full path, without a shell and without waiting.
  virtual StartResult StartProgram(const std::string& path, const std::string& workingDir) = 0;
  virtual void OpenUrl(const std::string& url) = 0;

  virtual std::string ProgramFolder() = 0;

  virtual void Randomize() = 0;  // reseed from the clock
  virtual float Rnd() = 0;       // in [0, 1)

  virtual std::string DecimalSeparator() = 0;  // in UTF-8

  // Byte files, for the state file shared with other programs. Writing never
  // goes through a link nor removes what stood there; removing takes a plain
  // file only. On failure `error` says why, in Portuguese. Real files on
  // every platform, the fake one too (platform/Files.h).
  virtual bool WriteFile(const std::string& path, const std::string& bytes, std::string& error);
  virtual bool ReadFile(const std::string& path, std::string& bytes, std::string& error);
  virtual bool RemoveFile(const std::string& path, std::string& error);
  virtual bool FileExists(const std::string& path);
};

// The platform in use: the real one in the program, a fake in tests.
Platform& Current();
void SetCurrent(Platform* platform);

}  // namespace platform
