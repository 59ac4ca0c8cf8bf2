// The foldable section of the docks and tool panels: a group box whose header
// (arrow and bold headline) expands or collapses the content under it. Only
// widgets and layouts registered for hiding disappear when it collapses.
#pragma once

#include <QGroupBox>
#include <QMargins>
#include <QVarLengthArray>

class QLabel;
class QLayout;
class QVBoxLayout;

// The clickable header row.
class HDRCollapsibleHeader : public QWidget
{
    Q_OBJECT
public:
    explicit HDRCollapsibleHeader(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class HDRCollapsible : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRCollapsible(QWidget *parent = nullptr);
    ~HDRCollapsible() override;

    // The headline shows " " + text.
    void setTitle(const QString &text);
    // Moves the group's tool tip to the headline.
    void moveToolTipToHeader();
    // add: appended to the content layout; hide: hidden when collapsed.
    void addWidget(QWidget *widget, bool add = true, bool hide = true);
    void addHideWidget(QWidget *widget);
    // hide: the layout's margins are zeroed when collapsed and restored to
    // those it has now when expanded.
    void addLayout(QLayout *layout, bool hide = true);
    void addSpacing(int height, bool add = true, bool hide = true);
    void addSeparator(int spacing, bool add = true, bool hide = true);

    // Ignored while the section is not collapsible; emits collapse() even
    // when the state does not change.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_bExpanded; }
    // Changed sections show the "_Changed" arrows.
    void setChanged(bool changed);
    // A section that is not collapsible shows its content and no arrow, and
    // returns to its former state when it becomes collapsible again.
    void setCollapsible(bool collapsible);

signals:
    void collapse();

public slots:
    void collapseClicked();

private:
    void refreshArrow();
    void setTitleStyle(bool collapsible);

    QVBoxLayout *m_pContentLayout = nullptr;
    HDRCollapsibleHeader *m_pHeader = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pArrowLabel = nullptr;
    QLabel *m_pRightLabel = nullptr;
    bool m_bExpanded = true;
    bool m_bChanged = false;
    bool m_bCollapsible = true;
    bool m_bRememberedExpanded = true;
    QVarLengthArray<QWidget *, 256> m_HideWidgets;
    QVarLengthArray<QLayout *, 256> m_HiddenLayouts;
    QVarLengthArray<QMargins, 256> m_LayoutMargins;
};
