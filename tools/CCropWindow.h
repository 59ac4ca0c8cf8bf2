// The modal crop window: the result crop (window mode 0, with the subtitle)
// and the exposure-series crop (mode 1). Both edit the one current crop
// record and hand a copy back from Show.
#pragma once

#include <QPixmap>

#include <functional>

#include "engine/helper_buffers.h"
#include "exposure/IProject.h"
#include "gui/CDialog.h"
#include "session/crop_record.h"

class CCropBottomControls;
class CCropLabel;
class CCropSubtitleControls;
class CCropTopControls;
class CShortcutManager;
class IDockHost;
class QPainter;

class CCropWindow : public GUI::CDialog, public IProject
{
    Q_OBJECT
public:
    // Bit 0: refresh the controls too; bit 1: the focus leaves the ratio boxes.
    enum EUpdateFlags { eUPDATE_CONTROLS = 1, eUPDATE_FOCUS = 2 };

    CCropWindow(QWidget *parent, int windowMode, IDockHost *host = nullptr);
    ~CCropWindow() override;

    SCropWindowResult Show();
    void Reset(bool resetData, bool resetAspectRatios);
    void SetAspect(CAspectRatio::ERatios e);
    void SetAspect(float a, float b);
    void UpdateView(quint32 flags);
    void SetUpShortcuts(CShortcutManager *manager);
    // The record's subtitle over the painter's whole device, without the box.
    void PaintSubtitle(QPainter *painter, const SCropData *data);

    void SaveProject(QSettings *project, const QString &dataFolder) override;
    void LoadProject(QSettings *project, const QString &dataFolder) override;

    // The current crop record, shared by both windows. GUI thread.
    static SCropData &CropData();

    int WindowMode() const { return m_iWindowMode; }
    int InstanceNumber() const { return m_iInstance; }
    int HandleUnit() const { return m_iHandleUnit; }
    CCropLabel *Label() const { return m_pLabel; }
    CCropTopControls *TopControls() const { return m_pTopControls; }
    CCropSubtitleControls *SubtitleControls() const { return m_pSubtitleControls; }
    CCropBottomControls *BottomControls() const { return m_pBottomControls; }
    IDockHost *Host() const { return m_pHost; }

    // True while the record comes from a project (not reset since).
    static bool IsRecordLoaded();
    // u from a screen width: max(3, Round(width / 1440 * 3)).
    static int HandleUnitFor(int screenWidth);

public slots:
    void OnUpdate(quint32 flags);
    void OnResetClicked();
    void OnAccept();
    void OnReject();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_iWindowMode;
    int m_iInstance;
    int m_iWindowWidth = 0;
    int m_iWindowHeight = 0;
    int m_iHandleUnit = 3;
    IDockHost *m_pHost;
    Helper::CGrowingBuffer<unsigned int> m_ViewBuffer;
    CCropLabel *m_pLabel = nullptr;
    CCropTopControls *m_pTopControls = nullptr;
    CCropSubtitleControls *m_pSubtitleControls = nullptr;
    CCropBottomControls *m_pBottomControls = nullptr;
    QWidget *m_pSeparator = nullptr;
};
