// The hooks through which docks open the tool windows of sibling layers.
#include "mainwindow/tool_window_hooks.h"

namespace {
// Written by the start-up installer (and tests) on the GUI thread only.
SToolWindowHooks s_hooks;
} // namespace

void SetToolWindowHooks(const SToolWindowHooks &hooks) { s_hooks = hooks; }

const SToolWindowHooks &GetToolWindowHooks() { return s_hooks; }
