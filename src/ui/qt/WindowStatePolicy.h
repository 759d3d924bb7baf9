#pragma once

class QWidget;

// How the program's windows live beside a window manager. The program has no
// minimized and no shaded window, none on another desktop than its own, and
// its forms' frames lie on the work area. It reacts only to what happens to
// its own windows, as their properties say it: a desktop switch is none of
// its business. Where the window manager changes a window's place or state it
// asks again, a few times per change and no more, and while the user holds a
// mouse button (a drag of the window manager's own) it waits for the release.
// A window that comes back takes the keyboard back if it had it; otherwise
// it leaves the keyboard where it was and does not cover that window.
namespace ui::qt {

// Follows every window of the program, message boxes included; once, when
// the application starts. Nothing off X11.
void WatchWindows();

// A window just shown: brought back whole at once if the window manager still
// holds it minimized, shaded or elsewhere, and, with `fillWorkArea`, kept with
// its frame on the work area and locked in place (`LockAfterMap`) once the
// window manager has framed it. `mapped`: it was hidden until this show.
void KeepWhole(QWidget& window, bool fillWorkArea, bool mapped);

// Whether a window of the program still has a change of the window manager
// to answer, and how many requests the program has made so far: what a test
// waits out before it looks at the desktop.
bool AnswersPending();
unsigned long RequestsMade();

}  // namespace ui::qt
