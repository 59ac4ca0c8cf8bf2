// The shortcut manager: the three value forms, modifier kinds, the record of
// handed-out sequences and missing files, groups and keys.
#include <gtest/gtest.h>

#include <QFile>
#include <QShortcut>
#include <QWidget>

#include "app/CShortcutManager.h"
#include "tests/common/test_env.h"

namespace {

QString writeIni(const QByteArray &text)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("shortcuts")) + QStringLiteral("/shortcuts.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    // The file is closed when f goes out of scope, so the text is complete on disk before the
    // manager gets the path.
    return path;
}

} // namespace

TEST(ShortcutManager, ValueFormsAndModifierKinds)
{
    // The good values show the three forms: a standard key, a Qt key name and plain key text. The
    // others cannot be resolved and must give an empty sequence.
    CShortcutManager m(writeIni("[G]\nzoom=QKeySequence::ZoomIn\nleft=Qt::Key_Left\nhome=Home\n"
                                "bad=Qt::Key_Nothing\nnone=QKeySequence::NoSuchKey\nempty=\n"));
    m.setGroup(QStringLiteral("G"));
    struct Case
    {
        const char *action;
        // The kind is 0 for no modifier, 1 for Shift and 2 for Ctrl.
        int kind;
        QKeySequence expected;
    };
    const Case cases[] = {
        {"zoom", 0, QKeySequence(QKeySequence::ZoomIn)},
        {"zoom", 2, QKeySequence(QKeySequence::ZoomIn)},  // standard keys ignore the kind
        {"left", 0, QKeySequence(Qt::Key_Left)},
        {"left", 1, QKeySequence(Qt::SHIFT | Qt::Key_Left)},
        {"left", 2, QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {"home", 2, QKeySequence(QStringLiteral("Ctrl+Home"))},
        {"home", 0, QKeySequence(Qt::Key_Home)},
        {"bad", 0, QKeySequence()},
        {"none", 0, QKeySequence()},
        {"empty", 0, QKeySequence()},
        {"missing", 0, QKeySequence()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m.keySequence(QString::fromLatin1(c.action), c.kind), c.expected) << c.action << " " << c.kind;
}

TEST(ShortcutManager, RecordsEachSequenceOnceInOrder)
{
    CShortcutManager m(writeIni("[G]\nleft=Qt::Key_Left\n"));
    m.setGroup(QStringLiteral("G"));
    m.keySequence(QStringLiteral("left"), 0);
    // Asking again for the same action and kind adds no second entry, so the count below stays at
    // 1.
    m.keySequence(QStringLiteral("left"), 0);
    EXPECT_EQ(m.sequenceCount(QStringLiteral("G"), QStringLiteral("left")), 1);
    m.keySequence(QStringLiteral("left"), 1);
    m.keySequence(QStringLiteral("left"), 2);
    // The three kinds give three different sequences in the order asked: plain, Shift, Ctrl. Index
    // 1 is therefore Shift+Left.
    ASSERT_EQ(m.sequenceCount(QStringLiteral("G"), QStringLiteral("left")), 3);
    EXPECT_EQ(m.sequenceAt(QStringLiteral("G"), QStringLiteral("left"), 1), QKeySequence(Qt::SHIFT | Qt::Key_Left));
    // Index 3 is one past the end and gives an empty sequence instead of failing.
    EXPECT_TRUE(m.sequenceAt(QStringLiteral("G"), QStringLiteral("left"), 3).isEmpty());
    EXPECT_EQ(m.sequenceCount(QStringLiteral("X"), QStringLiteral("left")), 0);
}

TEST(ShortcutManager, NoGroupOrNoFileGivesNothing)
{
    CShortcutManager m(writeIni("[G]\nleft=Qt::Key_Left\n"));
    // The file does contain left, but without setGroup the key is not found, and the empty result
    // is not recorded either.
    EXPECT_TRUE(m.keySequence(QStringLiteral("left"), 0).isEmpty());
    EXPECT_TRUE(m.registry().isEmpty());

    CShortcutManager missing(TestEnv::homeDir() + QStringLiteral("/no/such/shortcuts.ini"));
    missing.setGroup(QStringLiteral("G"));
    QWidget parent;
    // A sequence that cannot be found gives a null pointer, so callers must check before using the
    // shortcut.
    EXPECT_EQ(missing.createShortcut(&parent, QStringLiteral("left"), 0), nullptr);
}

TEST(ShortcutManager, CreatesWindowShortcutsOwnedByTheParent)
{
    CShortcutManager m(writeIni("[G]\nzoom=Ctrl+Z\n"));
    m.setGroup(QStringLiteral("G"));
    QWidget parent;
    QShortcut *s = m.createShortcut(&parent, QStringLiteral("zoom"), 0);
    ASSERT_NE(s, nullptr);
    // The parent deletes the shortcut when it goes out of scope, so the test must not delete it.
    EXPECT_EQ(s->parent(), &parent);
    EXPECT_EQ(s->context(), Qt::WindowShortcut);
    EXPECT_EQ(s->key(), QKeySequence(QStringLiteral("Ctrl+Z")));
}
