// The mask panel's type page stack and its Composite and Texture pages.
#include "painter/sepa_type_pages.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include <exception>
#include <iostream>

#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "gui/drawing_helpers.h"
#include "gui/main_window_services.h"
#include "gui/style_theme.h"
#include "gui/theme_icons.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_thumbnails.h"

namespace {

QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

const char *const kGrey = "stop:0 #3f3f3f, stop:1 #bfbfbf";

struct SSliderDef
{
    const char *title;
    float SSePa_MaskTypeParam::*field;
    float min, max, def;
    const char *stops;
    const char *toolTip;
};

const SSliderDef kCompositeSliders[5] = {
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Aspect"), &SSePa_MaskTypeParam::fCOM_AspectRel, 0.1f, 1.9f, 1.0f, kGrey,
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Composite Image Aspect")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Zoom"), &SSePa_MaskTypeParam::fCOM_ZoomRel, 0.5f, 1.5f, 1.0f, kGrey,
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Composite Image Zoom")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Scroll horizontal"), &SSePa_MaskTypeParam::fCOM_ScrollHRel, -1.0f, 1.0f,
     0.0f, kGrey, QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Composite Image Scroll Horizontal")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Scroll vertical"), &SSePa_MaskTypeParam::fCOM_ScrollVRel, -1.0f, 1.0f,
     0.0f, kGrey, QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Composite Image Scroll Vertical")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Luminance"), &SSePa_MaskTypeParam::fCOM_LuminanceRel, 0.1f, 1.9f, 1.0f,
     kGrey, QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Composite Image Luminance")},
};

const SSliderDef kTextureSliders[10] = {
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Scale"), &SSePa_MaskTypeParam::fTXT_ScaleRel, 1.0f, 10.0f, 1.0f, kGrey,
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Scale")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Luminance"), &SSePa_MaskTypeParam::fTXT_LuminanceRel, 0.0f, 2.0f, 1.0f,
     "stop:0 #2f2f2f, stop:1 #dfdfdf", QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Luminance")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "GammaR"), &SSePa_MaskTypeParam::fTXT_GammaRRel, 0.0f, 1.0f, 0.5f,
     "stop:0 #5fafaf, stop:1 #af5f5f", QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture GammaR")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "GammaG"), &SSePa_MaskTypeParam::fTXT_GammaGRel, 0.0f, 1.0f, 0.5f,
     "stop:0 #af5faf, stop:1 #5faf5f", QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture GammaG")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "GammaB"), &SSePa_MaskTypeParam::fTXT_GammaBRel, 0.0f, 1.0f, 0.5f,
     "stop:0 #afaf5f, stop:1 #5f5faf", QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture GammaB")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Color source"), &SSePa_MaskTypeParam::fTXT_ColorSourceRel, 0.0f, 1.0f,
     0.5f,
     "stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, stop:0.375 #7faf7f, stop:0.499 "
     "#7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, stop:0.875 #7fef7f, "
     "stop:1 #7f7fef",
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Color source")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Specularity"), &SSePa_MaskTypeParam::fTXT_SpecularityRel, 1.0f, 256.0f,
     1.0f, "stop:0 #0f0f0f, stop:0.25 #2f2f2f, stop:0.75 #dfdfdf, stop:1 #efefef",
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Specularity")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Image structure"), &SSePa_MaskTypeParam::fTXT_ImageStructureRel, 0.0f,
     2.0f, 1.0f,
     "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, stop:0.33 "
     "#8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, "
     "stop:0.66 #4f4f4f, stop:0.661 #afafaf, stop:0.77 #afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 "
     "#bfbfbf, stop:1.0 #bfbfbf",
     QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Image Structure")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Distortion horizontal"), &SSePa_MaskTypeParam::fTXT_DistortHRel, -1.0f,
     1.0f, 0.0f, kGrey, QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Distortion Horizontal")},
    {QT_TRANSLATE_NOOP("CSePa_TypePages", "Distortion vertical"), &SSePa_MaskTypeParam::fTXT_DistortVRel, -1.0f, 1.0f,
     0.5f, kGrey, QT_TRANSLATE_NOOP("CSePa_TypePages", "tooltip Selective Painter Window Texture Distortion Vertical")},
};

float RelativeDefault(const SSliderDef &d)
{
    return (d.def - d.min) / (d.max - d.min);
}

// The engine's name of a load status, for the console.
const char *StatusName(int status)
{
    switch (status) {
    case -8: return "MP_NOPATH";
    case -7: return "MP_NORESOLUTION";
    case -2: return "MP_ZEROPOINTER";
    case -1: return "MP_OUTOFMEMORY";
    default: return "___UNKNOWN___";
    }
}

// Reads a colour tag's replacement as a hexadecimal number ("#" optional).
bool TagColor(const char *tag, QColor *colour)
{
    QString text = ReplaceStyleTags(QString::fromLatin1(tag)).trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    const uint rgb = text.toUInt(&ok, 16);
    if (!ok || text.isEmpty())
        return false;
    *colour = QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
    return true;
}

} // namespace

// ------------------------------------------------------------ type stack

CSePa_TypeControlStack::CNestedTypeControl::CNestedTypeControl(QWidget *parent, QWidget *anchor)
    : QWidget(parent), m_pAnchor(anchor)
{
    setObjectName(QStringLiteral("TypeControl"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
}

void CSePa_TypeControlStack::CNestedTypeControl::UpdateBackground()
{
    if (!m_pAnchor)
        return;
    m_pAnchor->adjustSize();
    const int h = m_pAnchor->height();
    const int top = mapTo(m_pAnchor, QPoint(0, 0)).y();
    const int bottom = top + height();
    if (h < 1)
        return;
    const float t1 = float(top) / float(h);
    const float t2 = float(bottom) / float(h);
    QColor from, to;
    if (!TagColor("STYLE_BOXCOLOR+1", &from) || !TagColor("STYLE_BOXCOLOR", &to))
        return;
    const QColor start = GUI::LerpColor(from, to, t1).darker(115);
    const QColor end = GUI::LerpColor(from, to, t2).darker(115);
    QString style = QStringLiteral("#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
                                   "#ColorStart, stop: 1 #ColorEnd); }");
    style.replace(QStringLiteral("ColorStart"), ScaledColorToHex(start.red(), start.green(), start.blue(), 1.0f));
    style.replace(QStringLiteral("ColorEnd"), ScaledColorToHex(end.red(), end.green(), end.blue(), 1.0f));
    // Setting an unchanged sheet would polish again and resize again.
    if (styleSheet() != style)
        setStyleSheet(style);
}

void CSePa_TypeControlStack::CNestedTypeControl::showEvent(QShowEvent *event)
{
    UpdateBackground();
    QWidget::showEvent(event);
}

void CSePa_TypeControlStack::CNestedTypeControl::resizeEvent(QResizeEvent *event)
{
    UpdateBackground();
    QWidget::resizeEvent(event);
}

CSePa_TypeControlStack::CSePa_TypeControlStack(QWidget *parent) : QStackedWidget(parent)
{
    addWidget(new CNestedTypeControl(this, nullptr));
}

void CSePa_TypeControlStack::AddKindPages(QWidget *anchor)
{
    for (int kind = 0; kind < 4; ++kind)
        addWidget(new CNestedTypeControl(this, anchor));
}

CSePa_TypeControlStack::CNestedTypeControl *CSePa_TypeControlStack::KindPage(int kind) const
{
    return kind >= 0 && kind + 1 < count() ? static_cast<CNestedTypeControl *>(widget(kind + 1)) : nullptr;
}

void CSePa_TypeControlStack::ShowTypePage(bool show)
{
    int page = show ? m_iCurrentType + 1 : 0;
    if (page < 0 || page >= count())
        page = 0;
    if (page == currentIndex())
        return;
    setCurrentIndex(page);
    for (int i = 0; i < count(); ++i)
        widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding, i == page ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    adjustSize();
}

void CSePa_TypeControlStack::enterEvent(QEnterEvent *event)
{
    if (m_iCurrentType == 3)
        emit SigEnter();
    QStackedWidget::enterEvent(event);
}

void CSePa_TypeControlStack::leaveEvent(QEvent *event)
{
    if (m_iCurrentType == 3)
        emit SigLeave();
    QStackedWidget::leaveEvent(event);
}

// ------------------------------------------------------------ type pages

CSePa_TypePages::CSePa_TypePages(CSelectivePainter *dialog, CSePa_TypeControlStack *stack)
    : QObject(stack), m_pDialog(dialog), m_pStack(stack)
{
    if (CSePa_TypeControlStack::CNestedTypeControl *page = stack->KindPage(SePa::Composite))
        BuildCompositePanel(page->PageLayout());
    if (CSePa_TypeControlStack::CNestedTypeControl *page = stack->KindPage(SePa::Texture))
        BuildTexturePanel(page->PageLayout());
}

CSePa_TypePages::CSePa_TypePages(CSelectivePainter *dialog, QWidget *compositePage, QWidget *texturePage,
                                 QObject *parent)
    : QObject(parent), m_pDialog(dialog), m_pStack(nullptr)
{
    auto layoutOf = [](QWidget *page) {
        auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
        return layout ? layout : (page->layout() ? nullptr : new QVBoxLayout(page));
    };
    if (compositePage)
        if (QVBoxLayout *layout = layoutOf(compositePage))
            BuildCompositePanel(layout);
    if (texturePage)
        if (QVBoxLayout *layout = layoutOf(texturePage))
            BuildTexturePanel(layout);
}

void CSePa_TypePages::BuildCompositePanel(QVBoxLayout *layout)
{
    QWidget *page = layout->parentWidget();
    layout->setContentsMargins(9, 9, 9, 9);
    m_pCompositeThumb = new CSePa_Thumbnail(1, page);
    m_pCompositeThumb->SetThumbnailSize(QSize(202, 151));
    m_pCompositeThumb->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Composite Image Selector")));
    m_pCompositeThumb->Clear();
    connect(m_pCompositeThumb, &QPushButton::clicked, this, &CSePa_TypePages::COM_OnImageClicked);
    layout->addWidget(m_pCompositeThumb, 0, Qt::AlignHCenter);

    struct SButtonDef
    {
        const char *icon;
        bool checkable;
        const char *toolTip;
        void (CSePa_TypePages::*slot)();
    };
    static const SButtonDef buttons[4] = {
        {"SP_Tiling", true, QT_TR_NOOP("tooltip Selective Painter Window Composite Image Tiling"),
         &CSePa_TypePages::COM_OnTiling},
        {"SP_AspectLock", true, QT_TR_NOOP("tooltip Selective Painter Window Composite Image Auto Aspect"),
         &CSePa_TypePages::COM_OnAutoAspect},
        {"SP_ComposingMirror", false, QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Horizontally"),
         &CSePa_TypePages::COM_OnImageFlipX},
        {"SP_ComposingFlip", false, QT_TR_NOOP("tooltip Selective Painter Window Composite Image Flip Vertically"),
         &CSePa_TypePages::COM_OnImageFlipY},
    };
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            row->addSpacing(13);
        auto *b = new GUI::CPushButton(page, true);
        b->setFixedSize(26, 26);
        b->setIcon(GUI::ThemeIcon(buttons[i].icon));
        b->setCheckable(buttons[i].checkable);
        b->setToolTip(WrapToolTip(tr(buttons[i].toolTip)));
        connect(b, &QPushButton::clicked, this, buttons[i].slot);
        m_apComButtons[i] = b;
        row->addWidget(b);
    }
    row->addStretch(1);
    layout->addLayout(row);

    void (CSePa_TypePages::*handlers[5])() = {&CSePa_TypePages::COM_OnAspect, &CSePa_TypePages::COM_OnZoom,
                                           &CSePa_TypePages::COM_OnScrollH, &CSePa_TypePages::COM_OnScrollV,
                                           &CSePa_TypePages::COM_OnLuminance};
    for (int i = 0; i < 5; ++i) {
        const SSliderDef &d = kCompositeSliders[i];
        auto *s = new GUI::CSlider(page, tr(d.title), tr("-"), tr("+"));
        s->SetGrooveGradient(QString::fromLatin1(d.stops));
        s->SetResetValueRelative(RelativeDefault(d));
        s->setToolTip(WrapToolTip(tr(d.toolTip)));
        connect(s, &GUI::CSlider::SigValueChanged, this, handlers[i]);
        m_apComposite[i] = s;
        layout->addWidget(s);
    }
    CreateDefaultsRow(layout, &m_pCompositeDefaults);
}

void CSePa_TypePages::BuildTexturePanel(QVBoxLayout *layout)
{
    QWidget *page = layout->parentWidget();
    layout->setContentsMargins(9, 9, 9, 9);
    m_pTextureThumb = new CSePa_Thumbnail(1, page);
    m_pTextureThumb->SetThumbnailSize(QSize(151, 151));
    m_pTextureThumb->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Texture Selector")));
    m_pTextureThumb->Clear();
    connect(m_pTextureThumb, &QPushButton::clicked, this, &CSePa_TypePages::TXT_OnTextureClicked);
    layout->addWidget(m_pTextureThumb, 0, Qt::AlignHCenter);

    void (CSePa_TypePages::*handlers[10])() = {
        &CSePa_TypePages::TXT_OnScale,       &CSePa_TypePages::TXT_OnLuminance,      &CSePa_TypePages::TXT_OnGammaR,
        &CSePa_TypePages::TXT_OnGammaG,      &CSePa_TypePages::TXT_OnGammaB,         &CSePa_TypePages::TXT_OnColorSource,
        &CSePa_TypePages::TXT_OnSpecularity, &CSePa_TypePages::TXT_OnImageStructure, &CSePa_TypePages::TXT_OnDistortH,
        &CSePa_TypePages::TXT_OnDistortV};
    for (int i = 0; i < 10; ++i) {
        const SSliderDef &d = kTextureSliders[i];
        auto *s = new GUI::CSlider(page, tr(d.title), tr("-"), tr("+"));
        s->SetGrooveGradient(QString::fromLatin1(d.stops));
        s->SetResetValueRelative(RelativeDefault(d));
        s->setToolTip(WrapToolTip(tr(d.toolTip)));
        connect(s, &GUI::CSlider::SigValueChanged, this, handlers[i]);
        m_apTexture[i] = s;
        layout->addWidget(s);
    }
    CreateDefaultsRow(layout, &m_pTextureDefaults);
}

void CSePa_TypePages::CreateDefaultsRow(QBoxLayout *layout, QPushButton **button)
{
    if (!button || !layout)
        return;
    if (layout->count() > 0)
        layout->addSpacing(20);
    auto *row = new QHBoxLayout();
    auto *b = new GUI::CPushButton(layout->parentWidget(), true);
    b->setFixedSize(26, 26);
    b->setIcon(GUI::ThemeIcon(QStringLiteral("SP_ToDefault")));
    b->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Defaults")));
    connect(b, &QPushButton::clicked, this, &CSePa_TypePages::Common_OnDefaults);
    row->addWidget(b, 0, Qt::AlignLeft);
    layout->addLayout(row);
    *button = b;
}

GUI::CSlider *CSePa_TypePages::CompositeSlider(int i) const
{
    return i >= 0 && i < 5 ? m_apComposite[i] : nullptr;
}

GUI::CSlider *CSePa_TypePages::TextureSlider(int i) const
{
    return i >= 0 && i < 10 ? m_apTexture[i] : nullptr;
}

QPushButton *CSePa_TypePages::TilingButton() const
{
    return m_apComButtons[0];
}

QPushButton *CSePa_TypePages::AutoAspectButton() const
{
    return m_apComButtons[1];
}

QPushButton *CSePa_TypePages::MirrorButton() const
{
    return m_apComButtons[2];
}

QPushButton *CSePa_TypePages::FlipButton() const
{
    return m_apComButtons[3];
}

// ------------------------------------------------------------ selection

SSePa_MaskTypeParam *CSePa_TypePages::SelectedParam(int type) const
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    if (!masks.HasSelectedMask() || masks.selected.type != type)
        return nullptr;
    return masks.GetParam(masks.selected);
}

SSePa_MaskTypeParam *CSePa_TypePages::SelectedParam() const
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    return masks.HasSelectedMask() ? masks.GetParam(masks.selected) : nullptr;
}

bool CSePa_TypePages::SelectedIsActive() const
{
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    if (!masks.HasSelectedMask())
        return false;
    const TSePa_MaskBuffer *buffer = masks.GetBuffer(masks.selected);
    return buffer && buffer->pParam->bActive;
}

void CSePa_TypePages::Recalculate(quint32 flags)
{
    m_pDialog->Painter().CalcResult(nullptr);
    emit SigUpdate(flags);
}

void CSePa_TypePages::SliderChanged(float SSePa_MaskTypeParam::*field, GUI::CSlider *slider)
{
    SSePa_MaskTypeParam *param = SelectedParam();
    if (!param)
        return; // without a selection the edit has nowhere to go
    param->*field = slider->GetValueRelative();
    Recalculate(1);
}

// ------------------------------------------------------------ composite

bool CSePa_TypePages::LoadImage()
{
    SSePa_MaskTypeParam *param = SelectedParam(SePa::Composite);
    if (!param)
        return false;
    const SSePa_LibraryServices &services = SePa_GetLibraryServices();
    const QString path = services.getOpenImageFileName ? services.getOpenImageFileName() : QString();
    if (path.isEmpty())
        return false;

    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    TSePa_ImageBuffer *slot = m_pDialog->Painter().Images().GetBuffer(masks.selected.Index());
    int status = -2;
    int fileWidth = 0, fileHeight = 0;
    if (slot && slot->HasPixels()) {
        // The loader writes the pixels only on success; the sizes wait for it.
        status = services.loadImageScaledRGB48
                     ? services.loadImageScaledRGB48(path, slot->Width(), slot->Height(), slot->GetData(), &fileWidth,
                                                     &fileHeight, true)
                     : -1;
        if (status == 0) {
            slot->pParam->bOccupied = true;
            param->strCOM_ImagePath = path;
            param->iCOM_OriginalWidth = fileWidth;
            param->iCOM_OriginalHeight = fileHeight;
        }
    }
    if (status == 0)
        std::cout << "CSePa_MaskControls::LoadImage() -> "
                  << QStringLiteral("Size: %1 / %2   File: %3")
                         .arg(param->iCOM_OriginalWidth)
                         .arg(param->iCOM_OriginalHeight)
                         .arg(path)
                         .toStdString()
                  << std::endl;
    else
        std::cout << "CSePa_MaskControls::LoadImage() -> " << StatusName(status) << std::endl;
    if (status == 0)
        return true;

    QString reason;
    switch (status) {
    case -7: reason = tr("Die Bildgröße ist ungültig."); break;
    case -2: reason = tr("Es ist kein Bildspeicher vorhanden."); break;
    case -1: reason = tr("Die Datei konnte nicht gelesen werden."); break;
    default: reason = tr("Unbekannter Fehler (%1).").arg(status); break;
    }
    SePa_ShowFailure(m_pDialog, tr("Bild einladen"),
                     tr("Das Bild konnte nicht eingeladen werden:\n%1\n%2").arg(path, reason));
    return false;
}

void CSePa_TypePages::RemoveImage()
{
    if (!SelectedParam(SePa::Composite))
        return;
    CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    TSePa_ImageBuffer *slot = m_pDialog->Painter().Images().GetBuffer(masks.selected.Index());
    if (!slot || !slot->HasPixels())
        return;
    std::cout << "CSePa_MaskControls::RemoveImage()" << std::endl;
    slot->SetCheckerboard();
}

void CSePa_TypePages::COM_OnImageClicked()
{
    if (LoadImage())
        Recalculate(17);
}

void CSePa_TypePages::COM_OnAspect()
{
    SliderChanged(&SSePa_MaskTypeParam::fCOM_AspectRel, m_apComposite[0]);
}

void CSePa_TypePages::COM_OnZoom()
{
    SliderChanged(&SSePa_MaskTypeParam::fCOM_ZoomRel, m_apComposite[1]);
}

void CSePa_TypePages::COM_OnScrollH()
{
    SliderChanged(&SSePa_MaskTypeParam::fCOM_ScrollHRel, m_apComposite[2]);
}

void CSePa_TypePages::COM_OnScrollV()
{
    SliderChanged(&SSePa_MaskTypeParam::fCOM_ScrollVRel, m_apComposite[3]);
}

void CSePa_TypePages::COM_OnLuminance()
{
    SliderChanged(&SSePa_MaskTypeParam::fCOM_LuminanceRel, m_apComposite[4]);
}

void CSePa_TypePages::COM_OnTiling()
{
    SSePa_MaskTypeParam *param = SelectedParam();
    if (!param)
        return;
    param->bCOM_Tiling = TilingButton()->isChecked();
    Recalculate(1);
}

void CSePa_TypePages::COM_OnAutoAspect()
{
    SSePa_MaskTypeParam *param = SelectedParam();
    if (!param)
        return;
    param->bCOM_AutoAspect = AutoAspectButton()->isChecked();
    Recalculate(1);
}

void CSePa_TypePages::Flip(bool horizontal)
{
    std::cout << (horizontal ? "CSePa_MaskControls::COM_OnImageFlipX()" : "CSePa_MaskControls::COM_OnImageFlipY()")
              << std::endl;
    if (!SelectedParam(SePa::Composite))
        return;
    try {
        const int index = m_pDialog->Painter().Masks().selected.Index();
        if (horizontal)
            m_pDialog->Painter().Images().Mirror(index);
        else
            m_pDialog->Painter().Images().Flip(index);
        Recalculate(17);
    } catch (const std::exception &e) {
        m_pDialog->ShowSystemError(e, false);
    }
}

void CSePa_TypePages::COM_OnImageFlipX()
{
    Flip(true);
}

void CSePa_TypePages::COM_OnImageFlipY()
{
    Flip(false);
}

// ------------------------------------------------------------ texture

void CSePa_TypePages::TXT_OnTextureClicked()
{
    SSePa_MaskTypeParam *param = SelectedParam(SePa::Texture);
    emit SigSelectTexture(param ? param->iTXT_TextureIdx : -1);
}

void CSePa_TypePages::TXT_OnSelect(int index)
{
    std::cout << "CSePa_MaskControls::TXT_OnSelect() -> Index: " << index << std::endl;
    SSePa_MaskTypeParam *param = SelectedParam();
    if (!param)
        return;
    param->iTXT_TextureIdx = index;
    Recalculate(17);
}

void CSePa_TypePages::TXT_OnScale()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_ScaleRel, m_apTexture[0]);
}

void CSePa_TypePages::TXT_OnLuminance()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_LuminanceRel, m_apTexture[1]);
}

void CSePa_TypePages::TXT_OnGammaR()
{
    std::cout << "CSePa_MaskControls::TXT_OnGammaR()" << std::endl;
    SliderChanged(&SSePa_MaskTypeParam::fTXT_GammaRRel, m_apTexture[2]);
}

void CSePa_TypePages::TXT_OnGammaG()
{
    std::cout << "CSePa_MaskControls::TXT_OnGammaG()" << std::endl;
    SliderChanged(&SSePa_MaskTypeParam::fTXT_GammaGRel, m_apTexture[3]);
}

void CSePa_TypePages::TXT_OnGammaB()
{
    std::cout << "CSePa_MaskControls::TXT_OnGammaB()" << std::endl;
    SliderChanged(&SSePa_MaskTypeParam::fTXT_GammaBRel, m_apTexture[4]);
}

void CSePa_TypePages::TXT_OnColorSource()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_ColorSourceRel, m_apTexture[5]);
}

void CSePa_TypePages::TXT_OnSpecularity()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_SpecularityRel, m_apTexture[6]);
}

void CSePa_TypePages::TXT_OnImageStructure()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_ImageStructureRel, m_apTexture[7]);
}

void CSePa_TypePages::TXT_OnDistortH()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_DistortHRel, m_apTexture[8]);
}

void CSePa_TypePages::TXT_OnDistortV()
{
    SliderChanged(&SSePa_MaskTypeParam::fTXT_DistortVRel, m_apTexture[9]);
}

void CSePa_TypePages::Common_OnDefaults()
{
    std::cout << "CSePa_MaskControls::Common_OnDefaults()" << std::endl;
    SSePa_MaskTypeParam *param = SelectedParam();
    if (!param)
        return;
    param->SetDefaults();
    Recalculate(1);
}

// ------------------------------------------------------------ refresh

void CSePa_TypePages::UpdateImageParam()
{
    m_CompositeContent = SSePa_ThumbnailContent();
    SSePa_MaskTypeParam *param = SelectedParam(SePa::Composite);
    if (!param || param->iTypeKind != 2)
        return;
    std::cout << "CSePa_MaskControls::UpdateImageParam()" << std::endl;
    if (param->strCOM_ImagePath.isEmpty())
        return;
    const CSePa_MaskContainer &masks = m_pDialog->Painter().Masks();
    TSePa_ImageBuffer *slot = m_pDialog->Painter().Images().GetBuffer(masks.selected.Index());
    if (slot)
        m_CompositeContent = SSePa_ThumbnailContent(SImageRef(slot->GetData(), slot->GetSize()));
    m_bCompositeThumbCurrent = false;
}

void CSePa_TypePages::UpdateTextureParam()
{
    m_TextureContent = SSePa_ThumbnailContent();
    SSePa_MaskTypeParam *param = SelectedParam(SePa::Texture);
    if (!param || param->iTypeKind != 3)
        return;
    std::cout << "CSePa_MaskControls::UpdateTextureParam()" << std::endl;
    if (param->iTXT_TextureIdx < 0)
        return;
    m_TextureContent = SSePa_ThumbnailContent(param->iTXT_TextureIdx, false, false);
    m_bTextureThumbCurrent = false;
}

void CSePa_TypePages::UpdateControls()
{
    const bool active = SelectedIsActive();
    const SSePa_MaskTypeParam defaults;

    if (m_pCompositeThumb) {
        if (!m_CompositeContent.image.IsValid()) {
            m_pCompositeThumb->Clear();
        } else if (!m_bCompositeThumbCurrent) {
            m_pCompositeThumb->SetImage(m_CompositeContent);
            m_bCompositeThumbCurrent = true;
        }
        const SSePa_MaskTypeParam *param = SelectedParam(SePa::Composite);
        const SSePa_MaskTypeParam shown = param ? *param : defaults;
        for (int i = 0; i < 5; ++i)
            m_apComposite[i]->SetValueRelative(shown.*(kCompositeSliders[i].field), true);
        {
            const QSignalBlocker b1(TilingButton()), b2(AutoAspectButton());
            TilingButton()->setChecked(shown.bCOM_Tiling);
            AutoAspectButton()->setChecked(shown.bCOM_AutoAspect);
        }
        const bool enabled = param && active && !shown.strCOM_ImagePath.isEmpty();
        m_pCompositeThumb->setEnabled(param && active);
        for (int i = 1; i < 5; ++i)
            m_apComposite[i]->SetEnabled(enabled);
        for (GUI::CPushButton *b : m_apComButtons)
            b->setEnabled(enabled);
        m_apComposite[0]->SetEnabled(enabled && !shown.bCOM_AutoAspect);
        m_pCompositeDefaults->setEnabled(enabled && shown.DiffersFrom(defaults));
    }

    if (m_pTextureThumb) {
        if (m_TextureContent.iTextureIndex < 0) {
            m_pTextureThumb->Clear();
        } else if (!m_bTextureThumbCurrent) {
            m_pTextureThumb->SetTexture(m_TextureContent);
            m_bTextureThumbCurrent = true;
        }
        const SSePa_MaskTypeParam *param = SelectedParam(SePa::Texture);
        const SSePa_MaskTypeParam shown = param ? *param : defaults;
        for (int i = 0; i < 10; ++i)
            m_apTexture[i]->SetValueRelative(shown.*(kTextureSliders[i].field), true);
        const bool enabled = param && active && shown.iTXT_TextureIdx >= 0;
        m_pTextureThumb->setEnabled(param && active);
        for (GUI::CSlider *s : m_apTexture)
            s->SetEnabled(enabled);
        m_pTextureDefaults->setEnabled(enabled && shown.DiffersFrom(defaults));
    }
}

void CSePa_TypePages::Update(quint32 flags)
{
    if (flags & 16u) {
        UpdateImageParam();
        UpdateTextureParam();
    }
    UpdateControls();
}

void CSePa_TypePages::ClearThumbnails()
{
    m_CompositeContent = SSePa_ThumbnailContent();
    m_TextureContent = SSePa_ThumbnailContent();
    if (m_pCompositeThumb)
        m_pCompositeThumb->Clear();
    if (m_pTextureThumb)
        m_pTextureThumb->Clear();
}

void CSePa_TypePages::ClearThumbnail(int kind)
{
    if (kind == SePa::Composite && m_pCompositeThumb)
        m_pCompositeThumb->Clear();
    if (kind == SePa::Texture && m_pTextureThumb)
        m_pTextureThumb->Clear();
}
