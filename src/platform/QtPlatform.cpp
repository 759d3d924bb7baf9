#include "platform/QtPlatform.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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
#include <QStandardPaths>
#include <QUrl>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/FakePlatform.h"

namespace platform {

QtPlatform::QtPlatform() { SetCurrent(this); }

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

// Paths go to the system as the bytes they are: a folder named in another
// encoding than UTF-8 would not survive a trip through QString.
StartResult QtPlatform::StartProgram(const std::string& path, const std::string& workingDir) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {false, "arquivo não encontrado"};
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    return {false, "o arquivo não pode ser executado"};
  }
  // Programs that ended since the last start are reaped; none is waited for.
  std::erase_if(started_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });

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
  if (error != 0) {
    return {false,
            std::string("não foi possível iniciar o programa (") + std::strerror(error) + ")"};
  }
  started_.push_back(pid);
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

bool QtPlatform::WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
  return WriteWholeFile(path, bytes, error);
}

bool QtPlatform::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, bytes, error);
}

bool QtPlatform::RemoveFile(const std::string& path) { return RemovePlainFile(path); }

bool QtPlatform::FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace platform
