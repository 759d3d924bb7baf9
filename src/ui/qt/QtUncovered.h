#pragma once

class QObject;

namespace ui::qt {

// The old toolkit sent a mouse move to the window that a vanishing window
// uncovered under the pointer; X sends only an enter, and Qt passes on just
// that. From now until `owner` goes, a form's window that the pointer enters
// without moving gets one mouse move where the pointer rests, to the control
// under it as a real move goes; a window blocked by a modal one gets none.
void MoveWhereUncovered(QObject& owner);

}  // namespace ui::qt
