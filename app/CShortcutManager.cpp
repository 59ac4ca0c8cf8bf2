// The shortcut manager: lookups in "shortcuts.ini" and their record.
#include "app/CShortcutManager.h"

#include <QSettings>
#include <QShortcut>
#include <QWidget>

// Turns action names into key sequences by looking them up in an ini file, and records what it
// hands out. The group has to be set before a lookup, because it forms the first half of the ini
// key. The stored text is read as a standard key, a named key or plain shortcut text, and a
// non-empty result goes into a registry of groups and their actions. The counting and indexing
// queries read that registry, never the file, so they know only sequences that were requested
// before.
CShortcutManager::CShortcutManager(const QString &filePath)
    : m_pSettings(new QSettings(filePath, QSettings::IniFormat))
{
}

CShortcutManager::~CShortcutManager()
{
    clearRegistry();
    delete m_pSettings;
}

int CShortcutManager::keyFromName(const QString &name)
{
    static const struct { const char *name; int key; } keys[] = {
        {"Key_Left", Qt::Key_Left}, {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
        {"Key_Down", Qt::Key_Down}, {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
        {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter},
    };
    for (const auto &k : keys)
        if (name == QLatin1String(k.name))
            return k.key;
    // 0 can stand for an unknown name because no key in the table has that code.
    return 0;
}

int CShortcutManager::standardKeyFromName(const QString &name)
{
    // In the order of their values 1 to 65.
    static const char *const names[] = {
        "HelpContents", "WhatsThis", "Open", "Close", "Save", "New", "Delete", "Cut", "Copy", "Paste", "Undo",
        "Redo", "Back", "Forward", "Refresh", "ZoomIn", "ZoomOut", "Print", "AddTab", "NextChild",
        "PreviousChild", "Find", "FindNext", "FindPrevious", "Replace", "SelectAll", "Bold", "Italic",
        "Underline", "MoveToNextChar", "MoveToPreviousChar", "MoveToNextWord", "MoveToPreviousWord",
        "MoveToNextLine", "MoveToPreviousLine", "MoveToNextPage", "MoveToPreviousPage", "MoveToStartOfLine",
        "MoveToEndOfLine", "MoveToStartOfBlock", "MoveToEndOfBlock", "MoveToStartOfDocument",
        "MoveToEndOfDocument", "SelectNextChar", "SelectPreviousChar", "SelectNextWord", "SelectPreviousWord",
        "SelectNextLine", "SelectPreviousLine", "SelectNextPage", "SelectPreviousPage", "SelectStartOfLine",
        "SelectEndOfLine", "SelectStartOfBlock", "SelectEndOfBlock", "SelectStartOfDocument",
        "SelectEndOfDocument", "DeleteStartOfWord", "DeleteEndOfWord", "DeleteEndOfLine",
        "InsertParagraphSeparator", "InsertLineSeparator", "SaveAs", "Preferences", "Quit",
    };
    // The result is the table position plus one, so "Open" at index 2 gives 3. This check catches
    // a wrong number of names but not two names in the wrong order.
    static_assert(sizeof(names) / sizeof(names[0]) == 65, "one name per standard key");
    for (int i = 0; i < 65; ++i)
        if (name == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

QKeySequence CShortcutManager::keySequence(const QString &action, int kind)
{
    QKeySequence result;
    if (m_sGroup.isEmpty() || !m_pSettings)
        return result;
    // The group is the ini section: group "View" with action "Zoom" reads the entry Zoom under
    // [View].
    const QString key = QStringLiteral("%1/%2").arg(m_sGroup, action);
    if (!m_pSettings->contains(key))
        return result;
    const QString value = m_pSettings->value(key).toString();
    if (value.isEmpty())
        return result;

    const int modifier = kind == 1 ? int(Qt::ShiftModifier) : kind == 2 ? int(Qt::ControlModifier) : 0;
    // The 14 and the 4 below are the lengths of the two prefixes. The modifier is not added to a
    // standard key, so kind has no effect in this first branch.
    if (value.startsWith(QLatin1String("QKeySequence::"))) {
        const int standard = standardKeyFromName(value.mid(14));
        if (standard != 0)
            result = QKeySequence(QKeySequence::StandardKey(standard));
    } else if (value.startsWith(QLatin1String("Qt::"))) {
        const int code = keyFromName(value.mid(4)) | modifier;
        if (code != 0)
            result = QKeySequence(QKeyCombination::fromCombined(code));
    } else {
        QString prefix;
        // A modifier without a key is written as text ending in a plus sign, so kind 2 with the
        // value "S" is parsed as "Ctrl+S".
        if (modifier != 0)
            prefix = QKeySequence(QKeyCombination::fromCombined(modifier)).toString(QKeySequence::PortableText);
        result = QKeySequence(prefix + value);
    }
    // The result can still be empty here, for example after an unknown standard key name;
    // registerSequence ignores it then.
    registerSequence(action, result);
    return result;
}

QShortcut *CShortcutManager::createShortcut(QWidget *parent, const QString &action, int kind)
{
    // This lookup already records the sequence, so no separate registration is needed for the
    // shortcut.
    const QKeySequence sequence = keySequence(action, kind);
    if (sequence.isEmpty())
        return nullptr;
    auto *shortcut = new QShortcut(sequence, parent);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

SShortcutGroup *CShortcutManager::findGroup(const QString &name) const
{
    for (SShortcutGroup *g : m_registry)
        if (g->name == name)
            return g;
    return nullptr;
}

SShortcutAction *CShortcutManager::findAction(const SShortcutGroup *group, const QString &name)
{
    for (SShortcutAction *a : group->actions)
        if (a->name == name)
            return a;
    return nullptr;
}

void CShortcutManager::registerSequence(const QString &action, const QKeySequence &sequence)
{
    if (m_sGroup.isEmpty() || action.isEmpty() || sequence.isEmpty())
        return;
    SShortcutGroup *group = findGroup(m_sGroup);
    if (!group) {
        group = new SShortcutGroup{m_sGroup, {}};
        m_registry.append(group);
    }
    SShortcutAction *entry = findAction(group, action);
    if (!entry) {
        entry = new SShortcutAction{action, {}};
        group->actions.append(entry);
    }
    // Repeating a request adds nothing, while asking for the same action with another kind can add
    // a second sequence to its entry.
    if (!entry->sequences.contains(sequence))
        entry->sequences.append(sequence);
}

int CShortcutManager::sequenceCount(const QString &group, const QString &action) const
{
    const SShortcutGroup *g = findGroup(group);
    const SShortcutAction *a = g ? findAction(g, action) : nullptr;
    return a ? int(a->sequences.size()) : 0;
}

// Valid indexes run from 0 to sequenceCount minus 1; anything else, like an unknown group or
// action, gives an empty sequence.
QKeySequence CShortcutManager::sequenceAt(const QString &group, const QString &action, int index) const
{
    const SShortcutGroup *g = findGroup(group);
    const SShortcutAction *a = g ? findAction(g, action) : nullptr;
    if (!a || index < 0 || index >= a->sequences.size())
        return QKeySequence();
    return a->sequences.at(index);
}

void CShortcutManager::clearRegistry()
{
    for (SShortcutGroup *g : m_registry) {
        // A group holds plain pointers and does not free them itself, so its actions must go
        // before it does.
        qDeleteAll(g->actions);
        delete g;
    }
    m_registry.clear();
}
