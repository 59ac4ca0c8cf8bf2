// The shared cursor set (see the header).
#include "gui/cursor_set.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

// Keeps one shared set of cursors in global pointers, which LoadCursorSet fills from a table of
// resource images and hot spots.
QCursor *Cursor_Pipette = nullptr;
QCursor *Cursor_ClosedHand = nullptr;
QCursor *Cursor_OpenHand = nullptr;
QCursor *Cursor_Cross = nullptr;
QCursor *Cursor_DragDirection = nullptr;
QCursor *Cursor_Fill = nullptr;

void LoadCursorSet()
{
    struct Entry
    {
        QCursor **cursor;
        const char *file;
        // The hot spot in pixels from the top left; -1, -1 lets Qt use the centre of the picture.
        int x, y;
    };
    const Entry entries[] = {
        {&Cursor_Pipette, ":/cursor/Cursor_Pipette.png", 0, 31},
        {&Cursor_ClosedHand, ":/cursor/Cursor_ClosedHand.png", 8, 8},
        {&Cursor_OpenHand, ":/cursor/Cursor_OpenHand.png", 8, 8},
        {&Cursor_Cross, ":/cursor/Cursor_Cross.png", -1, -1},
        {&Cursor_DragDirection, ":/cursor/Cursor_DragDirection.png", 8, 8},
        {&Cursor_Fill, ":/cursor/Cursor_Fill.png", 10, 21},
    };
    for (const Entry &e : entries) {
        // Deleting null is harmless on the first load. A later load destroys the old objects, so
        // read these globals afresh instead of keeping copies of the pointers.
        delete *e.cursor;
        *e.cursor = new QCursor(QPixmap(QString::fromLatin1(e.file)), e.x, e.y);
    }
}
