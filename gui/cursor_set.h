// The program's shared cursor set, loaded from the resources by the main
// window's constructor (GUI thread); null before that.
#pragma once

class QCursor;

extern QCursor *Cursor_Pipette;
extern QCursor *Cursor_ClosedHand;
extern QCursor *Cursor_OpenHand;
extern QCursor *Cursor_Cross;
extern QCursor *Cursor_DragDirection;
extern QCursor *Cursor_Fill;

// Loads (or loads again) every cursor of the set. GUI thread.
void LoadCursorSet();
