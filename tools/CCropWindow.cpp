// The modal crop window.
#include "tools/CCropWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <iostream>

#include "app/CShortcutManager.h"
#include "engine/engine_settings.h"
#include "engine/views/fitted_views.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/dock_host.h"
#include "session/session.h"
#include "tools/CCropBottomControls.h"
#include "tools/CCropLabel.h"
#include "tools/CCropSubtitleControls.h"
#include "tools/CCropTopControls.h"

namespace {

// Counts constructions; GUI thread.
int s_iInstanceCounter = 0;

// Set when the first window loaded the record from a project, cleared by a
// reset of the record: such a record keeps its preset when the preset list
// is built. GUI thread.
bool s_bRecordLoaded = false;

} // namespace

// The one record that the windows and their control rows share; it lives until the program ends.
// With a session it is a working copy: OnSessionCropChanged overwrites it and Show hands it back.
// Callers get a reference, so their changes take effect at once.
SCropData &CCropWindow::CropData()
{
    static SCropData data;
    return data;
}

// Scales the handle size with the screen, 3 units per 1440 pixels, and never below 3. A width of
// 1920 gives 4; 1280 would give about 2.67 and is kept at 3.
int CCropWindow::HandleUnitFor(int screenWidth)
{
    return std::max(3, Helper::Round(float(screenWidth) / 1440.0f * 3.0f));
}

// SetUpAspectRatios asks this to decide whether it may select a preset of its own or must leave
// the record's preset in place.
bool CCropWindow::IsRecordLoaded()
{
    return s_bRecordLoaded;
}

// Builds the rows around the label and connects them. The fixed size has to be set before the rows
// are created, because the subtitle row takes its text field's width from it. The first Reset
// needs all of the rows and the label, so it comes last.
CCropWindow::CCropWindow(QWidget *parent, int windowMode, IDockHost *host, CSession *session)
    : GUI::CDialog(parent), m_iWindowMode(windowMode), m_iInstance(s_iInstanceCounter++), m_pHost(host),
      m_pSession(session)
{
    int W = 1280, H = 1024;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        W = screen->geometry().width();
        H = screen->geometry().height();
    }
    m_iWindowWidth = int(0.8 * W);
    m_iWindowHeight = int(0.8 * H);
    m_iHandleUnit = HandleUnitFor(W);

    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWindowWidth, m_iWindowHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(windowMode == 1 ? tr("Crop Window Exposure Series Title") : tr("Crop Window Title"));

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTopControls = new CCropTopControls(this);
    layout->addWidget(m_pTopControls);
    m_pLabel = new CCropLabel(this);
    m_pLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_pLabel, 1);
    m_pSeparator = new QWidget(this);
    m_pSeparator->setMinimumHeight(1);
    // Without a host there is no colour scheme to fill the placeholder in.
    if (m_pHost)
        m_pSeparator->setStyleSheet(
            m_pHost->replaceStyleSheetPlaceholders(QStringLiteral("background-color: #STYLE_BORDERCOLOR;")));
    m_pSeparator->setVisible(windowMode == 0);
    layout->addWidget(m_pSeparator);
    m_pSubtitleControls = new CCropSubtitleControls(this);
    layout->addWidget(m_pSubtitleControls);
    m_pBottomControls = new CCropBottomControls(this);
    layout->addWidget(m_pBottomControls);

    // Top row, label and subtitle row all report through SigUpdate, so each change to the crop or
    // record ends in UpdateView.
    connect(m_pTopControls, &CCropTopControls::SigUpdate, this, &CCropWindow::OnUpdate);
    connect(m_pLabel, &CCropLabel::SigUpdate, this, &CCropWindow::OnUpdate);
    connect(m_pSubtitleControls, &CCropSubtitleControls::SigUpdate, this, &CCropWindow::OnUpdate);

    if (m_pSession) {
        // The session's record stands; the controls start from it.
        Reset(false, true);
        connect(m_pSession, &CSession::cropChanged, this, &CCropWindow::OnSessionCropChanged);
        // Fetches the current record without waiting for a change. The window is not visible yet,
        // so this only copies the record and the loaded flag; showEvent fills the controls.
        OnSessionCropChanged();
    } else {
        Reset(true, true);
    }
}

CCropWindow::~CCropWindow() = default;

// Runs the dialog and gathers the outcome. A crop in use is stored in the record whether the
// dialog was accepted or not, but the result gets the record and status 0 only on acceptance;
// otherwise it keeps its initial values.
SCropWindowResult CCropWindow::Show()
{
    SCropWindowResult result;
    GUI::CDialog::EReturnValue ret = GUI::CDialog::eREJECTED;
    if (m_pLabel) {
        std::cout << "CCropWindow::Show(): " << CAspectRatio::kPresetCount << " Aspect presets found." << std::endl;
        // Installed on the application, the filter sees key presses for whichever control has the
        // focus. It is removed again below, so it acts only during this call.
        qApp->installEventFilter(this);
        ret = GUI::CDialog::Show();
    }
    SCropData &data = CropData();
    if (m_pLabel && m_pLabel->IsCropUsed()) {
        std::cout << "CCropWindow::Show() -> Crop is used..." << std::endl;
        data.bIsCropUsed = true;
        // Stored relative to the image, so the crop can be restored in a view of another size.
        data.rRectCropRel = m_pLabel->GetRelativeCrop();
    } else if (ret == GUI::CDialog::eACCEPTED && m_pLabel && !m_pLabel->State()->IsViewEmpty()) {
        // Accepted while the view showed no crop: nothing is to be cut, also
        // not a crop left in the record from an earlier show.
        data.bIsCropUsed = false;
        data.rRectCropRel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (ret == GUI::CDialog::eACCEPTED) {
        result.iStatus = 0;
        // A freshly made result still holds its initial subtitle fields. In mode 1, where the
        // subtitle row is hidden, these replace the record's, so no subtitle set in the other mode
        // gets into the result.
        const SCropData reset = result.sCropData;
        result.sCropData = data;
        if (m_iWindowMode == 1) {
            result.sCropData.bIsBottom = reset.bIsBottom;
            result.sCropData.bHasBackground = reset.bHasBackground;
            result.sCropData.eTextSize = reset.eTextSize;
            result.sCropData.strText = reset.strText;
            result.sCropData.strFontName = reset.strFontName;
        }
    }
    qApp->removeEventFilter(this);
    // What the controls changed stays, accepted or not.
    if (m_pSession) {
        // While this is set, a cropChanged from the session only copies the record and does not
        // refill the controls.
        m_bOwnChange = true;
        m_pSession->setCropRecord(data);
        m_bOwnChange = false;
    }
    return result;
}

// Swallows Return and Enter, since a QDialog would otherwise press its default button and could
// close while a ratio or subtitle is being typed. Other events take the normal path.
bool CCropWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Prepares the window for the current image. The order matters: image ratio and usability first,
// then the reset, then the preset list that depends on usability, then the record's values, and
// the crop rectangle after those.
void CCropWindow::showEvent(QShowEvent *event)
{
    int w = 0, h = 0;
    const quint16 *image = m_pHost ? m_pHost->displayImageBuffer(&w, &h) : nullptr;
    SCropData &data = CropData();
    if (image && w > 0 && h > 0) {
        // The image's own ratio is kept with its smaller part at 1: 6000 by 4000 gives 1.5 : 1,
        // and 4000 by 6000 gives 1 : 1.5. Without an image it is 1 : 1.
        const float q = float(w) / float(h);
        data.cAspectRatio.m_fFixedA = q >= 1.0f ? q : 1.0f;
        data.cAspectRatio.m_fFixedB = q >= 1.0f ? 1.0f : float(h) / float(w);
    } else {
        data.cAspectRatio.m_fFixedA = 1.0f;
        data.cAspectRatio.m_fFixedB = 1.0f;
    }
    // Twice the smallest crop, which is 12u + 4 in SCropViewState::MinSize. With u = 4 an image
    // needs at least 104 pixels in both directions.
    const int usable = 24 * m_iHandleUnit + 8;
    m_pLabel->State()->bImageUsable = image && w >= usable && h >= usable;
    // Keeps the record and the preset list; it clears what the label and the controls still show
    // from the last time.
    Reset(false, false);
    m_pTopControls->SetUpAspectRatios();
    m_pTopControls->SetFromData(data);
    // Has to follow SetFromData, which ends by resetting the crop.
    m_pLabel->SetCropFromRelative(data.rRectCropRel);
    if (m_iWindowMode == 0)
        m_pSubtitleControls->SetFromData(data);
    setFocus(Qt::OtherFocusReason);
    UpdateView(3);
    GUI::CDialog::showEvent(event);
}

// Releases the picture and both layers. The key holds the image buffer's address and size, not its
// pixels, so a new image at the same address would look unchanged; clearing it forces a fresh
// calculation at the next show.
void CCropWindow::hideEvent(QHideEvent *event)
{
    m_pLabel->setPixmap(QPixmap());
    // The image may change before the window is shown again.
    m_LayersKey = SLayersKey();
    m_ColourLayer.Destroy();
    m_GreyLayer.Destroy();
    GUI::CDialog::hideEvent(event);
}

// Redraws the picture and, if the flags ask for it, the controls. The picture is made in steps:
// compute the colour and grey layers if outdated, find where the image fits, pass that to the
// label, read the crop back and compose the layers around it. A hidden window or a missing image
// skips only the picture.
void CCropWindow::UpdateView(quint32 flags)
{
    int w = 0, h = 0;
    const quint16 *image = isVisible() && m_pHost ? m_pHost->displayImageBuffer(&w, &h) : nullptr;
    if (image && w > 0 && h > 0) {
        const int u = m_iHandleUnit;
        // Leaves 4u of the label free in each direction: 1500 pixels with u = 4 give a view 1484
        // wide.
        const int vw = m_pLabel->width() - 4 * u;
        const int vh = m_pLabel->height() - 4 * u;
        // A label smaller than its margins has no view: the old one stays.
        if (vw > 0 && vh > 0) {
            const size_t pixels = size_t(vw) * size_t(vh);
            m_ViewBuffer.Create(pixels);
            uint32_t *buffer = m_ViewBuffer.GetData();
            // Everything the layers depend on, including the background colour. The crop is not
            // part of it, so dragging a handle reuses the layers and only composes them again.
            const SLayersKey key{image, w, h, vw, vh, unsigned(MP_UI_GetBackgroundColor())};
            if (!(key == m_LayersKey)) {
                m_ColourLayer.Create(pixels);
                m_GreyLayer.Create(pixels);
                // After a failure the key is left empty. The check below then skips drawing, and
                // the next update tries again.
                m_LayersKey = MP_UI_CalcCropViewLayers(vw, vh, m_ColourLayer.GetData(), m_GreyLayer.GetData(), w, h,
                                                       image)
                                  ? key
                                  : SLayersKey();
            }
            float l = 0, t = 0, r = 0, b = 0;
            // The range 0 to 1 asks for the whole image; l, t, r and b return the rectangle it
            // fills in the view.
            if (m_LayersKey == key &&
                MP_UI_CalcCropView(vw, vh, buffer, w, h, image, 0.0f, 0.0f, 1.0f, 1.0f, &l, &t, &r, &b)) {
                Helper::CClampedRectF fit;
                fit.Set(l, t, r, b);
                // Must come before GetRelativeCrop: with an empty view, the image rectangle is
                // what the view and the crop are first built from.
                m_pLabel->SetImageRect(fit);
                m_pLabel->PlaceHandles();
                const Helper::CClampedRectF crop = m_pLabel->GetRelativeCrop();
                if (MP_UI_ComposeCropView(vw, vh, buffer, m_ColourLayer.GetData(), m_GreyLayer.GetData(), w, h,
                                          crop.Left(), crop.Top(), crop.Right(), crop.Bottom())) {
                    // Opaque pixels: no alpha to look for.
                    const QImage view(reinterpret_cast<const uchar *>(buffer), vw, vh, 4 * vw,
                                      QImage::Format_RGB32);
                    // The QImage only refers to the view buffer and does not copy it, so the
                    // pixmap has to be made before the buffer is written again.
                    SThreadSafePixmap pixmap(&view);
                    // The label repaints itself; the controls stay.
                    m_pLabel->setPixmap(pixmap.pixmap.isNull() ? QPixmap::fromImage(view) : pixmap.pixmap);
                }
            }
        }
    }
    // Outside the image block on purpose of order: the crop above is up to date by now, and the
    // buttons are also set when nothing was drawn.
    if (flags & eUPDATE_CONTROLS) {
        m_pTopControls->UpdateState(flags & eUPDATE_FOCUS);
        // Mode 1 can be accepted only with a crop in use; the other mode can be accepted without
        // one.
        m_pBottomControls->AcceptButton()->setEnabled(m_iWindowMode != 1 || m_pLabel->IsCropUsed());
    }
}

void CCropWindow::OnUpdate(quint32 flags)
{
    UpdateView(flags);
}

// Copies the session's record and its loaded flag into the shared state, even while the window is
// hidden. The controls are refilled only when the window is visible and did not cause the change
// itself.
void CCropWindow::OnSessionCropChanged()
{
    if (!m_pSession)
        return;
    SCropData &data = CropData();
    data = m_pSession->cropRecord();
    s_bRecordLoaded = m_pSession->isCropRecordLoaded();
    if (!isVisible() || m_bOwnChange)
        return;
    // The same order as in showEvent: SetFromData resets the crop, so the record's rectangle is
    // applied after it.
    m_pTopControls->SetFromData(data);
    m_pLabel->SetCropFromRelative(data.rRectCropRel);
    if (m_iWindowMode == 0)
        m_pSubtitleControls->SetFromData(data);
    UpdateView(3);
}

// Reset itself does not end with a redraw, so the view is updated here.
void CCropWindow::OnResetClicked()
{
    Reset(true, true);
    UpdateView(3);
}

void CCropWindow::OnAccept()
{
    accept();
}

void CCropWindow::OnReject()
{
    reject();
}

// Takes a preset. The ratio has to be derived before ResetCrop, since the label reads fAspectRatio
// from the record to shape its crop.
void CCropWindow::SetAspect(CAspectRatio::ERatios e)
{
    std::cout << "CCropWindow::SetAspect(): " << int(e) << std::endl;
    SCropData &data = CropData();
    data.cAspectRatio.SetRatio(e);
    data.DeriveAspectRatio();
    m_pLabel->ResetCrop();
    UpdateView(3);
}

// Takes typed parts, limits both to the range of the number boxes, and then derives the ratio and
// resets the crop in the same order as the preset version.
void CCropWindow::SetAspect(float a, float b)
{
    std::cout << "CCropWindow::SetAspect(): " << a << " / " << b << std::endl;
    SCropData &data = CropData();
    data.cAspectRatio.m_fA = Helper::Clamp(a, CAspectRatio::kMinPart, CAspectRatio::kMaxPart);
    data.cAspectRatio.m_fB = Helper::Clamp(b, CAspectRatio::kMinPart, CAspectRatio::kMaxPart);
    data.DeriveAspectRatio();
    m_pLabel->ResetCrop();
    UpdateView(1);
}

// Returns the label and the controls to their start. The record itself is touched last: unchecking
// buttons runs slots that write into it, and a reset of the data has to override those writes.
void CCropWindow::Reset(bool resetData, bool resetAspectRatios)
{
    std::cout << "CCropWindow::Reset() - Window mode: " << m_iWindowMode << " - Reset data: " << int(resetData)
              << " - Reset aspect ratios: " << int(resetAspectRatios) << std::endl;
    m_pLabel->ResetCrop();
    m_pSubtitleControls->ResetView();
    // This only marks the preset list as outdated; it is rebuilt at the next show.
    if (resetAspectRatios)
        m_pTopControls->MarkAspectRatiosNotSetUp();
    m_pTopControls->ResetButtons();
    if (resetData) {
        if (m_pSession) {
            // The record comes back through the session's signal.
            m_bOwnChange = true;
            // The flag around this call keeps OnSessionCropChanged to copying the record, without
            // refilling the controls in the middle of the reset.
            m_pSession->resetCropRecord();
            m_bOwnChange = false;
        } else {
            CropData().Reset();
            s_bRecordLoaded = false;
        }
    }
}

// Creates up to twelve shortcuts, four directions in three kinds, and attaches them to the label.
// An action for which the manager returns no shortcut is skipped.
void CCropWindow::SetUpShortcuts(CShortcutManager *manager)
{
    if (!m_pLabel || !manager)
        return;
    manager->setGroup(QStringLiteral("CropWindow"));
    static const char *const kActions[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int i = 0; i < 4; ++i) {
            QShortcut *shortcut = manager->createShortcut(m_pLabel, QLatin1String(kActions[i]), kind);
            if (!shortcut)
                continue;
            // Holding a key down gives one move per press.
            shortcut->setAutoRepeat(false);
            // Packs kind and direction into the one number OnMoveSelection takes: moveUp (2) of
            // kind 2 gives 10.
            const int index = 4 * kind + i;
            connect(shortcut, &QShortcut::activated, m_pLabel, [this, index] { m_pLabel->OnMoveSelection(index); });
        }
    }
}

// Draws a record's subtitle over the whole paint device, so the size comes from the target and not
// from this window. The background box is left out whatever the record's flag says.
void CCropWindow::PaintSubtitle(QPainter *painter, const SCropData *data)
{
    if (!painter || !data || !painter->device() || !m_pLabel)
        return;
    Helper::CClampedRect rect;
    const int w = painter->device()->width(), h = painter->device()->height();
    rect.SetRanges(0, w, 0, h);
    rect.Set(0, 0, w, h);
    CCropLabel::DrawSubtitle(painter, rect, *data, false);
}
