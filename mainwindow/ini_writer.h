// The atomic INI writer moved to platform/ so that the application shell can
// use it as well; this name stays for the main window's files.
#pragma once

#include "platform/ini_writer.h"
