// The RAW adjustment dialog: the frame that holds the preview, the exposure
// strip, the profile bar and the value controls, edits one value record,
// dispatches the widgets' update requests and keeps the busy state during a
// calculation or a pick.
#pragma once

#include <QSize>

#include <functional>

#include "exposure/raw_module_data.h"
#include "gui/CDialog.h"

class CExposureSeries;
class CRawModuleControls;
class CRawModuleExposureSeries;
class CRawModuleGroupData;
class CRawModuleImage;
class CRawModuleLowerControls;
class CRawModuleOptions;
class CRawModuleProfileControls;
class CRawModuleSelector;
class CRawModuleTopControls;
class CRawModuleValueContainer;
class CSession;
class CShortcutManager;
class IDockHost;
class QHBoxLayout;
class QShowEvent;
class QVBoxLayout;

class CRawModule : public GUI::CDialog
{
    Q_OBJECT
public:
    // session: where the current series is found; host: the composing window
    // (style, statistics). Either may be null (no series, nothing styled).
    explicit CRawModule(QWidget *parent = nullptr, CSession *session = nullptr, IDockHost *host = nullptr);
    ~CRawModule() override;

    // The one dialog, set by its constructor (null before and after it).
    static CRawModule *Instance();

    // Update flags of OnUpdate.
    enum EUpdate : quint32 { eUPDATE_PREVIEW = 1, eUPDATE_THUMBNAILS = 2, eUPDATE_CONTROLS = 4, eUPDATE_ALL = 7 };

    // Runs the dialog on the current series and hands an accepted record's
    // value block to the apply handler. Nothing is shown without a series or
    // without exposures (eCONTROLLED_CLOSED then).
    EReturnValue Execute();
    // Selects the shortcut group "RawModule" and lets the preview create its
    // zoom shortcuts. Nothing for a null manager.
    void SetShortcuts(CShortcutManager *manager);

    // What an accepted dialog does with the value block (the main window
    // develops the series with it).
    using ApplyHandler = std::function<void(const SRawModuleValueBlock &)>;
    void SetApplyHandler(ApplyHandler handler) { m_applyHandler = std::move(handler); }

    // The busy state: a calculation (null target) or a pick on the preview.
    // While busy the dialog filters the input of the whole application and
    // only the pick target gets mouse presses, releases and moves. False when
    // already busy.
    bool BeginBusy(CRawModuleImage *target);
    void EndBusy();
    bool IsBusy() const { return m_bBusy; }
    // The notice that a calculation's result buffer could not be allocated.
    void ShowOutOfMemory();
    CRawModuleImage *PickTarget() const { return m_pPickTarget; }

    // The record every control edits, and the controls' defaults record (a
    // reset record while no controls exist).
    SRawModuleData &Data() { return m_sData; }
    const SRawModuleData &Data() const { return m_sData; }
    const SRawModuleData &DefaultData() const;

    // The current series; null when none is loaded.
    CExposureSeries *Series() const;
    CSession *Session() const { return m_pSession; }
    IDockHost *Host() const { return m_pHost; }
    // The dialog's size on a screen of the given size: 90 % of each side.
    static QSize DialogSize(const QSize &screen);
    int FixedWidth() const { return m_iWidth; }
    int FixedHeight() const { return m_iHeight; }

    // The children (null for a part the dialog does not hold).
    CRawModuleExposureSeries *ExposureSeries() const { return m_pExposureSeries; }
    CRawModuleValueContainer *ValueContainer() const { return m_pValueContainer; }
    CRawModuleOptions *Options() const { return m_pOptions; }
    CRawModuleTopControls *TopControls() const { return m_pTopControls; }
    CRawModuleSelector *Selector() const { return m_pSelector; }
    CRawModuleProfileControls *ProfileControls() const { return m_pProfileControls; }
    CRawModuleControls *Controls() const { return m_pControls; }
    CRawModuleLowerControls *LowerControls() const { return m_pLowerControls; }
    CRawModuleImage *Image() const { return m_pImage; }
    CRawModuleGroupData *GroupData() const { return m_pGroupData; }

    // Installed on the application while busy (see BeginBusy).
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void SigAbort();

public slots:
    void accept() override;
    void reject() override;
    void OnUpdate(quint32 flags);
    void OnResetToDefaults();
    void OnProfileDataSet(bool openModifiedGroups, bool updateImages);
    void OnClose();
    void OnFinish();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildLayout();
    void ConnectChildren();

    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bBusy = false;
    CRawModuleExposureSeries *m_pExposureSeries = nullptr;
    CRawModuleValueContainer *m_pValueContainer = nullptr;
    CRawModuleOptions *m_pOptions = nullptr;
    CRawModuleTopControls *m_pTopControls = nullptr;
    CRawModuleSelector *m_pSelector = nullptr;
    CRawModuleProfileControls *m_pProfileControls = nullptr;
    CRawModuleControls *m_pControls = nullptr;
    CRawModuleLowerControls *m_pLowerControls = nullptr;
    CRawModuleImage *m_pImage = nullptr;
    CRawModuleImage *m_pPickTarget = nullptr;
    CRawModuleGroupData *m_pGroupData = nullptr;
    SRawModuleData m_sData;

    CSession *m_pSession = nullptr;
    IDockHost *m_pHost = nullptr;
    ApplyHandler m_applyHandler;
    // Set while the override cursor of the busy state is on the stack.
    bool m_bOverrideCursor = false;
};
