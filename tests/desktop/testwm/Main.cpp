// A small X11 window manager of the desktop tests' own. Its modes copy habits
// of real window managers, so that the program can be run under each:
//   test_wm --modes=late-map,echo
// With no mode it is a plain, well-behaved EWMH/ICCCM window manager.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "Manager.h"
#include "Modes.h"

namespace {

int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view modes;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--modes=")) {
      modes = arg.substr(8);
    } else if (arg == "--modes" && i + 1 < argc) {
      modes = argv[++i];
    } else {
      std::fprintf(stderr, "usage: test_wm [--modes=mode,...]\nmodes: %s\n", ModeNames().c_str());
      return 2;
    }
  }
  std::string unknown;
  const std::optional<Habits> habits = ParseModes(modes, &unknown);
  if (!habits) {
    std::fprintf(stderr, "test_wm: unknown mode \"%s\"; modes: %s\n", unknown.c_str(),
                 ModeNames().c_str());
    return 2;
  }

  // A signal only writes a byte; the event loop sees it and ends cleanly.
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    std::perror("test_wm: pipe");
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  int status = 0;
  {
    Manager manager(*habits);
    status = manager.Start();
    if (status == 0) status = manager.Run(stopPipe[0]);
  }
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  return status;
}
