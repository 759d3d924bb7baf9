/*
 * Holds the process-wide current platform and gives the base file operations, which pass straight
 * to the helpers of platform/Files.h.
 */
#include "platform/Platform.h"

#include <filesystem>
#include <stdexcept>

#include "platform/Files.h"

namespace platform {
namespace {
Platform* gCurrent = nullptr;
}

Platform& Current() {
  // Calling this before SetCurrent, or after the registered platform has cleared itself, throws
  // logic_error.
  if (gCurrent == nullptr) throw std::logic_error("no platform");
  return *gCurrent;
}

void SetCurrent(Platform* platform) { gCurrent = platform; }

bool Platform::WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
  return WriteWholeFile(path, bytes, error);
}

bool Platform::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, bytes, error);
}

bool Platform::RemoveFile(const std::string& path, std::string& error) {
  return RemovePlainFile(path, error);
}

bool Platform::FileExists(const std::string& path) {
  // Whatever stands there, a link to nothing too.
  std::error_code ec;
  // Any failure to look, reported in ec, also gives false.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace platform
