#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Reasons.h"

namespace platform {
namespace {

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

// Why the path could not be opened: what stands there when it is no plain
// file (a link refused by O_NOFOLLOW says ELOOP, a FIFO without a reader
// ENXIO), the error otherwise.
std::string OpenFailure(const std::string& path, int error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReasonOfKind(st.st_mode);
  return ReasonOf(error);
}

bool IsPlainFile(int fd, struct stat& st, std::string& error) {
  if (::fstat(fd, &st) != 0) {
    error = ReasonOf(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = ReasonOfKind(st.st_mode);
    return false;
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
    error = OpenFailure(path, errno);
    return false;
  }
  struct stat st {};
  if (!IsPlainFile(fd, st, error)) {
    ::close(fd);
    return false;
  }
  // A file of several names may be one outside this folder too.
  if (!created && st.st_nlink > 1) {
    ::close(fd);
    error = kSeveralNames;
    return false;
  }
  bool ok = (created || ::ftruncate(fd, 0) == 0) && WriteAll(fd, bytes);
  if (!ok) error = ReasonOf(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ReasonOf(errno);
  }
  // Only a file made here is taken away again.
  if (!ok && created) ::unlink(path.c_str());
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  // O_NONBLOCK: a FIFO in the file's place would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = ReasonOf(errno);
    return false;
  }
  struct stat st {};
  if (!IsPlainFile(fd, st, error)) {
    ::close(fd);
    return false;
  }
  // One byte more than its size, to see the end in the same buffer.
  std::string read;
  read.resize(static_cast<size_t>(st.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == read.size()) read.resize(done + 4096 + done / 2);  // it grew meanwhile
    const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ReasonOf(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  read.resize(done);
  bytes = std::move(read);
  return true;
}

bool RemovePlainFile(const std::string& path, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    error = ReasonOf(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = ReasonOfKind(st.st_mode);
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    error = ReasonOf(errno);
    return false;
  }
  return true;
}

}  // namespace platform
