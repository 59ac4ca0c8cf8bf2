// The content of the ten groups of the RAW adjustment dialog: which controls
// each group shows, in which order, with spacers between them. Fixed after
// construction; GUI thread only. QtCore only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One entry of a group: a control by its descriptor id (parameter -1), or a
// spacer (id kRawModuleSpacerId) whose parameter is its height in pixels,
// standing in front of the control that follows it.
struct SRawModuleGroupItem
{
    int iId;
    int iParam;
};

class CRawModuleGroupData : public QObject
{
    Q_OBJECT
public:
    explicit CRawModuleGroupData(QObject *parent = nullptr);
    ~CRawModuleGroupData() override;

    // The translated title of a group 0..9; "___UNKNOWN___" for any other index.
    static QString GetGroupName(int index);

    int GetGroupCount() const { return int(m_groups.size()); }
    // The items of a group in order; empty for an index outside 0..9.
    const QList<SRawModuleGroupItem> &GetGroup(int index) const;

private:
    void AddItem(int group, int id, int param = -1);

    QList<QList<SRawModuleGroupItem>> m_groups;
};
