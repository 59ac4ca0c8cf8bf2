#ifndef MAIN_WINDOW_BUILDER_H
#define MAIN_WINDOW_BUILDER_H

struct SAddonWindowParts;
struct SProjectResetParts;
struct SSeriesExportParts;
struct SImageInputParts;
struct SUndoWindowParts;
struct SHistoryWindowParts;
struct SSeriesEditParts;
struct SBenchmarkEnvironment;
class HDRMainWindow;

// Builds the main window's parts into the window: its actions, menus and
// tool bars, the docks and tool windows, the shortcuts and the file filters.
// A friend of the window, called from its constructor in this order.
class CMainWindowBuilder
{
public:
    static void createActions(HDRMainWindow &w);
    static void createMenus(HDRMainWindow &w);
    static void createToolBars(HDRMainWindow &w);
    // The main tool bar with all its actions, or the start page's few.
    static void fillMainToolBar(HDRMainWindow &w, bool full);
    static void createDocksAndWindows(HDRMainWindow &w);
    static void createShortCuts(HDRMainWindow &w);
    static void buildFileFilters(HDRMainWindow &w);
    // The parts of the window the add-on commands work with (main_window_addons.cpp).
    static SAddonWindowParts addonWindowParts(HDRMainWindow &w);
    // The parts a new project resets, as they are now (main_window_project.cpp).
    static SProjectResetParts projectResetParts(HDRMainWindow &w);
    // The parts the series export works with (main_window_series_export.cpp).
    static SSeriesExportParts seriesExportParts(HDRMainWindow &w);
    // The parts the image input works with (main_window_image_input.cpp).
    static SImageInputParts imageInputParts(HDRMainWindow &w);
    // The parts the undo points work with (main_window_undo.cpp).
    static SUndoWindowParts undoWindowParts(HDRMainWindow &w);
    // The parts the history works with (main_window_history.cpp).
    static SHistoryWindowParts historyWindowParts(HDRMainWindow &w);
    // The parts the series edits work with (main_window_hdr_edits.cpp).
    static SSeriesEditParts seriesEditParts(HDRMainWindow &w);

private:
    static void createExposureDock(HDRMainWindow &w);
    static void createHDROperatorDock(HDRMainWindow &w);
    static void createPostProcessingDock(HDRMainWindow &w);
    static void createPresetsDock(HDRMainWindow &w);
    static void createHistoryWindows(HDRMainWindow &w);
    static void createTimelineDock(HDRMainWindow &w);
    static SBenchmarkEnvironment benchmarkEnvironment(HDRMainWindow &w);
};

#endif
