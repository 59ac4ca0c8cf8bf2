// The list of every keyboard shortcut in force, grouped by the window or area
// it works in, as the shortcut manager recorded them at start-up; it can hand
// the same list to the desktop's browser as "shortcuts.html".
#pragma once

#include <QString>

#include <functional>

#include "gui/HDRInfoDialog.h"

class CShortcutManager;
class QKeySequence;
class QPushButton;
class QTextBrowser;

class HDRShortcutWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRShortcutWindow(QWidget *parent);

    // Rebuilds the list from what the manager recorded; a null manager
    // leaves the list empty and the view as it was.
    void buildShortcutList(const CShortcutManager *manager);
    // Appends one entry (nothing for an action without keys).
    void addShortcutEntry(const QString &group, const QString &action, const QString &description,
                          const CShortcutManager *manager);
    // One key sequence as the list shows it: modifiers and key names
    // translated ("KEY_..."), HTML-escaped.
    static QString keyText(const QKeySequence &sequence);
    // The view size for a screen of width x height pixels.
    static QSize viewSize(int screenWidth, int screenHeight);

    const QString &listHtml() const { return m_strListHtml; }
    QTextBrowser *textView() const { return m_pTextView; }
    QPushButton *browserButton() const { return m_pBrowserButton; }
    QPushButton *closeButton() const { return m_pCloseButton; }

    // Shows why "shortcuts.html" could not be written; a message box unless
    // a test puts its own recorder here.
    static std::function<void(QWidget *parent, const QString &reason)> s_reportWriteFailure;

public slots:
    void browserClicked();
    void confirmClicked();
    void done(int result) override;

private:
    QPushButton *m_pBrowserButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTextBrowser *m_pTextView = nullptr;
    QString m_strListHtml;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
};
