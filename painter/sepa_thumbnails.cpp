// Picture buttons of the selective painter and the overlay buttons of the
// texture cells.
#include "painter/sepa_thumbnails.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/engine_settings.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"

namespace {

QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QColor ColorOf(int rgb)
{
    return QColor::fromRgb(QRgb(unsigned(rgb) & 0xFFFFFFu));
}

} // namespace

// ------------------------------------------------------------ overlay button

CSePa_ThumbnailButton::CSePa_ThumbnailButton(QWidget *host, bool delayed, const QIcon &icon, const QString &toolTip)
    : QObject(host), m_pHost(host), m_bDelayed(delayed), m_Icon(icon), m_ToolTip(toolTip)
{
    m_Area = QRect(0, 0, -1, -1);
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(500);
    connect(&m_Timer, &QTimer::timeout, this, &CSePa_ThumbnailButton::OnShowTimer);
}

void CSePa_ThumbnailButton::SetSize(int size)
{
    const QPoint at = m_Area.topLeft();
    m_Area = QRect(at, QSize(size, size));
    const int inset = std::max(0, (size - 20) / 2);
    m_IconArea = m_Area.adjusted(inset, inset, -inset, -inset);
}

void CSePa_ThumbnailButton::MoveTo(const QPoint &topLeft)
{
    const QPoint shift = topLeft - m_Area.topLeft();
    m_Area.translate(shift);
    m_IconArea.translate(shift);
}

void CSePa_ThumbnailButton::Repaint()
{
    if (m_pHost)
        m_pHost->update(m_Area);
}

void CSePa_ThumbnailButton::UpdateHover(const QPoint &hostPos)
{
    const bool inside = m_Area.contains(hostPos, true);
    if (m_iState == State_Idle && inside) {
        m_iState = State_Hover;
        if (!m_bToolTipShown && m_pHost) {
            QToolTip::showText(QCursor::pos(), m_ToolTip, m_pHost);
            m_bToolTipShown = true;
        }
    } else if (m_iState == State_Hover && !inside) {
        m_iState = State_Idle;
        if (m_bToolTipShown) {
            QToolTip::hideText();
            m_bToolTipShown = false;
        }
    }
}

void CSePa_ThumbnailButton::MouseMove(QMouseEvent *event)
{
    if (!m_bEnabled || !m_bShown)
        return;
    const int before = m_iState;
    UpdateHover(event->position().toPoint());
    if (m_iState != before)
        Repaint();
}

bool CSePa_ThumbnailButton::MousePress(QMouseEvent *event)
{
    if (!m_bEnabled || !m_bShown || m_iState != State_Hover || !m_Area.contains(event->position().toPoint()))
        return false;
    m_iState = State_Pressed;
    Repaint();
    return true;
}

void CSePa_ThumbnailButton::MouseRelease(QMouseEvent *event)
{
    if (!m_bEnabled || !m_bShown)
        return;
    const int before = m_iState;
    const bool inside = m_Area.contains(event->position().toPoint());
    if (m_iState == State_Pressed) {
        m_iState = State_Idle;
        MouseMove(event);
        if (inside)
            emit SigPressed();
    }
    if (m_iState != before)
        Repaint();
}

void CSePa_ThumbnailButton::Paint(QPainter &painter) const
{
    if (!m_bEnabled || !m_bShown)
        return;
    painter.fillRect(m_Area, ColorOf(m_iState == State_Idle ? MP_UI_GetButtonColor() : MP_UI_GetButtonHighlightColor()));
    const QColor light(128, 128, 128);
    const QColor dark = light.darker(200);
    const bool sunken = m_iState == State_Pressed;
    painter.setPen(sunken ? dark : light);
    painter.drawLine(m_Area.topLeft(), m_Area.topRight());
    painter.drawLine(m_Area.topLeft(), m_Area.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(m_Area.bottomLeft(), m_Area.bottomRight());
    painter.drawLine(m_Area.topRight(), m_Area.bottomRight());
    if (!m_Icon.isNull()) {
        const QIcon::Mode mode =
            m_iState == State_Idle ? QIcon::Normal : (m_iState == State_Hover ? QIcon::Active : QIcon::Selected);
        painter.drawPixmap(m_IconArea, m_Icon.pixmap(m_IconArea.size(), mode));
    }
}

void CSePa_ThumbnailButton::Appear()
{
    if (m_bShown)
        return;
    if (m_bDelayed) {
        if (!m_Timer.isActive())
            m_Timer.start();
    } else {
        m_bShown = true;
        Repaint();
    }
}

void CSePa_ThumbnailButton::Hide()
{
    m_Timer.stop();
    if (m_bShown) {
        m_bShown = false;
        Repaint();
    }
}

void CSePa_ThumbnailButton::ResetState()
{
    Hide();
    if (m_bToolTipShown) {
        QToolTip::hideText();
        m_bToolTipShown = false;
    }
    if (m_iState != State_Idle) {
        m_iState = State_Idle;
        Repaint();
    }
}

void CSePa_ThumbnailButton::OnShowTimer()
{
    if (!m_bEnabled)
        return;
    m_bShown = true;
    if (m_pHost)
        UpdateHover(m_pHost->mapFromGlobal(QCursor::pos()));
    Repaint();
}

// ------------------------------------------------------------ thumbnail

CSePa_Thumbnail::CSePa_Thumbnail(int placeholder, QWidget *parent) : QPushButton(parent), m_iPlaceholder(placeholder)
{
    SetThumbnailSize(QSize(20, 20));
}

void CSePa_Thumbnail::SetThumbnailSize(const QSize &wanted)
{
    if (wanted.width() <= 0 || wanted.height() <= 0)
        return;
    const QSize s(std::max(20, wanted.width()), std::max(20, wanted.height()));
    if (size() == s && minimumSize() == s && maximumSize() == s)
        return;
    setFixedSize(s);
    setIconSize(s - QSize(10, 10));
    m_iShownState = Shown_None;
    ApplyState();
}

void CSePa_Thumbnail::Clear()
{
    m_Content = SSePa_ThumbnailContent();
    m_iWantedState = m_iPlaceholder != 0 ? Shown_Checker : Shown_NoIcon;
    ApplyState();
}

void CSePa_Thumbnail::SetImage(const SSePa_ThumbnailContent &content)
{
    if (!content.image.IsValid()) {
        Clear();
        return;
    }
    m_Content = content;
    m_iShownState = Shown_None;
    m_iWantedState = Shown_Image;
    ApplyState();
}

void CSePa_Thumbnail::SetTexture(const SSePa_ThumbnailContent &content)
{
    if (content.iTextureIndex < 0) {
        Clear();
        return;
    }
    m_Content = content;
    m_iShownState = Shown_None;
    m_iWantedState = Shown_Texture;
    ApplyState();
}

void CSePa_Thumbnail::ApplyState()
{
    if (m_iWantedState == m_iShownState)
        return;
    switch (m_iWantedState) {
    case Shown_NoIcon:
        if (!icon().isNull())
            setIcon(QIcon());
        break;
    case Shown_Checker:
        UpdateCheckerIcon();
        break;
    case Shown_Image:
        ++m_iRenderCount;
        SePa_UpdateImageIcon(this, m_Content);
        break;
    case Shown_Texture:
        ++m_iRenderCount;
        SePa_UpdateTextureIcon(this, m_Content, ReplaceStyleTags(QStringLiteral("STYLE_SELECTCOLOR")));
        break;
    default:
        break;
    }
    m_iShownState = m_iWantedState;
}

int CSePa_Thumbnail::UpdateCheckerIcon()
{
    const QSize s = iconSize();
    if (s.width() <= 9 || s.height() <= 9)
        return 0;
    ++m_iRenderCount;
    QImage image(s, QImage::Format_ARGB32);
    image.fill(QColor(0x58, 0x58, 0x58));
    const int square = std::max(1, int(std::ceil(std::max(s.width(), s.height()) / 8.0)));
    QPainter painter(&image);
    for (int y = 0; y * square < s.height(); ++y)
        for (int x = 0; x * square < s.width(); ++x)
            if ((x + y) % 2 == 1)
                painter.fillRect(x * square, y * square, square, square, QColor(0xA8, 0xA8, 0xA8));
    painter.end();
    setIcon(QIcon(QPixmap::fromImage(image)));
    return 1;
}

// ------------------------------------------------------------ texture cell

CSePa_TextureThumbnail::CSePa_TextureThumbnail(int placeholder, QWidget *parent)
    : CSePa_Thumbnail(placeholder, parent)
{
    setMouseTracking(true);
    struct SButtonDef
    {
        const char *icon;
        const char *toolTip;
        bool delayed;
        void (CSePa_TextureThumbnail::*slot)();
    };
    static const SButtonDef defs[Button_Count] = {
        {"SP_texture_additional", QT_TR_NOOP("tooltip Selective Painter Window Texture Open Additional"), true,
         &CSePa_TextureThumbnail::OnOpenPresssed},
        {"SP_texture_hide", QT_TR_NOOP("tooltip Selective Painter Window Texture Close Additional"), true,
         &CSePa_TextureThumbnail::OnClosePresssed},
        {"SP_texture_Load", QT_TR_NOOP("tooltip Selective Painter Window Texture Load"), false,
         &CSePa_TextureThumbnail::OnLoadPresssed},
        {"SP_texture_Save", QT_TR_NOOP("tooltip Selective Painter Window Texture Save"), false,
         &CSePa_TextureThumbnail::OnSavePressed},
        {"SP_texture_Delete", QT_TR_NOOP("tooltip Selective Painter Window Texture Delete"), false,
         &CSePa_TextureThumbnail::OnDeletePresssed},
    };
    for (const SButtonDef &def : defs) {
        auto *button = new CSePa_ThumbnailButton(this, def.delayed,
                                                 GUI::ThemeIcon(def.icon),
                                                 WrapToolTip(tr(def.toolTip)));
        m_Buttons.append(button);
        connect(button, &CSePa_ThumbnailButton::SigPressed, this, def.slot);
    }
}

CSePa_ThumbnailButton *CSePa_TextureThumbnail::Button(int index) const
{
    return index >= 0 && index < m_Buttons.size() ? m_Buttons[index] : nullptr;
}

void CSePa_TextureThumbnail::LayoutButtons()
{
    const QSize icon = iconSize();
    const int c = std::clamp(std::min(icon.width(), icon.height()) / 3, 10, 24);
    const int d = c & ~1;
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->SetSize(d);
    const QRect r(QPoint(5, 5), icon);
    m_Buttons[Button_Open]->MoveTo(QPoint(r.right() - d - 4, r.top() + 5));
    m_Buttons[Button_Close]->MoveTo(QPoint(r.right() - d - 4, r.top() + 5));
    m_Buttons[Button_Load]->MoveTo(QPoint(r.left() + 5, r.top() + 5));
    m_Buttons[Button_Save]->MoveTo(QPoint(r.left() + 5, r.bottom() - d - 4));
    m_Buttons[Button_Delete]->MoveTo(QPoint(icon.width() - d, icon.height() - d));
}

void CSePa_TextureThumbnail::SetButtonsVisible(bool visible)
{
    for (CSePa_ThumbnailButton *b : m_Buttons) {
        if (visible)
            b->Appear();
        else
            b->Hide();
    }
}

bool CSePa_TextureThumbnail::ExtrasOpenOrPending() const
{
    const CSePa_ThumbnailButton *close = m_Buttons[Button_Close];
    return close->IsShown() || close->IsPending();
}

void CSePa_TextureThumbnail::OnOpenPresssed()
{
    std::cout << "CSePa_TextureThumbnail::OnOpenPresssed()" << std::endl;
    m_Buttons[Button_Open]->Hide();
    for (int i = Button_Close; i < Button_Count; ++i)
        m_Buttons[i]->Appear();
}

void CSePa_TextureThumbnail::OnClosePresssed()
{
    std::cout << "CSePa_TextureThumbnail::OnClosePresssed()" << std::endl;
    m_Buttons[Button_Open]->Appear();
    for (int i = Button_Close; i < Button_Count; ++i)
        m_Buttons[i]->Hide();
}

void CSePa_TextureThumbnail::OnLoadPresssed()
{
    std::cout << "CSePa_TextureThumbnail::OnLoadPresssed()" << std::endl;
    emit SigLoad();
}

void CSePa_TextureThumbnail::OnSavePressed()
{
    std::cout << "CSePa_TextureThumbnail::OnSavePressed()" << std::endl;
    emit SigSave();
}

void CSePa_TextureThumbnail::OnDeletePresssed()
{
    std::cout << "CSePa_TextureThumbnail::OnDeletePresssed()" << std::endl;
    emit SigDelete();
}

void CSePa_TextureThumbnail::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    for (CSePa_ThumbnailButton *b : m_Buttons)
        if (b->MousePress(event)) {
            event->accept();
            return;
        }
    CSePa_Thumbnail::mousePressEvent(event);
}

void CSePa_TextureThumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->MouseRelease(event);
    CSePa_Thumbnail::mouseReleaseEvent(event);
}

void CSePa_TextureThumbnail::mouseMoveEvent(QMouseEvent *event)
{
    if (!ExtrasOpenOrPending()) {
        m_Buttons[Button_Open]->Appear();
        m_Buttons[Button_Close]->Hide();
    }
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->MouseMove(event);
    CSePa_Thumbnail::mouseMoveEvent(event);
}

void CSePa_TextureThumbnail::leaveEvent(QEvent *event)
{
    if (!ExtrasOpenOrPending())
        for (CSePa_ThumbnailButton *b : m_Buttons)
            b->ResetState();
    CSePa_Thumbnail::leaveEvent(event);
}

void CSePa_TextureThumbnail::paintEvent(QPaintEvent *event)
{
    CSePa_Thumbnail::paintEvent(event);
    for (int i = 0; i < Button_Count; ++i)
        m_Buttons[i]->SetEnabled(i != Button_Delete || m_Content.bOccupied);
    QPainter painter(this);
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->Paint(painter);
}

void CSePa_TextureThumbnail::resizeEvent(QResizeEvent *event)
{
    LayoutButtons();
    CSePa_Thumbnail::resizeEvent(event);
}

void CSePa_TextureThumbnail::showEvent(QShowEvent *event)
{
    LayoutButtons();
    CSePa_Thumbnail::showEvent(event);
}
