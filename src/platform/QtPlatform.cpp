#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <chrono>
#include <cmath>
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

int QtPlatform::TwipsPerPixelX() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
  return static_cast<int>(std::lround(1440.0 / dpi));
}

int QtPlatform::ScreenWidthTwips() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const int width = screen != nullptr ? screen->geometry().width() : 0;
  return width * TwipsPerPixelX();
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

StartResult QtPlatform::StartProgram(const std::string& path, const std::string& workingDir) {
  const QString program = QString::fromStdString(path);
  const QFileInfo info(program);
  if (!info.exists()) return {false, "arquivo não encontrado"};
  if (!info.isFile() || !info.isExecutable()) return {false, "o arquivo não pode ser executado"};
  QProcess process;
  process.setProgram(program);
  process.setWorkingDirectory(QString::fromStdString(workingDir));
  if (!process.startDetached()) {
    return {false,
            "não foi possível iniciar o programa (" + process.errorString().toStdString() + ")"};
  }
  return {true, {}};
}

void QtPlatform::OpenUrl(const std::string& url) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

std::string QtPlatform::ProgramFolder() {
  return QCoreApplication::applicationDirPath().toStdString();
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
