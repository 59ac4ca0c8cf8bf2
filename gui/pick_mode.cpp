// The application-wide pick mode (see the header).
#include "gui/pick_mode.h"

int g_iPickMode = -1;
