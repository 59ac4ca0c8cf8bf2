// The one start-up installer of the hooks through which lower layers reach
// the layers above them (core progress, exposure and series services, the
// main window's services, the progress display option).
#pragma once

// Installs every hook. Start-up calls it once on the GUI thread, after the
// session settings exist and before the engine or any window runs work. A
// hook whose real owner (an options window, a dialog) is not built yet gets
// the least behaviour that the layers below can rely on, never nothing.
void InstallStartupHooks();
