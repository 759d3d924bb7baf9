#include "platform/Platform.h"

#include <stdexcept>

namespace platform {
namespace {
Platform* gCurrent = nullptr;
}

Platform& Current() {
  if (gCurrent == nullptr) throw std::logic_error("no platform");
  return *gCurrent;
}

void SetCurrent(Platform* platform) { gCurrent = platform; }

}  // namespace platform
