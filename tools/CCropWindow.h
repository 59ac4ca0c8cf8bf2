// The modal crop window: the result crop (window mode 0, with the subtitle)
// and the exposure-series crop (mode 1). Both edit the session's crop record:
// its controls work on a copy of it while the window is open (CropData),
// which goes back through the session's crop when the window closes; a copy
// is also handed back from Show. A change of the session's record refreshes
// the window.
#pragma once

#include <QPixmap>

#include <functional>

#include "engine/helper_buffers.h"
#include "gui/CDialog.h"
#include "session/crop_record.h"

class CCropBottomControls;
class CCropLabel;
class CCropSubtitleControls;
class CCropTopControls;
class CSession;
class CShortcutManager;
class IDockHost;
class QPainter;

class CCropWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    // Bit 0: refresh the controls too; bit 1: the focus leaves the ratio boxes.
    enum EUpdateFlags { eUPDATE_CONTROLS = 1, eUPDATE_FOCUS = 2 };

    // session: the owner of the record (none: the window keeps the record
    // alone, as a test does).
    CCropWindow(QWidget *parent, int windowMode, IDockHost *host = nullptr, CSession *session = nullptr);
    ~CCropWindow() override;

    SCropWindowResult Show();
    void Reset(bool resetData, bool resetAspectRatios);
    void SetAspect(CAspectRatio::ERatios e);
    void SetAspect(float a, float b);
    void UpdateView(quint32 flags);
    void SetUpShortcuts(CShortcutManager *manager);
    // The record's subtitle over the painter's whole device, without the box.
    void PaintSubtitle(QPainter *painter, const SCropData *data);

    // The record the controls edit, shared by both windows. GUI thread.
    static SCropData &CropData();

    int WindowMode() const { return m_iWindowMode; }
    int InstanceNumber() const { return m_iInstance; }
    int HandleUnit() const { return m_iHandleUnit; }
    CCropLabel *Label() const { return m_pLabel; }
    CCropTopControls *TopControls() const { return m_pTopControls; }
    CCropSubtitleControls *SubtitleControls() const { return m_pSubtitleControls; }
    CCropBottomControls *BottomControls() const { return m_pBottomControls; }
    IDockHost *Host() const { return m_pHost; }
    CSession *Session() const { return m_pSession; }

    // True while the record comes from a project (not reset since).
    static bool IsRecordLoaded();
    // u from a screen width: max(3, Round(width / 1440 * 3)).
    static int HandleUnitFor(int screenWidth);

public slots:
    void OnUpdate(quint32 flags);
    // Takes the session's record (and whether it came from a project) into
    // the controls' copy and, while shown, into the view.
    void OnSessionCropChanged();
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
    CSession *m_pSession;
    // Set while this window hands the record to the session: the view stays.
    bool m_bOwnChange = false;
    Helper::CGrowingBuffer<unsigned int> m_ViewBuffer;
    // The fitted image in colour and dimmed (MP_UI_CalcCropViewLayers): a
    // changed crop composes the view from them. Made again for another image,
    // view size or background, and after the window was hidden.
    struct SLayersKey
    {
        const quint16 *image = nullptr;
        int imageW = 0, imageH = 0, viewW = 0, viewH = 0;
        unsigned int background = 0;
        bool operator==(const SLayersKey &o) const
        {
            return image == o.image && imageW == o.imageW && imageH == o.imageH && viewW == o.viewW &&
                   viewH == o.viewH && background == o.background;
        }
    };
    SLayersKey m_LayersKey;
    Helper::CGrowingBuffer<unsigned int> m_ColourLayer;
    Helper::CGrowingBuffer<unsigned int> m_GreyLayer;
    CCropLabel *m_pLabel = nullptr;
    CCropTopControls *m_pTopControls = nullptr;
    CCropSubtitleControls *m_pSubtitleControls = nullptr;
    CCropBottomControls *m_pBottomControls = nullptr;
    QWidget *m_pSeparator = nullptr;
};
