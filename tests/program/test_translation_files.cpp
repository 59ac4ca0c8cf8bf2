// The shipped translation files against the current sources: every text the
// sources (and the shipped data files) ask to translate is in each file,
// finished, not empty, and with exactly the source's placeholders.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

#include "tests/program/interface_texts.h"

using namespace InterfaceTexts;

namespace {

const char *const kShipped[] = {"de_DE", "en_GB", "en_US", "fr_FR"};

// A fresh extraction of the sources with the project's own update script.
std::vector<SMessage> extractSources(QString *error)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 is missing");
        return {};
    }
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/extracted.ts");
    QProcess p;
    p.start(python, {QStringLiteral(TV_SOURCE_DIR "/scripts/update-translations"), QStringLiteral("--extract"), out});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return readTs(out);
}

TEST(TranslationFiles, PlaceholderSetsTellDroppedAndForeignMarkers)
{
    const struct {
        const char *source;
        const char *translation;
        bool same;
    } cases[] = {
        {"Editor %1", "Éditeur %1", true},
        {"%1 von %2", "%2 of %1", true},
        {"mit %n Bild(ern)", "with %n images", true},
        {"mit %n Bild(ern)", "with images", false},
        {"Fehler: %1", "Error", false},
        {"Fehler: %1", "Error: %1 %2", false},
        {"Wert %L1", "Value %1", true},
        {"100%", "100 %", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placeholders(QString::fromUtf8(c.source)) == placeholders(QString::fromUtf8(c.translation)), c.same)
            << c.source << " / " << c.translation;
}

TEST(TranslationFiles, EveryExtractedMessageIsFinishedWithTheSourcesPlaceholders)
{
    QString error;
    const std::vector<SMessage> extracted = extractSources(&error);
    ASSERT_FALSE(extracted.empty()) << qPrintable(error);
    for (const char *locale : kShipped) {
        SCOPED_TRACE(locale);
        const std::vector<SMessage> shipped = readTs(tsPath(QString::fromLatin1(locale)));
        ASSERT_FALSE(shipped.empty());
        std::map<std::pair<QString, QString>, const SMessage *> byKey;
        for (const SMessage &m : shipped) {
            byKey[{m.context, m.source}] = &m;
            // Nothing stale or half done stays in a file.
            EXPECT_TRUE(m.type.isEmpty())
                << qPrintable(m.context) << " / \"" << qPrintable(m.source) << "\" is " << qPrintable(m.type);
        }
        for (const SMessage &e : extracted) {
            const auto it = byKey.find({e.context, e.source});
            if (it == byKey.end()) {
                ADD_FAILURE() << "missing: " << qPrintable(e.context) << " / \"" << qPrintable(e.source) << "\"";
                continue;
            }
            const SMessage &m = *it->second;
            ASSERT_FALSE(m.translations.isEmpty());
            if (m.numerus) {
                EXPECT_EQ(m.translations.size(), 2) << qPrintable(m.source);
            }
            for (const QString &t : m.translations) {
                EXPECT_FALSE(t.trimmed().isEmpty() && !m.source.trimmed().isEmpty())
                    << "empty: " << qPrintable(m.context) << " / \"" << qPrintable(m.source) << "\"";
                EXPECT_EQ(placeholders(t), placeholders(m.source))
                    << qPrintable(m.context) << " / \"" << qPrintable(m.source) << "\" -> \"" << qPrintable(t) << "\"";
            }
        }
    }
}

// The German file keeps the German wordings and gives each key a wording
// of its own; the English and French files word every key too.
TEST(TranslationFiles, KeysGetWordingsInEveryFile)
{
    for (const char *locale : kShipped) {
        SCOPED_TRACE(locale);
        for (const SMessage &m : readTs(tsPath(QString::fromLatin1(locale)))) {
            if (!isKeyLike(m.source))
                continue;
            for (const QString &t : m.translations)
                EXPECT_NE(t, m.source) << qPrintable(m.context) << " / \"" << qPrintable(m.source) << "\"";
        }
    }
}

// The program's name and edition read as the title shows them.
TEST(TranslationFiles, ProgramNameAndEdition)
{
    for (const char *locale : kShipped) {
        SCOPED_TRACE(locale);
        std::map<QString, QString> program;
        for (const SMessage &m : readTs(tsPath(QString::fromLatin1(locale))))
            if (m.context == QLatin1String("Program"))
                program[m.source] = m.translations.value(0);
        EXPECT_EQ(program[QStringLiteral("VERSION_NAME OSTREL")], QStringLiteral("Tavorin Vantix"));
        EXPECT_EQ(program[QStringLiteral("OSTREL VERSION_NORMAL")], QStringLiteral("1"));
    }
}

}  // namespace
