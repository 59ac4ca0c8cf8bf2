// An exclusive group of checkable buttons that may or may not allow an empty
// selection. Buttons are not owned.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

namespace GUI {

class CButtonGroup : public QObject
{
    Q_OBJECT
public:
    explicit CButtonGroup(bool allowNone, QObject *parent = nullptr);

    // Ignored for a null button, a negative id, a button already held or an id
    // already used.
    void AddButton(QAbstractButton *button, int id);
    int IndexOfButton(QObject *button) const;
    int IndexOfId(int id) const;
    // Every button unchecked silently, then the one at index checked silently.
    void Select(int index);
    void SetSelected(int id, bool silent);
    void SetEnabled(bool enabled);

signals:
    // The id of the selected button, -1 when the user unchecked it.
    void SigButtonPressed(int id);

public slots:
    void OnButtonClicked();

private:
    struct SEntry
    {
        QAbstractButton *m_pButton;
        int m_iId;
    };
    bool m_bAllowNone;
    QList<SEntry> m_Entries;
};

} // namespace GUI
