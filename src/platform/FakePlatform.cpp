/*
 * Test platform that registers itself as the current one for as long as it lives and answers from
 * its public fields.
 */
#include "platform/FakePlatform.h"

#include <cerrno>

#include "platform/Files.h"
#include "platform/Reasons.h"

namespace platform {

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
  // The state file is read before onStart runs, so the test sees the bytes the started program
  // would meet. The start is recorded only when startResult says it succeeded.
  s.stateFileExisted = ReadWholeFile(state, s.stateFileAtStart, error);
  if (startResult.ok) {
    started.push_back(s);
    if (onStart) onStart(path);
  }
  return startResult;
}

float FakePlatform::Rnd() {
  // randomDraws counts every draw, including those past the end of the list.
  const auto i = static_cast<size_t>(randomDraws++);
  return i < randomValues.size() ? randomValues[i] : 0.0f;
}

bool FakePlatform::WriteFile(const std::string& path, const std::string& bytes,
                             std::string& error) {
  if (failWrites) {
    error = ReasonOf(EACCES);
    return false;
  }
  return Platform::WriteFile(path, bytes, error);
}

}  // namespace platform
