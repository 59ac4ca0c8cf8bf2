// Start-up steps (see the header). Every diagnostic line goes to std::cout,
// which the start-up log captures while it is redirected.
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "gui/text_file_utils.h"
#include "platform/ini_writer.h"

namespace {

// The start-up log while the console is redirected. GUI thread only.
struct StartupLog
{
    // The buffer std::cout had before. It is not owned here and must be put back before file is
    // destroyed.
    std::streambuf *previous = nullptr;
    std::ofstream file;
    // The log grows under this name and takes finalPath when the console is restored. Both lie in
    // the same folder, so the rename stays within one file system.
    QString tempPath;
    QString finalPath;
};
// Set while std::cout writes into the log, null otherwise; restoreConsoleOutput() relies on this
// to know whether there is anything to undo.
std::unique_ptr<StartupLog> g_log;

} // namespace

// arg() fills the lowest-numbered marker first, so the gap in the numbering does no harm: %0 takes
// 1 and %5 takes 2.
QString singleInstanceKey()
{
    return QStringLiteral("HINLIS_IGANHC_%0_%5_S3P38I4D").arg(1).arg(2);
}

// The same version stands as separate numbers in writeFamilyRegistration() and as
// kOwnVersionNumber in the update check; they have to change together.
QString programVersionText()
{
    return QStringLiteral("1.12.2741");
}

const char *ruleLine()
{
    return "_____________________________________________________________";
}

// Starts at 1 to leave out the program name. Arguments are joined without quotes, so one that
// contains blanks can't be told from several.
QString argumentText(int argc, char **argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
}

// Makes file arguments independent of the current folder: with folder "/home/u/pics", "../a.jpg"
// becomes "/home/u/a.jpg". Paths that are already absolute keep their place, and empty arguments
// and switches starting with "-" pass unchanged.
QString absoluteArgumentText(int argc, char **argv, const QString &folder)
{
    QStringList parts;
    const QDir base(folder);
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            parts << argument;
        else
            parts << QDir::cleanPath(base.absoluteFilePath(argument));
    }
    return parts.join(QLatin1Char(' '));
}

// The suffix is fixed text and not taken from the running system.
QString operatingSystemName()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (x86 Client)");
}

QString perUserFolder()
{
    return Helper::GetPerUserFolder();
}

QString familyFolder()
{
    return QDir::homePath() + QStringLiteral("/Vantix Series/");
}

// Takes the folder of the running executable, so the application object must exist before this
// call.
bool writeFamilyRegistration()
{
    return writeFamilyRegistration(QCoreApplication::applicationDirPath(),
                                   familyFolder() + QStringLiteral("Tavorin Vantix 1.ini"));
}

bool writeFamilyRegistration(const QString &programFolder, const QString &familyFile)
{
    QDir().mkpath(QFileInfo(familyFile).absolutePath());
    return WriteIniAtomically(familyFile, [&programFolder](QSettings &settings) {
    settings.setValue(QStringLiteral("Path"), programFolder);

    // The program folder's executable files, sorted by name; the last one that
    // qualifies stays in the two keys.
    const QFileInfoList files =
        QDir(programFolder).entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
    // Each match overwrites the one before: with "alpha" and "beta" both keys end up describing
    // "beta". Names containing "OpenCL" or "unins" are passed over in either case. If nothing
    // qualifies, the loop sets neither key.
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        if (name.contains(QStringLiteral("OpenCL"), Qt::CaseInsensitive) ||
            name.contains(QStringLiteral("unins"), Qt::CaseInsensitive))
            continue;
        QString display = name;
        if (display.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
            display.chop(4);
        settings.setValue(QStringLiteral("Display_Name"), display);
        settings.setValue(QStringLiteral("Application"), programFolder + QStringLiteral("/") + name);
    }
    settings.setValue(QStringLiteral("Version_Family"), 14);
    settings.setValue(QStringLiteral("Version_Version"), 2);
    settings.setValue(QStringLiteral("Version_Major"), 1);
    settings.setValue(QStringLiteral("Version_Minor"), 12);
    settings.setValue(QStringLiteral("Version_Build"), 2741);
    });
}

// Writes the plug-in settings first, whether or not the copy below takes place. userFolder must
// end with "/", since the file name is appended directly; the other two folders get their
// separator here.
void writePluginFiles(const QString &programFolder, const QString &userFolder, const QString &appDataFolder)
{
    QDir().mkpath(userFolder);
    {
        WriteIniAtomically(userFolder + QStringLiteral("plugin.ini"), [&programFolder](QSettings &plugin) {
            plugin.setValue(QStringLiteral("ApplicationPath"), programFolder);
            plugin.setValue(QStringLiteral("MaxImages"), 1);
        });
    }

    // Copied only into a photo-management installation that is there: nothing
    // is written when its folder is missing.
    if (appDataFolder.isEmpty())
        return;
    const QString source = programFolder + QStringLiteral("/LightroomPlugin");
    const QString moduleParent = appDataFolder + QStringLiteral("/Adobe/Lightroom");
    // Both folders are checked, but not "Modules" itself, so its absence does not prevent the
    // copy.
    if (QFileInfo(source).isDir() && QFileInfo(moduleParent).isDir())
        Helper::CopyRecursively(source, moduleParent + QStringLiteral("/Modules"), true, false);
}

// The comparison is exact, including case; an empty result means the text is none of the three
// switches.
QString installerLocale(const QString &languageSwitch)
{
    if (languageSwitch == QLatin1String("-Lang_DE"))
        return QStringLiteral("de_DE");
    if (languageSwitch == QLatin1String("-Lang_EN"))
        return QStringLiteral("en_GB");
    if (languageSwitch == QLatin1String("-Lang_FR"))
        return QStringLiteral("fr_FR");
    return QString();
}

void writeInstallerLanguage(int argc, char **argv, const QString &userFolder)
{
    // The switch is expected as the second argument, argv[2], so at least three entries are
    // needed.
    if (argc <= 2)
        return;
    const QString locale = installerLocale(QString::fromLocal8Bit(argv[2]));
    // An unknown switch leaves the language file as it is.
    if (locale.isEmpty())
        return;
    QDir().mkpath(userFolder);
    WriteIniAtomically(userFolder + QStringLiteral("language.ini"),
                       [&locale](QSettings &language) { language.setValue(QStringLiteral("locale"), locale); });
}

// Opens the file completely before touching std::cout, so a failure on the way leaves the output
// on the console.
void redirectOutputToStartupLog()
{
    const QString folder = perUserFolder();
    QDir().mkpath(folder);

    auto log = std::make_unique<StartupLog>();
    log->finalPath = folder + QStringLiteral("startup.log");
    {
        // Reserve a unique temporary name beside the log.
        QTemporaryFile reserve(folder + QStringLiteral("startup.log.XXXXXX"));
        // The file has to outlive this object: it is opened again by name below, and its existence
        // keeps the name reserved.
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return;
        // A log, not a secret: readable like the other files of the folder.
        reserve.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
        log->tempPath = reserve.fileName();
    }
    log->file.open(QFile::encodeName(log->tempPath).constData(), std::ios::out | std::ios::trunc);
    if (!log->file.is_open()) {
        QFile::remove(log->tempPath);
        return;
    }
    // Text still pending belongs to the console and must leave before the buffer is exchanged.
    std::cout.flush();
    // std::cout keeps a raw pointer into the log object. Moving the unique_ptr afterwards leaves
    // that object at its address, so the pointer stays valid.
    log->previous = std::cout.rdbuf(log->file.rdbuf());
    g_log = std::move(log);
}

// Ends the redirection and publishes the log under its final name. Does nothing when no
// redirection is active, so it may be called again.
void restoreConsoleOutput()
{
    if (!g_log)
        return;
    std::cout.flush();
    // Must come before reset() below, which destroys the file buffer std::cout is still using.
    std::cout.rdbuf(g_log->previous);
    // Closing writes out what is buffered and records an error in the stream state. The test below
    // then drops the temporary file, so an incomplete log does not replace the previous one.
    g_log->file.close();
    const QByteArray from = QFile::encodeName(g_log->tempPath);
    const QByteArray to = QFile::encodeName(g_log->finalPath);
    // rename() replaces the old log in one step.
    if (g_log->file.fail() || std::rename(from.constData(), to.constData()) != 0)
        QFile::remove(g_log->tempPath);
    g_log.reset();
}

bool isOpenableWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Returns whether the page was due at this start, not whether it opened: the opener's own answer
// is ignored, and with an empty opener the start is still counted.
bool openFirstStartPage(const QString &programFolder, const QString &userFolder,
                        const std::function<bool(const QString &)> &opener)
{
    const QString linkFile = programFolder + QStringLiteral("/settings/link_ostrel.ini");
    if (!QFileInfo::exists(linkFile))
        return false;
    const QString address =
        QSettings(linkFile, QSettings::IniFormat).value(QStringLiteral("openbrowserpage")).toString();
    if (address.isEmpty())
        return false;
    // The address comes from a file beside the program: anything but a web
    // page (a local program, a file URL) is never handed to the opener.
    if (!isOpenableWebAddress(address)) {
        std::cout << "Ignoring start page that is not an http or https address: " << address.toStdString()
                  << std::endl;
        return false;
    }

    const QString oemFile = userFolder + QStringLiteral("oem.ini");
    bool open = true;
    if (QFileInfo::exists(oemFile)) {
        // Filled inside the callback and used after the write to decide about the page.
        unsigned n = 0;
        WriteIniAtomically(oemFile, [&n](QSettings &oem) {
            n = oem.value(QStringLiteral("loaded"), 0u).toUInt() + 1;
            oem.setValue(QStringLiteral("loaded"), n);
        });
        // The first start without the file writes 1 and opens the page, the second reaches 2 and
        // opens it again, the third reaches 3 and stays quiet.
        open = n <= 2;
    } else {
        WriteIniAtomically(oemFile, [](QSettings &oem) { oem.setValue(QStringLiteral("loaded"), 1u); });
    }
    // The check accepted the trimmed address, so the opener gets the same trimmed form.
    if (open && opener)
        opener(address.trimmed());
    return open;
}

// Sets up the CPU first as the fallback, then tries OpenCL step by step, each step running only if
// the one before succeeded. Returns 0 when OpenCL is usable and -1 otherwise; the calculation mode
// is set accordingly in both cases.
int checkCalculationMethods(const QString &probeProgram)
{
    std::cout << ruleLine() << std::endl;
    std::cout << "Checking availability of calculation methods" << std::endl;
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_CPU, 1073741824.0);
    std::cout << "CPU -> possible maximum picture size: " << MP_UI_GetMaxMegapixel(MP_CALCMODE_CPU) << " Megapixel"
              << std::endl;

    // There is no 32-bit-on-64-bit case here: the probe always runs.
    int flag = 0;
    // Blocks until the probe ends. Being a separate process, it can crash without taking this
    // program down. A crash gives -1 and a failed start -2, so both count as failure like a
    // nonzero exit code.
    const int probe = QProcess::execute(probeProgram, QStringList());
    std::cout << QFileInfo(probeProgram).fileName().toStdString() << " = " << probe << std::endl;
    // Assigned in the condition below after the probe has succeeded; otherwise it stays null and
    // the manager is never asked for.
    OpenCLManager *manager = nullptr;
    if (probe != 0) {
        flag = -1;
    } else if (!(manager = OpenCLManager::instance()) || !manager->loadLibrary()) {
        flag = -1;
    } else {
        const int r = manager->setMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU);
        std::cout << "g_OpenCLManager.setMaxMemAllocSize finished, error: " << r << std::endl;
        if (r != 0) {
            flag = -1;
        } else {
            std::cout << "call MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU)" << std::endl;
            MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU);
            std::cout << "OpenCL GPU -> possible maximum picture size: "
                      << MP_UI_GetMaxMegapixel(MP_CALCMODE_OPENCL_GPU) << " Megapixel" << std::endl;
            std::cout << "call MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU,0.0)" << std::endl;
            // The OpenCL CPU limit is 0 on the failure path too, so it does not depend on the
            // outcome of init().
            MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
            std::cout << "call g_OpenCLManager.init(MP_CALCMODE_OPENCL_GPU)" << std::endl;
            if (manager->init(MP_CALCMODE_OPENCL_GPU) != 0)
                flag = -1;
        }
    }

    std::cout << "siErrorFlag: " << flag << std::endl;
    // Reached from each failing step, possibly after the GPU mode was already selected; therefore
    // both OpenCL limits are cleared and the CPU is forced.
    if (flag != 0) {
        std::cout << "OpenCL init failed" << std::endl;
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
        MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
        std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)" << std::endl;
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    } else {
        std::cout << "OpenCL init successful" << std::endl;
        std::cout << "call MP_UI_SetCalcForceMode(MP_CALCMODE_NONE)" << std::endl;
        // Sets the force mode here as well, so that a CPU setting from an earlier failed check
        // does not persist.
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    }
    std::cout << ruleLine() << std::endl;
    std::cout << "OpenCL initialisation finished" << std::endl;
    return flag;
}
