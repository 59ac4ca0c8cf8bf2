// The parameter page of each catalogue operator: one control, or one row of
// controls, per parameter element. Reading the catalogue only adds each
// page's empty group box to the stack; its controls are built when the page
// is first shown or first read.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/spin_boxes.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "pipeline/pp_catalogue.h"

namespace {

QPushButton *pageButton(QWidget *page, const char *icon, const QString &toolTip, bool visible)
{
    auto *button = new QPushButton(page);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setToolTip(GUI::ToolTipText(toolTip));
    if (!visible)
        button->hide();
    return button;
}

} // namespace

void HDRPostProcessingDockWidget::addOperatorPage(const SPPCatalogueEntry &entry, const QString &title)
{
    // The timing lines count the elements of every page read, built or not.
    for (int kind : kPPRowOrder)
        m_aiPageKindCount[kind] += entry.countOf(kind);
    // The engine loads the textures the catalogue's texture sliders ask for.
    for (const SPPCatalogueElement &e : entry.elements) {
        if (e.kind != eSLIDER || !e.hasTexture)
            continue;
        int first = 0, last = -1;
        e.textureSlots(&first, &last);
        for (int slot = first; slot <= last; ++slot)
            MP_UI_SetTextureRequested(slot, 1);
    }
    m_vPageBoxes.push_back(new QGroupBox(title, this));
    m_vPageEntries.push_back(entry);
    m_vPageBuilt.push_back(false);
    m_vOperatorPages.emplace_back();
    // The stack makes its first page current at once: that page is built here.
    if (m_pPageStack)
        m_pPageStack->addWidget(m_vPageBoxes.back());
}

const SOperatorPage &HDRPostProcessingDockWidget::operatorPage(int k) const
{
    const SOperatorPage &controls = m_vOperatorPages.at(size_t(k));
    // Building fills the record in place: the page's widgets are the dock's own.
    if (!m_vPageBuilt[size_t(k)])
        const_cast<HDRPostProcessingDockWidget *>(this)->buildOperatorPage(k);
    return controls;
}

void HDRPostProcessingDockWidget::buildOperatorPage(int pageIndex)
{
    m_vPageBuilt[size_t(pageIndex)] = true;
    const SPPCatalogueEntry &entry = m_vPageEntries[size_t(pageIndex)];
    QGroupBox *page = m_vPageBoxes[size_t(pageIndex)];
    // The page takes its layout when the layout is full: a layout given to
    // its widget from the start posts a layout request, and each post
    // searches the whole queue of pending events.
    auto *layout = new QVBoxLayout;
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(9, 0, 10, 11);
    layout->addSpacing(5);

    SOperatorPage controls;
    auto toolTip = [](const SPPCatalogueElement &e) { return GUI::ToolTipText(catalogueText(e.tooltip)); };
    auto elementsOf = [&entry](int kind) {
        std::vector<const SPPCatalogueElement *> out;
        for (const SPPCatalogueElement &e : entry.elements)
            if (e.kind == kind)
                out.push_back(&e);
        return out;
    };
    // Each control is bound to its row of a chain instance: the kinds' rows
    // follow each other in kPPRowOrder.
    int firstRow[7] = {};
    int rows = 0;
    for (int kind : kPPRowOrder) {
        firstRow[kind] = rows;
        rows += entry.countOf(kind);
    }
    auto binding = [&](int kind, size_t index) {
        return SPPControlBinding{pageIndex, kind, index, firstRow[kind] + int(index)};
    };
    auto startPhase = [](double *stamp) { *stamp = MP_GetTime(); };
    auto endPhase = [this](int kind, double stamp) { m_adPageKindMs[kind] += MP_GetElapsedTime(stamp); };
    double stamp = 0.0;

    // Combo: layer-mode browser button, blend-mode combo, opacity spin box.
    startPhase(&stamp);
    const auto combos = elementsOf(eCOMBO);
    for (const SPPCatalogueElement *e : combos) {
        auto *row = new QHBoxLayout;
        QPushButton *browser =
            pageButton(page, "HDRBrowser", tr("Tooltip LayerMode Browser Button"), e->visible);
        browser->setFlat(true);
        browser->setCheckable(false);
        browser->setFixedSize(32, 26);
        connect(browser, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked);
        row->addWidget(browser);

        auto *combo = new GUI::CComboBox(page);
        // Every page's combo shows the same 59 rows: they share one model,
        // filled once (each combo keeps its own current row).
        if (m_pBlendModeModel) {
            combo->setModel(m_pBlendModeModel);
        } else {
            m_pBlendModeModel = new QStandardItemModel(this);
            combo->setModel(m_pBlendModeModel);
            fillLayerModeComboBox(combo);
        }
        combo->setToolTip(toolTip(*e));
        combo->setMaxVisibleItems(combo->count());
        combo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        if (!e->visible)
            combo->hide();
        const SPPControlBinding comboBinding = binding(eCOMBO, controls.combos.size());
        connect(combo, &QComboBox::currentIndexChanged, this, [this, comboBinding] { controlChanged(comboBinding); });
        row->addWidget(combo);

        auto *opacity = new GUI::CDoubleSpinBox(page);
        opacity->setToolTip(GUI::ToolTipText(tr("Tooltip LayerEffekt SpinBox")));
        opacity->setFixedSize(55, 22);
        // A cleared box leaves its line edit alone when its decimals, range or
        // suffix change, and setValue ends the cleared state: the text ("100%")
        // is written and laid out once, not once per setter.
        opacity->clear();
        opacity->setDecimals(0);
        opacity->setRange(0.0, 100.0);
        opacity->setSingleStep(10.0);
        opacity->setAccelerated(true);
        opacity->setValue(100.0);
        opacity->setSuffix(QStringLiteral("%"));
        opacity->setContextMenuPolicy(Qt::NoContextMenu);
        opacity->setKeyboardTracking(false);
        if (!e->visible)
            opacity->hide();
        connect(opacity, &QDoubleSpinBox::valueChanged, this, [this, comboBinding] {
            // A box changed while the engine computes only changes the box.
            if (MP_UI_GetCalculationRunning() != 1)
                controlChanged(comboBinding);
        });
        row->addWidget(opacity);

        layout->addLayout(row);
        controls.combos.push_back(combo);
        controls.opacitySpinBoxes.push_back(opacity);
    }
    endPhase(eCOMBO, stamp);

    // Geometry: an always hidden picker with its four buttons.
    startPhase(&stamp);
    const auto geometries = elementsOf(eGEO);
    for (const SPPCatalogueElement *e : geometries) {
        auto *picker = new HDRPositionPicker(HDRPositionPicker::kModeGeometry, catalogueText(e->name), page, 0);
        picker->setFixedWidth(230);
        layout->addWidget(picker);
        picker->setToolTip(toolTip(*e));
        picker->hide();
        picker->setEnabled(e->visible);
        for (int i = 0; i < HDRPositionPicker::kPoints; ++i)
            picker->setDefaultPoint(0.0f, 0.0f, i);
        picker->resetToDefaults(false);
        const SPPControlBinding pickerBinding = binding(eGEO, controls.geometryPickers.size());
        connect(picker, &HDRPositionPicker::valueUpdated, this,
                [this, pickerBinding] { controlChanged(pickerBinding); });

        auto *row = new QHBoxLayout;
        static const struct
        {
            const char *icon;
            int width;
            Qt::Alignment align;
            const char *tip;
        } buttons[4] = {
            {"GeometryEdit", 52, Qt::AlignLeft | Qt::AlignVCenter, QT_TR_NOOP("Tooltip GeometryButton Select")},
            {"GeometryCopy", 32, Qt::AlignRight | Qt::AlignVCenter, QT_TR_NOOP("Tooltip GeometryButtonCopy Select")},
            {"GeometryPaste", 32, Qt::AlignLeft | Qt::AlignVCenter, QT_TR_NOOP("Tooltip GeometryButtonPaste Select")},
            {"GeometryDelete", 40, Qt::AlignRight | Qt::AlignVCenter, QT_TR_NOOP("Tooltip GeometryButtonClear Select")},
        };
        std::vector<QPushButton *> *lists[4] = {&controls.geometryEditButtons, &controls.geometryCopyButtons,
                                                &controls.geometryPasteButtons, &controls.geometryDeleteButtons};
        static const EGeometryButton actions[4] = {EGeometryButton::Edit, EGeometryButton::Copy,
                                                   EGeometryButton::Paste, EGeometryButton::Delete};
        const size_t geometry = controls.geometryPickers.size();
        for (int b = 0; b < 4; ++b) {
            QPushButton *button = pageButton(page, buttons[b].icon, tr(buttons[b].tip), e->visible);
            button->setFixedSize(buttons[b].width, 32);
            button->setEnabled(b != 2 || m_bGeometryCopied);  // paste once a geometry was copied
            row->addWidget(button, 0, buttons[b].align);
            const EGeometryButton action = actions[b];
            connect(button, &QPushButton::clicked, this,
                    [this, pageIndex, geometry, action] { geometryButtonPressed(pageIndex, geometry, action); });
            lists[b]->push_back(button);
        }
        layout->addLayout(row);
        controls.geometryPickers.push_back(picker);
    }
    endPhase(eGEO, stamp);

    // Slider, or a texture button standing in for a texture slider.
    startPhase(&stamp);
    const auto sliders = elementsOf(eSLIDER);
    for (const SPPCatalogueElement *e : sliders) {
        auto *row = new QHBoxLayout;
        if (e->hasTexture) {
            QPushButton *texture =
                pageButton(page, "TextureSelect", tr("Tooltip SliderButton Texture Select"), e->visible);
            texture->setFixedHeight(51);
            connect(texture, &QPushButton::clicked, this,
                    [this, pageIndex, slider = controls.sliders.size()] { textureButtonPressed(pageIndex, slider); });
            row->addWidget(texture);
            controls.textureButtons.push_back(texture);
        }
        auto *slider = new HDRSlider(page, catalogueText(e->name), catalogueText(e->low), catalogueText(e->high),
                                     e->unit, e->min, e->max, 5, e->grating, false, catalogueText(e->style), false);
        slider->setFixedWidth(230);
        slider->innerSlider()->setKeyInterval(400.0);  // every slider of the dock
        row->addWidget(slider);
        slider->setToolTip(toolTip(*e));
        if (!e->visible)
            slider->hide();
        slider->setEnabledSilently(e->visible);
        slider->setValueRelative(e->defaultValue);
        slider->setDefaultValueRelative(e->defaultValue);
        if (e->hasTexture)
            slider->hide();
        slider->setIsRadius(e->isRadius);
        const SPPControlBinding sliderBinding = binding(eSLIDER, controls.sliders.size());
        connect(slider, &HDRSlider::valueUpdated, this, [this, sliderBinding] { controlChanged(sliderBinding); });
        layout->addLayout(row);
        controls.sliders.push_back(slider);
    }
    endPhase(eSLIDER, stamp);

    // The picker kinds share their set-up.
    auto newPicker = [&](int mode, int kind, const SPPCatalogueElement &e, int family) {
        auto *picker = new HDRPositionPicker(mode, catalogueText(e.name), page, family);
        picker->setFixedWidth(230);
        layout->addWidget(picker);
        picker->setToolTip(toolTip(e));
        if (!e.visible) {
            picker->hide();
            picker->setEnabled(false);
        }
        const SPPControlBinding pickerBinding = binding(kind, controls.pickersOfKind(kind)->size());
        connect(picker, &HDRPositionPicker::valueUpdated, this,
                [this, pickerBinding] { controlChanged(pickerBinding); });
        return picker;
    };

    startPhase(&stamp);
    const auto lines = elementsOf(eLINE);
    for (const SPPCatalogueElement *e : lines) {
        HDRPositionPicker *picker = newPicker(HDRPositionPicker::kModeLine, eLINE, *e, 0);
        picker->setDefaultPoint(e->x1, e->y1, 0);
        picker->setDefaultPoint(e->x2, e->y2, 1);
        picker->resetToDefaults(false);
        controls.linePickers.push_back(picker);
    }
    endPhase(eLINE, stamp);

    startPhase(&stamp);
    const auto positions = elementsOf(ePOS);
    for (const SPPCatalogueElement *e : positions) {
        HDRPositionPicker *picker = newPicker(HDRPositionPicker::kModePosition, ePOS, *e, 0);
        picker->setPositionType(int(e->positionType));
        picker->setDefaultPoint(e->x, e->y, 0);
        picker->resetToDefaults(false);
        controls.positionPickers.push_back(picker);
    }
    endPhase(ePOS, stamp);

    startPhase(&stamp);
    const auto splines = elementsOf(eSPLINE);
    for (const SPPCatalogueElement *e : splines) {
        HDRPositionPicker *picker = newPicker(HDRPositionPicker::kModeCurve, eSPLINE, *e, int(e->category));
        picker->setSplinePreset(int(e->category), int(e->preset));
        picker->setSplineChannel(int(e->color));
        controls.splinePickers.push_back(picker);
    }
    endPhase(eSPLINE, stamp);

    startPhase(&stamp);
    const auto colours = elementsOf(eCOLOR);
    for (const SPPCatalogueElement *e : colours) {
        HDRPositionPicker *picker = newPicker(HDRPositionPicker::kModeColor, eCOLOR, *e, 0);
        picker->setDefaultColor(e->r, e->g, e->b);
        picker->resetToDefaults(false);
        controls.colorPickers.push_back(picker);
    }
    endPhase(eCOLOR, stamp);

    // Any slider or picker element counts, visible or not; a combo or a
    // geometry only when visible.
    bool hasControls = !sliders.empty() || !lines.empty() || !positions.empty() || !splines.empty() ||
                       !colours.empty();
    for (const SPPCatalogueElement *e : combos)
        hasControls = hasControls || e->visible;
    for (const SPPCatalogueElement *e : geometries)
        hasControls = hasControls || e->visible;
    if (!hasControls) {
        auto *label = new QLabel(tr("keine Parameter verfügbar"), page);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font: italic"));
        label->setFixedSize(233, 15);
        layout->addWidget(label);
    }

    page->setLayout(layout);
    // Pickers built after the chain's image arrived fit it as the others did.
    if (m_bPickersAdapted)
        for (HDRPositionPicker *picker : controls.positionPickers)
            picker->adaptToImage();
    m_vOperatorPages[size_t(pageIndex)] = std::move(controls);
}
