#include "platform/QtPlatform.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QLockFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/Reasons.h"

namespace platform {

// Reaps every started program as soon as it ends, so that none lingers as a
// zombie, and never waits for one. The event loop hears of each end through
// the program's pidfd; where the system gives none, a timer looks now and
// then. No SIGCHLD handler of our own: it would reap what Qt starts, behind
// its back.
class ProgramReaper {
 public:
  ProgramReaper() {
    timer_.setInterval(std::chrono::milliseconds(500));
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
  }

  void Watch(pid_t pid) {
#ifdef SYS_pidfd_open
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
      new EndWatch(pid, fd, &watches_);
      return;
    }
#endif
    looked_.push_back(pid);
    if (!timer_.isActive()) timer_.start();
  }

 private:
  // A pidfd becomes readable when its program ends.
  class EndWatch final : public QSocketNotifier {
   public:
    EndWatch(pid_t pid, int fd, QObject* parent)
        : QSocketNotifier(fd, QSocketNotifier::Read, parent), pid_(pid) {
      connect(this, &QSocketNotifier::activated, this, [this] {
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) return;  // still running
        setEnabled(false);
        deleteLater();
      });
    }
    ~EndWatch() override {
      setEnabled(false);
      ::close(static_cast<int>(socket()));
    }

   private:
    pid_t pid_;
  };

  void Look() {
    std::erase_if(looked_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    if (looked_.empty()) timer_.stop();
  }

  QObject watches_;  // owns the EndWatch of every program still running
  QTimer timer_;
  std::vector<pid_t> looked_;  // the programs the timer looks after
};

QtPlatform::QtPlatform() : reaper_(std::make_unique<ProgramReaper>()) { SetCurrent(this); }

QtPlatform::~QtPlatform() {
  ReleaseSingleCopy();
  SetCurrent(nullptr);
}

std::optional<DisplayCaps> QtPlatform::DisplayCapabilities() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  return DisplayCaps{1, screen->depth()};
}

namespace {

// The font DPI chosen on the desktop. Qt scales its drawing by it and then
// reports 96 logical dots per inch; the scale it draws with brings the
// desktop's figure back. A scale asked of Qt alone is no font size.
double DesktopDpi(const QScreen& screen) {
  bool ok = false;
  const double qtOnly = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  const double extra = ok && qtOnly > 0 ? qtOnly : 1.0;
  return screen.logicalDotsPerInchX() * screen.devicePixelRatio() / extra;
}

}  // namespace

int QtPlatform::TwipsPerPixelX() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? DesktopDpi(*screen) : 96.0;
  return static_cast<int>(std::lround(1440.0 / dpi));
}

// In the screen's own pixels, not in the larger ones Qt draws with.
int QtPlatform::ScreenWidthTwips() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  const double pixels = screen->geometry().width() * screen->devicePixelRatio();
  return static_cast<int>(std::lround(pixels)) * TwipsPerPixelX();
}

bool QtPlatform::AcquireSingleCopy() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  lock_ = std::make_unique<QLockFile>(dir + QStringLiteral("/tarvel.lock"));
  // A lock left by a copy that was killed is taken over at once.
  if (lock_->tryLock(0)) return true;
  // Only a lock that a running copy holds refuses the start. When none can be
  // made at all (a folder in its place, no rights) the check cannot be made,
  // and the program starts.
  qint64 pid = 0;
  QString host;
  QString name;
  const bool heldByACopy =
      lock_->error() == QLockFile::LockFailedError && lock_->getLockInfo(&pid, &host, &name);
  lock_.reset();
  return !heldByACopy;
}

void QtPlatform::ReleaseSingleCopy() {
  if (lock_) lock_->unlock();
  lock_.reset();
}

namespace {

// The start changes into the working folder first, then runs the file, which
// may name an interpreter: one error number comes back for all three, and the
// step that gave it is found by looking again.
std::string WhyNotStarted(const std::string& path, const std::string& workingDir, int error) {
  struct stat info {};
  if (::stat(workingDir.c_str(), &info) != 0) return ReasonOfWorkingFolder(workingDir, errno);
  if (!S_ISDIR(info.st_mode)) return ReasonOfWorkingFolder(workingDir, ENOTDIR);
  if (::access(workingDir.c_str(), X_OK) != 0) return ReasonOfWorkingFolder(workingDir, errno);
  // The file is there: what is missing is the interpreter its first line or
  // its header names.
  if (error == ENOENT && ::stat(path.c_str(), &info) == 0) return kInterpreterMissing;
  return ReasonOf(error);
}

}  // namespace

// Paths go to the system as the bytes they are: a folder named in another
// encoding than UTF-8 would not survive a trip through QString.
StartResult QtPlatform::StartProgram(const std::string& path, const std::string& workingDir) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {false, ReasonOf(errno)};
  if (!S_ISREG(info.st_mode)) return {false, ReasonOfKind(info.st_mode)};
  if (::access(path.c_str(), X_OK) != 0) {
    return {false, errno == EACCES ? kNotExecutable : ReasonOf(errno)};
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return {false, WhyNotStarted(path, workingDir, error)};
  reaper_->Watch(pid);
  return {true, {}};
}

void QtPlatform::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string QtPlatform::ProgramFolder() {
  // The executable's path as bytes: whatever the folder's name holds comes
  // back unchanged.
  std::string exe(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", exe.data(), exe.size());
  if (length > 0 && static_cast<size_t>(length) < exe.size()) {
    exe.resize(static_cast<size_t>(length));
    const auto slash = exe.rfind('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : exe.substr(0, slash);
  }
  // Without /proc, Qt's answer, if its text names a real folder. Nothing
  // otherwise: a guess could be the root.
  const QString dir = QCoreApplication::applicationDirPath();
  const std::string bytes = QFile::encodeName(dir).toStdString();
  struct stat info {};
  if (!dir.isEmpty() && ::stat(bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return bytes;
  return {};
}

void QtPlatform::Randomize() {
  random_.seed(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
}

float QtPlatform::Rnd() {
  const float r = std::generate_canonical<float, 24>(random_);
  return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

std::string QtPlatform::DecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? "." : point.toStdString();
}

}  // namespace platform
