// The project participant interface lives with the exposure series, the one
// participant below the windows; windows and docks keep including it here.
#pragma once

#include "exposure/IProject.h"
