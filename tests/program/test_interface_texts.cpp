// The interface in each shipped language: the translation files hold every
// text the sources ask for, finished and with the source's placeholders, and
// the started program with a photograph, every dock, every tool window and
// the options window shows no text key and, in English and French, no German.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMutex>
#include <QTabWidget>
#include <QTranslator>

#include <map>
#include <set>

#include "mainwindow/HDRMainWindow.h"
#include "tests/program/interface_texts.h"
#include "tests/program/interface_walk.h"

using namespace InterfaceTexts;
using InterfaceWalk::qmBase;

namespace {

// Translates through the released file and notes every text asked for.
class CRecordingTranslator : public QTranslator
{
public:
    bool loadLocale(const QString &locale) { return m_inner.load(qmBase(locale)); }
    bool isEmpty() const override { return m_inner.isEmpty(); }
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        const QString text = m_inner.translate(context, source, disambiguation, n);
        if (context && source && *source) {
            QMutexLocker lock(&m_mutex);
            m_asked.insert({QString::fromUtf8(context), QString::fromUtf8(source)});
        }
        return text;
    }
    std::set<std::pair<QString, QString>> asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }
    QString inner(const QString &context, const QString &source) const
    {
        return m_inner.translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, 1);
    }

private:
    QTranslator m_inner;
    mutable QMutex m_mutex;
    mutable std::set<std::pair<QString, QString>> m_asked;
};

// Where each visible text was seen, for the failure messages.
using TextMap = std::map<QString, QString>;

void note(TextMap &texts, const QString &text, const QObject *where, const char *what)
{
    const QString shown = plain(text);
    if (shown.isEmpty() || texts.count(shown))
        return;
    texts[shown] =
        QStringLiteral("%1 %2 (%3)")
            .arg(QString::fromLatin1(where->metaObject()->className()), where->objectName(), QString::fromLatin1(what));
}

// The visible texts of every shown widget, of the window's actions and menus.
void collect(TextMap &texts, const HDRMainWindow *window)
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible())
            continue;
        note(texts, w->toolTip(), w, "tool tip");
        if (w->isWindow() || qobject_cast<QDockWidget *>(w))
            note(texts, w->windowTitle(), w, "title");
        if (auto *label = qobject_cast<QLabel *>(w))
            note(texts, label->text(), w, "label");
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(texts, button->text(), w, "button");
        if (auto *group = qobject_cast<QGroupBox *>(w))
            note(texts, group->title(), w, "group title");
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                note(texts, combo->itemText(i), w, "combo entry");
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                note(texts, tabs->tabText(i), w, "tab");
        }
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i) {
                note(texts, list->item(i)->text(), w, "list entry");
                note(texts, list->item(i)->toolTip(), w, "list tool tip");
            }
        }
    }
    for (const QAction *a : window->findChildren<QAction *>()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        QString text = a->text();
        text.remove(QLatin1Char('&'));
        note(texts, text, a, "action");
        note(texts, a->toolTip(), a, "action tool tip");
        if (a->menu())
            note(texts, a->menu()->title(), a, "menu");
    }
}

// Loaded: the file's messages by source, the German file's alongside.
struct SLanguage
{
    std::vector<SMessage> messages;
    QSet<QString> keys;        // sources that are keys, not wordings
    QSet<QString> germanOnly;  // German wordings this language words otherwise
};

SLanguage loadLanguage(const QString &locale)
{
    SLanguage language;
    language.messages = readTs(tsPath(locale));
    const std::vector<SMessage> german = readTs(tsPath(QStringLiteral("de_DE")));
    QSet<QString> wordings;
    for (const SMessage &m : language.messages)
        for (const QString &t : m.translations)
            wordings.insert(t);
    QHash<QPair<QString, QString>, QStringList> wordingOf;
    for (const SMessage &m : language.messages)
        wordingOf.insert({m.context, m.source}, m.translations);
    for (const SMessage &m : german) {
        const QString de = m.translations.value(0);
        // A key by its form, or a source that both the German file and this
        // language word differently.
        const QString own = wordingOf.value({m.context, m.source}).value(0);
        if (isKeyLike(m.source) || (!de.isEmpty() && de != m.source && own != m.source))
            language.keys.insert(m.source);
        if (locale != QLatin1String("de_DE") && !de.isEmpty() && !wordings.contains(de) && own != de)
            language.germanOnly.insert(de);
    }
    return language;
}

// The markers no wording carries anywhere in a visible text.
bool containsKeyMarker(const QString &text)
{
    static const QRegularExpression marker(
        QStringLiteral("\\b([Tt]ooltip|m_p[A-Z]\\w*|OSTREL|[Oo]strel|FAMILY_\\w+|VERSION_\\w+)\\b"));
    return text.contains(marker);
}

class InterfaceTextsWalk : public ::testing::TestWithParam<const char *>
{
};

TEST_P(InterfaceTextsWalk, NoKeyNoForeignWordingAndNothingMissing)
{
    const QString locale = QString::fromLatin1(GetParam());
    const SLanguage language = loadLanguage(locale);
    ASSERT_FALSE(language.messages.empty());
    CRecordingTranslator translator;
    ASSERT_TRUE(translator.loadLocale(locale)) << qPrintable(qmBase(locale));
    QCoreApplication::installTranslator(&translator);
    TextMap texts;
    {
        InterfaceWalk::SWalk walk;
        walk.run([&texts](HDRMainWindow *window) { collect(texts, window); });
    }
    QCoreApplication::removeTranslator(&translator);
    ASSERT_GT(texts.size(), 150u);

    for (const auto &[text, where] : texts) {
        EXPECT_FALSE(language.keys.contains(text))
            << "key shown: \"" << qPrintable(text) << "\" at " << qPrintable(where);
        EXPECT_FALSE(containsKeyMarker(text))
            << "key marker shown: \"" << qPrintable(text) << "\" at " << qPrintable(where);
        EXPECT_FALSE(language.germanOnly.contains(text))
            << "German shown: \"" << qPrintable(text) << "\" at " << qPrintable(where);
    }
    // Every text the interface asked for is in the file (the program's own
    // contexts; Qt's own dialogs bring their texts).
    static const QRegularExpression qtContext(QStringLiteral("^Q[A-Z]"));
    for (const auto &[context, source] : translator.asked()) {
        // Slider gradients of the catalogues pass the lookup too; they are
        // style sheets, not texts.
        if (context.contains(qtContext) || source.trimmed().isEmpty() || source.contains(QLatin1String("stop:")))
            continue;
        EXPECT_FALSE(translator.inner(context, source).isEmpty())
            << "not in the translation file: " << qPrintable(context) << " / \"" << qPrintable(source) << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceTextsWalk, ::testing::Values("de_DE", "en_GB", "fr_FR"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
