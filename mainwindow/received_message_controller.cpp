// What the program is asked to open (received_message_controller.h).
#include "mainwindow/received_message_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include <iostream>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "formats/format_registry.h"
#include "mainwindow/HDRMainWindow.h"
#include "raw/HDRRAWDevelopmentWindow.h"

namespace {

// Turns a message or a dropped file into an open request to the window. interpret tries a project
// name, then a .lif hand-off file, then image names; a branch that takes the message empties it or
// sets started, so that the later ones are skipped. Engine settings and the RAW window's option
// groups are changed meanwhile and put back before it returns, so the changes hold only for work
// done within the call. drop passes a .lif file to interpret and opens projects and images
// directly, without those temporary settings.
const QString kProjectExtension = QStringLiteral(".TavorinProject");
const QString kRawDevelopmentSwitch = QStringLiteral("-rawdevelopment ");

// The XML reader has already undone one level of escaping; this undoes a second, HTML one and
// drops any tags in the value.
QString plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

} // namespace

namespace {

// A field stays empty when its element is missing. images holds names already joined with the
// import path, in the order of the elements in the file, not sorted by their numbers.
struct SHandOff
{
    QString sourceApplication, importPath, exportPath, pluginType, exportImage, sourcePath;
    QStringList images;
};

// Reads the hand-off file; what could be read before an error counts.
SHandOff readHandOffFile(const QString &fileName)
{
    SHandOff h;
    QByteArray bytes;
    {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    // Without an ImageCount element one image is accepted, the one numbered 0000. The element has
    // to come before the images, since each is checked against the count known so far.
    long long imageCount = 1;
    QXmlStreamReader xml(bytes);
    static const QRegularExpression imageName(QStringLiteral("^Image(\\d{4})$"));
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            std::cout << "Invalid token found" << std::endl;
            break;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // readElementText moves the reader on to the element's end tag, so a branch may call this
        // once only. Text inside child elements is included instead of raising a reader error.
        auto value = [&xml] { return plainText(xml.readElementText(QXmlStreamReader::IncludeChildElements)); };
        if (name == QLatin1String("SourceApplication")) {
            h.sourceApplication = value();
        } else if (name == QLatin1String("ImageCount")) {
            bool ok = false;
            imageCount = value().trimmed().toLongLong(&ok);
            // An unreadable count becomes 0, so no image after it passes the number test below.
            if (!ok)
                imageCount = 0;
        } else if (name == QLatin1String("ImportPath")) {
            h.importPath = value();
        } else if (name == QLatin1String("ExportPath")) {
            h.exportPath = value();
        } else if (name == QLatin1String("PluginType")) {
            h.pluginType = value();
        } else if (name == QLatin1String("ExportImage")) {
            // The result goes back under this name into the export folder:
            // only a bare file name, never a path that leaves the folder.
            const QString image = value();
            // A name with a folder part is dropped whole, not shortened: "out/a.tif" gives an
            // empty export name, while "a.tif" is kept.
            const bool bare = !image.contains(QLatin1Char('/')) && !image.contains(QLatin1Char('\\')) &&
                              image != QLatin1String(".") && image != QLatin1String("..");
            h.exportImage = bare ? image : QString();
        } else if (name == QLatin1String("SourcePath")) {
            const QString path = value();
            // "NA" counts as no path; any other value gets a closing slash, so "D:/in" becomes
            // "D:/in/".
            h.sourcePath = path == QLatin1String("NA") ? QString() : path + QStringLiteral("/");
        } else {
            // The number comes from the element's own name, so a huge
            // ImageCount costs nothing.
            const QRegularExpressionMatch match = imageName.match(name);
            // With a count of 3, Image0000 to Image0002 are taken and Image0003 is not. The folder
            // is joined right here, so ImportPath has to come before the images in the file.
            if (match.hasMatch() && match.captured(1).toLongLong() < imageCount)
                h.images << h.importPath + QStringLiteral("/") + value();
        }
    }
    return h;
}

} // namespace

// The parts hold references to the window's variables, which therefore have to outlive this
// object.
CReceivedMessageController::CReceivedMessageController(SReceivedMessageParts parts) : m_parts(std::move(parts)) {}

// The two refusals, a running calculation and filter-plug-in mode, come before any setting is
// touched and can simply return. After them the function has a single exit at its end, where the
// settings are put back.
bool CReceivedMessageController::interpret(const QString &receivedMessage, bool atStartup)
{
    SReceivedMessageParts &w = m_parts;
    const double start = MP_GetTime();
    if (HDRProgressThread::hasActiveRun()) {
        w.showMessageBox(int(QMessageBox::Information), HDRMainWindow::tr("Ladevorgang abgelehnt"),
                         HDRMainWindow::tr("Während einer Berechnung können keine neue Bilddaten geladen werden."),
                         QString(), HDRMainWindow::tr("Ok"));
        return false;
    }
    if (w.isFilterPlugin()) {
        w.showFilterPluginModeInfo(1);
        return false;
    }

    // Both values are read before anything changes and are written back at the end. A return added
    // in between would leave the temporary values in force.
    const int rawDevOnImport = MP_UI_GetRawDevOnImport();
    const int askSaveProject = MP_UI_GetAskSaveProject();
    // The start's own command line meets no work; a later start, a drop or a
    // hand-off file may meet unsaved work and asks as an open from the menu.
    if (atStartup)
        MP_UI_SetAskSaveProject(0);
    bool started = false;
    bool groupsSaved = false;
    QString message = receivedMessage;
    if (!message.isEmpty()) {
        // The earlier value is kept and put back, rather than 0, so a value set by someone else
        // survives this call.
        const int commandLineLoad = MP_UI_GetCommandLineLoad();
        MP_UI_SetCommandLineLoad(1);
        // The options' "Bildvorbereitung bei Import anzeigen" box; the RAW
        // development window's option groups belong to RAW import and stay
        // as they are.
        const bool autoRawDevOnImport = w.optionsChecked("automatics/m_pAutoRawDevOnImportCheckBox");
        // The switch wins over the option box and is cut out, so that the tests below see file
        // names alone. Its closing blank belongs to it: "-rawdevelopment D:/a.nef" leaves
        // "D:/a.nef".
        if (message.contains(kRawDevelopmentSwitch)) {
            MP_UI_SetRawDevOnImport(1);
            message.remove(kRawDevelopmentSwitch);
        } else {
            MP_UI_SetRawDevOnImport(autoRawDevOnImport ? 1 : 0);
        }
        std::cout << message.toStdString() << std::endl;
        // Images handed over without RAW development get no import options;
        // the user's choice comes back afterwards.
        if (w.rawDevelopment) {
            w.rawDevelopment->saveGroupStates();
            if (MP_UI_GetRawDevOnImport() != 1)
                w.rawDevelopment->clearGroupStates();
            // The import options have to be taken again after the groups change and before
            // anything is opened; otherwise the load would work with the options from before.
            w.refreshImportOptions();
            groupsSaved = true;
        }

        if (message.endsWith(kProjectExtension)) {
            // Lifts the 0 set above for the start: a project opens with the question switched on,
            // whatever the user's setting is. That setting returns at the end.
            if (atStartup)
                MP_UI_SetAskSaveProject(1);
            message.replace(QLatin1Char('\\'), QLatin1Char('/'));
            std::cout << "OpenProject: " << message.toStdString() << std::endl;
            w.activateAndRaise();
            w.welcomeDone = true;
            started = w.open("openProject", {message});
            // Emptied even when the project was not opened, so that neither the hand-off test nor
            // the image formats are tried on its name.
            message.clear();
        }
        std::cout << "Command Line Load:" << message.toStdString() << std::endl;

        if (message.endsWith(QLatin1String(".lif"))) {
            std::cout << std::string(63, '-') << std::endl;
            std::cout << "Open .lif File: " << message.toStdString() << std::endl;
            const SHandOff h = readHandOffFile(message);
            std::cout << "SourceApplication: " << h.sourceApplication.toStdString() << std::endl;
            std::cout << "ImageCount: " << h.images.size() << std::endl;
            std::cout << "ImportPath: " << h.importPath.toStdString() << std::endl;
            std::cout << "ExportPath: " << h.exportPath.toStdString() << std::endl;
            std::cout << "SourcePath: " << h.sourcePath.toStdString() << std::endl;
            std::cout << "PluginType: " << h.pluginType.toStdString() << std::endl;
            std::cout << "ExportFile: " << h.exportImage.toStdString() << std::endl;
            for (int n = 0; n < h.images.size(); ++n)
                std::cout << "Path of Image " << n << ": " << h.images[n].toStdString() << std::endl;
            std::cout << std::string(63, '-') << std::endl;
            w.activateAndRaise();
            // A FILTER hand-off is accepted only by the program's own start. A window that is
            // already running answers with refusal reason 4 and opens nothing.
            if (h.pluginType != QLatin1String("FILTER") || atStartup) {
                w.welcomeDone = true;
                w.statisticValue("m_iLIFImports", 1);
                w.statisticValue("m_iLIFImagesLoaded", h.images.size());
                w.pluginType = h.pluginType;
                w.open("loadExposureLatitude", h.images);
                started = true;
                message.clear();
                w.sourcePath = h.sourcePath;
                w.exportImage = h.exportImage;
                w.importPath = h.importPath;
                w.exportPath = h.exportPath;
                w.setImportApplication(h.sourceApplication, h.pluginType);
                w.updateWindowTitle();
            } else {
                w.showFilterPluginModeInfo(4);
                message.clear();
            }
        }

        // Image files. Found in the message itself, case-insensitively:
        // positions from a lower-case copy would cut wrong names where
        // lower-casing changes the length ("İ" becomes two characters).
        // Tried in the registry's load order: an extension that begins with
        // another comes first.
        for (const QString &ext : FormatListSuffixes(EFormatList::LoadOrder)) {
            if (message.isEmpty() || started)
                break;
            const int count = int(message.count(ext, Qt::CaseInsensitive));
            // One hit has to be the ending of the message, which is then taken whole as one file
            // name, blanks included. A single hit elsewhere, as in "a.tif.bak", fits neither
            // branch and the next extension is tried.
            if (count == 1 && message.endsWith(ext, Qt::CaseInsensitive)) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                w.activateAndRaise();
                w.welcomeDone = true;
                w.open("loadImage", {message});
                if (ext == QLatin1String(".ppm") || ext == QLatin1String(".pfm"))
                    w.statisticValue("m_iImagesFromPlugin", 1);
                started = true;
            } else if (count > 1) {
                message.replace(QLatin1Char('\\'), QLatin1Char('/'));
                QStringList names;
                // Cuts the names off the front one by one. For "a.jpg b.jpg" the first hit is at
                // 1, so left(5) gives "a.jpg", and remove(0, 6) takes the name and the one
                // separator character, leaving "b.jpg" for the next round.
                for (int i = 0; i < count; ++i) {
                    const int k = int(message.indexOf(ext, 0, Qt::CaseInsensitive));
                    if (k < 0)
                        break;
                    names << message.left(k + ext.size());
                    message.remove(0, k + ext.size() + 1);
                }
                w.activateAndRaise();
                w.welcomeDone = true;
                w.open("loadExposureLatitude", names);
                started = true;
            }
        }
        MP_UI_SetCommandLineLoad(commandLineLoad);
    }
    // groupsSaved is set only where the states were saved, so nothing is restored for an empty
    // message or without a RAW window. The options are taken again so that later loads see the
    // user's own groups.
    if (groupsSaved) {
        w.rawDevelopment->restoreGroupStates();
        w.refreshImportOptions();
    }
    MP_UI_SetAskSaveProject(askSaveProject);
    MP_UI_SetRawDevOnImport(rawDevOnImport);
    std::cout << "InterpretReceivedMessage: " << int(MP_GetElapsedTime(start)) << " ms" << std::endl;
    return started;
}

// The order of the tests matters: project and hand-off file are known by their endings, then a
// folder is turned away, and whatever remains goes to the image loader without a look at its
// format.
void CReceivedMessageController::drop(const QList<QUrl> &urls)
{
    SReceivedMessageParts &w = m_parts;
    w.activateAndRaise();
    if (urls.size() > 1) {
        w.showMessageBox(int(QMessageBox::Warning), HDRMainWindow::tr("Warnung"),
                         HDRMainWindow::tr("Bitte nur eine Datei einladen."), QString(), HDRMainWindow::tr("Ok"));
        return;
    }
    if (urls.isEmpty())
        return;
    // Only a local file: anything else would reach the loader as an empty
    // name and open the file dialog.
    const QString name = urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
    std::cout << name.toStdString() << std::endl;
    if (name.isEmpty())
        return;
    if (name.endsWith(kProjectExtension)) {
        w.statisticValue("m_iDragDropLoadProject", 1);
        w.open("openProject", {name});
    } else if (name.endsWith(QLatin1String(".lif"))) {
        // Not a start: the user's setting for the question about unsaved work stays in force, and
        // a FILTER hand-off is refused.
        interpret(name, false);
    } else if (QFileInfo(name).isDir()) {
        w.statisticValue("m_iDragDropLoadFolder", 1);
        w.showMessageBox(int(QMessageBox::Warning), HDRMainWindow::tr("Warnung"),
                         HDRMainWindow::tr("Bilder oder Projedateien laden."), QString(), HDRMainWindow::tr("Ok"));
    } else {
        w.statisticValue("m_iDragDropLoadImage", 1);
        w.open("loadImage", {name});
    }
}
