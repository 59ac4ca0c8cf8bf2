// The language manager and the two session flags (preview mode, real-time
// mode): one process-wide object reached through CSessionSettings::instance.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

class CSessionSettings
{
public:
    // The singleton, created on first use; null when it cannot be allocated
    // (the next call tries again).
    static CSessionSettings *instance();
    // Destroys the singleton; called once at exit.
    static void DeleteInstance();

    // Resets the flags and selects, loads and stores the interface locale;
    // it also becomes the default QLocale for numbers shown to the user.
    void chooseLanguage();
    // Whether locale has a usable translation; installs nothing and leaves
    // the member translator alone.
    bool loadTranslation(const QString &locale);
    // Stores a supported locale in "language.ini" and in locale; ignores any
    // other name. Takes effect at the next chooseLanguage.
    void setLanguage(const QString &locale);

    static bool isSupportedLocale(const QString &name);
    // The eight supported locales in fallback order.
    static QStringList supportedLocales();
    // A system locale name with its regional variants mapped to a supported
    // locale; anything unsupported becomes "en_GB".
    static QString localeFromSystemName(const QString &systemName);
    // The translation file of a locale, as QTranslator::load takes it
    // (the current folder is the program folder).
    static QString translationFileBase(const QString &locale);

    // Work on preview-size buffers instead of the full-size ones.
    bool previewMode;
    // Recalculate every change at once.
    bool realTimeMode;
    // Locale in use, for example "de_DE".
    QString locale;
    // Installed into the application once by start-up; chooseLanguage reloads
    // it in place.
    QTranslator translator;
    // Qt's own texts (file, print and colour dialogs, standard buttons) in
    // the chosen language, from the Qt installation; empty for English.
    QTranslator qtTranslator;
    // Installs both translators into the application (once, at start-up).
    void installTranslators();
    // The base name of Qt's own translation for locale ("qtbase_de"), as
    // QTranslator::load takes it with the Qt installation's folder; empty
    // where Qt's own English texts serve.
    static QString qtTranslationName(const QString &locale);

private:
    CSessionSettings();
    ~CSessionSettings() = default;
    CSessionSettings(const CSessionSettings &) = delete;
    CSessionSettings &operator=(const CSessionSettings &) = delete;
};
