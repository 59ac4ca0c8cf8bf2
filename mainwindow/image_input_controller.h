// Opening photographs: the open dialogs for one image or a series, the file
// check before a series load and the load itself (image_input_controller.cpp). The window's
// image loading slots hand over to it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

#include "exposure/CExposureSeries.h"

class CSession;

// The parts of the window the image input works with.
struct SImageInputParts
{
    CSession &session;
    // The open dialogs' file filter.
    const QString &imageLoadFilter;

    // Where the window must act.
    // True when the program runs as a filter plug-in (after telling so): no
    // new images then.
    std::function<bool()> refuseInFilterPlugin;
    std::function<QString(const char *key)> optionsFolder;
    std::function<QString(const QString &key)> lastDialogPath;
    std::function<void(const QString &path, const QString &key, bool stripFileName)> setLastDialogPath;
    std::function<QString(const QString &wanted, const QString &fallback)> dialogStartFolder;
    std::function<QString()> lastFileFilter;
    std::function<void(const QString &filter)> setLastFileFilter;
    // The open dialog (or its test seam) for one file or, with many, several.
    std::function<QStringList(bool many, const QString &caption, const QString &folder, const QString &filter,
                              QString *selectedFilter)>
        getOpenFileNames;
    std::function<void(const char *key, double value)> statisticValue;
    // Closes the shown series; false when the user keeps it.
    std::function<bool()> newProject;
    // Loads the checked files as the series.
    std::function<void(VecSExp &files, bool startNewProject)> loadFiles;
    // The operator dock's de-ghosting settings into the import options.
    std::function<void()> syncDeGhostSettings;
    // A series to load into; false when none could be made.
    std::function<bool()> ensureSeries;
    // The view after a load of images.
    std::function<void()> prepareViewAfterLoad;
    std::function<void()> addImagesToHistory;
    std::function<void()> forgetDisplayedExposure;
};

class CImageInputController
{
    // The dialogs keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CImageInputController(SImageInputParts parts);

    // An empty path (or list) asks for the file(s). Files that are no
    // images are reported and left out; the work on screen is given up only
    // when some file will load.
    void loadImage(const QString &givenPath, bool startNewProject);
    void loadSeries(const QStringList &givenFiles, bool startNewProject);
    // Loads the checked files into the series; a load that gave no exposure
    // leaves no series.
    void openFiles(VecSExp &files);

private:
    // The open dialog in the folder of the options' key (else the last
    // one); the last folder is kept only when the options name none.
    QStringList askFiles(bool many, const char *folderKey, const QString &caption);

    SImageInputParts m_parts;
};
