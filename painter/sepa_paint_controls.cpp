// The selective painter's tool bar (modes, toggles, brush and pick sliders).
#include "painter/sepa_paint_controls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>

#include <iostream>

#include "app/CShortcutManager.h"
#include "gui/CButtonGroup.h"
#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "gui/hide_capsules.h"
#include "gui/theme_icons.h"
#include "operators/painting/selective_brush.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_image.h"

namespace {

// Qt word-wraps a tool tip only when it is rich text, so the tags keep long tips from becoming one
// wide line. The text goes in unescaped: a "<" or "&" in a translation is read as markup.
QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QIcon ThemeIcon(const char *name)
{
    return GUI::ThemeIcon(name);
}

} // namespace

// Builds the three control groups from left to right, then the Escape key, and ends by resetting
// the paint settings. That last step goes through the owner to its painter, so the owner must have
// its painter ready before it creates this panel.
CSePa_PaintControls::CSePa_PaintControls(CSelectivePainter *owner) : GUI::CGlobalSectionFrame(owner), m_pDialog(owner)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto *layout = new QHBoxLayout(this);
    // Read once, so the spacing is fixed at construction and does not follow a later resize. An
    // owner 1600 pixels wide gets 30 between the groups and 20 between the sliders, one of 1200
    // gets 10 for both.
    const int width = owner ? owner->width() : 0;
    layout->addItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    CreateModeButtons(layout);
    layout->addSpacing(GroupSpacing(width));
    CreateToggles(layout);
    layout->addSpacing(GroupSpacing(width));
    CreateSliders(layout, SliderSpacing(width));
    layout->addItem(new QSpacerItem(10, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));

    // Window-wide, so Escape works wherever the focus is in the window. It starts disabled and
    // OnEdit enables it only while a mode is active; otherwise it would take the key from the rest
    // of the window.
    m_pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WindowShortcut);
    m_pEscape->setEnabled(false);
    connect(m_pEscape, &QShortcut::activated, this, &CSePa_PaintControls::OnStopPainting);
    Reset();
}

// The index of a button in the table is also its id in the group and its place in m_apModeButtons.
// OnEdit, ModeButton and CreateShortcuts rely on that order, so a moved or added row has to be
// followed in all of them.
void CSePa_PaintControls::CreateModeButtons(QHBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pModes = new GUI::CButtonGroup(true, this);
    // The static table holds the untranslated texts, which QT_TR_NOOP only marks for the
    // translation tools. The look-up by tr() happens per button below, in the language set when
    // the panel is built.
    static const struct {
        const char *icon;
        const char *tip;
    } buttons[7] = {
        {"SP_paint_add", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Add")},
        {"SP_paint_add_clip", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Add Clip")},
        {"SP_paint_sub", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Subtract")},
        {"SP_paint_sub_clip", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Subtract Clip")},
        {"SP_paint_smooth", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Smooth")},
        {"SP_create_mask", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Pick")},
        {"SP_fill_mask", QT_TR_NOOP("tooltip Selective Painter Window Paint Mode Fill")},
    };
    for (int i = 0; i < 7; ++i) {
        auto *button = new GUI::CPushButton(this);
        button->setFixedSize(26, 26);
        button->setCheckable(true);
        button->setChecked(false);
        button->setIcon(ThemeIcon(buttons[i].icon));
        button->setToolTip(WrapToolTip(tr(buttons[i].tip)));
        m_pModes->AddButton(button, i);
        m_apModeButtons[i] = button;
        row->addWidget(button);
        // Add, Add Clip | Subtract, Subtract Clip | Smooth | Pick, Fill
        if (i == 1 || i == 3 || i == 4)
            row->addSpacing(10);
    }
    layout->addLayout(row, 1);
    connect(m_pModes, &GUI::CButtonGroup::SigButtonPressed, this, &CSePa_PaintControls::OnEdit);
}

// Makes two places in the row, each a capsule with one brush button and one pick button: fill and
// colour in the first, ray cast and luminance in the second. UpdateVisibility switches both
// capsules to the same page, so the user sees either the brush pair or the pick pair.
void CSePa_PaintControls::CreateToggles(QHBoxLayout *layout)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pBrushGroup = new QButtonGroup(this);
    m_pBrushGroup->setExclusive(true);
    m_pPickGroup = new QButtonGroup(this);
    m_pPickGroup->setExclusive(true);
    static const struct {
        const char *icon;
        const char *tip;
    } brush[2] = {{"SP_mode_fill", QT_TR_NOOP("tooltip Selective Painter Window Brush Mode Fill")},
                  {"SP_mode_raycast", QT_TR_NOOP("tooltip Selective Painter Window Brush Mode Raycast")}},
      pick[2] = {{"SP_create_fromcolor", QT_TR_NOOP("tooltip Selective Painter Window Pick Mode Color")},
                 {"SP_create_fromluminance", QT_TR_NOOP("tooltip Selective Painter Window Pick Mode Luminanz")}};
    auto makeButton = [this](const char *icon, const char *tip) {
        auto *button = new QPushButton(this);
        button->setFixedSize(26, 26);
        button->setCheckable(true);
        button->setChecked(false);
        button->setIcon(ThemeIcon(icon));
        button->setToolTip(WrapToolTip(tr(tip)));
        return button;
    };
    for (int i = 0; i < 2; ++i) {
        m_apToggles[i] = new GUI::CPushButtonHideCapsule(this);
        m_apBrushMode[i] = makeButton(brush[i].icon, brush[i].tip);
        m_apPickMode[i] = makeButton(pick[i].icon, pick[i].tip);
        // The button ids 0 and 1 become the flags of the settings: OnBrushMode and OnPickMode
        // store id == 1, and ShowParam uses the flag as the index when it goes the other way.
        m_pBrushGroup->addButton(m_apBrushMode[i], i);
        m_pPickGroup->addButton(m_apPickMode[i], i);
        // Both capsules hold their buttons in the same order.
        m_iBrushPage = m_apToggles[i]->AddObject(m_apBrushMode[i]);
        m_iPickPage = m_apToggles[i]->AddObject(m_apPickMode[i]);
        row->addWidget(m_apToggles[i], 0, Qt::AlignVCenter);
    }
    layout->addLayout(row, 1);
    // idPressed comes from a press or a click(), not from setChecked(). ShowParam can therefore
    // check the buttons without these slots writing to the record.
    connect(m_pBrushGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnBrushMode);
    connect(m_pPickGroup, &QButtonGroup::idPressed, this, &CSePa_PaintControls::OnPickMode);
}

// Creates five sliders for four places: size and tolerance share a capsule because drawing needs
// the one and picking the other. The page numbers returned by AddObject are kept for
// UpdateVisibility and CreateShortcuts.
void CSePa_PaintControls::CreateSliders(QHBoxLayout *layout, int spacing)
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    auto makeSlider = [this](const QString &title, int min, int max, const char *tip) {
        auto *slider = new GUI::CSlider(this, title, tr("-"), tr("+"), QStringLiteral("%"), min, max, -1);
        slider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        slider->setMinimumWidth(110);
        slider->setMaximumWidth(220);
        slider->setToolTip(WrapToolTip(tr(tip)));
        // Only a starting value; ShowParam replaces it with the default from the selected mask's
        // record.
        slider->SetResetValueRelative(0.0f);
        return slider;
    };
    // The one range that starts at 1 instead of 0, so the slider cannot be set to a brush of no
    // size.
    m_pSize = makeSlider(tr("Size"), 1, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Size"));
    m_pSize->SetQuantisedStepping(true);
    m_pTolerance = makeSlider(tr("Toleranz"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Pick Tolerance"));
    m_pOpacity = makeSlider(tr("Opacity"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Opacity"));
    m_pEdge = makeSlider(tr("Edgedetect"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Edgedetect"));
    m_pSoftness = makeSlider(tr("Softness"), 0, 100, QT_TR_NOOP("tooltip Selective Painter Window Brush Softness"));
    connect(m_pSize, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnBrushSize);
    connect(m_pTolerance, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnTolerance);
    connect(m_pOpacity, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnOpacity);
    connect(m_pEdge, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnEdgeDetect);
    connect(m_pSoftness, &GUI::CSlider::SigValueChanged, this, &CSePa_PaintControls::OnSoftness);

    m_pSizeCapsule = new GUI::CSliderHideCapsule(this);
    m_iSizePage = m_pSizeCapsule->AddObject(m_pSize);
    m_iTolerancePage = m_pSizeCapsule->AddObject(m_pTolerance);
    m_pOpacityCapsule = new GUI::CSliderHideCapsule(this);
    m_iOpacityPage = m_pOpacityCapsule->AddObject(m_pOpacity);
    m_pEdgeCapsule = new GUI::CSliderHideCapsule(this);
    m_iEdgePage = m_pEdgeCapsule->AddObject(m_pEdge);
    m_pSoftnessCapsule = new GUI::CSliderHideCapsule(this);
    m_iSoftnessPage = m_pSoftnessCapsule->AddObject(m_pSoftness);
    GUI::CSliderHideCapsule *capsules[4] = {m_pSizeCapsule, m_pOpacityCapsule, m_pEdgeCapsule, m_pSoftnessCapsule};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            row->addSpacing(spacing);
        row->addWidget(capsules[i], 0, Qt::AlignVCenter);
    }
    layout->addLayout(row, 1);
}

// Null for an id outside 0 to 6, which includes the -1 used for "no mode".
QPushButton *CSePa_PaintControls::ModeButton(int id) const
{
    return id >= 0 && id < 7 ? m_apModeButtons[id] : nullptr;
}

// Needs the result image to be in place, because the brush scale is worked out from its width and
// height. Without a valid image the scale is 0.5. Call it again when an image of another size is
// loaded.
void CSePa_PaintControls::InitPaintParams()
{
    const SImageRef result = m_pDialog->GetResultImage();
    const float scale = result.IsValid() ? MP_UI_ScaleBrushSize(1.0f, result.m_iWidth, result.m_iHeight) : 0.5f;
    m_pDialog->Painter().PaintParams().InitAll(scale);
    m_pModes->SetSelected(-1, true);
}

// Changes the records only. The sliders and toggles keep what they show until ShowParam is called.
void CSePa_PaintControls::Reset()
{
    m_pDialog->Painter().PaintParams().ResetAll();
}

CSePa_PaintParam *CSePa_PaintControls::GetParam(const CSePa_MaskDescription &description)
{
    CSePa_PaintParams &params = m_pDialog->Painter().PaintParams();
    // Has to stay a reference: the test below recognises the fallback record by its address, and a
    // copy would never match it.
    CSePa_PaintParam &record = params.Get(description);
    if (&record == &params.Fallback())
        record.Reset();
    return &record;
}

// The handlers pass lambdas that capture their locals by reference, so the edit has to run before
// editPaintParam returns and must not be stored for later.
void CSePa_PaintControls::EditSelected(const std::function<void(CSePa_PaintParam &)> &edit)
{
    CSePa_Painter &painter = m_pDialog->Painter();
    painter.Records().editPaintParam(painter.Masks().selected, edit);
}

CSePa_PaintParam *CSePa_PaintControls::Selected()
{
    return GetParam(m_pDialog->Painter().Masks().selected);
}

// Fills the controls from the record, never the other way round. The true in SetValueRelative
// keeps the sliders silent; otherwise each one would run its handler, write the value back into
// the record and send SigUpdate. Without a selected mask the controls show the fallback's
// defaults.
void CSePa_PaintControls::ShowParam()
{
    const CSePa_PaintParam *p = Selected();
    const SSePa_PaintValues &v = p->values;
    const SSePa_PaintValues &d = p->defaults;
    m_pSize->SetValueRelative(v.m_fBrushSizeRel, true);
    m_pTolerance->SetValueRelative(v.m_fToleranceRel, true);
    m_pOpacity->SetValueRelative(v.m_fOpacityRel, true);
    m_pEdge->SetValueRelative(v.m_fEdgeDetectRel, true);
    m_pSoftness->SetValueRelative(v.m_fSoftnessRel, true);
    m_pSize->SetResetValueRelative(d.m_fBrushSizeRel);
    m_pTolerance->SetResetValueRelative(d.m_fToleranceRel);
    m_pOpacity->SetResetValueRelative(d.m_fOpacityRel);
    m_pEdge->SetResetValueRelative(d.m_fEdgeDetectRel);
    m_pSoftness->SetResetValueRelative(d.m_fSoftnessRel);
    // Checking one button is enough, since the groups are exclusive and release the other one.
    // With ray cast on, index 1 is checked and index 0 goes off.
    m_apBrushMode[v.m_bRayCastEnabled ? 1 : 0]->setChecked(true);
    m_apPickMode[v.m_bPickLuminanceEnabled ? 1 : 0]->setChecked(true);
    UpdateVisibility();
}

// Chooses a page for each capsule from the mode, with -1 where nothing applies. Drawing gets the
// brush toggles and four sliders, Pick the pick toggles and the tolerance, Fill the opacity alone.
// On a page other than 0 all three conditions are false, so every capsule gets -1.
void CSePa_PaintControls::UpdateVisibility()
{
    const bool page0 = m_pDialog->CurrentPage() == 0;
    const int mode = m_pDialog->Painter().GetMode();
    // A range test, so the draw modes must stay in one run from Mode_Add to Mode_Smooth, with no
    // other mode between them.
    const bool draw = page0 && mode >= CSePa_Painter::Mode_Add && mode <= CSePa_Painter::Mode_Smooth;
    const bool pick = page0 && mode == CSePa_Painter::Mode_Pick;
    const bool fill = page0 && mode == CSePa_Painter::Mode_Fill;
    m_pModes->SetEnabled(page0 && m_pDialog->Painter().Masks().HasSelectedMask());
    const int toggle = draw ? m_iBrushPage : pick ? m_iPickPage : -1;
    m_apToggles[0]->ShowObject(toggle);
    m_apToggles[1]->ShowObject(toggle);
    m_pSizeCapsule->ShowObject(draw ? m_iSizePage : pick ? m_iTolerancePage : -1);
    m_pOpacityCapsule->ShowObject(draw || fill ? m_iOpacityPage : -1);
    m_pEdgeCapsule->ShowObject(draw ? m_iEdgePage : -1);
    m_pSoftnessCapsule->ShowObject(draw ? m_iSoftnessPage : -1);
}

void CSePa_PaintControls::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    static const char *const modes[7] = {"paintModeAdd",   "paintModeAddClip", "paintModeSubtract",
                                         "paintModeSubtractClip", "paintModeSmooth", "paintModePick",
                                         "paintModeFill"};
    // The keys click the buttons instead of calling OnEdit, so the group's checked state follows
    // and a disabled button ignores its key. An action for which the manager returns no shortcut
    // is skipped.
    for (int i = 0; i < 7; ++i)
        if (QShortcut *s = manager->createShortcut(this, QString::fromLatin1(modes[i]), 0))
            connect(s, &QShortcut::activated, m_apModeButtons[i], &QAbstractButton::click);
    // The capsules hand out their buttons by index, as the toggles show them.
    for (int i = 0; i < 2; ++i) {
        QPushButton *button = m_apToggles[i]->GetObject(m_iBrushPage);
        if (!button)
            continue;
        const QString action = QString::fromLatin1(i == 0 ? "brushModeFill" : "brushModeRaycast");
        if (QShortcut *s = manager->createShortcut(this, action, 0))
            connect(s, &QShortcut::activated, button, &QAbstractButton::click);
    }
    // Not static, unlike the table of modes, because it holds this panel's own capsules and pages.
    // The size has two pairs of keys, A and B, which both step the same slider.
    const struct {
        const char *plus;
        const char *minus;
        GUI::CSliderHideCapsule *capsule;
        int page;
    } sliders[] = {{"brushSizePlusA", "brushSizeMinusA", m_pSizeCapsule, m_iSizePage},
                   {"brushSizePlusB", "brushSizeMinusB", m_pSizeCapsule, m_iSizePage},
                   {"brushOpacityPlus", "brushOpacityMinus", m_pOpacityCapsule, m_iOpacityPage},
                   {"brushEdgeDetectPlus", "brushEdgeDetectMinus", m_pEdgeCapsule, m_iEdgePage},
                   {"brushSoftnessPlus", "brushSoftnessMinus", m_pSoftnessCapsule, m_iSoftnessPage}};
    for (const auto &s : sliders) {
        GUI::CSlider *slider = s.capsule->GetObject(s.page);
        if (!slider)
            continue;
        if (QShortcut *plus = manager->createShortcut(this, QString::fromLatin1(s.plus), 0))
            connect(plus, &QShortcut::activated, slider, &GUI::CSlider::SingleStepPlus);
        if (QShortcut *minus = manager->createShortcut(this, QString::fromLatin1(s.minus), 0))
            connect(minus, &QShortcut::activated, slider, &GUI::CSlider::SingleStepMinus);
    }
}

// Turns a button id into a painter mode and tells the view what to redraw. Ids outside 0 to 6,
// such as the -1 of an empty selection, give Mode_None and no flags.
void CSePa_PaintControls::OnEdit(int id)
{
    std::cout << "CSePa_PaintControls::OnEdit() -> Button id: " << id << std::endl;
    int mode = CSePa_Painter::Mode_None;
    quint32 flags = 0;
    if (id >= 0 && id <= 4) {
        // Needs the five draw modes in the order of the buttons: id 3, Subtract Clip, becomes
        // Mode_Add + 3. The painter subtracts Mode_Add again to find the kind of dab.
        mode = CSePa_Painter::Mode_Add + id;
        flags = CSePa_Image::Update_Brush;
    } else if (id == 5) {
        mode = CSePa_Painter::Mode_Pick;
        flags = CSePa_Image::Update_PickPreview;
    } else if (id == 6) {
        mode = CSePa_Painter::Mode_Fill;
    }
    CSePa_Painter &painter = m_pDialog->Painter();
    painter.SetActive(mode, -1);
    // Asks the painter for the mode instead of using the local one, because SetActive replaces a
    // mode it does not accept with Mode_None.
    m_pEscape->setEnabled(painter.GetMode() != CSePa_Painter::Mode_None);
    emit SigUpdate(flags);
}

// Clears the button selection but does not set the painter's mode itself; in this panel only
// OnEdit does that, when the group sends SigButtonPressed.
void CSePa_PaintControls::OnStopPainting()
{
    std::cout << "CSePa_PaintControls::OnStopPainting()" << std::endl;
    m_pEscape->setEnabled(false);
    m_pModes->SetSelected(-1, false);
}

void CSePa_PaintControls::OnBrushMode(int id)
{
    std::cout << "CSePa_PaintControls::OnBrushMode()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) { p.values.m_bRayCastEnabled = id == 1; });
    emit SigUpdate(CSePa_Image::Update_Brush);
}

// Sends the signal without a flag, whereas OnBrushMode asks for a new brush.
void CSePa_PaintControls::OnPickMode(int id)
{
    std::cout << "CSePa_PaintControls::OnPickMode()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) { p.values.m_bPickLuminanceEnabled = id == 1; });
    emit SigUpdate(0);
}

// A slider step re-shapes the brush and redraws the view around it.
static constexpr quint32 kBrushChanged = CSePa_Image::Update_BrushRegion | CSePa_Image::Update_Brush;

void CSePa_PaintControls::OnBrushSize()
{
    std::cout << "CSePa_PaintControls::OnBrushSize()" << std::endl;
    // The size goes through the record's own setter. The four handlers below clamp to 0 to 1 and
    // write the value straight into the record.
    EditSelected([&](CSePa_PaintParam &p) { p.SetBrushSizeRel(m_pSize->GetValueRelative()); });
    emit SigUpdate(kBrushChanged);
}

void CSePa_PaintControls::OnTolerance()
{
    std::cout << "CSePa_PaintControls::OnTolerance()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) {
        p.values.m_fToleranceRel = Helper::Clamp(m_pTolerance->GetValueRelative(), 0.0f, 1.0f);
    });
    emit SigUpdate(kBrushChanged);
}

void CSePa_PaintControls::OnOpacity()
{
    std::cout << "CSePa_PaintControls::OnOpacity()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) {
        p.values.m_fOpacityRel = Helper::Clamp(m_pOpacity->GetValueRelative(), 0.0f, 1.0f);
    });
    emit SigUpdate(kBrushChanged);
}

void CSePa_PaintControls::OnEdgeDetect()
{
    std::cout << "CSePa_PaintControls::OnEdgeDetect()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) {
        p.values.m_fEdgeDetectRel = Helper::Clamp(m_pEdge->GetValueRelative(), 0.0f, 1.0f);
    });
    emit SigUpdate(kBrushChanged);
}

void CSePa_PaintControls::OnSoftness()
{
    std::cout << "CSePa_PaintControls::OnSoftness()" << std::endl;
    EditSelected([&](CSePa_PaintParam &p) {
        p.values.m_fSoftnessRel = Helper::Clamp(m_pSoftness->GetValueRelative(), 0.0f, 1.0f);
    });
    emit SigUpdate(kBrushChanged);
}
