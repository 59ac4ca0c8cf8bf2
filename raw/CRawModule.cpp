// The RAW adjustment dialog's frame: construction, opening and applying, the
// update dispatch, the busy state with its application-wide event filter,
// reset to defaults and the adoption of a profile's values.
#include "raw/CRawModule.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iostream>

#include "app/CShortcutManager.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"
#include "gui/HDRMessageBox.h"
#include "gui/security_query.h"
#include "raw/CRawModuleCalcThread.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleExposure.h"
#include "raw/CRawModuleExposureSeries.h"
#include "raw/CRawModuleHistogramm.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleLowerControls.h"
#include "raw/CRawModuleOptions.h"
#include "raw/CRawModuleProfileControls.h"
#include "raw/CRawModuleSelector.h"
#include "raw/CRawModuleTopControls.h"
#include "session/session.h"

namespace {

// The one dialog; written by its constructor and destructor (GUI thread).
CRawModule *s_pInstance = nullptr;

// A fixed share of a screen side: the single-precision 0.9 (just below 0.9)
// times the side, truncated.
int ninetyPercent(int side) { return int(double(side) * double(0.9f)); }

} // namespace

// The order matters: the slot behind Instance() is filled first, so it already answers while the
// children are built, and BuildLayout() has to create the children before ConnectChildren() reads
// their pointers.
CRawModule::CRawModule(QWidget *parent, CSession *session, IDockHost *host)
    : GUI::CDialog(parent), m_pSession(session), m_pHost(host)
{
    s_pInstance = this;

    // Stands in when Qt reports no primary screen.
    QSize screen(1920, 1080);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    const QSize size = DialogSize(screen);
    m_iWidth = size.width();
    m_iHeight = size.height();
    m_bBusy = false;
    m_pPickTarget = nullptr;

    setWindowTitle(tr("Raw Adjust Light Window"));
    // CustomizeWindowHint switches off the platform's default title bar set, so the title and the
    // close button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(m_iWidth, m_iHeight);

    BuildLayout();
    ConnectChildren();
}

CRawModule::~CRawModule()
{
    // A calculation still under way writes into the preview's buffers: let it
    // end before they go.
    if (CRawModuleCalcThread *thread = CRawModuleCalcThread::Running())
        thread->wait();
    // The override cursor belongs to the application and would outlast the dialog. EndBusy() also
    // disconnects the pick target, so it has to run while that image still exists.
    if (m_bBusy)
        EndBusy();
    // The labels go before the record they were calculating from; nothing
    // reaches for the preview or asks for updates once it is gone.
    for (QObject *child : children())
        disconnect(child, nullptr, this, nullptr);
    m_pControls->SetPreview(nullptr);
    m_pOptions->SetPreview(nullptr);
    m_pImage->SetHistogram(nullptr);
    // Deleted by hand: the QObject parent would free it in the base class destructor, after
    // m_sData, whose address OnUpdate() passes to it, is gone. Deleting a child also takes it off
    // the parent's list, so it isn't freed twice.
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    // A dialog built later has put itself into the slot; its entry must survive the end of this
    // one.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CRawModule *CRawModule::Instance() { return s_pInstance; }

// 0.9f is slightly below 0.9 and the product is truncated, so even round sizes lose a pixel: 1920
// x 1080 gives 1727 x 971, not 1728 x 972.
QSize CRawModule::DialogSize(const QSize &screen)
{
    return QSize(ninetyPercent(screen.width()), ninetyPercent(screen.height()));
}

// Three columns, of which the middle one, with the preview, takes the spare width. Creation order
// follows the constructor arguments: the image comes before the options, and the value container
// and group data before the controls.
void CRawModule::BuildLayout()
{
    auto *mainLayout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout();
    mainLayout->addLayout(row);
    auto *left = new QVBoxLayout();
    auto *middle = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    row->addLayout(left);
    row->addLayout(middle, 1);
    row->addLayout(right);

    m_pExposureSeries = new CRawModuleExposureSeries(this);
    left->addWidget(m_pExposureSeries);

    m_pProfileControls = new CRawModuleProfileControls(m_pSession, this);
    middle->addWidget(m_pProfileControls);
    m_pImage = new CRawModuleImage(this, this);
    middle->addWidget(m_pImage, 1);
    m_pValueContainer = new CRawModuleValueContainer(this);

    m_pOptions = new CRawModuleOptions(this, m_pImage);
    right->addWidget(m_pOptions);
    m_pTopControls = new CRawModuleTopControls(this);
    right->addWidget(m_pTopControls);
    m_pGroupData = new CRawModuleGroupData(this);
    m_pSelector = new CRawModuleSelector(this);
    right->addWidget(m_pSelector);
    // The controls keep working with the address of m_sData, so later changes of profile or a
    // reset assign into that record instead of replacing it.
    m_pControls = new CRawModuleControls(this, m_pValueContainer, m_pGroupData, &m_sData);
    // Asked at call time, so the size follows the session's current series; without one the result
    // is an invalid QSize (-1 x -1).
    m_pControls->SetSeriesSizeSource([this] {
        const CExposureSeries *series = Series();
        return series ? QSize(series->m_iWidth, series->m_iHeight) : QSize();
    });
    m_pControls->SetPreview(m_pImage);
    right->addWidget(m_pControls, 1);
    m_pLowerControls = new CRawModuleLowerControls(this, this);
    right->addWidget(m_pLowerControls);

    // Handed over late because the histogram belongs to the top controls, which are built after
    // the image.
    m_pImage->SetHistogram(m_pTopControls->GetHistogram());
    // Must follow the creation of m_pControls: before that, DefaultData() would yield the address
    // of its static fallback instead of the controls' defaults.
    m_pProfileControls->SetRecords(&m_sData, &DefaultData());
}

// Five children funnel their SigUpdate into OnUpdate(), which refreshes the others. Picking and
// group selection bypass the dialog and run directly between the children.
void CRawModule::ConnectChildren()
{
    connect(m_pExposureSeries, &CRawModuleExposureSeries::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigProfileDataSet, this, &CRawModule::OnProfileDataSet);
    connect(m_pProfileControls, &CRawModuleProfileControls::SigResetToDefaults, this,
            &CRawModule::OnResetToDefaults);
    connect(m_pImage, &CRawModuleImage::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pOptions, &CRawModuleOptions::SigResetZoom, m_pImage, &CRawModuleImage::OnResetZoom);
    connect(m_pOptions, &CRawModuleOptions::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pTopControls, &CRawModuleTopControls::SigUpdate, this, &CRawModule::OnUpdate);
    connect(m_pControls, &CRawModuleControls::SigUpdate, this, &CRawModule::OnUpdate);
    // A pick is a round trip: the controls signal the image, and the image reports back to the
    // controls through its own pick and set signals.
    connect(m_pControls, &CRawModuleControls::SigPickColor, m_pImage, &CRawModuleImage::OnPickColor);
    connect(m_pControls, &CRawModuleControls::SigPickRotate, m_pImage, &CRawModuleImage::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigPickColor, m_pControls, &CRawModuleControls::OnPickColor);
    connect(m_pImage, &CRawModuleImage::SigSetColor, m_pControls, &CRawModuleControls::OnSetColor);
    connect(m_pImage, &CRawModuleImage::SigPickRotate, m_pControls, &CRawModuleControls::OnPickRotate);
    connect(m_pImage, &CRawModuleImage::SigSetRotate, m_pControls, &CRawModuleControls::OnSetRotate);
    connect(m_pSelector, &CRawModuleSelector::SigGroupSelected, m_pControls, &CRawModuleControls::OnGroupSelected);
}

// Returns a reference, so the fallback is a static record that stays valid after the call.
const SRawModuleData &CRawModule::DefaultData() const
{
    static const SRawModuleData s_defaults;
    return m_pControls ? m_pControls->GetDefaults() : s_defaults;
}

// Looked up on each call and not cached, so a session that changes its series is followed; null
// without a session or a series.
CExposureSeries *CRawModule::Series() const { return m_pSession ? m_pSession->series() : nullptr; }

// Brings the children to the current series, shows the dialog and hands over the values if it was
// accepted. A missing or empty series returns eCONTROLLED_CLOSED before any child is touched.
CRawModule::EReturnValue CRawModule::Execute()
{
    CExposureSeries *series = Series();
    if (!series || series->m_exposures.isEmpty())
        return eCONTROLLED_CLOSED;

    m_pControls->Reset();
    m_pSelector->Reset();
    m_pImage->Init();
    m_pExposureSeries->Rebuild();
    m_pTopControls->GetHistogram()->Clear();
    // Has to precede Show(), since showEvent() selects the automatic profile from this list.
    m_pProfileControls->ReloadProfiles();

    const EReturnValue result = Show();
    // The handler receives the value block without the header that carries the profile's name.
    if (result == eACCEPTED && m_applyHandler)
        m_applyHandler(m_sData.block);

    // Done for every result, and after the handler has run.
    m_pImage->ClearImage();
    m_pExposureSeries->Clear();
    return result;
}

void CRawModule::SetShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    manager->setGroup(QStringLiteral("RawModule"));
    m_pImage->ConnectShortcuts(manager);
}

void CRawModule::showEvent(QShowEvent *event)
{
    m_pProfileControls->SelectAutoProfile();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CRawModule::accept() { QDialog::accept(); }

void CRawModule::reject()
{
    if (m_bBusy) {
        // The user cannot close a busy dialog; the program can (a new
        // project): a pick ends through its target, a calculation is let
        // finish first (its result arrives after the close).
        if (!IsControlledClose())
            return;
        // BeginBusy() connects this signal only when it was given a pick target; a calculation
        // without one is covered by the wait below.
        emit SigAbort();
        if (CRawModuleCalcThread *thread = CRawModuleCalcThread::Running())
            thread->wait();
    }
    QDialog::reject();
}

void CRawModule::OnClose() { reject(); }

void CRawModule::OnFinish() { accept(); }

// The central refresh. Buttons, apply state, zoom slider and change marks are renewed on every
// call, while the flags tell the controls, preview and thumbnails whether their own part is due.
void CRawModule::OnUpdate(quint32 flags)
{
    if (!m_pImage)
        return;
    m_pProfileControls->UpdateButtons();
    // Applying is offered only while the values differ from the defaults.
    m_pLowerControls->SetApplyEnabled(!m_sData.IsEqual(DefaultData()));
    m_pOptions->UpdateZoomSlider();
    m_pControls->UpdateControls((flags & eUPDATE_CONTROLS) != 0);

    // The selected position in the list and the exposure's index are separate numbers; -1 goes to
    // the image when no entry is selected.
    int exposureIndex = -1;
    const int selected = m_pExposureSeries->GetSelectedIndex();
    if (CRawModuleExposure *entry = m_pExposureSeries->GetEntry(selected))
        exposureIndex = entry->GetExposureIndex();
    m_pImage->Update((flags & eUPDATE_PREVIEW) != 0, exposureIndex, &m_sData);
    m_pExposureSeries->Update((flags & eUPDATE_THUMBNAILS) != 0, &m_sData);
    m_pSelector->UpdateChangedMarks(m_pControls);
}

void CRawModule::OnResetToDefaults()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // The header (the profile's name) stays.
    m_sData.block = DefaultData().block;
    // Comes after the new values are in m_sData, as in OnProfileDataSet().
    m_pControls->SetResetValues();
    m_pControls->SetExpandChanged(true);
    OnUpdate(eUPDATE_ALL);
}

// Takes over the whole record, header included, unlike a reset. With updateImages false, the
// preview and thumbnail flags stay off and just the controls are told to update.
void CRawModule::OnProfileDataSet(bool openModifiedGroups, bool updateImages)
{
    m_sData = m_pProfileControls->GetCurrentProfile().data;
    m_pControls->SetResetValues();
    m_pControls->SetExpandChanged(openModifiedGroups);
    OnUpdate(updateImages ? eUPDATE_ALL : eUPDATE_CONTROLS);
}

// Busy states don't nest: a second call returns false and changes nothing, so EndBusy() is owed
// only after a true result. The target is the image that may still receive the mouse; null blocks
// the mouse everywhere.
bool CRawModule::BeginBusy(CRawModuleImage *target)
{
    if (m_bBusy)
        return false;
    m_pPickTarget = target;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    // Override cursors form a stack; the flag makes EndBusy() pop exactly the one pushed here.
    m_bOverrideCursor = true;
    // Matched by name at run time: renaming SigAbort or OnAbort still compiles but breaks this
    // connection and its counterpart in EndBusy().
    if (target)
        connect(this, SIGNAL(SigAbort()), target, SLOT(OnAbort()));
    m_bBusy = true;
    return true;
}

void CRawModule::EndBusy()
{
    // Needs the target, so it runs before the pointer is cleared.
    if (m_pPickTarget)
        disconnect(this, SIGNAL(SigAbort()), m_pPickTarget, SLOT(OnAbort()));
    m_pPickTarget = nullptr;
    qApp->removeEventFilter(this);
    if (m_bOverrideCursor) {
        QApplication::restoreOverrideCursor();
        m_bOverrideCursor = false;
    }
    m_bBusy = false;
}

// Call it outside the busy state: the event filter would otherwise swallow the clicks and keys
// meant to dismiss the box.
void CRawModule::ShowOutOfMemory()
{
    std::cout << "CRawModule::ShowOutOfMemory()" << std::endl;
    HDRMessageBox box(this, QMessageBox::Warning, windowTitle(),
                      QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."),
                      QString(), tr("Ok"));
    box.exec();
}

// Sits on the application object while busy, so it sees the events of every widget, not just the
// dialog's; returning true swallows an event.
bool CRawModule::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_bBusy)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    // With a pick under way, a press over the image passes twice, at the window and at the image.
    // A press over a slider passes at the window and is stopped at the slider.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A window hands its mouse events on to the widget under the cursor,
        // where this filter sees them again: only a pick target lets them by.
        if (m_pPickTarget && (watched == m_pPickTarget || watched->isWindowType()))
            return QDialog::eventFilter(watched, event);
        return true;
    // Blocked for the pick target as well.
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    // Painting, timers and the like go through, so the windows keep redrawing while busy.
    default:
        return QDialog::eventFilter(watched, event);
    }
}
