// The one start-up installer of the hooks through which lower layers reach
// the layers above them (core progress, progress display, exposure and series
// services, the main window's services, the post-processing chain's
// hooks, the image writer's file-format options).
#pragma once

// Installs every hook. Start-up calls it once on the GUI thread, after the
// session settings exist and before the engine or any window runs work. A
// hook whose owner is built later (the main window, the options window, a
// dock) answers as "not there" until that owner exists. The hooks of the
// subsystems the program does not hold (the painters' rendering, the film
// types, the quality sliders and measurement) stay empty, which the chain
// reads as "not there".
void InstallStartupHooks();
