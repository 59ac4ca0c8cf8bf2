// The window's save and print commands for the result image; the window's
// slots of the same names hand over to it.
#pragma once

#include <QString>

#include <optional>

class HDRMainWindow;
enum class ImageWriteStatus;

class CResultOutputController
{
public:
    explicit CResultOutputController(HDRMainWindow &window);

    // The save command with its outcome: nothing when no file was chosen
    // (dialog or crop window cancelled), InvalidImage when there was no
    // image of the right size to save, else the writer's status. An empty
    // name asks for the file; sendTo words the preview question for send-to
    // and leaves the folder and format memories alone. writtenName (may be
    // null) receives the name handed to the writer.
    std::optional<ImageWriteStatus> save(const QString &fileName, bool sendTo, QString *writtenName);
    // Prints the displayed image at full size through the print dialog.
    void print();

private:
    // The preview's mode button, as a click would.
    void togglePreviewModeButton();
    // The presets' thumbnails pause while the result is written or printed.
    void stopThumbnailsForOutput(bool *stopped);
    void restartThumbnailsAfterOutput(bool stopped);

    HDRMainWindow &m_window;
};
