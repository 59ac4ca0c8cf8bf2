// The central image preview and its panning scroll area.
#include "docks/HDRImagePreview.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IExposure.h"
#include "gui/cursor_set.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "gui/theme_icons.h"
#include "session/session.h"
#include "gui/style_sheets.h"

// Shows the current picture in a scroll area and zooms by resizing the label that stretches it, so
// the zoom slider holds the one zoom value. The buttons, wheel, double-click and slider set that
// value and end in resizeLabel(), which sizes the label and places the scroll bars. The scroll
// area turns mouse events into signals for panning, fitting and swapping pictures. The fit
// button's checked state decides whether a resize of the view fits the picture again. A picture's
// size must be stored by setImage() before zooming or fitting has an effect.
HDRImagePreview *g_pImagePreview = nullptr;

namespace {

// One spacer goes in before the controls and one after them; both expand, so they share the free
// width and keep the controls in the middle. It has no parent until the tool bar or layout it is
// added to takes it over.
QWidget *transparentSpacer()
{
    auto *spacer = new QWidget();
    spacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return spacer;
}

// Preview mode counts as on while there is no session settings object.
bool sessionPreviewMode()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session ? session->previewMode : true;
}

} // namespace

// ---------------------------------------------------------------- scroll area

_QScrollArea::_QScrollArea(QWidget *parent) : QScrollArea(parent) {}

// A scroll area has no widget until setWidget() is called, hence the check.
void _QScrollArea::repaintLabel()
{
    if (widget())
        widget()->update();
}

// Stores the press point and both scroll values, so each move is computed from the start of the
// drag and rounding or clamping cannot add up. Any button starts a pan; pressing a second one
// while the first is held restarts the pan from the current point without a jump.
void _QScrollArea::mousePressEvent(QMouseEvent *event)
{
    if (Cursor_ClosedHand)
        viewport()->setCursor(*Cursor_ClosedHand);
    const QPoint p = event->position().toPoint();
    m_iPressX = p.x();
    m_iPressY = p.y();
    m_iScrollStartH = horizontalScrollBar()->value();
    m_iScrollStartV = verticalScrollBar()->value();
    m_bLeftButton = event->button() == Qt::LeftButton;
    m_iDragDistance = 0;
    // Repaints only when the pressed state changes, not for a second button pressed during a drag.
    if (!m_bPressed) {
        m_bPressed = true;
        repaintLabel();
    }
    // The right button shows the source picture only while it is held: true here, false on its
    // release.
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(true);
    QScrollArea::mousePressEvent(event);
}

void _QScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    // Only a held button pans (the label tracks the pointer without one), and
    // never while a picker has set its cursor.
    if (m_bPressed && !QApplication::overrideCursor()) {
        const QPoint p = event->position().toPoint();
        // Start minus current position, so the picture follows the pointer: moving 30 pixels to
        // the left gives dx = 30 and scrolls 30 further to the right.
        const int dx = m_iPressX - p.x();
        const int dy = m_iPressY - p.y();
        // The squared distance, which saves a square root: an offset of 3 and 4 pixels gives 25.
        m_iDragDistance = dx * dx + dy * dy;
        emit cursorDrag(dx, dy, quint32(m_iScrollStartH), quint32(m_iScrollStartV));
    }
    QScrollArea::mouseMoveEvent(event);
}

void _QScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (Cursor_OpenHand)
        viewport()->setCursor(*Cursor_OpenHand);
    // Releasing any button ends the pan, even if another one is still held; it resumes with the
    // next press.
    if (m_bPressed) {
        m_bPressed = false;
        repaintLabel();
    }
    if (event->button() == Qt::RightButton)
        emit SigSwapImage(false);
    QScrollArea::mouseReleaseEvent(event);
}

void _QScrollArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void _QScrollArea::resizeEvent(QResizeEvent *event)
{
    // The scroll area already has its new width and height here, so a connected fit computes with
    // the new size.
    emit sizeUpdated();
    QScrollArea::resizeEvent(event);
}

// -------------------------------------------------------------------- preview

QPushButton *HDRImagePreview::makeButton(const char *icon, const char *toolTip, bool checkable)
{
    // The tool tip is translated here at run time. Callers wrap the literal in QT_TRANSLATE_NOOP
    // with the context "HDRImagePreview", which must match this class for tr() to find the text.
    auto *button = new QPushButton();
    button->setFixedSize(40, 40);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(GUI::ToolTipText(tr(toolTip)));
    button->setCheckable(checkable);
    return button;
}

HDRImagePreview::HDRImagePreview(QWidget *parent, QToolBar *toolBar, CSession *session, IDockHost *host,
                                 QWidget *third, Qt::WindowFlags flags)
    : CImagePreviewBase(parent, flags), m_pSession(session), m_pHost(host)
{
    // The latest instance built becomes the global one; the destructor clears the pointer only if
    // it still refers to that instance.
    g_pImagePreview = this;

    // 1. Layout.
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *row = nullptr;
    // The row is left out only if both toolBar and third are given. add() prefers the tool bar, so
    // it never reaches a null row.
    if (!(toolBar && third)) {
        row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(15);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addLayout(row);
    }
    // Controls go into the tool bar; without one into the row.
    auto add = [toolBar, row](QWidget *w) -> QAction * {
        // The returned action matters: a widget in a QToolBar is shown and hidden through its
        // action, not through its own setVisible(). A null result tells callers to switch the
        // widget itself.
        if (toolBar)
            return toolBar->addWidget(w);
        row->addWidget(w);
        return nullptr;
    };
    auto separator = [toolBar]() {
        if (toolBar)
            toolBar->addSeparator();
    };

    // 2. Tool-bar controls.
    add(transparentSpacer());
    m_pPreviewModeButton =
        makeButton("PreviewMode", QT_TRANSLATE_NOOP("HDRImagePreview", "Vorschaumodus an/aus"), true);
    // Set before the connections below, so taking over the session's mode does not send out a
    // toggle.
    m_pPreviewModeButton->setChecked(sessionPreviewMode());
    m_pPreviewModeAction = add(m_pPreviewModeButton);
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &CImagePreviewBase::SigPreviewModeToggled);
    connect(m_pPreviewModeButton, &QPushButton::toggled, this, &HDRImagePreview::previewModeToggled);
    separator();
    separator();
    m_pActualSizeButton = makeButton("Zoom1to1", QT_TRANSLATE_NOOP("HDRImagePreview", "Originalgröße"), false);
    add(m_pActualSizeButton);
    connect(m_pActualSizeButton, &QPushButton::clicked, this, &HDRImagePreview::actualSizeClicked);

    // The zoom is a whole percentage from 5 to 1000, with 100 as its default, which is also what
    // the actual-size button returns to.
    m_pZoomSlider = new HDRSlider(nullptr, tr("Zoomfaktor"), QString(), QString(), QStringLiteral("%"), 5, 1000, 5, 1,
                                  true, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pZoomSlider->setFixedWidth(220);
    m_pZoomSlider->setFontSizes(15, 0, 0, 0);
    m_pZoomSlider->setDefaultValue(100);
    m_pZoomSlider->setValueSilently(100);
    m_pZoomSlider->setPressResetEnabled(false);
    add(m_pZoomSlider);
    connect(m_pZoomSlider, &HDRSlider::valueUpdated, this, &HDRImagePreview::sliderValueUpdated);

    m_pFitButton = makeButton("ZoomFit2Screen", QT_TRANSLATE_NOOP("HDRImagePreview", "passende Größe"), true);
    m_pFitButton->setChecked(false);
    add(m_pFitButton);
    // Connected to clicked, not toggled: setChecked() calls elsewhere change only the button's
    // state and never start a fit. A user's click fits the picture in both directions, also when
    // it unchecks the button.
    connect(m_pFitButton, &QPushButton::clicked, this, &HDRImagePreview::fitToScreenClicked);
    separator();

    m_pAdditionalButton =
        makeButton("Geometrie", QT_TRANSLATE_NOOP("HDRImagePreview", "Zusatzfunktionen ein-/ausblenden"), true);
    m_pAdditionalButton->setChecked(true);
    add(m_pAdditionalButton);
    m_pSpacer = new QWidget();
    // As wide as the five 40-pixel geometry buttons (5 * 40 = 200) that it replaces while they are
    // hidden, so the other controls hardly move.
    m_pSpacer->setFixedWidth(200);
    m_pSpacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
    m_pSpacerAction = add(m_pSpacer);

    m_pCropButton =
        makeButton("ImageCrop", QT_TRANSLATE_NOOP("HDRImagePreview", "Belichtungsreihe zuschneiden"), false);
    m_pMirrorButton =
        makeButton("Mirror", QT_TRANSLATE_NOOP("HDRImagePreview", "horizontal spiegeln COLOR SILVER"), false);
    m_pFlipButton = makeButton("Flip", QT_TRANSLATE_NOOP("HDRImagePreview", "vertikal spiegeln COLOR SILVER"), false);
    m_pRotateLeftButton =
        makeButton("RotateLeft", QT_TRANSLATE_NOOP("HDRImagePreview", "90 Grad nach links drehen COLOR SILVER"), false);
    m_pRotateRightButton = makeButton(
        "RotateRight", QT_TRANSLATE_NOOP("HDRImagePreview", "90 Grad nach rechts drehen COLOR SILVER"), false);
    QList<QWidget *> geometryWidgets;
    for (QPushButton *b : {m_pCropButton, m_pMirrorButton, m_pFlipButton, m_pRotateLeftButton, m_pRotateRightButton}) {
        // Without a tool bar add() returns null and the list stays empty, which is how the toggle
        // handler below knows to switch the widgets directly.
        if (QAction *a = add(b))
            m_geometryActions.append(a);
        geometryWidgets.append(b);
        // The crop button's separator stays visible.
        if (b == m_pCropButton)
            separator();
    }
    connect(m_pCropButton, &QPushButton::clicked, this, &CImagePreviewBase::SigImageCrop);
    connect(m_pMirrorButton, &QPushButton::clicked, this, &HDRImagePreview::updateMirror);
    connect(m_pFlipButton, &QPushButton::clicked, this, &HDRImagePreview::updateFlip);
    connect(m_pRotateLeftButton, &QPushButton::clicked, this, &HDRImagePreview::updateRotateLeft);
    connect(m_pRotateRightButton, &QPushButton::clicked, this, &HDRImagePreview::updateRotateRight);
    connect(m_pAdditionalButton, &QPushButton::toggled, this, &HDRImagePreview::additionalButtonToggled);
    // The widget list is a local variable, so the handler keeps its own copy; it runs long after
    // the constructor has returned.
    connect(m_pAdditionalButton, &QPushButton::toggled, this, [this, geometryWidgets](bool on) {
        if (!m_geometryActions.isEmpty()) {
            for (QAction *a : m_geometryActions)
                a->setVisible(on);
        } else {
            for (QWidget *w : geometryWidgets)
                w->setVisible(on);
        }
    });
    add(transparentSpacer());

    // 3. The image row.
    auto *imageRow = new QHBoxLayout();
    imageRow->setContentsMargins(0, 0, 0, 0);
    m_pScrollArea = new _QScrollArea();
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    if (Cursor_OpenHand)
        m_pScrollArea->viewport()->setCursor(*Cursor_OpenHand);
    else
        m_pScrollArea->viewport()->setCursor(QCursor(QPixmap(QStringLiteral(":/cursor/Cursor_OpenHand.png")), 8, 8));
    // The bars are hidden but still hold the range and position of the view; panning and
    // resizeLabel() work through their values.
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_pScrollArea, &_QScrollArea::cursorDrag, this, &HDRImagePreview::cursorDrag);
    connect(m_pScrollArea, &_QScrollArea::sizeUpdated, this, &HDRImagePreview::fitToScreenResize);
    connect(m_pScrollArea, &_QScrollArea::doubleClick, this, &HDRImagePreview::doubleClick);
    connect(m_pScrollArea, &_QScrollArea::SigSwapImage, this, &HDRImagePreview::OnSwapImage);
    m_pLabel = new _QPreviewLabel(m_pScrollArea);
    // The label stretches its pixmap to its own size, so zooming needs no scaled copy of the
    // picture.
    m_pLabel->setScaledContents(true);
    // The area takes ownership of the label. As widgetResizable stays off, the label keeps the
    // size that resizeLabel() gives it.
    m_pScrollArea->setWidget(m_pLabel);
    g_pPreviewLabel = m_pLabel;
    connect(m_pLabel, &_QPreviewLabel::wheelZoom, this, &HDRImagePreview::wheelZoom);
    connect(m_pLabel, &_QPreviewLabel::moveSignal, this, &HDRImagePreview::updateStatusBar);
    imageRow->addWidget(m_pScrollArea);
    layout->addLayout(imageRow, 1);

    // 4. The save row.
    auto *saveRow = new QWidget();
    auto *saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setAlignment(Qt::AlignCenter);
    saveLayout->setContentsMargins(0, 4, 0, 4);
    m_pSaveButton = new QPushButton(tr("SPEICHERN"));
    m_pSaveButton->setFixedSize(250, 40);
    m_pSaveButton->setCheckable(false);
    GUI::SetWidgetFontSize(m_pSaveButton, 15);
    if (m_pHost)
        m_pHost->setAccentButtonStyle(m_pSaveButton);
    connect(m_pSaveButton, &QPushButton::clicked, this, &HDRImagePreview::saveResultImage);
    saveLayout->addWidget(m_pSaveButton);
    layout->addWidget(saveRow);

    // Created checked, then unchecked: the geometry tools start hidden and
    // the 200-pixel spacer shown.
    m_pAdditionalButton->setChecked(false);
    updatePreviewModeIcon();
    updateFrameColor(false);
}

HDRImagePreview::~HDRImagePreview()
{
    // A newer preview may have replaced the pointer already; that one must stay registered.
    if (g_pImagePreview == this)
        g_pImagePreview = nullptr;
}

int HDRImagePreview::zoomPercent() const
{
    return m_pZoomSlider->value();
}

void HDRImagePreview::setPlaybackCaption(const QString &caption) { m_sPlaybackCaption = caption; }

void HDRImagePreview::setZoomSilently(int percent)
{
    // The slider clamps to 5..1000.
    m_pZoomSlider->setValueSilently(percent);
}

// ------------------------------------------------------------------- zoom

void HDRImagePreview::zoomInClicked()
{
    // Goes up to the next multiple of 25: 100 and 110 both give 125. At 1000 the result 1025 is
    // clamped back to 1000.
    const int v = m_pZoomSlider->value();
    setZoomSilently((v / 25 + 1) * 25);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::zoomOutClicked()
{
    const int v = m_pZoomSlider->value();
    // Goes down to the multiple of 25 below: 110 gives 100 by the division alone, while 100 is a
    // multiple itself and needs the extra step to reach 75. From 25 the result 0 is clamped to 5.
    int z = (v / 25) * 25;
    if (v % 25 == 0)
        z -= 25;
    setZoomSilently(z);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::actualSizeClicked()
{
    m_pZoomSlider->setValueSilently(m_pZoomSlider->getDefaultValue());
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::fitToScreenClicked()
{
    const float aw = float(m_pScrollArea->width());
    const float ah = float(m_pScrollArea->height());
    const float iw = float(m_iImageWidth);
    const float ih = float(m_iImageHeight);
    // Without a picture or a view there is nothing to fit.
    if (iw > 0.0f && ih > 0.0f && aw > 0.0f && ah > 0.0f) {
        // Takes the smaller of the two ratios, so the whole picture fits. A 6000 x 4000 picture in
        // a 1200 x 900 view is relatively wider (1.5 against 1.33), so the width decides: 1200 /
        // 6000 = 0.2, and 0.2 * 99 cut to a whole number is 19 percent.
        const float scale = (iw / ih <= aw / ah) ? ah / ih : aw / iw;
        // 99 % of the exact fit.
        setZoomSilently(int(scale * 99.0));
    }
    // Does not keep the scroll position: a fitted picture is shown centred.
    resizeLabel(false);
}

void HDRImagePreview::fitToScreenResize()
{
    // A zoom chosen by hand has unchecked the button, so resizing the window leaves it alone.
    if (m_pFitButton->isChecked())
        fitToScreenClicked();
}

void HDRImagePreview::fitToScreenChecked()
{
    fitToScreenClicked();
    // fitToScreenClicked() does not touch the button, so it is checked here to make later resizes
    // fit again. This emits no clicked signal and hence causes no second fit.
    m_pFitButton->setChecked(true);
}

bool HDRImagePreview::isFitChecked() const
{
    return m_pFitButton->isChecked();
}

void HDRImagePreview::setFitChecked(bool on)
{
    m_pFitButton->setChecked(on);
}

void HDRImagePreview::wheelZoom(qint32 iDelta, QPoint iPos)
{
    // Only the sign of the whole steps counts: 240 zooms no further than 120. A delta smaller than
    // 120 gives 0 and leaves the zoom value as it is, but still unchecks the fit button.
    const int d = iDelta / 120;
    const int v = m_pZoomSlider->value();
    int z = v;
    // The factors are single-precision constants, not 1/1.1 and 1.1.
    if (d < 0) {
        z = int(float(v) * 0.9090909f);
        if (z == v)
            z = v - 1;
    } else if (d > 0) {
        // From 100 this gives 110, and the branch above gives 90. Between 5 and 9 the product is
        // cut back to the old value (5 * 1.101 = 5.505, so 5), and without the extra 1 the wheel
        // could not zoom in from there.
        z = int(float(v) * 1.101f);
        if (z == v)
            z = v + 1;
    }
    setZoomSilently(z);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
    updateStatusBar(iPos, 0);
}

void HDRImagePreview::cursorDrag(qint32 iDeltaX, qint32 iDeltaY, quint32 uiScrollStartX, quint32 uiScrollStartY)
{
    // The scroll bars clamp.
    m_pScrollArea->horizontalScrollBar()->setValue(int(qint64(uiScrollStartX) + iDeltaX));
    // Added as a signed 64-bit sum, so a start of 10 and a delta of -30 give -20, which the bar
    // raises to its minimum.
    m_pScrollArea->verticalScrollBar()->setValue(int(qint64(uiScrollStartY) + iDeltaY));
}

void HDRImagePreview::doubleClick()
{
    // Uses click() so that the button's state and its connected slot change together: the fit
    // button becomes checked and fits, while the actual-size button goes back to 100 percent and
    // unchecks it.
    if (m_pFitButton->isChecked())
        m_pActualSizeButton->click();
    else
        m_pFitButton->click();
}

void HDRImagePreview::previewModeToggled(bool bEnabled)
{
    Q_UNUSED(bEnabled);
    // Only the icon changes here; the new mode leaves the class through SigPreviewModeToggled,
    // connected to the same signal.
    updatePreviewModeIcon();
}

void HDRImagePreview::sliderValueUpdated()
{
    m_pFitButton->setChecked(false);
    resizeLabel(true);
}

void HDRImagePreview::resizeLabel(bool bKeepScrollBarPos)
{
    QScrollBar *bars[2] = {m_pScrollArea->horizontalScrollBar(), m_pScrollArea->verticalScrollBar()};
    // A bar with maximum 0 has no position to keep, so a picture that outgrows the view starts
    // centred. Otherwise the share of the range is kept: 300 of 600 becomes 700 when the new
    // maximum is 1400. The shares must be read before the label is resized, as that changes the
    // ranges.
    float rel[2] = {0.5f, 0.5f};
    if (bKeepScrollBarPos)
        for (int i = 0; i < 2; ++i)
            if (bars[i]->maximum() > 0)
                rel[i] = float(bars[i]->value()) / float(bars[i]->maximum());
    const float z = float(m_pZoomSlider->value()) / 100.0f;
    m_pLabel->resize(int(float(m_iImageWidth) * z), int(float(m_iImageHeight) * z));
    // Reads the maximum again, since the scroll area has adapted it to the label's new size.
    for (int i = 0; i < 2; ++i)
        bars[i]->setValue(int(float(bars[i]->maximum()) * rel[i]));
}

// -------------------------------------------------------------- the picture

void HDRImagePreview::setImage(const QPixmap &pixmap)
{
    // Remembered so that a picture of the same displayed size, such as the one swapped in by the
    // right button, appears at the same place. With any other size the view stays centred by
    // resizeLabel().
    const QSize before = m_pLabel->size();
    const int h = m_pScrollArea->horizontalScrollBar()->value();
    const int v = m_pScrollArea->verticalScrollBar()->value();
    // A null pixmap gives 0 x 0, for which fitToScreenClicked() leaves the zoom unchanged.
    m_iImageWidth = pixmap.width();
    m_iImageHeight = pixmap.height();
    m_pLabel->setPixmap(pixmap);
    // Copied before updateFrameColor(), which builds the ambient background from these three
    // values.
    for (int i = 0; i < 3; ++i)
        m_frameColour[i] = IExposure::s_rgbViewBorder[i];
    updateFrameColor(m_bAmbient);
    resizeLabel(false);
    if (m_pLabel->size() == before) {
        m_pScrollArea->horizontalScrollBar()->setValue(h);
        m_pScrollArea->verticalScrollBar()->setValue(v);
    }
    // A new picture counts as shown without histogram, so the next setHistogramShown(true) fits
    // the view again.
    m_bHistogramShown = false;
}

void HDRImagePreview::clearImage()
{
    m_pLabel->clear();
    // The scroll area does not resize the label itself, so without this the empty label would keep
    // the old picture's area.
    m_pLabel->resize(m_pLabel->sizeHint());
    m_pZoomSlider->setValueSilently(m_pZoomSlider->getDefaultValue());
    m_pFitButton->setChecked(false);
}

void HDRImagePreview::OnSwapImage(bool bSource)
{
    // Both pictures come from the host; without one the view stays as it is.
    if (!m_pHost)
        return;
    setImage(bSource ? m_pHost->sourcePixmap() : m_pHost->currentPixmap());
}

void HDRImagePreview::markChanged(bool modified)
{
    if (modified && m_pSession)
        m_pSession->markProjectChanged();
    // Cleared whether or not the project was modified; the flag only says that a refresh was
    // outstanding.
    m_bRefreshPending = false;
}

void HDRImagePreview::saveViewState()
{
    m_fSavedZoom = m_pZoomSlider->getValueRelative();
    // Scroll positions are stored in pixels, so they fit only the zoom saved with them and a
    // picture of the same size.
    m_fSavedScrollH = float(m_pScrollArea->horizontalScrollBar()->value());
    m_fSavedScrollV = float(m_pScrollArea->verticalScrollBar()->value());
}

void HDRImagePreview::restoreViewState()
{
    // The order matters: the zoom and the label's size set the scroll ranges, and positions set
    // earlier would be clamped to the old ones. The fit button is unchecked so that a later resize
    // does not replace the restored zoom.
    m_pZoomSlider->setValueRelative(m_fSavedZoom);
    m_pFitButton->setChecked(false);
    resizeLabel(true);
    m_pScrollArea->horizontalScrollBar()->setValue(int(m_fSavedScrollH));
    m_pScrollArea->verticalScrollBar()->setValue(int(m_fSavedScrollV));
}

void HDRImagePreview::setHistogramShown(bool shown)
{
    // Fits on a change in either direction; repeating the same state keeps the user's zoom and
    // position.
    if (shown != m_bHistogramShown)
        fitToScreenClicked();
    m_bHistogramShown = shown;
}

void HDRImagePreview::updateFrameColor(bool bAmbient)
{
    const QString style =
        bAmbient ? QStringLiteral("QScrollArea { border: 0px; background-color: rgb(%1, %2, %3); }")
                       .arg(m_frameColour[0])
                       .arg(m_frameColour[1])
                       .arg(m_frameColour[2])
                 : QStringLiteral("QScrollArea { border: 0px; background-color: #STYLE_BACKGROUND; }");
    // Only the host can replace the #STYLE_BACKGROUND placeholder. The ambient style holds plain
    // numbers and works without it.
    if (m_pHost)
        m_pScrollArea->setStyleSheet(m_pHost->replaceStyleSheetPlaceholders(style));
    else if (bAmbient)
        m_pScrollArea->setStyleSheet(style);
    else  // the theme's colours come with the main window
        m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea { border: 0px; }"));
    // Kept so that setImage() can apply the same choice again with the new picture's border
    // colour.
    m_bAmbient = bAmbient;
}

void HDRImagePreview::updateStatusBar(QPoint pos, QRgb rgb)
{
    Q_UNUSED(rgb);
    // The pointer's position relative to the image goes to the radar.
    HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
    CExposureSeries *series = m_pSession ? m_pSession->series() : nullptr;
    // The radar needs both the dock and a loaded series; without them the position is dropped.
    if (!dock || !series)
        return;
    const CSessionSettings *session = CSessionSettings::instance();
    const bool preview = session ? session->previewMode : true;
    // The position is divided by the size of the series in the current mode, preview or full.
    const int w = preview ? series->m_iPreviewWidth : series->m_iWidth;
    const int h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    if (w <= 0 || h <= 0)
        return;
    // The half pixel addresses the pixel's centre: at a width of 1000, position 0 gives 0.0005 and
    // 999 gives 0.9995, so positions inside the image stay strictly between 0 and 1.
    dock->UpdateRadarLabel((float(pos.x()) + 0.5f) / float(w), (float(pos.y()) + 0.5f) / float(h));
}

// ------------------------------------------------------------ the buttons

void HDRImagePreview::additionalButtonToggled(bool bChecked)
{
    // The spacer is the opposite of the geometry tools: shown while they are hidden. In a tool bar
    // its action must be switched instead of the widget.
    if (m_pSpacerAction)
        m_pSpacerAction->setVisible(!bChecked);
    else
        m_pSpacer->setVisible(!bChecked);
}

bool HDRImagePreview::isAdditionalChecked() const
{
    return m_pAdditionalButton->isChecked();
}

void HDRImagePreview::setAdditionalChecked(bool on)
{
    m_pAdditionalButton->setChecked(on);
}

void HDRImagePreview::hidePreviewModeButton()
{
    m_pPreviewModeButton->hide();
    // In a tool bar the action decides whether the button is visible; without one, hiding the
    // button above is enough.
    if (m_pPreviewModeAction)
        m_pPreviewModeAction->setVisible(false);
}

void HDRImagePreview::showPreviewModeButton()
{
    m_pPreviewModeButton->show();
    if (m_pPreviewModeAction)
        m_pPreviewModeAction->setVisible(true);
    // Takes over the session's mode, which may have changed while the button was hidden. If the
    // state differs, toggled is emitted and SigPreviewModeToggled goes out as for a click.
    m_pPreviewModeButton->setChecked(sessionPreviewMode());
    m_pFitButton->setChecked(false);
}

bool HDRImagePreview::isPreviewModeChecked() const
{
    return m_pPreviewModeButton->isChecked();
}

void HDRImagePreview::setPreviewModeChecked(bool on)
{
    // Emits toggled only on a real change, so setting the present state again sends nothing on.
    m_pPreviewModeButton->setChecked(on);
}

void HDRImagePreview::updatePreviewModeIcon()
{
    if (!m_pPreviewModeButton)
        return;
    m_pPreviewModeButton->setIcon(GUI::ThemeIcon(m_pPreviewModeButton->isChecked() ? QStringLiteral("PreviewMode")
                                                                                  : QStringLiteral("PreviewMode_off")));
}
