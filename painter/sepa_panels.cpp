/*
 * Builds the fixed-width panels of the right column and the central page stack, and keeps their
 * widgets in step with the image view and the painter model. Input runs from widget signals into
 * slots that change the view, the overlay or the panel's own state, and the mask display and
 * central controls then emit SigUpdate. The way back is CSePa_MainControls::Update(), which reads
 * zoom, mode and page from the window. Opening a page other than the image view also emits
 * SigStopPainting and arms the Escape shortcut.
 */
#include "painter/sepa_panels.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>
#include <iostream>

#include "app/CShortcutManager.h"
#include "gui/CButtonGroup.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "gui/style_theme.h"
#include "gui/theme_icons.h"
#include "operators/painting/selective_brush.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_colour_wheel.h"
#include "painter/sepa_image.h"
#include "painter/sepa_radar.h"
#include "painter/sepa_renderers.h"
#include "painter/sepa_texture_selector.h"

namespace {

// The heading and paragraph tags make Qt treat the tooltip as rich text, which it wraps; plain
// text would stay on one line. The text is not escaped, so markup in a translation takes effect.
QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QIcon ThemeIcon(const char *name)
{
    return GUI::ThemeIcon(name);
}

// The three fixed-width panels of the right column.
void SetupColumnPanel(QFrame *panel)
{
    panel->setFixedWidth(300);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    // The layout installs itself on the panel through its parent argument. The constructors fetch
    // it with layout(), and two cast it to QVBoxLayout, so this call has to come first in them.
    new QVBoxLayout(panel);
}

} // namespace

// The header only forward-declares CSelectivePainter, while the base constructor passes it on as
// the widget parent. That conversion needs the complete class, which is included here.
template class CSePa_ControlBase<GUI::CGlobalSectionFrame>;

// ------------------------------------------------------------ main controls

CSePa_MainControls::CSePa_MainControls(CSelectivePainter *owner) : CSePa_ControlBase(owner)
{
    SetupColumnPanel(this);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_pRadar = new CSePa_Radar(owner);
    m_pRadar->setFixedSize(276, 207);
    // Adding the radar to the installed layout makes this panel its parent widget, so the panel
    // deletes it.
    layout->addWidget(m_pRadar, 0, Qt::AlignHCenter);

    // The button, slider and outer gaps take 2 + 26 + 234 + 2 = 264 of the panel's 300 pixels; the
    // rest is left for margins and layout spacing.
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(2);
    m_pOneToOne = new GUI::CPushButton(this);
    m_pOneToOne->setFixedSize(26, 26);
    m_pOneToOne->setIcon(ThemeIcon("SP_1zu1"));
    m_pOneToOne->setToolTip(WrapToolTip(CSePa_MainControls::tr("tooltip Selective Painter Window 1-Zu-1 Zoom")));
    row->addWidget(m_pOneToOne, 0, Qt::AlignLeft);
    const QString title = CSePa_MainControls::tr("Zoom");
    const QString minText = CSePa_MainControls::tr("-");
    const QString maxText = CSePa_MainControls::tr("+");
    m_pZoomSlider = new GUI::CSlider(this, title, minText, maxText);
    m_pZoomSlider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    m_pZoomSlider->setFixedWidth(234);
    m_pZoomSlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pZoomSlider->setToolTip(WrapToolTip(CSePa_MainControls::tr("tooltip Selective Painter Window Zoom")));
    m_pZoomSlider->SetResetValueRelative(0.0f);
    m_pZoomSlider->SetTracking(true);
    row->addWidget(m_pZoomSlider, 0, Qt::AlignRight);
    row->addSpacing(2);
    layout->addLayout(row);

    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MainControls::OnZoom);
}

void CSePa_MainControls::OnZoom()
{
    // Carries the slider's position to the view; Update() carries the view's zoom back to the
    // slider. Without a view the movement is ignored.
    if (CSePa_Image *view = m_pDialog->ImageView())
        view->SetZoomRel(m_pZoomSlider->GetValueRelative());
}

void CSePa_MainControls::Update(quint32 flags)
{
    // Only the overview picture depends on the flags; the repaint, zoom state and enabling below
    // run on every call, so Update(0) is a valid light refresh.
    if (flags & CSePa_Image::Update_Radar)
        SetLabelToResultImage(m_pRadar, m_pDialog->GetResultImage());
    m_pRadar->repaint();
    CSePa_Image *view = m_pDialog->ImageView();
    if (view) {
        m_pZoomSlider->SetValueRelative(view->GetZoomRelative(), true);
        // The button is disabled when the view already stands at the zoom for scale 1.0, where
        // pressing it would change nothing.
        m_pOneToOne->setEnabled(!Helper::FloatEqual(view->GetZoom(), view->GetZoomForScale(1.0f)));
    }
    // Disabling the panel disables its children too. When it is enabled again, a 1:1 button
    // switched off explicitly above stays off.
    setEnabled(m_pDialog->Painter().GetMode() != CSePa_Painter::Mode_PickMask && m_pDialog->CurrentPage() == 0);
}

// ------------------------------------------------------------ page controls

CSePa_PageControls::CSePa_PageControls(CSelectivePainter *owner) : CSePa_ControlBase(owner)
{
    SetupColumnPanel(this);
    m_pClose = new QPushButton(tr("Schließen"), this);
    m_pClose->setFixedSize(280, 34);
    m_pClose->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Close")));
    layout()->addWidget(m_pClose);
    // The alignment is set after addWidget() because the layout looks the widget up among its
    // items.
    layout()->setAlignment(m_pClose, Qt::AlignHCenter);
    connect(m_pClose, &QPushButton::clicked, owner, &CSelectivePainter::OnClose);
}

// ------------------------------------------------------------ mask display

CSePa_MaskDisplayControls::CSePa_MaskDisplayControls(CSelectivePainter *owner) : CSePa_ControlBase(owner)
{
    SetupColumnPanel(this);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_pOpacity = new GUI::CSlider(this, tr("Mask opacity"), tr("-"), tr("+"));
    m_pOpacity->setFixedWidth(276);
    m_pOpacity->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pOpacity->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Mask Opacity")));
    m_pOpacity->SetResetValueRelative(0.5f);
    m_pOpacity->SetTracking(true);
    layout->addWidget(m_pOpacity, 0, Qt::AlignHCenter);
    connect(m_pOpacity, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskDisplayControls::OnMaskOpacity);

    layout->addSpacing(4);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    m_pColors = new QButtonGroup(this);
    m_pColors->setExclusive(true);
    // The position in this table becomes the button id and thus the index into MaskColor(), so
    // both tables must keep the same order and length.
    static const char *const icons[8] = {"Farbfilter_weiss", "Farbfilter_rot",  "Farbfilter_orange",
                                         "Farbfilter_gelb",  "Farbfilter_grun", "Farbfilter_cyan",
                                         "Farbfilter_blau",  "Farbfilter_violett"};
    for (int i = 0; i < 8; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(16, 16);
        button->setCheckable(true);
        button->setIcon(ThemeIcon(icons[i]));
        button->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Mask Color")));
        m_pColors->addButton(button, i);
        row->addWidget(button, 0, Qt::AlignCenter);
    }
    row->addStretch(1);
    layout->addLayout(row);
    // idPressed reacts to the mouse press, and setChecked() does not emit it, so Reset() can check
    // a button without running OnMaskColorChanged().
    connect(m_pColors, &QButtonGroup::idPressed, this, &CSePa_MaskDisplayControls::OnMaskColorChanged);
    // Comes last because Reset() uses both the slider and the button group.
    Reset();
}

void CSePa_MaskDisplayControls::Reset()
{
    m_fOpacity = 0.5f;
    m_fOverride = 0.0f;
    m_bOverrideOn = false;
    // Set before UpdateOpacityGradient() below, which takes the groove colour from this index.
    m_iColorIndex = 3;
    if (QAbstractButton *b = m_pColors->button(3))
        b->setChecked(true);
    m_pOpacity->SetValueRelative(m_fOpacity, true);
    UpdateOpacityGradient();
}

QColor CSePa_MaskDisplayControls::MaskColor(int index)
{
    static const QColor colors[8] = {QColor(255, 255, 255), QColor(255, 32, 32),  QColor(255, 165, 32),
                                     QColor(224, 224, 32),  QColor(32, 192, 32),  QColor(48, 224, 224),
                                     QColor(64, 64, 255),   QColor(192, 32, 192)};
    return index >= 0 && index < 8 ? colors[index] : QColor(255, 255, 255);
}

QColor CSePa_MaskDisplayControls::GetMaskColor() const
{
    return MaskColor(m_iColorIndex);
}

float CSePa_MaskDisplayControls::GetMaskOpacity() const
{
    // The override hides the stored opacity without changing it: with 0.5 stored and an override
    // of 1.0 the result is 1.0, and 0.5 again once the override is off.
    return m_bOverrideOn ? m_fOverride : m_fOpacity;
}

void CSePa_MaskDisplayControls::UpdateOpacityGradient()
{
    const QColor c = GetMaskColor();
    QString stops = QStringLiteral("stop:0 #3f3f3f, stop:1 #ColorEnd");
    // The # in front of the placeholder stays in the string, so the replacement supplies only the
    // digits.
    stops.replace(QStringLiteral("ColorEnd"), ScaledColorToHex(c.red(), c.green(), c.blue(), 0.75f));
    m_pOpacity->SetGrooveGradient(stops);
}

void CSePa_MaskDisplayControls::ShowOpacity()
{
    // Shows m_fOpacity and not GetMaskOpacity(), because OnMaskOpacity() copies the slider back
    // into m_fOpacity and an override shown here could replace the user's value.
    m_pOpacity->SetValueRelative(m_fOpacity, true);
    m_pOpacity->SetEnabled(!m_bOverrideOn);
}

void CSePa_MaskDisplayControls::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    // One shortcut name supplies two keys, told apart by the last argument: 0 drives the minimum,
    // 1 the maximum. A null result leaves that key unconnected.
    if (QShortcut *s = manager->createShortcut(this, QStringLiteral("toggleMaskOpacity"), 0))
        connect(s, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMin);
    if (QShortcut *s = manager->createShortcut(this, QStringLiteral("toggleMaskOpacity"), 1))
        connect(s, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMax);
}

void CSePa_MaskDisplayControls::OnMaskOpacity()
{
    m_fOpacity = m_pOpacity->GetValueRelative();
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::OverwriteOpacity(float target)
{
    // The same target twice switches the override off; a different one replaces it directly. For
    // example, minimum then maximum gives 1.0 with the override still on, and maximum again
    // returns to the stored opacity.
    if (m_bOverrideOn && Helper::FloatEqual(m_fOverride, target)) {
        m_bOverrideOn = false;
    } else {
        m_fOverride = target;
        m_bOverrideOn = true;
    }
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMin()
{
    // Logs the override state as it was before this key press changes it.
    std::cout << "CSePa_MaskDisplayControls::OnOpacityOverwriteMin(): " << m_bOverrideOn << std::endl;
    OverwriteOpacity(0.0f);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMax()
{
    std::cout << "CSePa_MaskDisplayControls::OnOpacityOverwriteMax(): " << m_bOverrideOn << std::endl;
    OverwriteOpacity(1.0f);
}

void CSePa_MaskDisplayControls::OnMaskColorChanged(int id)
{
    // Pressing the button that is already checked also arrives here, and the overlay need not be
    // redrawn for it.
    if (id == m_iColorIndex)
        return;
    m_iColorIndex = id;
    UpdateOpacityGradient();
    CSePa_MaskOverlay &overlay = m_pDialog->Painter().Overlay();
    overlay.SetOverlayColor(GetMaskColor());
    // An exception must not leave a slot called by Qt's event loop. After a failure the new colour
    // index stays set and SigUpdate is still emitted.
    try {
        overlay.RefreshOverlay();
    } catch (const std::exception &e) {
        std::cout << "CSePa_MaskDisplayControls::OnMaskColorChanged() -> " << e.what() << std::endl;
    }
    emit SigUpdate(0);
}

// ------------------------------------------------------------ central controls

CSePa_CentralControls::CSePa_CentralControls(CSelectivePainter *owner)
    : GUI::CLocalSectionFrame(owner), m_pDialog(owner)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    // The order of the addWidget() calls below fixes the page numbers 0, 1 and 2 that OpenPage(),
    // PageCloseButton() and CSePa_MainControls::Update() rely on.
    m_pPages = new QStackedWidget(this);
    layout->addWidget(m_pPages);

    m_pImagePage = new QWidget(this);
    m_pImagePage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *imageLayout = new QVBoxLayout(m_pImagePage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_pImageView = new CSePa_Image(owner);
    imageLayout->addWidget(m_pImageView);
    m_pPages->addWidget(m_pImagePage);

    m_pSelector = new CSePa_Selector(this);
    m_pPages->addWidget(m_pSelector);
    connect(m_pSelector, &CSePa_Selector::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);

    m_pColorWheel = new CSePa_ColorWheel(this);
    m_pPages->addWidget(m_pColorWheel);
    connect(m_pColorWheel, &CSePa_ColorWheel::SigClose, this, &CSePa_CentralControls::OnCloseCentralControls);

    // With window scope, Escape would be caught wherever the focus is in the window, so the
    // shortcut is enabled only while page 1 or 2 is open.
    m_pCloseShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    m_pCloseShortcut->setEnabled(false);
    connect(m_pCloseShortcut, &QShortcut::activated, this, &CSePa_CentralControls::OnCloseCentralControls);
}

int CSePa_CentralControls::CurrentPage() const
{
    return m_pPages->currentIndex();
}

QPushButton *CSePa_CentralControls::PageCloseButton(int page) const
{
    if (page == 2)
        return m_pColorWheel->CloseButton();
    return page == 1 ? m_pSelector->GeneralControls()->CloseButton() : nullptr;
}

void CSePa_CentralControls::OpenPage(int page)
{
    m_pCloseShortcut->setEnabled(true);
    // The page changes before the signals go out, so directly connected receivers already see the
    // new CurrentPage(). Painting is stopped before the update is requested.
    m_pPages->setCurrentIndex(page);
    emit SigStopPainting();
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnOpenSelector(int textureIndex)
{
    m_iTextureIndex = textureIndex;
    // The slot is selected and the selector refreshed before its page is shown.
    m_pSelector->SetSelectedSlot(textureIndex);
    m_pSelector->Refresh();
    OpenPage(1);
}

void CSePa_CentralControls::OnOpenColorWheel(int index, QColor colour)
{
    m_pColorWheel->SetRequest(index, colour);
    OpenPage(2);
}

void CSePa_CentralControls::OnCloseCentralControls()
{
    // Shared end for Escape and the close signals of both pages. It undoes OpenPage() but does not
    // resume painting.
    m_pCloseShortcut->setEnabled(false);
    m_pPages->setCurrentIndex(0);
    emit SigUpdate(0);
}

void CSePa_CentralControls::OnResetSelector()
{
    std::cout << "CSePa_CentralControls::OnResetSelector()" << std::endl;
    // Resets the thumbnails only; the current page and the selected slot are not touched here.
    m_pSelector->ResetThumbnails();
}
