// Keyboard shortcuts read from the editable "shortcuts.ini": a window names
// its group and asks for the key sequence of an action; every sequence handed
// out is recorded for the shortcut list window.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QSettings;
class QShortcut;
class QWidget;

struct SShortcutAction
{
    QString name;
    QList<QKeySequence> sequences;  // distinct, in order of first use
};

struct SShortcutGroup
{
    QString name;
    QList<SShortcutAction *> actions;
};

class CShortcutManager
{
public:
    explicit CShortcutManager(const QString &filePath);
    ~CShortcutManager();
    CShortcutManager(const CShortcutManager &) = delete;
    CShortcutManager &operator=(const CShortcutManager &) = delete;

    void setGroup(const QString &group) { m_sGroup = group; }
    // kind: 0 nothing added, 1 Shift, 2 Ctrl.
    QKeySequence keySequence(const QString &action, int kind);
    // A window-context shortcut on parent (owned by it), null for no sequence.
    QShortcut *createShortcut(QWidget *parent, const QString &action, int kind);

    int sequenceCount(const QString &group, const QString &action) const;
    QKeySequence sequenceAt(const QString &group, const QString &action, int index) const;
    const QList<SShortcutGroup *> &registry() const { return m_registry; }

    static int keyFromName(const QString &name);
    static int standardKeyFromName(const QString &name);

private:
    SShortcutGroup *findGroup(const QString &name) const;
    static SShortcutAction *findAction(const SShortcutGroup *group, const QString &name);
    void registerSequence(const QString &action, const QKeySequence &sequence);
    void clearRegistry();

    QSettings *m_pSettings = nullptr;
    QString m_sGroup;
    QList<SShortcutGroup *> m_registry;
};
