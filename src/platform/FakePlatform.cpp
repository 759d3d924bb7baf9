#include "platform/FakePlatform.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "falha na gravação";
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

FakePlatform::FakePlatform() { SetCurrent(this); }

FakePlatform::~FakePlatform() { SetCurrent(nullptr); }

bool FakePlatform::AcquireSingleCopy() {
  if (anotherCopyRunning) return false;
  singleCopyHeld = true;
  return true;
}

StartResult FakePlatform::StartProgram(const std::string& path, const std::string& workingDir) {
  Started s{path, workingDir, {}, false};
  std::string error;
  const std::string state = programFolder + "/FileTMP.TXT";
  s.stateFileExisted = ReadWholeFile(state, s.stateFileAtStart, error);
  if (startResult.ok) {
    started.push_back(s);
    if (onStart) onStart(path);
  }
  return startResult;
}

float FakePlatform::Rnd() {
  const auto i = static_cast<size_t>(randomDraws++);
  return i < randomValues.size() ? randomValues[i] : 0.0f;
}

bool FakePlatform::WriteFile(const std::string& path, const std::string& bytes,
                             std::string& error) {
  if (failWrites) {
    error = "Permission denied";
    return false;
  }
  return WriteWholeFile(path, bytes, error);
}

bool FakePlatform::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, bytes, error);
}

bool FakePlatform::RemoveFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

bool FakePlatform::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
