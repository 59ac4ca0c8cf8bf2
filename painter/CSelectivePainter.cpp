// The selective painter window (modal, on the window's current result).
#include "painter/CSelectivePainter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>

#include "app/CShortcutManager.h"
#include "engine/create_mask_buffer.h"
#include "gui/CSlider.h"
#include "gui/dock_host.h"
#include "painter/sepa_image.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_paint_controls.h"
#include "painter/sepa_panels.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_radar.h"
#include "session/session.h"

// Runs a modal window that paints masks over the host's current result image. Show() calls
// PrepareShow(), which checks the images, sizes the mask model and resets the panels; it then runs
// the dialog, and FinishShow() releases the buffers whichever way that went. The panels work on
// one shared CSePa_Painter and reach each other through signals wired in the constructor. Changes
// come back as flags to OnUpdate(), which refreshes the panels together. The two static hooks,
// when set, replace the modal run and the error message box.
std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> CSelectivePainter::s_modalAnswer;
std::function<void(const QString &)> CSelectivePainter::s_systemError;

QSize CSelectivePainter::WindowSizeFor(const QSize &screen)
{
    // 0.9f is 0.8999999761581421: exact multiples of ten come out one short.
    const double factor = double(0.9f);
    // On a 1280 x 800 screen the products are about 1151.99997 and 719.99998, and the casts
    // truncate them to 1151 x 719. A factor of 0.9 held as a double would give 1152 x 720.
    return QSize(int(double(screen.width()) * factor), int(double(screen.height()) * factor));
}

CSelectivePainter::CSelectivePainter(QWidget *parent, IDockHost *host, CSession *session)
    : GUI::CDialog(parent), m_pHost(host), m_Painter(this, session ? &session->maskRecords() : nullptr)
{
    // Masks that could not follow the image (a crop, a damaged project) went:
    // the report says why.
    connect(&m_Painter.Records(), &CMaskRecords::masksChanged, this, [this](CMaskRecords::Change change) {
        // The records may belong to the session and the connection lasts as long as the window, so
        // this can also run while the window is closed. Passing true clears what is left of the
        // masks before the message appears.
        if (change == CMaskRecords::Change::Dropped)
            ShowSystemError(m_Painter.Records().lastFault(), true);
        // Cleared masks (a new project) leave the display settings at their start.
        else if (change == CMaskRecords::Change::Cleared && m_pMaskDisplay)
            m_pMaskDisplay->Reset();
    });
    setObjectName(QStringLiteral("selective_painter_window"));
    // Stands in when Qt reports no primary screen.
    QSize screen(1280, 800);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    const QSize size = WindowSizeFor(screen);
    // CustomizeWindowHint turns off the default title bar hints, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Selective Painter Window"));

    // Registered by name so that Qt can look the types up from a signal's argument list, as a
    // queued connection does. The last name differs from the C++ type it stands for.
    qRegisterMetaType<Helper::CRectF>("CRectF");
    qRegisterMetaType<CSePa_MaskDescription>("CSePa_MaskDescription");
    qRegisterMetaType<Helper::CMono16Buffer::SPixel>("TSePa_MaskBuffer_Pixel");

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    // With stretch 1 against 0, the left column takes the spare width and the right one keeps to
    // the width its panels ask for.
    layout->addLayout(left, 1);
    layout->addLayout(right, 0);
    m_pPaintControls = new CSePa_PaintControls(this);
    m_pCentral = new CSePa_CentralControls(this);
    left->addWidget(m_pPaintControls);
    left->addWidget(m_pCentral, 1);
    m_pMainControls = new CSePa_MainControls(this);
    m_pMaskDisplay = new CSePa_MaskDisplayControls(this);
    m_pMaskControls = new CSePa_MaskControls(this);
    m_pPageControls = new CSePa_PageControls(this);
    right->addWidget(m_pMainControls);
    right->addWidget(m_pMaskDisplay);
    right->addWidget(m_pMaskControls, 1);
    right->addWidget(m_pPageControls);

    // The view and the radar live inside their panels, so they can be fetched only once those
    // panels exist.
    CSePa_Image *view = m_pCentral->Image();
    CSePa_Radar *radar = m_pMainControls->Radar();
    connect(&m_Painter, &CSePa_Painter::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pPaintControls, &CSePa_PaintControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pCentral, &CSePa_CentralControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(view, &CSePa_Image::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pCentral, &CSePa_CentralControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    // Zooming runs both ways: the view tells the radar which area it shows, and the radar sends a
    // new centre or wheel steps back to the view.
    connect(view, &CSePa_Image::SigSetZoomAera, radar, &CSePa_Radar::OnSetZoomAera);
    connect(this, &CSelectivePainter::SigResetSelector, m_pCentral, &CSePa_CentralControls::OnResetSelector);
    connect(m_pMainControls, &CSePa_MainControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigSetZoomCenter, view, &CSePa_Image::OnSetZoomCenter);
    connect(radar, &CSePa_Radar::SigWheel, view, &CSePa_Image::OnWheel);
    connect(m_pMaskDisplay, &CSePa_MaskDisplayControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigStopPainting, m_pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelected, this, [this](const CSePa_MaskDescription &d) {
        // Caught here because Qt does not support exceptions that leave a slot and travel through
        // its signal code. A failed selection is only logged.
        try {
            m_Painter.SelectMask(d);
        } catch (const std::exception &e) {
            std::cout << "CSelectivePainter::SelectMask() -> " << e.what() << std::endl;
        }
    });
    connect(m_pMaskControls, &CSePa_MaskControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(m_pMaskControls, &CSePa_MaskControls::SigSelectTexture, m_pCentral,
            &CSePa_CentralControls::OnOpenSelector);
    connect(m_pMaskControls, &CSePa_MaskControls::SigOpenColorWheel, m_pCentral,
            &CSePa_CentralControls::OnOpenColorWheel);
    connect(view, &CSePa_Image::SigImageEntered, m_pMaskControls, &CSePa_MaskControls::OnImageEntered);
    connect(m_pCentral->Selector(), &CSePa_Selector::SigTextureSelect, m_pMaskControls,
            &CSePa_MaskControls::TXT_OnSelect);

    // The masks are the session's: a new window leaves them as they are.
    m_pMaskDisplay->Reset();
}

// Left to Qt, the child panels would be deleted in the base destructor, after m_Painter is already
// gone. They go here in the reverse order of their creation, and each pointer is nulled so that
// GetMaskColor(), ImageView() and CurrentPage() fall back to defaults while the remaining panels
// are torn down.
CSelectivePainter::~CSelectivePainter()
{
    // The panels go before the model they reach through the window.
    delete m_pPageControls;
    m_pPageControls = nullptr;
    delete m_pMaskControls;
    m_pMaskControls = nullptr;
    delete m_pMaskDisplay;
    m_pMaskDisplay = nullptr;
    delete m_pMainControls;
    m_pMainControls = nullptr;
    delete m_pCentral;
    m_pCentral = nullptr;
    delete m_pPaintControls;
    m_pPaintControls = nullptr;
}

// The reference points straight at the host's pixels without a copy, so it must not be kept beyond
// the host's buffer. The cast only fits the field's type. A missing image or a side of zero leaves
// the reference at its default, which PrepareShow() tests with IsValid().
SImageRef CSelectivePainter::GetResultImage() const
{
    SImageRef ref;
    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->resultImageBuffer(&width, &height) : nullptr;
    if (image && width > 0 && height > 0) {
        ref.m_pData = const_cast<unsigned short *>(image);
        ref.m_iWidth = width;
        ref.m_iHeight = height;
    }
    return ref;
}

SImageRef CSelectivePainter::GetSourceImage() const
{
    SImageRef ref;
    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->hdrImageBuffer(&width, &height) : nullptr;
    if (image && width > 0 && height > 0) {
        ref.m_pData = const_cast<unsigned short *>(image);
        ref.m_iWidth = width;
        ref.m_iHeight = height;
    }
    return ref;
}

// The fallback serves calls made while the display panel does not exist, during construction or
// destruction.
QColor CSelectivePainter::GetMaskColor() const
{
    return m_pMaskDisplay ? m_pMaskDisplay->GetMaskColor() : CSePa_MaskDisplayControls::MaskColor(3);
}

float CSelectivePainter::GetMaskOpacity() const
{
    return m_pMaskDisplay ? m_pMaskDisplay->GetMaskOpacity() : 0.5f;
}

CSePa_Image *CSelectivePainter::ImageView() const
{
    return m_pCentral ? m_pCentral->Image() : nullptr;
}

int CSelectivePainter::CurrentPage() const
{
    return m_pCentral ? m_pCentral->CurrentPage() : 0;
}

void CSelectivePainter::ShowSystemError(const std::exception &e, bool clear)
{
    if (clear)
        Clear();
    const QString text = QStringLiteral("A system error has occurred: %1.").arg(QString::fromLatin1(e.what()));
    std::cout << "CSelectivePainter::ShowSystemError() -> " << text.toStdString() << std::endl;
    // The hook wins over the box. With only s_modalAnswer set, the text is just logged, since a
    // message box would wait for a click.
    if (s_systemError)
        s_systemError(text);
    else if (!s_modalAnswer)
        QMessageBox::critical(isVisible() ? this : m_pHost ? m_pHost->hostWindow() : nullptr,
                              QStringLiteral("Critical Error"), text, QMessageBox::Ok);
}

// Rethrowing is how the stored exception's text is reached. An empty pointer returns before
// anything else, so clear has no effect then.
void CSelectivePainter::ShowSystemError(const std::exception_ptr &fault, bool clear)
{
    if (!fault)
        return;
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception &e) {
        ShowSystemError(e, clear);
    }
}

// ------------------------------------------------------------ opening and closing

bool CSelectivePainter::PrepareShow()
{
    try {
        // Checked before the containers are touched: a missing or unusable
        // result leaves every stored mask, image and record as it is.
        const SImageRef result = GetResultImage();
        if (!result.IsValid())
            throw CSePa_ExceptionImagesNotAvailable();
        const SImageRef source = GetSourceImage();
        // Both images must have the same size: a 4000 x 3000 result with a 2000 x 1500 source
        // stops here, before Create() could drop masks for a new size.
        if (!source.IsValid() || source.m_iWidth != result.m_iWidth || source.m_iHeight != result.m_iHeight)
            throw Helper::CExceptionInvalidParameter();
        // Set after the checks, so an opening refused by them keeps the previous size.
        m_iWidth = result.m_iWidth;
        m_iHeight = result.m_iHeight;
        // Masks of another size go; the same size keeps them.
        m_Painter.Create(QSize(result.m_iWidth, result.m_iHeight));
        m_Painter.Overlay().PrepareDisplay();
        m_Painter.BeginPainting();

        m_pCentral->CloseShortcut()->setEnabled(false);
        // Page 0 is the image. On another page reject() would refuse the user's close and
        // OnUpdate() would disable the page controls.
        m_pCentral->Pages()->setCurrentIndex(0);
        CSePa_Image *view = ImageView();
        view->ReleaseDisplay();
        view->Reset();
        m_pMainControls->Radar()->Reset();
        m_pPaintControls->InitPaintParams();
        // The mode starts at navigation: so does its Escape.
        m_pPaintControls->EscapeShortcut()->setEnabled(false);
        // The first mask's recalculation shows the masks as they are: the
        // host's chain need not run again for it.
        struct SQuiet
        {
            CSePa_Painter &painter;
            // Runs when the try block is left, also when SelectFirst() throws, so announcing is on
            // again before the catch reports the error.
            ~SQuiet() { painter.SetResultAnnounced(true); }
        } quiet{m_Painter};
        m_Painter.SetResultAnnounced(false);
        m_pMaskControls->SelectFirst();
    } catch (const std::exception &e) {
        ShowSystemError(e, false);
        return false;
    }
    return true;
}

void CSelectivePainter::FinishShow()
{
    // Show() comes here even when PrepareShow() failed at its first check, so each step has to
    // cope with nothing having been set up.
    ClearLabelPixmap(m_pMainControls->Radar());
    ImageView()->ReleaseDisplay();
    m_Painter.EndPainting();
    MP_UI_ReleaseCreateMaskBuffer();
}

bool CSelectivePainter::Show()
{
    bool result = false;
    if (PrepareShow()) {
        // The hook takes the place of the dialog run, so showEvent() and its first refresh do not
        // happen unless the hook shows the window itself.
        const GUI::CDialog::EReturnValue r = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
        result = r != GUI::CDialog::eCONTROLLED_CLOSED;
    }
    FinishShow();
    std::cout << "CSelectivePainter::Show() -> Return value: " << (result ? 1 : 0) << std::endl;
    return result;
}

// QDialog routes both Escape and the title bar's close button through reject(), so returning early
// keeps the window open for either.
void CSelectivePainter::reject()
{
    // The user's Escape and close button leave the texture selector and the
    // colour wheel open; the program closes on any page.
    if (!IsControlledClose() && CurrentPage() != 0)
        return;
    QDialog::reject();
}

void CSelectivePainter::OnClose()
{
    // Accepting skips the page test in reject(), so this closes the window from any page.
    accept();
}

void CSelectivePainter::showEvent(QShowEvent *event)
{
    // Refills the view and radar that PrepareShow() reset, before the base class handles the
    // event. Qt also sends a show event when a minimised window is restored, so this can run more
    // than once per opening.
    OnUpdate(CSePa_Image::Update_Image | CSePa_Image::Update_Radar);
    emit SigResetSelector();
    GUI::CDialog::showEvent(event);
}

void CSelectivePainter::OnUpdate(quint32 flags)
{
    // The opacity and the paint parameters are refreshed whatever the flags say. An exception in
    // one panel skips the panels after it and is logged, so it does not escape into Qt.
    try {
        ImageView()->UpdateView(flags);
        m_pMainControls->Update(flags);
        m_pMaskDisplay->ShowOpacity();
        m_pPaintControls->ShowParam();
        m_pMaskControls->Update(flags);
        // The page controls need both conditions: they are disabled on page 0 while a mask is
        // being picked, and on any other page in every mode.
        m_pPageControls->setEnabled(m_Painter.GetMode() != CSePa_Painter::Mode_PickMask && CurrentPage() == 0);
    } catch (const std::exception &e) {
        std::cout << "CSelectivePainter::OnUpdate() -> " << e.what() << std::endl;
    }
}

void CSelectivePainter::SetShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    // The group is state of the manager, so it has to be set before the panels create their
    // shortcuts.
    manager->setGroup(QStringLiteral("SelectivePainter"));
    m_pMaskDisplay->CreateShortcuts(manager);
    ImageView()->CreateShortcuts(manager);
    m_pPaintControls->CreateShortcuts(manager);
    m_pMaskControls->CreateShortcuts(manager);
}

// ------------------------------------------------------------ model

void CSelectivePainter::Clear()
{
    std::cout << "CSelectivePainter::Clear()" << std::endl;
    // The display settings are not touched here; the masksChanged handler in the constructor
    // resets them when the records report Cleared.
    m_Painter.Clear();
}

bool CSelectivePainter::Crop(const QRectF &relative)
{
    // A rectangle at 0.25, 0 with size 0.5 x 1 means the middle half of the width at full height.
    // Only the outcome is returned; the message about dropped masks comes from the masksChanged
    // handler.
    return m_Painter.Records().followCrop(relative);
}
