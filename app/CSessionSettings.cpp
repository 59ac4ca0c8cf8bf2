// Interface language selection, "language.ini" and the session flags.
#include "app/CSessionSettings.h"

#include "engine/engine_settings.h"
#include "gui/text_file_utils.h"
#include "platform/ini_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>

#include <iostream>
#include <new>

namespace {

// Written and read on the GUI thread only.
CSessionSettings *g_pSessionSettings = nullptr;

const char *const kLocales[] = {"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"};

struct SRegionalName
{
    const char *regional;
    const char *supported;
};
const SRegionalName kRegionalNames[] = {
    {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_LU", "de_DE"}, {"de_LI", "de_DE"}, {"en_AU", "en_GB"},
    {"en_BZ", "en_GB"}, {"en_CA", "en_GB"}, {"en_CB", "en_GB"}, {"en_IN", "en_GB"}, {"en_IE", "en_GB"},
    {"en_JM", "en_GB"}, {"en_NZ", "en_GB"}, {"en_PH", "en_GB"}, {"en_ZA", "en_GB"}, {"en_TT", "en_GB"},
    {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"fr_LU", "fr_FR"}, {"fr_CH", "fr_FR"},
};

// A translation is usable when it translates this key.
const char *const kCheckContext = "Program";
const char *const kCheckSource = "VERSION_NAME OSTREL";

bool translatesCheckKey(const QTranslator &t)
{
    return !t.isEmpty() && !t.translate(kCheckContext, kCheckSource).isEmpty();
}

QString languageIniPath()
{
    return Helper::GetPerUserFolder() + QStringLiteral("language.ini");
}

} // namespace

CSessionSettings::CSessionSettings() : previewMode(true), realTimeMode(true) {}

CSessionSettings *CSessionSettings::instance()
{
    if (!g_pSessionSettings)
        g_pSessionSettings = new (std::nothrow) CSessionSettings();
    return g_pSessionSettings;
}

void CSessionSettings::DeleteInstance()
{
    delete g_pSessionSettings;
    g_pSessionSettings = nullptr;
}

QStringList CSessionSettings::supportedLocales()
{
    QStringList list;
    for (const char *l : kLocales)
        list << QString::fromLatin1(l);
    return list;
}

bool CSessionSettings::isSupportedLocale(const QString &name)
{
    for (const char *l : kLocales) {
        if (name == QLatin1String(l))
            return true;
    }
    return false;
}

QString CSessionSettings::localeFromSystemName(const QString &systemName)
{
    QString name = systemName;
    for (const SRegionalName &r : kRegionalNames)
        name.replace(QLatin1String(r.regional), QLatin1String(r.supported), Qt::CaseInsensitive);
    return isSupportedLocale(name) ? name : QStringLiteral("en_GB");
}

QString CSessionSettings::translationFileBase(const QString &locale)
{
    return QDir::currentPath() + QStringLiteral("/translations/vodavizad_") + locale;
}

QString CSessionSettings::qtTranslationName(const QString &locale)
{
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    return language.isEmpty() || language == QLatin1String("en") ? QString() : QStringLiteral("qtbase_") + language;
}

void CSessionSettings::installTranslators()
{
    QCoreApplication::installTranslator(&qtTranslator);
    // Installed last, so the program's own texts win where both translate.
    QCoreApplication::installTranslator(&translator);
}

bool CSessionSettings::loadTranslation(const QString &locale)
{
    QTranslator probe;
    if (!probe.load(translationFileBase(locale)))
        return false;
    return translatesCheckKey(probe);
}

void CSessionSettings::setLanguage(const QString &name)
{
    if (!isSupportedLocale(name))
        return;
    QDir().mkpath(Helper::GetPerUserFolder());
    WriteIniAtomically(languageIniPath(), [&name](QSettings &ini) { ini.setValue(QStringLiteral("locale"), name); });
    locale = name;
}

void CSessionSettings::chooseLanguage()
{
    previewMode = MP_UI_GetBatchMode() != 0;
    realTimeMode = true;

    QString candidate;
    QString stored;  // what a readable "language.ini" holds
    if (QFileInfo::exists(languageIniPath())) {
        QSettings ini(languageIniPath(), QSettings::IniFormat);
        candidate = ini.value(QStringLiteral("locale")).toString();
        if (ini.status() == QSettings::NoError)
            stored = candidate;
    } else {
        candidate = localeFromSystemName(QLocale::system().name());
    }
    if (!isSupportedLocale(candidate))
        candidate = QStringLiteral("en_GB");

    (void)translator.load(translationFileBase(candidate));
    if (!translatesCheckKey(translator)) {
        for (const char *l : kLocales) {
            const QString fallback = QString::fromLatin1(l);
            if (loadTranslation(fallback)) {
                candidate = fallback;
                (void)translator.load(translationFileBase(candidate));
                break;
            }
        }
    }

    // Qt's own dialogs speak the same language where Qt ships it.
    const QString qtName = qtTranslationName(candidate);
    if (qtName.isEmpty() || !qtTranslator.load(qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        (void)qtTranslator.load(QString());  // no Qt translation: Qt's own English texts

    // std::cout: start-up sends this stream into "startup.log".
    std::cout << "Selected Locale: " << candidate.toStdString() << std::endl;
    // A file that already holds the choice stays as it is: writing it again
    // (synced to disk four times over) would change nothing in it.
    if (stored == candidate)
        locale = candidate;
    else
        setLanguage(candidate);
    // Numbers the widgets format for display (spin boxes) follow the chosen
    // language rather than the environment's LC_NUMERIC.
    const QLocale chosen(candidate);
    if (chosen.language() != QLocale::C)
        QLocale::setDefault(chosen);
}
