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
#include "session/session.h"

namespace {

// The one dialog; written by its constructor and destructor (GUI thread).
CRawModule *s_pInstance = nullptr;

// A fixed share of a screen side: the single-precision 0.9 (just below 0.9)
// times the side, truncated.
int ninetyPercent(int side) { return int(double(side) * double(0.9f)); }

} // namespace

CRawModule::CRawModule(QWidget *parent, CSession *session, IDockHost *host)
    : GUI::CDialog(parent), m_pSession(session), m_pHost(host)
{
    s_pInstance = this;

    QSize screen(1920, 1080);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    const QSize size = DialogSize(screen);
    m_iWidth = size.width();
    m_iHeight = size.height();
    m_bBusy = false;
    m_pPickTarget = nullptr;

    setWindowTitle(tr("Raw Adjust Light Window"));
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
    if (m_bBusy)
        EndBusy();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CRawModule *CRawModule::Instance() { return s_pInstance; }

QSize CRawModule::DialogSize(const QSize &screen)
{
    return QSize(ninetyPercent(screen.width()), ninetyPercent(screen.height()));
}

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

    m_pValueContainer = new CRawModuleValueContainer(this);
    m_pGroupData = new CRawModuleGroupData(this);
}

void CRawModule::ConnectChildren() {}

const SRawModuleData &CRawModule::DefaultData() const
{
    static const SRawModuleData s_defaults;
    return s_defaults;
}

CExposureSeries *CRawModule::Series() const { return m_pSession ? m_pSession->series() : nullptr; }

CRawModule::EReturnValue CRawModule::Execute()
{
    CExposureSeries *series = Series();
    if (!series || series->m_exposures.isEmpty())
        return eCONTROLLED_CLOSED;

    const EReturnValue result = Show();
    if (result == eACCEPTED && m_applyHandler)
        m_applyHandler(m_sData.block);
    return result;
}

void CRawModule::SetShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    manager->setGroup(QStringLiteral("RawModule"));
}

void CRawModule::showEvent(QShowEvent *event)
{
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CRawModule::accept() { QDialog::accept(); }

void CRawModule::reject()
{
    if (m_bBusy)
        return;
    QDialog::reject();
}

void CRawModule::OnClose() { reject(); }

void CRawModule::OnFinish() { accept(); }

void CRawModule::OnUpdate(quint32 flags) { Q_UNUSED(flags); }

void CRawModule::OnResetToDefaults()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen alle Einstellungen auf Standardwerte zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    m_sData.block = DefaultData().block;
    OnUpdate(eUPDATE_ALL);
}

void CRawModule::OnProfileDataSet(bool openModifiedGroups, bool updateImages)
{
    Q_UNUSED(openModifiedGroups);
    OnUpdate(updateImages ? eUPDATE_ALL : eUPDATE_CONTROLS);
}

bool CRawModule::BeginBusy(CRawModuleImage *target)
{
    if (m_bBusy)
        return false;
    m_pPickTarget = target;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    m_bOverrideCursor = true;
    if (target)
        connect(this, SIGNAL(SigAbort()), reinterpret_cast<QObject *>(target), SLOT(OnAbort()));
    m_bBusy = true;
    return true;
}

void CRawModule::EndBusy()
{
    if (m_pPickTarget)
        disconnect(this, SIGNAL(SigAbort()), reinterpret_cast<QObject *>(m_pPickTarget), SLOT(OnAbort()));
    m_pPickTarget = nullptr;
    qApp->removeEventFilter(this);
    if (m_bOverrideCursor) {
        QApplication::restoreOverrideCursor();
        m_bOverrideCursor = false;
    }
    m_bBusy = false;
}

void CRawModule::ShowOutOfMemory()
{
    std::cout << "CRawModule::ShowOutOfMemory()" << std::endl;
    HDRMessageBox box(this, QMessageBox::Warning, windowTitle(),
                      QCoreApplication::translate("IExposure", "Es steht nicht genügend Arbeitsspeicher zur Verfügung."),
                      QString(), tr("Ok"));
    box.exec();
}

bool CRawModule::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_bBusy)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A window hands its mouse events on to the widget under the cursor,
        // where this filter sees them again: only a pick target lets them by.
        if (m_pPickTarget && (watched == reinterpret_cast<QObject *>(m_pPickTarget) || watched->isWindowType()))
            return QDialog::eventFilter(watched, event);
        return true;
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::Wheel:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
