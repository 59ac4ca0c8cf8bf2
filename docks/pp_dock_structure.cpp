// The structure detection assistant's panel: eleven type buttons in two rows,
// the show-detection, zero and full buttons, four value sliders and the
// smoothing slider, built hidden; the types, their per-type memory and the
// publishing of every change into the preset tiles.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "docks/HDRPresetsDockWidget.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"

namespace {

QString wrapToolTip(const QString &text)
{
    // The markup makes Qt treat the tooltip as rich text, which it wraps over several lines; plain
    // text would stay on one long line.
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

// Builds the panel in its type 0 state: the type 0 button is checked, while sliders, separators
// and the whole group are hidden. m_pMainLayout must exist already. Later changes of appearance go
// through SetStructureTyp().
void HDRPostProcessingDockWidget::InitializeStructureDetection()
{
    auto *groupLayout = new QVBoxLayout();
    m_pStructureGroup = new QGroupBox(this);
    m_pStructureGroup->setTitle(tr("Struktur-Assistent"));
    // Equal minimum and maximum fix the width, so slider titles that change with the type cannot
    // resize the panel.
    m_pStructureGroup->setMinimumWidth(258);
    m_pStructureGroup->setMaximumWidth(258);
    m_pStructureGroup->setToolTip(wrapToolTip(tr("tooltip Struktur-Assistent")));
    m_pMainLayout->addWidget(m_pStructureGroup);
    m_pStructureGroup->setLayout(groupLayout);
    m_pStructurePanel = m_pStructureGroup;

    // Type 0 (none) carries a text instead of an icon.
    static const char *const typeIcons[11] = {
        nullptr,
        "StrukturTyp_01_Wiese",
        "StrukturTyp_02_Altstadt",
        "StrukturTyp_03_Strand",
        "StrukturTyp_04_Blume",
        "StrukturTyp_05_Wald",
        "StrukturTyp_06_Wuste",
        "StrukturTyp_07_Schneeberg",
        "StrukturTyp_08_Sharpness",
        "StrukturTyp_09_Luminanz",
        "StrukturTyp_10_Saturation",
    };
    // QT_TR_NOOP only marks the texts for translation; tr() looks them up when makeTypeButton
    // builds the button. The index is the structure type, as in typeIcons.
    static const char *const typeTips[11] = {
        QT_TR_NOOP("tooltip Struktur Typ keiner"),    QT_TR_NOOP("tooltip Struktur Typ Landschaft"),
        QT_TR_NOOP("tooltip Struktur Typ Altstadt"),  QT_TR_NOOP("tooltip Struktur Typ Strand"),
        QT_TR_NOOP("tooltip Struktur Typ Blumen"),    QT_TR_NOOP("tooltip Struktur Typ Wald"),
        QT_TR_NOOP("tooltip Struktur Typ Wüste"),     QT_TR_NOOP("tooltip Struktur Typ Schneeberge"),
        QT_TR_NOOP("tooltip Struktur Typ Schärfe"),   QT_TR_NOOP("tooltip Struktur Typ Helligkeit"),
        QT_TR_NOOP("tooltip Struktur Typ Farbe"),
    };
    auto makeButton = [this](const char *icon, const QString &tip, int width, int height, bool checkable) {
        auto *button = new QPushButton(this);
        if (icon)
            button->setIcon(GUI::ThemeIcon(icon));
        button->setToolTip(wrapToolTip(tip));
        button->setFixedSize(width, height);
        button->setCheckable(checkable);
        button->setChecked(false);
        return button;
    };
    // Stores each button at the index of its type, which lets the slot recover the type from the
    // sender and GetStructureTyp() find it from the checked state.
    auto makeTypeButton = [&](int type) {
        QPushButton *button = makeButton(typeIcons[type], tr(typeTips[type]), type == 0 ? 20 : 32, 22, true);
        if (type == 0) {
            button->setText(tr("-"));
            // One type button is checked from the start, matching the hidden sliders. setChecked()
            // does not emit clicked, so nothing is published during construction.
            button->setChecked(true);
        }
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::structureTypButtonClicked);
        m_pStructureTypeButtons[type] = button;
        return button;
    };

    auto *row1 = new QHBoxLayout();
    row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row1->setSpacing(5);
    groupLayout->addLayout(row1);
    for (int type = 0; type <= 5; ++type)
        row1->addWidget(makeTypeButton(type));
    // Shares the slot of the type buttons, which tells it apart by its sender. It stays disabled
    // until a type other than 0 is set.
    m_pStructureShowButton = makeButton("StructureShowDetection", tr("tooltip Struktur anzeigen"), 20, 22, true);
    m_pStructureShowButton->setEnabled(false);
    connect(m_pStructureShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);
    row1->addWidget(m_pStructureShowButton);

    auto *row2 = new QHBoxLayout();
    row2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    row2->setSpacing(5);
    groupLayout->addLayout(row2);
    // The zero button stands left of the second row's types and the full button right of them.
    // Both are disabled for type 0, whose value sliders are hidden.
    m_pStructureZeroButton = makeButton("StrukturSetValue", tr("tooltip Struktur Typ Zero"), 20, 18, false);
    m_pStructureZeroButton->setEnabled(false);
    connect(m_pStructureZeroButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToZeroButtonClicked);
    row2->addWidget(m_pStructureZeroButton);
    for (int type = 6; type <= 10; ++type)
        row2->addWidget(makeTypeButton(type));
    m_pStructureFullButton = makeButton("StrukturSetValue", tr("tooltip Struktur Typ Full"), 20, 18, false);
    m_pStructureFullButton->setEnabled(false);
    connect(m_pStructureFullButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypToFullButtonClicked);
    row2->addWidget(m_pStructureFullButton);

    // Numbers the separators as they are created, so the two calls below fill slots 0 and 1, which
    // SetStructureTyp() shows and hides.
    int separatorCount = 0;
    auto addSeparator = [&] {
        auto *separator = new QWidget(this);
        m_pStructureSeparators[separatorCount++] = separator;
        separator->hide();
        separator->setFixedHeight(2);
        // Without a main window the tags stay unreplaced: no valid style.
        if (HaveMainWindow())
            separator->setStyleSheet(ReplaceStyleTags(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;")));
        groupLayout->addWidget(separator);
    };
    // The position is a fraction of the slider's range: 1.0 is the right end and 0.25 a quarter of
    // the way.
    auto makeSlider = [&](const QString &title, const QString &stops, const QString &tip, float position) {
        auto *slider = new HDRSlider(this, title, tr("0%"), tr("100%"), QStringLiteral("%"), 0, 100, 10, 1, false,
                                     stops, false);
        slider->setToolTip(wrapToolTip(tip));
        slider->setValueRelative(position);
        return slider;
    };
    auto finishSlider = [&](HDRSlider *slider) {
        slider->hide();
        slider->innerSlider()->setKeyInterval(400.0);
        groupLayout->addWidget(slider);
        // Connected after makeSlider() has set the start position. Connected earlier, that first
        // value could run structureSliderChanged(), which reads all four value sliders, before the
        // others exist.
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
    };

    addSeparator();
    // The loop variable is a reference to the array slot, so the assignment fills the member
    // array. The blank title is replaced by SetStructureTyp().
    for (HDRSlider *&slider : m_pStructureValueSliders) {
        // The value sliders keep their own default (mid-range).
        slider = makeSlider(QStringLiteral(" "), QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"),
                            tr("tooltip Struktur Slider"), 1.0f);
        finishSlider(slider);
    }
    addSeparator();
    m_pStructureSmoothingSlider =
        makeSlider(tr("Glättung"),
                   QStringLiteral("stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, "
                                  "stop:0.26 #3f3f3f, stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, "
                                  "stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, stop:1 #3f3f3f"),
                   tr("tooltip Struktur Glättung Slider"), 0.25f);
    // Makes the default equal to the start position, so returning to the default gives 0.25 again.
    m_pStructureSmoothingSlider->setDefaultValueRelative(0.25f);
    finishSlider(m_pStructureSmoothingSlider);

    m_pStructureGroup->hide();
}

// ---------------------------------------------------------- structure types

namespace {

// Describes the four value sliders for one structure type: index i of each array belongs to value
// slider i.
struct SStructureType
{
    // Untranslated source texts that SetStructureTyp() passes to tr(). A text needs the
    // translation macro just once per context, so repeats such as "andere" appear as bare
    // literals.
    const char *titles[4];
    const char *grooves[4];  // the second stop's colour; null: the plain groove
    // Red, green and blue from the highest byte down, the same order as the groove's digits but
    // mostly in stronger tones. publishStructure() passes these to the presets; the grooves serve
    // only for display.
    uint32_t colours[4];
};

// The row index is the structure type, so the order must match typeIcons and typeTips. In types 8
// to 10 the fourth entry is a filler for the slider that stays hidden, yet its colour is still
// published.
const SStructureType kStructureTypes[11] = {
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), "leer", "leer", "leer"},
     {nullptr, nullptr, nullptr, nullptr},
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Nebel"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"7fdf7f", "7f7fdf", "dfdfdf", "df7fdf"},
     {0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Holz/Steine"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Beton/Wolken"), "andere"},
     {"7f7fdf", "dfaf7f", "dfdfdf", "df7fdf"},
     {0x1F1FDF, 0xDFAF1F, 0xDFDFDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wasser/Himmel"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Gischt"), "andere"},
     {"dfbf7f", "7f7fdf", "dfdfdf", "df7fdf"},
     {0xDFBF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {{"Himmel", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blüten"), "organisch", "andere"},
     {"7f7fdf", "df7f7f", "7fdf7f", "df7fdf"},
     {0x1F1FDF, 0xDF1F1F, 0x1FDF1F, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "grünes Laub"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Herbstlaub"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), "andere"},
     {"7fdf7f", "df9f7f", "7f7fdf", "df7fdf"},
     {0x1FDF1F, 0xDF5F1F, 0x1F1FDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand/Steine"), "organisch", "Himmel/Wolken", "andere"},
     {"dfaf7f", "7fdf7f", "7f7fdf", "df7fdf"},
     {0xDF8F1F, 0x1FDF1F, 0x1F1FDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schnee/Wolken"), "blauer Himmel", "organisch", "andere"},
     {"dfdfdf", "7f7fdf", "7fdf7f", "df7fdf"},
     {0xDFDFDF, 0x1F1FDF, 0x1FDF1F, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hohe Schärfe"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "mittlere Schärfe"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "geringe Schärfe"), "leer"},
     {"df7f7f", "7fdf7f", "7f7fdf", "dfdfdf"},
     {0xDF1F1F, 0x1FDF1F, 0x1F1FDF, 0x0F0F0F}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Lichter"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Mitteltöne"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schatten"), "leer"},
     {"dfdf7f", "bfbfbf", "7f7fdf", "dfdfdf"},
     {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "kräftige Farbe"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normale Farbe"),
      QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gringe Farbe"), "leer"},
     {"df7f7f", "afaf5f", "afafaf", "dfdfdf"},
     {0xDF1F1F, 0xDFDF7F, 0xAFAFAF, 0x0F0F0F}},
};

} // namespace

int HDRPostProcessingDockWidget::GetStructureTyp() const
{
    // Scans downwards, so the highest type wins if two buttons are checked, as happens for a
    // moment during a click. With none checked the result is 0, which keeps it usable as an array
    // index.
    for (int type = 10; type >= 0; --type)
        if (m_pStructureTypeButtons[type] && m_pStructureTypeButtons[type]->isChecked())
            return type;
    return 0;
}

// Changes appearance and the remembered colours only. Loading slider values and publishing are
// left to the caller, as structureTypButtonClicked() does around this call.
void HDRPostProcessingDockWidget::SetStructureTyp(int type)
{
    for (QPushButton *button : m_pStructureTypeButtons)
        if (button)
            button->setChecked(false);
    // The buttons are already unchecked here, so an out-of-range type leaves none checked and
    // GetStructureTyp() then reports 0.
    if (type < 0 || type > 10 || !m_pStructureTypeButtons[type])
        return;
    QWidget *separators[2] = {m_pStructureSeparators[0], m_pStructureSeparators[1]};
    const SStructureType &t = kStructureTypes[type];
    // Emits toggled but not clicked, so the click slot does not run again.
    m_pStructureTypeButtons[type]->setChecked(true);
    const bool none = type == 0;
    if (none) {
        // Type 0 has nothing to detect, so the display is switched off as well as locked;
        // publishStructure() reads this checked state.
        m_pStructureShowButton->setChecked(false);
        m_pStructureShowButton->setEnabled(false);
    } else {
        m_pStructureShowButton->setEnabled(true);
    }
    m_pStructureZeroButton->setEnabled(!none);
    m_pStructureFullButton->setEnabled(!none);
    for (QWidget *separator : separators)
        if (separator)
            separator->setVisible(!none);
    m_pStructureSmoothingSlider->setVisible(!none);
    for (int i = 0; i < 4; ++i) {
        HDRSlider *slider = m_pStructureValueSliders[i];
        // Types 8 to 10 use three values: type 9 shows sliders 0 to 2, while type 5 shows all four
        // and type 0 none.
        slider->setVisible(!none && !(i == 3 && type >= 8));
        slider->setPrefixText(tr(t.titles[i]));
        // For type 1 and slider 0 this gives "stop:0 #3f3f3f, stop:1 #7fdf7f".
        slider->setGrooveGradient(t.grooves[i] ? QStringLiteral("stop:0 #3f3f3f, stop:1 #") +
                                                     QString::fromLatin1(t.grooves[i])
                                               : QString());
        // Kept because publishStructure() sends the colours of the type last set.
        m_uStructureColors[i] = t.colours[i];
    }
}

void HDRPostProcessingDockWidget::SetStructureValues(float smoothing, float value1, float value2, float value3,
                                                     float value4)
{
    // Smoothing comes first in both arrays, and index i must mean the same slider in each.
    const float values[5] = {smoothing, value1, value2, value3, value4};
    HDRSlider *sliders[5] = {m_pStructureSmoothingSlider, m_pStructureValueSliders[0], m_pStructureValueSliders[1],
                             m_pStructureValueSliders[2], m_pStructureValueSliders[3]};
    for (int i = 0; i < 5; ++i)
        if (sliders[i]) {
            // Unblocked, each slider could trigger structureSliderChanged() and publish a mix of
            // new and old values. The per-type memory is therefore not written here; it takes the
            // values from the sliders at the next slider move or type change.
            const bool blocked = sliders[i]->blockSignals(true);
            sliders[i]->setValueRelative(values[i]);
            sliders[i]->blockSignals(blocked);
        }
    // Recorded once, after all five sliders hold their new values.
    recordChainSettings();
}

// The common end of every change in the panel. Type, values and colours go to the presets first,
// so the run requested afterwards and the refreshed previews come after the new state is in place.
void HDRPostProcessingDockWidget::publishStructure(bool stopAndRefresh)
{
    // Without presets the tiles are skipped, but the run is still requested.
    HDRPresetsDockWidget *presets = reachPresets();
    if (presets)
        presets->setStructure(GetStructureTyp(), m_pStructureSmoothingSlider->getValueRelative(),
                              m_pStructureValueSliders[0]->getValueRelative(),
                              m_pStructureValueSliders[1]->getValueRelative(),
                              m_pStructureValueSliders[2]->getValueRelative(),
                              m_pStructureValueSliders[3]->getValueRelative(), m_pStructureShowButton->isChecked(),
                              int(m_uStructureColors[0]), int(m_uStructureColors[1]), int(m_uStructureColors[2]),
                              int(m_uStructureColors[3]));
    // Previews under calculation belong to the old values, so they are stopped before the run is
    // requested and started afresh after it.
    if (presets && stopAndRefresh)
        presets->stopPreviewCalculation();
    requestRun();
    if (presets && stopAndRefresh)
        presets->refreshPresets(true);
}

void HDRPostProcessingDockWidget::structureTypButtonClicked()
{
    const QObject *from = sender();
    // Stays -1 when the sender is no type button, including a direct call, where sender() is null.
    int senderType = -1;
    for (int type = 0; type <= 10; ++type)
        if (from && from == m_pStructureTypeButtons[type])
            senderType = type;
    const bool showButton = from && from == m_pStructureShowButton;
    // Any other sender (no type or show-detection button) changes nothing.
    if (senderType < 0 && !showButton)
        return;
    if (!showButton) {
        int old = -1;
        // Qt toggles a checkable button before it emits clicked, so the new type and the previous
        // one are both checked at this point. Leaving out the sender finds the previous one: going
        // from type 2 to type 5 gives old = 2.
        for (int type = 10; type >= 0 && old < 0; --type)
            if (type != senderType && m_pStructureTypeButtons[type]->isChecked())
                old = type;
        // Covers the case where no other button is checked and still yields a valid index for the
        // memory.
        if (old < 0)
            old = GetStructureTyp();
        // The previous type's values must be saved before the next loop overwrites the sliders
        // with those of the new type.
        for (int i = 0; i < 4; ++i)
            m_fStructureValues[old][i] = m_pStructureValueSliders[i]->getValueRelative();
        for (int i = 0; i < 4; ++i)
            m_pStructureValueSliders[i]->setValueRelative(m_fStructureValues[senderType][i]);
        // Unchecks the previous type's button, ending the state with two checked, and adapts
        // titles, grooves and colours before they are published.
        SetStructureTyp(senderType);
    }
    // While detection is being shown, the preview tiles are neither stopped nor refreshed; the new
    // settings and the run request still go out.
    publishStructure(!m_pStructureShowButton->isChecked());
}

void HDRPostProcessingDockWidget::structureTypToZeroButtonClicked()
{
    bool all = true;
    for (HDRSlider *slider : m_pStructureValueSliders)
        all = all && slider->getValueRelative() == 0.0f;
    // With every slider at the target already, a click costs no new run. Smoothing is neither
    // tested nor changed.
    if (all)
        return;
    for (HDRSlider *slider : m_pStructureValueSliders)
        slider->setValueRelative(0.0f);
    publishStructure(true);
}

// Mirrors the zero button with 1.0 as the target, including the early return and the untouched
// smoothing.
void HDRPostProcessingDockWidget::structureTypToFullButtonClicked()
{
    bool all = true;
    for (HDRSlider *slider : m_pStructureValueSliders)
        all = all && slider->getValueRelative() == 1.0f;
    if (all)
        return;
    for (HDRSlider *slider : m_pStructureValueSliders)
        slider->setValueRelative(1.0f);
    publishStructure(true);
}

// Serves the smoothing slider too, but only the four value sliders are remembered per type;
// smoothing keeps one position across all types.
void HDRPostProcessingDockWidget::structureSliderChanged()
{
    const int type = GetStructureTyp();
    for (int i = 0; i < 4; ++i)
        m_fStructureValues[type][i] = m_pStructureValueSliders[i]->getValueRelative();
    publishStructure(true);
}
