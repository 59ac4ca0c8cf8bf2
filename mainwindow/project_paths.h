// The names around a project file and the recovery of a cut-short save live
// with the session's project writer; the window's files keep this name.
#pragma once

#include "session/project_files.h"
