// Handing the result image to another program: the four external editors of
// the options, the family's sibling products, and the plug-in host that
// started the program (in filter mode the file goes back to the host and the
// window closes). The window's send-to slots hand over to it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/family_products.h"

class CResultOutputController;
class HDRMainWindow;
class HDROptionsWindow;
class IResultOutputWindow;
namespace GUI { class CComboBox; }

class CResultSendingController
{
public:
    // What sending works with: the window (its filter-plugin mode, example
    // project and closing), its result output, the result writer, the
    // options, the sibling chooser with the family's products, and the
    // hand-off's folders and host. The window builds some of them after the
    // controller, so it holds the window's own members.
    struct SParts
    {
        HDRMainWindow &window;
        IResultOutputWindow &output;
        CResultOutputController *const &resultOutput;
        HDROptionsWindow *const &options;
        GUI::CComboBox *const &siblingChooser;
        const QList<SFamilyProduct> &familyProducts;
        const QString &exportPath;
        const QString &exportImage;
        const QString &sourcePath;
        const QString &importApplication;
    };
    explicit CResultSendingController(SParts parts);

    // The worker: writes the result under its send-to name and starts program
    // on it (one argument, the absolute file path), or in filter mode hands
    // the file back and closes the window. Only a verified write starts
    // anything; failures are reported in a box. True when it went through.
    bool saveAndSend(const QString &program, bool useOriginalPath, const QString &extension);
    // Sends to the editor selected in the options (asking for one when none
    // is set).
    void sendToSelectedEditor();
    // Selects editor slot 0..3, then sends; refuseInFilterMode: the
    // "...Action" variants, which filter mode refuses with reason 5.
    void sendToEditor(int slot, bool refuseInFilterMode);
    void sendToSibling();
    // The docks' export buttons: to the host named by the hand-off.
    void exportToPluginHost();
    // Starts program detached with arguments; a failed start is reported.
    bool startProgram(const QString &program, const QStringList &arguments);
    // Opens files in the options' external editor (asking for one when none
    // is set); nothing when still none is chosen.
    void openInExternalEditor(const QStringList &files);

    // The private folder that send-to writes into when not saving beside the
    // original: the user's cache folder + "/OSTRELVantixExport".
    static QString ExportFolder();
    // Name suffix of the local time: "_%04d%02d%02d_%02d%02d%02d".
    static QString DateTimeSuffix();

    // The sibling chooser's memory ("selectedexternal.ini", key "Selected").
    void storeSelectedSibling();
    void restoreSelectedSibling();

private:
    void warn(const QString &text);
    // The options' editor program, or the one the user picks now; empty when
    // none is chosen.
    QString editorProgramOrAsk(bool ask);
    void togglePreviewModeButton();

    SParts m_parts;
};
