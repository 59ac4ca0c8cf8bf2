// The menu's windows that only open: the about box, the help file, the
// benchmark and the panorama viewer, and the combination of presets. Each
// opening is counted in the usage statistics; the modal tool windows run with
// the presets dock's previews paused.
#pragma once

#include <QString>

#include <functional>

class CPresetsDockBase;
class QAction;
class QDialog;

class CInformationWindows
{
public:
    struct SParts
    {
        QDialog *about = nullptr;
        QDialog *benchmark = nullptr;
        QDialog *panorama = nullptr;
        QDialog *presetCombine = nullptr;
        // Checked in the post-processing stage, when the presets dock
        // computes thumbnails.
        QAction *postProcessing = nullptr;
        CPresetsDockBase *presets = nullptr;
        std::function<void(const QString &, int)> addStatisticValue;
        // Holds a second start's messages while the benchmark runs.
        std::function<void(bool)> holdMessages;
        // The post-processing pause around the preset combination.
        std::function<void()> enterPostProcessingPause;
        std::function<void()> releasePostProcessingPause;
    };

    explicit CInformationWindows(SParts parts) : m_parts(std::move(parts)) {}

    void about();
    // The help file of the language in use, in the system's viewer.
    void help();
    // The benchmark window modally; a second start waits meanwhile.
    void benchmark();
    void panoramaView();
    void presetCombine();
    // Runs a tool window modally while the presets dock computes no thumbnails.
    void runInPreviewPause(QDialog *window);

private:
    SParts m_parts;
};
