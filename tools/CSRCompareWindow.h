// The full-resolution compare window: an original beside its processed
// version (which may be larger) at the processed image's resolution, split at
// a line or side by side, with an overview map and a magnifier. Modal; it
// holds the caller's images only while it runs.
#pragma once

#include <QSize>

#include <functional>

#include "gui/CDialog.h"
#include "gui/window_parts.h"

class CShortcutManager;
class CSuRe_Image;
class CSuRe_InfoAera;
class CSuRe_PageControls;
class CSuRe_TopControls;
class QShortcut;

class CSRCompareWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    explicit CSRCompareWindow(QWidget *parent = nullptr);

    // Takes the record and runs the window modally; the pictures go when it closes.
    GUI::CDialog::EReturnValue Show(const SSRCompareData &data);
    // The shortcut "toggleZoom" of the group "SRCompareWindow" (once).
    void CreateShortcuts(CShortcutManager *manager);

    // The record of the running (or last) opening. Its images are the caller's.
    const SSRCompareData &data() const { return m_sData; }
    SSRCompareData &Data() { return m_sData; }
    QString OriginalCaption() const;
    QString ProcessedCaption() const;

    CSuRe_TopControls *TopControls() const { return m_pTopControls; }
    CSuRe_InfoAera *InfoArea() const { return m_pInfoArea; }
    CSuRe_PageControls *PageControls() const { return m_pPageControls; }
    CSuRe_Image *Image() const { return m_pImage; }
    QShortcut *ZoomShortcut() const { return m_pZoomShortcut; }

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CSRCompareWindow &)> s_modalAnswer;

public slots:
    void OnDiscard();
    void OnAccept();
    void OnUpdate(quint32 uiUpdateFlags);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Show's steps before the run: title, record, start values.
    void Prepare(const SSRCompareData &data);

    SSRCompareData m_sData;
    QSize m_FixedSize;
    CSuRe_TopControls *m_pTopControls = nullptr;
    CSuRe_InfoAera *m_pInfoArea = nullptr;
    CSuRe_PageControls *m_pPageControls = nullptr;
    CSuRe_Image *m_pImage = nullptr;
    QShortcut *m_pZoomShortcut = nullptr;
};
