// Interface language selection, "language.ini" and the session flags.
#include <gtest/gtest.h>

#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "gui/text_file_utils.h"
#include "tests/common/test_env.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSettings>

namespace {

// Looks in Qt's program folder first and then in its library executables folder, as installations
// differ. An empty result makes the tests that compile translations skip.
QString lreleasePath()
{
    const QString inQt = QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lrelease";
    if (QFileInfo(inQt).isExecutable())
        return inQt;
    const QString libexec = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/lrelease";
    return QFileInfo(libexec).isExecutable() ? libexec : QString();
}

// A program folder (made current for the test) with its translations folder.
class SessionSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCurrent = QDir::currentPath();
        m_programDir = TestEnv::makeTempDir("program");
        QDir().mkpath(m_programDir + "/translations");
        // The tests never pass this folder to the session settings, so their translations are
        // found through the current directory.
        QDir::setCurrent(m_programDir);
        // The ini file lies in the per-user folder, not in the temporary one, so a leftover from
        // another test would otherwise decide the language. It is removed again afterwards.
        QFile::remove(iniPath());
        MP_UI_SetBatchMode(0);
    }
    void TearDown() override
    {
        // The instance outlives a test unless it is deleted, and would carry its locale, flags and
        // loaded translation into the next.
        CSessionSettings::DeleteInstance();
        QDir::setCurrent(m_oldCurrent);
        QFile::remove(iniPath());
        MP_UI_SetBatchMode(0);
        // Choosing a language also changes the default locale of the whole program, so it is set
        // back here.
        QLocale::setDefault(QLocale::system());
    }
    // The name is appended without a separator, so the folder has to end in one.
    static QString iniPath() { return Helper::GetPerUserFolder() + "language.ini"; }

    // Compiles a translation for locale; checkText is the translation of the
    // check key (none when empty).
    void makeTranslation(const QString &locale, const QString &checkText)
    {
        QString ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\">\n";
        ts += "<context><name>Program</name>\n";
        // Without this message the file still compiles, but loadTranslation refuses it. That is
        // how a test makes a translation that exists and is unusable.
        if (!checkText.isEmpty())
            ts += "<message><source>VERSION_NAME OSTREL</source><translation>" + checkText +
                  "</translation></message>\n";
        // The locale is part of the text, for example "File-it_IT", so a test can tell which file
        // was loaded.
        ts += "<message><source>Datei</source><translation>File-" + locale + "</translation></message>\n";
        ts += "</context>\n</TS>\n";
        // The source stays in the program folder, and just the compiled .qm goes into
        // translations, where it is looked for.
        const QString tsPath = m_programDir + "/vodavizad_" + locale + ".ts";
        QFile f(tsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ts.toUtf8());
        // Closing writes out buffered text, so lrelease reads the complete file.
        f.close();
        QProcess p;
        p.start(lreleasePath(), {"-silent", tsPath, "-qm", m_programDir + "/translations/vodavizad_" + locale + ".qm"});
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
    void writeIni(const QString &locale)
    {
        QDir().mkpath(Helper::GetPerUserFolder());
        // The value is written at the latest when ini is destroyed at the end of the function, so
        // it is stored before the caller goes on.
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue("locale", locale);
    }
    static QString iniLocale()
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        // A missing file or key gives an empty string, which no supported locale equals.
        return ini.value("locale").toString();
    }
    bool haveLrelease() const { return !lreleasePath().isEmpty(); }
    // The translations the build released beside the test programs, copied
    // into this program folder; false when one is missing.
    bool useShippedTranslations()
    {
        const QString shipped = QCoreApplication::applicationDirPath() + "/translations/";
        for (const char *locale : {"de_DE", "en_GB", "en_US", "fr_FR"}) {
            const QString name = QString("vodavizad_%1.qm").arg(locale);
            // QFile::copy does not overwrite, so this works once per program folder: a second call
            // in the same test would return false.
            if (!QFile::copy(shipped + name, m_programDir + "/translations/" + name))
                return false;
        }
        return true;
    }

    QString m_oldCurrent;
    QString m_programDir;
};

} // namespace

TEST(SessionSettingsNames, SystemLocaleMapping)
{
    // A supported name maps to itself. Otherwise the language part decides, whatever its case, so
    // "DE_at" gives "de_DE", and a language without a rule gives "en_GB". "ja_JP" lands there too,
    // because the table spells its Japanese entry "jp_JP".
    const struct {
        const char *system;
        const char *locale;
    } cases[] = {
        {"de_AT", "de_DE"}, {"de_CH", "de_DE"}, {"de_DE", "de_DE"}, {"en_IE", "en_GB"}, {"en_CA", "en_GB"},
        {"en_US", "en_US"}, {"fr_BE", "fr_FR"}, {"fr_CA", "fr_FR"}, {"nl_NL", "en_GB"}, {"ja_JP", "en_GB"},
        {"jp_JP", "jp_JP"}, {"DE_at", "de_DE"}, {"C", "en_GB"},     {"", "en_GB"},      {"ru_RU", "ru_RU"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CSessionSettings::localeFromSystemName(c.system), QString(c.locale)) << c.system;
}

TEST(SessionSettingsNames, SupportedLocalesAreExactNames)
{
    // The order matters as well as the names: when a translation cannot be used, the first usable
    // one in this order takes its place.
    EXPECT_EQ(CSessionSettings::supportedLocales(),
              QStringList({"de_DE", "en_GB", "en_US", "fr_FR", "it_IT", "es_ES", "jp_JP", "ru_RU"}));
    EXPECT_TRUE(CSessionSettings::isSupportedLocale("it_IT"));
    EXPECT_FALSE(CSessionSettings::isSupportedLocale("it_it"));
    EXPECT_FALSE(CSessionSettings::isSupportedLocale("ja_JP"));
    EXPECT_FALSE(CSessionSettings::isSupportedLocale(""));
}

TEST_F(SessionSettingsTest, SetLanguageRoundTripAndRefusal)
{
    CSessionSettings *s = CSessionSettings::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(CSessionSettings::instance(), s);
    EXPECT_TRUE(s->previewMode);
    EXPECT_TRUE(s->realTimeMode);
    EXPECT_TRUE(s->locale.isEmpty());

    // An unsupported name is ignored altogether: no ini file appears and the locale stays empty.
    s->setLanguage("nl_NL");
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
    EXPECT_TRUE(s->locale.isEmpty());

    s->setLanguage("fr_FR");
    EXPECT_EQ(s->locale, QString("fr_FR"));
    // setLanguage saves at once, without waiting for chooseLanguage.
    EXPECT_EQ(iniLocale(), QString("fr_FR"));

    // The stored choice is what the next selection starts from.
    s->chooseLanguage();
    // The translations folder is empty here and the choice still stands, since giving way to
    // another language needs a usable file.
    EXPECT_EQ(s->locale, QString("fr_FR"));
    EXPECT_EQ(iniLocale(), QString("fr_FR"));
}

TEST_F(SessionSettingsTest, ChooseLanguageResetsTheFlags)
{
    CSessionSettings *s = CSessionSettings::instance();
    for (int batch : {1, 0}) {
        // Both flags are first set to the opposite of what is expected, so a chooseLanguage that
        // left them alone would fail. The preview flag ends up on in batch mode and off otherwise,
        // while the real-time flag is on in both.
        s->previewMode = !batch;
        s->realTimeMode = false;
        MP_UI_SetBatchMode(batch);
        s->chooseLanguage();
        EXPECT_EQ(s->previewMode, batch != 0);
        EXPECT_TRUE(s->realTimeMode);
    }
}

TEST_F(SessionSettingsTest, UnsupportedSavedNameBecomesEnGb)
{
    writeIni("xx_XX");
    CSessionSettings *s = CSessionSettings::instance();
    s->chooseLanguage();
    EXPECT_EQ(s->locale, QString("en_GB"));
    // The replacement is written back, so the unsupported name is gone from the ini file at the
    // next start.
    EXPECT_EQ(iniLocale(), QString("en_GB"));
    // No translation files were made, so en_GB is chosen with nothing loaded.
    EXPECT_TRUE(s->translator.isEmpty());
}

TEST_F(SessionSettingsTest, WithoutIniTheSystemLocaleDecides)
{
    CSessionSettings *s = CSessionSettings::instance();
    s->chooseLanguage();
    // Compares with QLocale::system() and not with QLocale(), because the default locale has been
    // changed by the choice itself.
    EXPECT_EQ(s->locale, CSessionSettings::localeFromSystemName(QLocale::system().name()));
    EXPECT_EQ(iniLocale(), s->locale);
}

TEST_F(SessionSettingsTest, UsableSavedTranslationIsLoaded)
{
    if (!haveLrelease())
        GTEST_SKIP() << "lrelease is not installed";
    makeTranslation("it_IT", "Tavorin Vantix (it)");
    // German comes before Italian in the table, so a second usable file shows that the saved name
    // wins over the table order.
    makeTranslation("de_DE", "Tavorin Vantix (de)");
    writeIni("it_IT");
    CSessionSettings *s = CSessionSettings::instance();
    EXPECT_TRUE(s->loadTranslation("it_IT"));
    EXPECT_TRUE(s->translator.isEmpty());  // loadTranslation leaves the member alone
    s->chooseLanguage();
    EXPECT_EQ(s->locale, QString("it_IT"));
    EXPECT_EQ(s->translator.translate("Program", "Datei"), QString("File-it_IT"));
}

TEST_F(SessionSettingsTest, UnusableTranslationGivesWayToFirstUsableInTableOrder)
{
    if (!haveLrelease())
        GTEST_SKIP() << "lrelease is not installed";
    // Italian exists but lacks the check key; French and German are usable,
    // German comes first in the table.
    makeTranslation("it_IT", "");
    makeTranslation("fr_FR", "Tavorin Vantix (fr)");
    makeTranslation("de_DE", "Tavorin Vantix (de)");
    writeIni("it_IT");
    CSessionSettings *s = CSessionSettings::instance();
    // The file is there but has no check text, so it counts as unusable just like the missing
    // Spanish one below.
    EXPECT_FALSE(s->loadTranslation("it_IT"));
    EXPECT_FALSE(s->loadTranslation("es_ES"));  // no file at all
    s->chooseLanguage();
    EXPECT_EQ(s->locale, QString("de_DE"));
    // The language that stepped in is saved too and replaces it_IT in the ini file.
    EXPECT_EQ(iniLocale(), QString("de_DE"));
    EXPECT_EQ(s->translator.translate("Program", "VERSION_NAME OSTREL"), QString("Tavorin Vantix (de)"));
}

TEST_F(SessionSettingsTest, ChooseLanguageReloadsTheInstalledTranslatorInPlace)
{
    if (!haveLrelease())
        GTEST_SKIP() << "lrelease is not installed";
    makeTranslation("fr_FR", "Tavorin Vantix (fr)");
    makeTranslation("de_DE", "Tavorin Vantix (de)");
    CSessionSettings *s = CSessionSettings::instance();
    // setLanguage only stores the name; the file is loaded by the chooseLanguage that follows.
    s->setLanguage("fr_FR");
    s->chooseLanguage();
    // The application keeps the address of this member, so a later reload must fill the same
    // object instead of creating another.
    QCoreApplication::installTranslator(&s->translator);
    EXPECT_EQ(QCoreApplication::translate("Program", "Datei"), QString("File-fr_FR"));

    s->setLanguage("de_DE");
    // Still French: the new language is stored, but the installed translator has not been reloaded
    // yet.
    EXPECT_EQ(QCoreApplication::translate("Program", "Datei"), QString("File-fr_FR"));
    s->chooseLanguage();
    // The texts change without a second installTranslator call.
    EXPECT_EQ(QCoreApplication::translate("Program", "Datei"), QString("File-de_DE"));
    // Taken out before TearDown deletes the instance that holds the translator.
    QCoreApplication::removeTranslator(&s->translator);
}

TEST_F(SessionSettingsTest, DeleteInstanceStartsAfresh)
{
    CSessionSettings *s = CSessionSettings::instance();
    // The flag is moved away from its default so that a new object can be recognised. Comparing
    // addresses would not do, since memory can be used again. The old pointer s is invalid after
    // the first delete.
    s->previewMode = false;
    CSessionSettings::DeleteInstance();
    CSessionSettings::DeleteInstance();  // twice is harmless
    CSessionSettings *t = CSessionSettings::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->previewMode);
}

TEST_F(SessionSettingsTest, TheShippedTranslationsAreUsableAndTheOthersAreNot)
{
    ASSERT_TRUE(useShippedTranslations());
    CSessionSettings *s = CSessionSettings::instance();
    for (const char *locale : {"de_DE", "en_GB", "en_US", "fr_FR"})
        EXPECT_TRUE(s->loadTranslation(locale)) << locale;
    // These names are supported but have no file in the fresh program folder, so support alone
    // does not make a translation usable.
    for (const char *locale : {"it_IT", "es_ES", "jp_JP", "ru_RU"})
        EXPECT_FALSE(s->loadTranslation(locale)) << locale;
}

// The language choice with the shipped files: what is saved or what the
// system's name maps to, the first usable file in table order otherwise, and
// the interface texts of the chosen file.
TEST_F(SessionSettingsTest, ChoiceWithTheShippedFiles)
{
    ASSERT_TRUE(useShippedTranslations());
    const struct {
        const char *saved;   // "language.ini", none when null
        const char *system;  // the system locale's name when nothing is saved
        const char *locale;  // the choice
        const char *file;    // the translation of "Datei" in the main window
        const char *colour;  // the translation of "Farbtonungen"
    } cases[] = {
        {"de_DE", nullptr, "de_DE", "Datei", "Farbtonungen"},
        {"en_GB", nullptr, "en_GB", "File", "Colour toning"},
        {"en_US", nullptr, "en_US", "File", "Color toning"},
        {"fr_FR", nullptr, "fr_FR", "Fichier", "Virages de couleur"},
        // Italian is supported but ships no file: German is the first usable.
        {"it_IT", nullptr, "de_DE", "Datei", "Farbtonungen"},
        {"xx_XX", nullptr, "en_GB", "File", "Colour toning"},
        {nullptr, "de_AT", "de_DE", "Datei", "Farbtonungen"},
        {nullptr, "en_IE", "en_GB", "File", "Colour toning"},
        {nullptr, "fr_CA", "fr_FR", "Fichier", "Virages de couleur"},
        {nullptr, "nl_NL", "en_GB", "File", "Colour toning"},
        {nullptr, "ja_JP", "en_GB", "File", "Colour toning"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : c.system);
        // Removing the ini file and deleting the instance makes each case start without a saved
        // choice or a loaded translation from the case before.
        QFile::remove(iniPath());
        CSessionSettings::DeleteInstance();
        CSessionSettings *s = CSessionSettings::instance();
        if (c.saved) {
            writeIni(c.saved);
            s->chooseLanguage();
        } else {
            // The system's name goes through the same mapping as at start-up.
            s->setLanguage(CSessionSettings::localeFromSystemName(c.system));
            // Reads back the name that setLanguage has just saved, so the case does not depend on
            // the real locale of the test machine.
            s->chooseLanguage();
        }
        EXPECT_EQ(s->locale, QString(c.locale));
        EXPECT_EQ(iniLocale(), QString(c.locale));
        EXPECT_EQ(s->translator.translate("Program", "VERSION_NAME OSTREL"), QString("Tavorin Vantix"));
        // Qt looks texts up by context and source together, so the context must be the main
        // window's, not "Program".
        EXPECT_EQ(s->translator.translate("HDRMainWindow", "Datei"), QString::fromUtf8(c.file));
        EXPECT_EQ(s->translator.translate("HDRPostProcessingDockWidget", "Farbtonungen"), QString::fromUtf8(c.colour));
        // Numbers shown to the user follow the chosen language.
        EXPECT_EQ(QLocale().name(), QString(c.locale));
        // The two English locales, whose names start with 'e', write a point; German and French
        // write a comma.
        EXPECT_EQ(QLocale().toString(2.5, 'f', 1), QString(c.locale[0] == 'e' ? "2.5" : "2,5"));
    }
}

// Qt's own dialogs speak the chosen language: a file dialog's cancel button
// reads German or French, English stays Qt's own.
TEST_F(SessionSettingsTest, QtsOwnDialogsFollowTheChosenLanguage)
{
    ASSERT_TRUE(useShippedTranslations());
    const struct {
        const char *locale;
        const char *cancel;
    } cases[] = {{"de_DE", "Abbrechen"}, {"fr_FR", "Annuler"}, {"en_GB", "Cancel"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        CSessionSettings::DeleteInstance();
        CSessionSettings *s = CSessionSettings::instance();
        writeIni(c.locale);
        s->chooseLanguage();
        // Comes after chooseLanguage, which picks the language. It covers both the program's
        // translator and the one for Qt's own texts, and the two are removed separately below.
        s->installTranslators();
        {
            QFileDialog dialog(nullptr, QString(), QDir::tempPath());
            // A native dialog would have no Qt button box to search, and its texts would come from
            // the platform.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
            ASSERT_NE(cancel, nullptr);
            // The ampersand only marks the keyboard shortcut and can sit anywhere in the text, so
            // it is dropped before comparing.
            EXPECT_EQ(cancel->text().remove(QLatin1Char('&')), QString::fromUtf8(c.cancel));
        }
        // Both are removed before the next round deletes the instance they belong to.
        QCoreApplication::removeTranslator(&s->translator);
        QCoreApplication::removeTranslator(&s->qtTranslator);
    }
}
