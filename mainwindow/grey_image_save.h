// Saving a single-channel picture of the current work (the series' depth
// map, a selective-painter mask) as a grey image file: the save dialog, the
// folder memory, the grey RGB48 image and the progress lines around the
// image writer.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "formats/grey_image.h"
#include "formats/image_file_writer.h"
#include "mainwindow/image_writer_environment.h"

class QWidget;

// What the two commands differ in.
struct GreyImageKind
{
    const char *suffix;        // "_depthmap" or "_mask"
    const char *caption;       // dialog caption and progress title key
    const char *progressLine;  // progress text while saving
    bool pluginSourceFolder;   // a plug-in host's SourcePath wins as start folder
};
extern const GreyImageKind kDepthMapImage;
extern const GreyImageKind kMaskImage;

// Everything the command takes from the window around it.
struct GreyImageSaveContext
{
    QString rememberedFolder;  // the "lastDialogPath" memory
    QString resultFolder;      // the options' results folder; empty when none
    QString pluginSourcePath;  // a plug-in host's SourcePath; empty when none
    QString baseName;          // the series' suggested result name; may be empty
    // The save dialog: (caption, suggested file, filter list, in/out selected
    // filter) -> chosen file or empty.
    std::function<QString(const QString &, const QString &, const QString &, QString *)> askFileName;
    // Remembers the folder of a chosen file.
    std::function<void(const QString &)> rememberFolder;
    // The image writer: (file, RGB48 grey image, width, height, metadata source).
    std::function<ImageWriteStatus(const QString &, const uint16_t *, int, int, const QString &)> write;
    ImageWriterProgress progress = WriterProgressOnStage4();
};

// Runs the command on the grey values taken from source (see CreateGreyRGB48).
// nullopt when the dialog was cancelled; otherwise the writer's status (or
// OutOfMemory when the grey image could not be made). A chosen name without
// an ending gets the ending of the chosen filter.
std::optional<ImageWriteStatus> SaveGreyImage(const GreyImageKind &kind, const uint16_t *source,
                                              int samplesPerPixel, int channel, int width, int height,
                                              const GreyImageSaveContext &context);
