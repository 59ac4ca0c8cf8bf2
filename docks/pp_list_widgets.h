// The three operator lists of the post-processing dock: the tone-mapping
// list and the effects list (the catalogue) and the stack list (the chain,
// one checkable row per operator instance, in chain order).
#pragma once

#include <QListWidget>
#include <QVector>

class QAction;
class QContextMenuEvent;
class QDropEvent;
class HDRPostProcessingDockWidget;

// Catalogue operators of type "tonemapping". A right click on an entry
// offers "hinzufügen".
class HDRTonemappingListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget *parent);

    QListWidgetItem *contextItem() const { return m_pContextItem; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

public slots:
    virtual void contextClick();

signals:
    void contextItemAdd(QListWidgetItem *item);

protected:
    QAction *m_pAddAct = nullptr;
    QListWidgetItem *m_pContextItem = nullptr;
};

// All other catalogue operators, with the category filters in its menu.
class HDRPostProcessListWidget : public HDRTonemappingListWidget
{
    Q_OBJECT
public:
    explicit HDRPostProcessListWidget(HDRPostProcessingDockWidget *dock);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

public slots:
    void contextClick() override;

signals:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterMask();
    void contextFilterPanorama();
    void contextFilterNone();

private:
    HDRPostProcessingDockWidget *m_pDock = nullptr;
    QAction *m_pFilterAllAct = nullptr;
    QAction *m_pFilterEnhanceAct = nullptr;
    QAction *m_pFilterGeometryAct = nullptr;
    QAction *m_pFilterExposureAct = nullptr;
    QAction *m_pFilterColorizeAct = nullptr;
    QAction *m_pFilterSmoothAct = nullptr;
    QAction *m_pFilterArtisticAct = nullptr;
    QAction *m_pFilterMaskAct = nullptr;
    QAction *m_pFilterPanoramaAct = nullptr;
    QAction *m_pFilterNoneAct = nullptr;
};

// The stack list. Row i always shows element i of the dock's current chain.
class _QListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidget(HDRPostProcessingDockWidget *dock);

    // The entries in row order (the caller owns the copy).
    QVector<QListWidgetItem *> snapshotItems() const;
    // Compares the rows with the snapshot; the permutation then holds, for
    // every row, the row its entry had in the snapshot. Emits orderChanged()
    // when any row differs.
    void emitOrderIfChanged(const QVector<QListWidgetItem *> &snapshot);
    // After the last reorder: new row i held the entry of old row
    // stackPermutation()[i].
    const QVector<int> &stackPermutation() const { return m_StackPermutation; }

    QListWidgetItem *contextItem() const { return m_pContextItem; }
    // The context menu's actions, for callers that press them (tests, menus).
    QAction *activateAction() const { return m_pActivateAct; }
    QAction *deactivateAction() const { return m_pDeactivateAct; }
    QAction *toTopAction() const { return m_pToTopAct; }
    QAction *toBottomAction() const { return m_pToBottomAct; }
    QAction *copyAction() const { return m_pCopyAct; }
    QAction *resetAction() const { return m_pResetAct; }
    QAction *removeAction() const { return m_pRemoveAct; }
    QAction *removeAllAction() const { return m_pRemoveAllAct; }
    // Sets the item the next contextClick() acts on (the menu sets it from
    // the pointer position).
    void setContextItem(QListWidgetItem *item) { m_pContextItem = item; }
    // The actions the menu would offer for an item (null: empty space), in
    // menu order; separators are null entries.
    QList<QAction *> menuActions(QListWidgetItem *item) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

public slots:
    void contextClick();

signals:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem *item);
    void itemContextResetClicked(QListWidgetItem *item);
    void itemContextRemoveClicked(QListWidgetItem *item);
    void itemContextRemoveAllClicked();

private:
    void moveContextItem(bool toTop);

    HDRPostProcessingDockWidget *m_pDock = nullptr;
    QListWidgetItem *m_pContextItem = nullptr;
    QVector<int> m_StackPermutation;
    QAction *m_pActivateAct = nullptr;
    QAction *m_pDeactivateAct = nullptr;
    QAction *m_pAllActiveAct = nullptr;
    QAction *m_pUpToThisAct = nullptr;
    QAction *m_pOnlyThisAct = nullptr;
    QAction *m_pAllInactiveAct = nullptr;
    QAction *m_pCopyAct = nullptr;
    QAction *m_pResetAct = nullptr;
    QAction *m_pToTopAct = nullptr;
    QAction *m_pToBottomAct = nullptr;
    QAction *m_pRemoveAct = nullptr;
    QAction *m_pRemoveAllAct = nullptr;
};
