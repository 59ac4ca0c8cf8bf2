// The application-wide pick mode of the operator parameter picker: 4 while
// its colour pipette picks from the central preview, 0 while it picks a
// position there, -1 when no pick runs. Written by the picker and read by the
// preview label (which shows its loupe for a colour pick); GUI thread only.
#pragma once

extern int g_iPickMode;
