#include "platform/FakePlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string Reason(int error) {
  if (error == ELOOP) return "há um link simbólico no lugar do arquivo";
  return std::strerror(error);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  // Never through a link and never into anything but a plain file: whatever
  // stands in the file's place and is not ours stays as it is.
  bool created = true;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    // Not truncated yet: first make sure it is a plain file. O_NONBLOCK keeps a pipe from
    // blocking.
    fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  struct stat st {};
  const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A file of several names may be one outside this folder too.
  if (!plain || (!created && st.st_nlink > 1)) {
    ::close(fd);
    error = plain ? "o arquivo tem mais de um nome (link físico)" : "não é um arquivo comum";
    return false;
  }
  bool ok = (created || ::ftruncate(fd, 0) == 0) && WriteAll(fd, bytes);
  if (!ok) error = Reason(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Reason(errno);
  }
  // Only a file made here is taken away again.
  if (!ok && created) ::unlink(path.c_str());
  return ok;
}

bool RemovePlainFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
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

bool FakePlatform::RemoveFile(const std::string& path) { return RemovePlainFile(path); }

bool FakePlatform::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
