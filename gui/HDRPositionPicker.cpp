// The operator parameter picker: its header row, the view the points are
// dragged on, the curve presets and curve files, and the pick on the central
// image preview.
#include "gui/HDRPositionPicker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

#include "engine/engine_settings.h"
#include "engine/views/option_previews.h"
#include "engine/views/position_picker.h"
#include "gui/CComboBox.h"
#include "gui/main_window_services.h"
#include "gui/pick_mode.h"
#include "gui/theme_icons.h"
#include "platform/ini_writer.h"

namespace {

// Six control points (x, y) per preset curve; the other 122 points of a
// preset are (0, 0).
struct SCurvePreset
{
    // The tables hold untranslated keys: QT_TRANSLATE_NOOP only marks them for the translation
    // files, and the constructor passes them through tr() when it fills the combo box.
    const char *key;
    f32 x[6];
    f32 y[6];
};

// Six evenly spaced x positions, shared by the presets that bend the curve through y alone.
// Presets with other x positions spell them out.
#define TV_X_EVEN {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}

// Entry 0 ("custom") stands for no curve; its points are never used.
const SCurvePreset kGradationPresets[HDRPositionPicker::kCurvePresets + 1] = {
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation custom"), TV_X_EVEN, {0, 0, 0, 0, 0, 0}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation linear"), TV_X_EVEN, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation over exposed"), TV_X_EVEN,
     {0.0f, 0.27f, 0.52f, 0.74f, 0.9f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation under exposed"), TV_X_EVEN,
     {0.0f, 0.08f, 0.2f, 0.39f, 0.7f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress"), TV_X_EVEN,
     {0.0f, 0.26f, 0.45f, 0.55f, 0.75f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation expand"), TV_X_EVEN,
     {0.0f, 0.1f, 0.35f, 0.65f, 0.9f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress intense"), TV_X_EVEN,
     {0.0f, 0.4f, 0.49f, 0.51f, 0.6f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation overexpand"), TV_X_EVEN,
     {0.2f, 0.0f, 0.3f, 0.7f, 1.0f, 0.8f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation bright light"), TV_X_EVEN,
     {0.0f, 0.2f, 0.4f, 0.65f, 0.88f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation deep shadow"), TV_X_EVEN,
     {0.0f, 0.12f, 0.35f, 0.6f, 0.8f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation Artwork"), {0.0f, 0.2f, 0.27f, 0.73f, 0.8f, 1.0f},
     {0.0f, 0.16f, 0.33f, 0.67f, 0.84f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation inverted"), TV_X_EVEN,
     {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
};

// Laid out like the table above: the position of an entry is also its index in the combo box, so
// entries can't be reordered without changing what a stored preset number selects.
const SCurvePreset kEffectPresets[HDRPositionPicker::kCurvePresets + 1] = {
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect custom"), TV_X_EVEN, {0, 0, 0, 0, 0, 0}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect flat"), TV_X_EVEN, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect lights"), TV_X_EVEN, {0.0f, 0.02f, 0.04f, 0.2f, 0.8f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect midtones"), TV_X_EVEN,
     {0.0f, 0.15f, 0.85f, 0.85f, 0.15f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect shadows"), TV_X_EVEN, {1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect extremes"), {0.0f, 0.15f, 0.3f, 0.7f, 0.85f, 1.0f},
     {1.0f, 0.8f, 0.3f, 0.3f, 0.8f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect constant low"), TV_X_EVEN,
     {0.0f, 0.1f, 0.35f, 0.65f, 0.9f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect cut extremes"), TV_X_EVEN,
     {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light"), TV_X_EVEN,
     {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect shadow"), TV_X_EVEN,
     {0.0f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light&shadow"), TV_X_EVEN,
     {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}},
    {QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect centered"), TV_X_EVEN,
     {0.5f, 0.9f, 1.0f, 1.0f, 0.9f, 0.5f}},
};

#undef TV_X_EVEN

// Null for a family other than 0 and 1. The constructor then builds no combo box, and
// applySplinePreset and selectMatchingSplinePreset return without touching the curve.
const SCurvePreset *presetsOf(int family)
{
    return family == 0 ? kGradationPresets : family == 1 ? kEffectPresets : nullptr;
}

// Point i (0..127) of preset k of the family.
void presetPoint(const SCurvePreset &preset, int i, f32 *x, f32 *y)
{
    *x = i < 6 ? preset.x[i] : 0.0f;
    *y = i < 6 ? preset.y[i] : 0.0f;
}

// A colour component 0..1 as a byte, truncated (a stored value may be out of
// range or not a number: those are held to 0..255, NaN is 0).
int colourByte(f32 c)
{
    // The range is tested before the cast because converting an out-of-range float to int is
    // undefined. NaN fails both comparisons and falls through to 0; 0.5 gives 127.5 and so 127.
    const f32 v = c * 255.0f;
    return v >= 255.0f ? 255 : v > 0.0f ? int(v) : 0;
}

// Floats 2, 3, 4 of a value block: the colour, in steps of 1/255.
void storeColour(f32 *block, int r, int g, int b)
{
    // These floats are also the slots of point 1 and of the x of point 2. In colour mode the block
    // therefore holds one wheel position followed by its colour, not a list of points.
    block[2] = f32(r) / 255.0f;
    block[3] = f32(g) / 255.0f;
    block[4] = f32(b) / 255.0f;
}

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Gives the up and down buttons no area, so the whole width of the narrow boxes is left to the
// number.
const char *const kArrowlessSpinBox =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";
const char *const kSmallText = "font-size: 11px;";

// Relative distance within which a curve matches a preset, and the least
// distance between neighbouring curve points or the two ends of a line.
constexpr f32 kCurveMatchTolerance = 0.05f;
constexpr f32 kMinimumGap = 0.05f;
// The grey of the view where no image lies under the points (16-bit channels).
constexpr uint16_t kViewBackground = 0x2E00;
// The shortest view (a wide landscape image).
constexpr float kViewMinimumHeight = 174.75f;

// A curve view drawn without an image depends only on these inputs (the
// other modes draw the engine's colour wheel and start picture as well). The
// dock builds dozens of curve pickers showing the same preset: they share one
// drawing. Touched on the GUI thread only.
struct SViewKey
{
    // curveFamily holds the flag that is handed to the drawing, 1 for family 0 and 0 for the
    // others, not the family number itself.
    int w = 0, h = 0, mode = -1, positionType = 0, curveChannel = 0, curveFamily = 0;
    float luminance[3] = {};
    f32 values[HDRPositionPicker::kFloats] = {};

    bool operator==(const SViewKey &o) const
    {
        // Bytewise: equal bytes draw the same view, -0 and NaN included.
        return w == o.w && h == o.h && mode == o.mode && positionType == o.positionType &&
               curveChannel == o.curveChannel && curveFamily == o.curveFamily &&
               std::memcmp(luminance, o.luminance, sizeof luminance) == 0 &&
               std::memcmp(values, o.values, sizeof values) == 0;
    }
};

struct SCachedView
{
    SViewKey key;
    QImage view;
};

// The list is searched from front to back with a full comparison of the values, so it is kept
// short. When a seventeenth view arrives, the one at the back is dropped.
constexpr size_t kCachedViews = 16;

// Most recently used first.
std::vector<SCachedView> &cachedViews()
{
    static std::vector<SCachedView> views;
    return views;
}

} // namespace

// ------------------------------------------------------------------ the view

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget *parent) : QLabel(parent)
{
    // Moves must arrive without a pressed button too: the hover test on them decides which point a
    // later drag takes hold of.
    setMouseTracking(true);
}

void HDRPositionPickerLabel::relativePosition(const QMouseEvent *event, f32 *x, f32 *y) const
{
    // An empty view gives 0 rather than a division by zero.
    const QPoint p = event->pos();
    *x = width() > 0 ? MP_clamp(f32(p.x()) / f32(width()), 0.0f, 1.0f) : 0.0f;
    *y = height() > 0 ? MP_clamp(f32(p.y()) / f32(height()), 0.0f, 1.0f) : 0.0f;
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    f32 x, y;
    relativePosition(event, &x, &y);
    emit mousePress(x, y);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    f32 x, y;
    relativePosition(event, &x, &y);
    emit mouseRelease(x, y);
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    f32 x, y;
    relativePosition(event, &x, &y);
    // Only the left button drags. A move with another button held counts as hovering and changes
    // no point.
    if (event->buttons() & Qt::LeftButton)
        emit mouseDrag(x, y);
    else
        emit mouseMove(x, y);
}

// ---------------------------------------------------------------- the picker

HDRPositionPicker::HDRPositionPicker(int mode, const QString &title, QWidget *parent, int family)
    : QWidget(parent)
{
    // Both layouts are filled before their widgets take them (see HDRSlider:
    // no layout request is posted, so no search of the pending events).
    auto *mainLayout = new QVBoxLayout;
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picker takes its size from the layout, so a new view height from adaptToImage also
    // changes the height of the picker.
    mainLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSizeConstraint(QLayout::SetFixedSize);
    mainLayout->addLayout(header);

    // In geometry mode there is neither a title nor a view: the picker then only keeps the points,
    // and updatePreview returns at once.
    if (mode != kModeGeometry) {
        m_pTitleLabel = new QLabel(title, this);
        m_pTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Its small font takes effect at the first show (applyHeaderStyles).
        header->addWidget(m_pTitleLabel, 1);
    }

    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setMaximumWidth(120);
    header->addWidget(m_pStackedWidget, 2);
    m_pControlPage = new QWidget(m_pStackedWidget);
    auto *controls = new QHBoxLayout;
    controls->setSpacing(0);
    controls->setContentsMargins(2, 2, 2, 2);
    controls->setAlignment(Qt::AlignRight);
    // Added first, so the control page is page 0 of the stack and the preset combo box, where
    // there is one, is page 1. setMode selects the pages by these numbers.
    m_pStackedWidget->addWidget(m_pControlPage);

    // Both pick buttons are created hidden. setMode shows the position button in position mode and
    // the pipette in colour mode; in line mode the whole stack is hidden.
    if (mode == kModePosition || mode == kModeLine || mode == kModeColor) {
        auto makePickButton = [this, controls](const char *icon, const QString &tip) {
            auto *button = new QPushButton(m_pControlPage);
            button->setFixedSize(22, 22);
            button->setCheckable(true);
            button->setIcon(GUI::ThemeIcon(icon));
            button->setToolTip(richToolTip(tip));
            button->hide();
            controls->addWidget(button);
            return button;
        };
        m_pPipetteButton = makePickButton("Pipette", tr("Pipette"));
        m_pPositionButton = makePickButton("PositionPicker", tr("tooltip Position Picker Position Pick Button"));
        connect(m_pPipetteButton, &QPushButton::clicked, this, &HDRPositionPicker::pipetteButtonClicked);
        connect(m_pPositionButton, &QPushButton::clicked, this, &HDRPositionPicker::OnPositionButtonClicked);
    }

    if (mode == kModePosition || mode == kModeColor) {
        // Position mode uses the first two boxes for x and y, colour mode all three for red, green
        // and blue. The range fits colours; for positions adaptToImage sets the maximum from the
        // image size.
        for (int i = 0; i < 3; ++i) {
            m_pLabels[i] = new QLabel(QStringLiteral("#:"), m_pControlPage);
            m_pLabels[i]->setFixedWidth(20);
            m_pLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_pSpinBoxes[i] = new QSpinBox(m_pControlPage);
            m_pSpinBoxes[i]->setFixedWidth(40);
            m_pSpinBoxes[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
            m_pSpinBoxes[i]->setRange(0, 255);
            m_pSpinBoxes[i]->setContextMenuPolicy(Qt::NoContextMenu);
            // Without keyboard tracking, typing 255 reports one change when the entry is finished,
            // instead of moving the point for 2, 25 and 255 in turn.
            m_pSpinBoxes[i]->setKeyboardTracking(false);
            controls->addWidget(m_pLabels[i]);
            controls->addWidget(m_pSpinBoxes[i]);
            connect(m_pSpinBoxes[i], &QSpinBox::valueChanged, this, &HDRPositionPicker::spinboxEditingFinished);
        }
    }

    if (mode == kModeCurve && presetsOf(family)) {
        auto *combo = new GUI::CComboBox(m_pStackedWidget);
        // The loop includes kCurvePresets and starts with entry 0, so a combo index can be used
        // directly as an index into the preset table.
        const SCurvePreset *presets = presetsOf(family);
        for (int k = 0; k <= kCurvePresets; ++k)
            combo->addItem(tr(presets[k].key));
        combo->setMaxVisibleItems(12);
        m_pStackedWidget->addWidget(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
        (family == 0 ? m_pGradationCombo : m_pEffectCombo) = combo;
    }

    if (mode != kModeGeometry) {
        m_pView = new HDRPositionPickerLabel(this);
        m_pView->setFixedSize(kViewSize, kViewSize);
        m_pView->setScaledContents(false);
        mainLayout->addWidget(m_pView);
        connect(m_pView, &HDRPositionPickerLabel::mouseMove, this, &HDRPositionPicker::mouseMove);
        connect(m_pView, &HDRPositionPickerLabel::mouseDrag, this, &HDRPositionPicker::mouseDrag);
        connect(m_pView, &HDRPositionPickerLabel::mousePress, this, &HDRPositionPicker::mousePress);
        connect(m_pView, &HDRPositionPickerLabel::mouseRelease, this, &HDRPositionPicker::mouseRelease);
    }

    if (mode == kModeCurve) {
        // The tips arrive as literals marked by QT_TR_NOOP and are translated here, inside the
        // lambda, by tr().
        auto makeButton = [this](const char *icon, const char *tip) {
            auto *button = new QPushButton(this);
            button->setFixedSize(32, 24);
            button->setCheckable(false);
            button->setIcon(GUI::ThemeIcon(icon));
            button->setToolTip(richToolTip(tr(tip)));
            return button;
        };
        m_pToClipboardButton = makeButton("Spline_toClipboard", QT_TR_NOOP("tooltip SplineToClipboard"));
        m_pFromClipboardButton = makeButton("Spline_fromClipboard", QT_TR_NOOP("tooltip SplineFromClipboard"));
        m_pSaveButton = makeButton("Spline_save", QT_TR_NOOP("tooltip SaveSpline"));
        m_pLoadButton = makeButton("Spline_load", QT_TR_NOOP("tooltip LoadSpline"));
        auto *row = new QHBoxLayout;
        auto *left = new QHBoxLayout;
        left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        left->addWidget(m_pToClipboardButton);
        left->addSpacing(8);
        left->addWidget(m_pFromClipboardButton);
        auto *right = new QHBoxLayout;
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(m_pSaveButton);
        right->addSpacing(8);
        right->addWidget(m_pLoadButton);
        row->addLayout(left);
        row->addLayout(right);
        mainLayout->addLayout(row);
        connect(m_pToClipboardButton, &QPushButton::clicked, this, &HDRPositionPicker::toClipboardButtonClicked);
        connect(m_pFromClipboardButton, &QPushButton::clicked, this, &HDRPositionPicker::fromClipboardButtonClicked);
        connect(m_pSaveButton, &QPushButton::clicked, this, &HDRPositionPicker::saveButtonClicked);
        connect(m_pLoadButton, &QPushButton::clicked, this, &HDRPositionPicker::loadButtonClicked);
    }

    m_pControlPage->setLayout(controls);
    setLayout(mainLayout);
    // Has to follow the creation of the widgets: setMode shows, hides and labels what exists and
    // skips a button or box whose pointer is null.
    setMode(mode);
    // Makes the first showEvent adjust the size once, after the header styles have been applied.
    m_bSized = false;
}

HDRPositionPicker::~HDRPositionPicker()
{
    // A capture that still offers the application's input to this picker
    // would call a destroyed object: end it, and undo what its start did.
    const MainWindowServices &services = GetMainWindowServices();
    // The capture is ended only if this picker is its receiver, so destroying one picker does not
    // stop a pick that another one has started.
    if (services.globalStateReceiver && services.startGlobalState &&
        services.globalStateReceiver() == static_cast<IGlobalStateReceiver *>(this))
        services.startGlobalState(nullptr);
    // Covers a pick whose end hook did not run. If OnGlobalStateEnd was called by the step above,
    // m_bPicking is already false and the override cursor is not taken off twice.
    if (m_bPicking) {
        m_bPicking = false;
        g_iPickMode = -1;
        QApplication::restoreOverrideCursor();
    }
}

void HDRPositionPicker::setMode(int mode)
{
    // The labels and spin boxes exist all three or not at all (checked
    // through the first box), like the two pick buttons.
    const bool spins = m_pSpinBoxes[0] != nullptr;
    // Each case sets up only its own widgets and does not undo what an earlier mode has shown or
    // hidden. A switch between modes on a living picker has to take that into account.
    switch (mode) {
    case kModePosition:
        m_pStackedWidget->setCurrentIndex(0);
        if (spins) {
            // The two shown pairs take their sheets at the first show
            // (applyHeaderStyles); the third label and box stay hidden in this
            // mode and never show, so they take none.
            m_pLabels[0]->setText(QStringLiteral(" X:"));
            m_pLabels[1]->setText(QStringLiteral(" Y:"));
            m_pLabels[2]->hide();
            m_pSpinBoxes[2]->hide();
        }
        if (m_pPositionButton)
            m_pPositionButton->show();
        break;
    case kModeLine:
    case kModeGeometry:
        m_pStackedWidget->hide();
        break;
    case kModeCurve:
        m_pStackedWidget->setCurrentIndex(1);
        break;
    case kModeColor: {
        m_pStackedWidget->setCurrentIndex(0);
        m_pStackedWidget->setMinimumWidth(180);
        if (m_pPipetteButton)
            m_pPipetteButton->show();
        if (!spins)
            break;
        // The colour boxes carry no letters: the red, green and blue borders set below tell them
        // apart, so the first label is blank and the other two are hidden.
        m_pLabels[0]->setText(QStringLiteral(" "));  // its sheet: applyHeaderStyles
        m_pLabels[1]->hide();
        m_pLabels[2]->hide();
        static const char *const borders[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            m_pSpinBoxes[i]->setStyleSheet(
                QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }")
                    .arg(QLatin1String(borders[i])) +
                QString::fromLatin1(kArrowlessSpinBox));
        break;
    }
    default:
        break;
    }
    m_iMode = mode;
}

// ----------------------------------------------------------------- set-up

void HDRPositionPicker::setDefaultPoint(f32 x, f32 y, int index)
{
    if (index < 0 || index >= kPoints)
        return;
    // Point i lies in floats 2i and 2i + 1, so index 3 fills floats 6 and 7. The value block has
    // the same layout, which lets resetToDefaults copy point by point.
    m_defaults[2 * index] = x;
    m_defaults[2 * index + 1] = y;
}

void HDRPositionPicker::setPositionType(int type)
{
    // Only stored: the drawing takes it over at the next updatePreview. The same holds for the
    // curve channel below.
    m_iPositionType = type;
}

void HDRPositionPicker::setSplineChannel(int channel)
{
    m_iCurveChannel = channel;
}

void HDRPositionPicker::setSplinePreset(int family, int entry)
{
    // Each family has its own combo box, and the one that does not belong to the chosen family is
    // hidden and disabled further down. Both pointers are null for a family without presets.
    GUI::CComboBox *combo = family == 0 ? m_pGradationCombo : family == 1 ? m_pEffectCombo : nullptr;
    GUI::CComboBox *other = family == 0 ? m_pEffectCombo : family == 1 ? m_pGradationCombo : nullptr;
    if (combo) {
        // The combo applies the curve when its entry changes. When it shows
        // the entry already (an edited curve that still matches it), the
        // curve is applied here: the default block must be the preset's.
        if (combo->currentIndex() != entry)
            combo->setCurrentIndex(entry);
        else
            applySplinePreset(family, entry);
    }
    if (other) {
        other->hide();
        other->setEnabled(false);
    }
    m_iCurveFamily = family;
    m_iCurveDefaultPreset = entry;
    // Copied last, because the steps above have by now written the preset's points into m_values.
    // Whatever the value block holds here is what getDefaultValues returns from now on.
    std::memcpy(m_defaults, m_values, sizeof m_values);
}

void HDRPositionPicker::setDefaultColor(f32 r, f32 g, f32 b)
{
    if (m_iMode != kModeColor)
        return;
    setDefaultColorRGB(colourByte(r), colourByte(g), colourByte(b));
}

void HDRPositionPicker::setDefaultColorRGB(int r, int g, int b)
{
    if (m_iMode != kModeColor)
        return;
    // Clamped before the wheel lookup, so the position and the stored colour are both derived from
    // the same valid bytes. An input of 300 is treated as 255.
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    colorToWheelPosition(r, g, b, &m_defaults[0], &m_defaults[1]);
    storeColour(m_defaults, r, g, b);
}

void HDRPositionPicker::resetToDefaults(bool redraw)
{
    switch (m_iMode) {
    case kModePosition:
        setPoint(m_defaults[0], m_defaults[1], 0);
        break;
    case kModeLine:
        setPoint(m_defaults[0], m_defaults[1], 0);
        setPoint(m_defaults[2], m_defaults[3], 1);
        break;
    case kModeCurve:
        // The preset is applied again as a whole. For an entry from 1 on, applySplinePreset
        // already redraws and emits valueUpdated, which is why this case returns early and the
        // redraw argument has no effect on it. The other modes emit nothing.
        setSplinePreset(m_iCurveFamily, m_iCurveDefaultPreset);
        return;
    case kModeColor:
        setPoint(m_defaults[0], m_defaults[1], 0);
        break;
    case kModeGeometry:
        for (int i = 0; i < kPoints; ++i)
            setPoint(m_defaults[2 * i], m_defaults[2 * i + 1], i);
        break;
    default:
        break;
    }
    if (redraw)
        updatePreview();
}

// ------------------------------------------------------------------ values

void HDRPositionPicker::setPoint(f32 x, f32 y, int index)
{
    if (m_iMode == kModeColor) {
        // In colour mode there is just one point, so the index is not looked at. The colour is
        // derived from the wheel position and stored behind it, and the boxes follow.
        int r, g, b;
        wheelPositionToColor(x, y, &r, &g, &b);
        m_values[0] = x;
        m_values[1] = y;
        storeColour(m_values, r, g, b);
        showColour(r, g, b);
        return;
    }
    if (index < 0 || index >= kPoints)
        return;
    px(index) = x;
    py(index) = y;
    if (m_iMode == kModePosition && m_pSpinBoxes[0]) {
        // The boxes count pixels: maximum + 1 steps across the image.
        const f32 shown[2] = {f32(m_pSpinBoxes[0]->maximum() + 1) * x, f32(m_pSpinBoxes[1]->maximum() + 1) * y};
        for (int i = 0; i < 2; ++i) {
            // An unblocked setValue would call spinboxEditingFinished, which would move the point
            // to the whole pixel shown in the box and lose the finer position just stored.
            const QSignalBlocker block(m_pSpinBoxes[i]);
            // Non-finite or huge values would make the conversion undefined.
            m_pSpinBoxes[i]->setValue(std::isfinite(shown[i]) ? int(std::clamp(shown[i], -1.0e9f, 1.0e9f)) : 0);
        }
    }
}

void HDRPositionPicker::movePoint(f32 x, f32 y, int index)
{
    // The limits compare the new position with the points stored so far, so they must be applied
    // before setPoint overwrites the old one. valueUpdated is left to the callers, which emit it
    // themselves.
    constrainPoint(&x, &y, index);
    setPoint(x, y, index);
    updatePreview();
}

void HDRPositionPicker::setColor(f32 r, f32 g, f32 b)
{
    if (m_iMode != kModeColor)
        return;
    setColorRGB(colourByte(r), colourByte(g), colourByte(b));
}

void HDRPositionPicker::setColorRGB(int r, int g, int b)
{
    if (m_iMode != kModeColor)
        return;
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    // The colour is stored as given rather than through setPoint, which would derive it again from
    // the wheel position and could replace it with the nearest colour the wheel offers.
    colorToWheelPosition(r, g, b, &m_values[0], &m_values[1]);
    storeColour(m_values, r, g, b);
    showColour(r, g, b);
}

void HDRPositionPicker::showColour(int r, int g, int b)
{
    if (!m_pSpinBoxes[0])
        return;
    const int rgb[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        // Without the block, setting the first box would call spinboxEditingFinished, which reads
        // all three boxes: the new red would be combined with the old green and blue and stored as
        // the colour.
        const QSignalBlocker block(m_pSpinBoxes[i]);
        m_pSpinBoxes[i]->setValue(rgb[i]);
    }
}

void HDRPositionPicker::updatePreview()
{
    if (!m_pView)
        return;
    const int w = m_pView->width();
    const int h = m_pView->height();
    if (w <= 0 || h <= 0)
        return;

    SCurrentImageInfo image;
    const MainWindowServices &services = GetMainWindowServices();
    // The colour wheel does not depend on the current image, so in colour mode the image is not
    // even asked for.
    const bool imageModes = m_iMode == kModePosition || m_iMode == kModeLine || m_iMode == kModeCurve;
    const bool haveImage = imageModes && services.currentImage && services.currentImage(&image) &&
                           image.previewPixels && image.previewWidth > 0 && image.previewHeight > 0;
    // The hook may have filled in part of the structure before a test failed. Starting again from
    // a fresh one keeps leftover sizes or pixel pointers away from the drawing call.
    if (!haveImage)
        image = SCurrentImageInfo();

    SViewKey key;
    const bool cacheable = m_iMode == kModeCurve && !haveImage;
    // The key has to contain everything that can change an imageless curve drawing. A new input to
    // the drawing call below must be added here and to the comparison, or pickers would show each
    // other's outdated views.
    if (cacheable) {
        key.w = w;
        key.h = h;
        key.mode = m_iMode;
        key.positionType = m_iPositionType;
        key.curveChannel = m_iCurveChannel;
        key.curveFamily = m_iCurveFamily == 0;
        MP_UI_GetLuminanceWeights(&key.luminance[0], &key.luminance[1], &key.luminance[2]);
        std::memcpy(key.values, m_values, sizeof m_values);
        std::vector<SCachedView> &cache = cachedViews();
        for (size_t i = 0; i < cache.size(); ++i) {
            if (cache[i].key == key) {
                // Moves the hit to the front and shifts the entries before it back by one: with a
                // hit at index 2, the order A, B, C becomes C, A, B. The loop is left right after,
                // so the changed order does no harm to it.
                std::rotate(cache.begin(), cache.begin() + long(i), cache.begin() + long(i) + 1);
                m_pView->setPixmap(QPixmap::fromImage(cache.front().view));
                return;
            }
        }
    }

    // The image owns the pixels (rows of exactly 4 * w bytes): a pixmap made
    // from it may keep sharing them.
    QImage view(w, h, QImage::Format_RGB32);
    // The drawing call receives a width and a height but no row length, so it can only fill an
    // image whose rows follow each other without padding.
    if (view.isNull() || view.bytesPerLine() != 4 * w)
        return;
    view.fill(0u);
    const int status = MP_UI_CalcPositionPickerView(
        image.previewWidth, image.previewHeight, image.previewPixels, w, h, reinterpret_cast<uint32_t *>(view.bits()),
        m_values, kViewBackground, kViewBackground, kViewBackground, haveImage ? 0 : 1, haveImage ? 1 : 0,
        m_iMode == kModePosition, m_iMode == kModeLine, 0, m_iMode == kModeCurve, m_iMode == kModeColor,
        m_iPositionType, m_iCurveChannel, m_iCurveFamily == 0);
    // The picker lives on the GUI thread, where the pixmap can be made directly.
    m_pView->setPixmap(QPixmap::fromImage(view));
    // A failed drawing is shown but not kept, so the next update tries again instead of repeating
    // the failure from the cache.
    if (cacheable && status == MP_SUCCESS) {
        std::vector<SCachedView> &cache = cachedViews();
        // Makes room before the insertion, so the list does not grow beyond kCachedViews. The
        // entry at the back is the one that was used longest ago.
        if (cache.size() == kCachedViews)
            cache.pop_back();
        cache.insert(cache.begin(), SCachedView{key, view});
    }
}

void HDRPositionPicker::selectMatchingSplinePreset()
{
    if (m_iMode != kModeCurve)
        return;
    GUI::CComboBox *combo = m_iCurveFamily == 0 ? m_pGradationCombo : m_iCurveFamily == 1 ? m_pEffectCombo : nullptr;
    const SCurvePreset *presets = presetsOf(m_iCurveFamily);
    if (!combo || !presets)
        return;
    // Entry 0 stays selected when nothing matches. The loop stops at the first preset that fits,
    // so of two similar presets the one with the lower index wins.
    int match = 0;
    for (int k = 1; k <= kCurvePresets && match == 0; ++k) {
        bool all = true;
        // All points are compared, including those after the sixth, which are (0, 0) in a preset.
        // A curve with further points set therefore counts as custom, and so does one with a NaN,
        // since the comparison with it is false.
        for (int i = 0; i < kPoints && all; ++i) {
            f32 x, y;
            presetPoint(presets[k], i, &x, &y);
            all = std::fabs(x - px(i)) <= kCurveMatchTolerance && std::fabs(y - py(i)) <= kCurveMatchTolerance;
        }
        if (all)
            match = k;
    }
    // The match is only approximate. If the combo box reported the change, comboBoxIndexChanged
    // would apply the preset and replace the user's curve, for example a y of 0.23, with the
    // preset's exact 0.2.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(match);
}

void HDRPositionPicker::getValues(void *dst) const
{
    // The caller's buffer must have room for kBlockBytes, the whole block, whatever the mode. A
    // null pointer is ignored.
    if (dst)
        std::memcpy(dst, m_values, kBlockBytes);
}

void HDRPositionPicker::getDefaultValues(void *dst) const
{
    if (dst)
        std::memcpy(dst, m_defaults, kBlockBytes);
}

void HDRPositionPicker::getGeometryShape(f32 *x0, f32 *y0, f32 *x1, f32 *y1, f32 *x2, f32 *y2, f32 *x3, f32 *y3,
                                         int area) const
{
    if (area < 0 || area >= kGeometryAreas)
        return;
    f32 *out[8] = {x0, y0, x1, y1, x2, y2, x3, y3};
    // An area is four points, or eight floats: area 2 lies in floats 16 to 23, which are points 8
    // to 11. Null output pointers are skipped, so a caller can ask for some of the corners.
    for (int i = 0; i < 8; ++i)
        if (out[i])
            *out[i] = m_values[8 * area + i];
}

void HDRPositionPicker::setGeometryShape(f32 x0, f32 y0, f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, int area)
{
    if (area < 0 || area >= kGeometryAreas)
        return;
    // The corners go straight to setPoint: no limits are applied to them, nothing is redrawn and
    // no signal is emitted.
    setPoint(x0, y0, 4 * area);
    setPoint(x1, y1, 4 * area + 1);
    setPoint(x2, y2, 4 * area + 2);
    setPoint(x3, y3, 4 * area + 3);
}

void HDRPositionPicker::emitValueUpdated()
{
    emit valueUpdated();
}

void HDRPositionPicker::adaptToImage()
{
    SCurrentImageInfo image;
    const MainWindowServices &services = GetMainWindowServices();
    if (!services.currentImage || !services.currentImage(&image) || image.width <= 0 || image.height <= 0)
        return;
    if (m_pSpinBoxes[0] && m_pSpinBoxes[1]) {
        // A smaller maximum would clamp the shown value and, through the
        // boxes' signal, move the point: the boxes only show it anew.
        for (int i = 0; i < 2; ++i) {
            const QSignalBlocker block(m_pSpinBoxes[i]);
            m_pSpinBoxes[i]->setMaximum(i == 0 ? image.width : image.height);
        }
        if (m_iMode == kModePosition)
            setPoint(px(0), py(0), 0);
    }
    if (m_pView) {
        // The view keeps its width and takes the image's aspect ratio, within the limits. A 3000 x
        // 2000 image asks for two thirds of kViewSize, and a portrait image is held at the full
        // kViewSize. The view is not redrawn here.
        const float h = MP_clamp(std::trunc(float(kViewSize) * float(image.height) / float(image.width)),
                                 kViewMinimumHeight, float(kViewSize));
        m_pView->setFixedHeight(int(h));
    }
}

// ----------------------------------------------------------------- helpers

void HDRPositionPicker::constrainPoint(f32 *x, f32 *y, int index) const
{
    if (!x || !y || index < 0 || index >= kPoints)
        return;
    const f32 *v = m_values;
    switch (m_iMode) {
    case kModeColor: {
        // The wheel is the circle of radius 0.5 around (0.5, 0.5). A point outside is pulled back
        // to the rim along its own direction: (1, 1) lies 0.707 from the centre and becomes about
        // (0.854, 0.854).
        const f32 dx = *x - 0.5f;
        const f32 dy = *y - 0.5f;
        const f32 r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.5f) {
            *x = 0.5f + 0.5f * dx / r;
            *y = 0.5f + 0.5f * dy / r;
        }
        break;
    }
    case kModeLine: {
        // A position too close to the other end is refused and the old one kept, so the line does
        // not shrink to a point without direction. With the other end at (0.5, 0.5), a move to
        // (0.52, 0.52) is only 0.028 away and is dropped.
        const int other = index == 0 ? 1 : 0;
        const f32 dx = *x - v[2 * other];
        const f32 dy = *y - v[2 * other + 1];
        if (std::sqrt(dx * dx + dy * dy) <= kMinimumGap) {
            *x = v[2 * index];
            *y = v[2 * index + 1];
        }
        break;
    }
    case kModeCurve:
        // A curve point must stay between its neighbours in x, with the minimum gap on both sides.
        // With neighbours at 0.2 and 0.6, a point at 0.4 that is dragged to 0.22 or to 0.57 keeps
        // its x of 0.4, while its y still follows the mouse.
        if (index > 0 && *x < v[2 * (index - 1)] + kMinimumGap)
            *x = v[2 * index];
        if (index < 5 && *x > v[2 * (index + 1)] - kMinimumGap)
            *x = v[2 * index];
        // The first and the sixth point are fixed to the left and right edge, so the curve spans
        // the full range and these two can move only up and down.
        if (index == 0)
            *x = 0.0f;
        if (index == 5)
            *x = 1.0f;
        break;
    default:
        break;
    }
}

void HDRPositionPicker::colorToWheelPosition(int r, int g, int b, f32 *x, f32 *y)
{
    // The search over the wheel takes 4,500 distances; the dock's colour
    // pickers mostly start from the same few colours. Its last answers are
    // kept (per thread), keyed by the exact inputs.
    struct SAnswer
    {
        int r = -1, g = -1, b = -1;
        f32 x = 0.0f, y = 0.0f;
    };
    thread_local SAnswer answers[8];
    thread_local int next = 0;
    // Empty slots hold -1 for each component and cannot match, because the callers clamp their
    // colours to 0..255 first.
    for (const SAnswer &a : answers) {
        if (a.r == r && a.g == g && a.b == b) {
            if (x)
                *x = a.x;
            if (y)
                *y = a.y;
            return;
        }
    }
    SAnswer &a = answers[next];
    // The slots are reused in turn, so the ninth different colour overwrites the first one, no
    // matter how often that one was asked for.
    next = (next + 1) % 8;
    MP_UI_ColorWheelRGBToPos(f32(r) / 255.0f, f32(g) / 255.0f, f32(b) / 255.0f, &a.x, &a.y);
    a.r = r;
    a.g = g;
    a.b = b;
    if (x)
        *x = a.x;
    if (y)
        *y = a.y;
}

void HDRPositionPicker::wheelPositionToColor(f32 x, f32 y, int *r, int *g, int *b)
{
    f32 fr, fg, fb;
    MP_UI_ColorWheelPosToRGB(x, y, &fr, &fg, &fb);
    *r = int(fr * 255.0f);
    *g = int(fg * 255.0f);
    *b = int(fb * 255.0f);
}

void HDRPositionPicker::saveSplineFile(const QString &path)
{
    // The INI file is filled in a scratch copy and renamed into place; a
    // failed write leaves the old file and reports nothing.
    WriteIniAtomically(path, [this](QSettings &ini) {
        // Only the six control points are written, under the keys x1, y1 to x6, y6. The file
        // counts from 1, the points from 0.
        for (int i = 1; i <= 6; ++i) {
            const f32 x = px(i - 1);
            const f32 y = py(i - 1);
            ini.setValue(QStringLiteral("x%1").arg(i), QVariant(x));
            ini.setValue(QStringLiteral("y%1").arg(i), QVariant(y));
            std::cout << "x" << i << ": " << x << " - y" << i << ": " << y << std::endl;
        }
    });
}

void HDRPositionPicker::loadSplineFile(const QString &path)
{
    QSettings ini(path, QSettings::IniFormat);
    for (int i = 1; i <= 6; ++i) {
        const QString kx = QStringLiteral("x%1").arg(i);
        const QString ky = QStringLiteral("y%1").arg(i);
        // A point without both of its keys keeps its present position. A missing or empty file
        // therefore leaves the curve as it is.
        if (!ini.contains(kx) || !ini.contains(ky))
            continue;
        // A value that is no number (or NaN, infinity) would reach the
        // operator's curve: such a pair counts as missing.
        bool okX = false, okY = false;
        const f32 x = ini.value(kx).toFloat(&okX);
        const f32 y = ini.value(ky).toFloat(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y))
            continue;
        setPoint(x, y, i - 1);
    }
    // The loaded curve is shown as custom even if it equals a preset. Redrawing and emitting
    // valueUpdated are left to the callers.
    setPresetCombosToCustom();
}

void HDRPositionPicker::setPresetCombosToCustom()
{
    // The combo boxes are not blocked here: comboBoxIndexChanged ignores index 0, so the curve
    // itself stays untouched.
    if (m_pGradationCombo)
        m_pGradationCombo->setCurrentIndex(0);
    if (m_pEffectCombo)
        m_pEffectCombo->setCurrentIndex(0);
}

QSpinBox *HDRPositionPicker::spinBox(int index) const
{
    return index >= 0 && index < 3 ? m_pSpinBoxes[index] : nullptr;
}

QLabel *HDRPositionPicker::spinLabel(int index) const
{
    return index >= 0 && index < 3 ? m_pLabels[index] : nullptr;
}

// ------------------------------------------------------------------- slots

void HDRPositionPicker::spinboxEditingFinished()
{
    QObject *from = sender();
    if (!m_pSpinBoxes[0])
        return;
    if (m_iMode == kModePosition) {
        // With a maximum of 4000, a typed 1000 gives x = 0.25. setPoint then shows 4001 * 0.25,
        // truncated to 1000 again: the additional step there keeps the truncation from turning a
        // typed number into the one below it.
        const int xMax = m_pSpinBoxes[0]->maximum();
        const int yMax = m_pSpinBoxes[1]->maximum();
        if (from == m_pSpinBoxes[0] && xMax > 0)
            movePoint(f32(double(m_pSpinBoxes[0]->value()) / double(xMax)), py(0), 0);
        else if (from == m_pSpinBoxes[1] && yMax > 0)
            movePoint(px(0), f32(double(m_pSpinBoxes[1]->value()) / double(yMax)), 0);
        emit valueUpdated();
    } else if (m_iMode == kModeColor) {
        // A colour is made of all three boxes, so a change in one of them reads the others as
        // well. showColour keeps them in step with the stored colour.
        if (from == m_pSpinBoxes[0] || from == m_pSpinBoxes[1] || from == m_pSpinBoxes[2]) {
            setColorRGB(m_pSpinBoxes[0]->value(), m_pSpinBoxes[1]->value(), m_pSpinBoxes[2]->value());
            updatePreview();
        }
        emit valueUpdated();
    }
}

void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    // Entry 0 stands for a custom curve and has no points to apply. This is what lets other
    // methods switch the combo box to it without losing the curve.
    if (m_iMode != kModeCurve || index < 1 || index > kCurvePresets)
        return;
    QObject *from = sender();
    // The combo box that sent the signal decides the family, because setSplinePreset changes the
    // entry before it stores the new family in m_iCurveFamily.
    int family = m_iCurveFamily;
    if (from && from == m_pGradationCombo)
        family = 0;
    else if (from && from == m_pEffectCombo)
        family = 1;
    applySplinePreset(family, index);
}

void HDRPositionPicker::applySplinePreset(int family, int index)
{
    const SCurvePreset *presets = presetsOf(family);
    if (m_iMode != kModeCurve || !presets || index < 1 || index > kCurvePresets)
        return;
    // All points are written, not only the six of the preset, so that values left in the later
    // ones by an earlier state are reset to (0, 0).
    for (int i = 0; i < kPoints; ++i) {
        f32 x, y;
        presetPoint(presets[index], i, &x, &y);
        setPoint(x, y, i);
    }
    updatePreview();
    emit valueUpdated();
}

void HDRPositionPicker::hoverTest(f32 x, f32 y)
{
    // Cleared first, so that every early return and a pointer away from all points leave no point
    // to drag.
    m_iHoveredPoint = -1;
    int candidates = 0;
    if (m_iMode == kModePosition || m_iMode == kModeColor)
        candidates = 1;
    else if (m_iMode == kModeLine)
        candidates = 2;
    else if (m_iMode == kModeCurve)
        candidates = 6;
    if (!m_pView || m_pView->width() <= 0 || m_pView->height() <= 0)
        return;
    // The hit area reaches 6 pixels to each side of a point, converted to relative units for each
    // axis because the view need not be square. In a view 300 pixels wide that is 0.02. Where two
    // areas overlap, the lower index wins.
    const f32 tx = 6.0f / f32(m_pView->width());
    const f32 ty = 6.0f / f32(m_pView->height());
    for (int i = 0; i < candidates; ++i) {
        const f32 pxv = px(i);
        // Curve values grow upwards while mouse positions grow downwards, so a curve point with y
        // = 0.8 is looked for at 0.2 from the top.
        const f32 qy = m_iMode == kModeCurve ? 1.0f - py(i) : py(i);
        if (pxv - tx < x && x < pxv + tx && qy - ty < y && y < qy + ty) {
            m_iHoveredPoint = i;
            return;
        }
    }
}

void HDRPositionPicker::mouseMove(f32 x, f32 y)
{
    hoverTest(x, y);
}

void HDRPositionPicker::mouseDrag(f32 x, f32 y)
{
    if (m_iHoveredPoint < 0)
        return;
    const int index = m_iHoveredPoint;
    // Turns the mouse position into a curve value, the reverse of the flip in hoverTest. It must
    // come before the limits and setPoint, which work on curve values.
    if (m_iMode == kModeCurve)
        y = 1.0f - y;
    const bool changed = x != px(index) || y != py(index);
    constrainPoint(&x, &y, index);
    setPoint(x, y, index);
    updatePreview();
    // A dragged curve no longer counts as the selected preset. valueUpdated is not emitted during
    // the drag but once, by mouseRelease.
    if (m_iMode == kModeCurve && changed)
        setPresetCombosToCustom();
}

void HDRPositionPicker::mousePress(f32 x, f32 y)
{
    // In line and curve mode a press moves nothing: the drag takes the point that the last mouse
    // move found under the pointer. In the other two modes the point jumps to the press.
    if (m_iMode != kModePosition && m_iMode != kModeColor)
        return;
    f32 cx = x, cy = y;
    constrainPoint(&cx, &cy, 0);
    setPoint(cx, cy, 0);
    updatePreview();
    hoverTest(x, y);
    // A press outside the wheel puts the point on the rim, possibly too far from the pointer for
    // the hover test. The point is taken anyway, so that it can be dragged and the release reports
    // the new colour.
    if (m_iMode == kModeColor)
        m_iHoveredPoint = 0;
}

void HDRPositionPicker::mouseRelease(f32, f32)
{
    // Only a release that belongs to a point reports a value. A click on an empty part of a curve
    // or line view emits nothing.
    if (m_iHoveredPoint >= 0)
        emit valueUpdated();
}

void HDRPositionPicker::startPick(QPushButton *button, bool *underMouse)
{
    if (!button)
        return;
    // The flag is set by eventFilter or OnGlobalStateEnd when a pick ends over its own button. It
    // is used up here, so the following click starts a pick again.
    if (*underMouse) {
        // This very button's press ended the previous pick: the click that
        // checked it again only closes it.
        *underMouse = false;
        button->setChecked(false);
        return;
    }
    // Qt toggles a checkable button before it emits clicked(), so an unchecked button means that
    // the user has just switched it off.
    if (!button->isChecked())
        return;
    const MainWindowServices &services = GetMainWindowServices();
    if (services.startGlobalState)
        services.startGlobalState(this);
    else
        button->setChecked(false);  // no capture to run: nothing is picking
}

void HDRPositionPicker::pipetteButtonClicked()
{
    startPick(m_pPipetteButton, &m_bPipetteUnderMouse);
}

void HDRPositionPicker::OnPositionButtonClicked()
{
    startPick(m_pPositionButton, &m_bPositionUnderMouse);
}

void HDRPositionPicker::toClipboardButtonClicked()
{
    const MainWindowServices &services = GetMainWindowServices();
    const QString folder = services.settingsPath ? services.settingsPath() : QString();
    if (folder.isEmpty())
        return;  // no per-user folder: the curve would land in the working folder
    // The curve clipboard is a file in the settings folder, not the system clipboard, so a curve
    // copied in one picker can be pasted in another. The folder is joined without a separator and
    // must already end with one.
    saveSplineFile(folder + QStringLiteral("spline.ini"));
}

void HDRPositionPicker::fromClipboardButtonClicked()
{
    const MainWindowServices &services = GetMainWindowServices();
    const QString folder = services.settingsPath ? services.settingsPath() : QString();
    // Without a settings folder the curve stays as it is and is merely shown as custom. The redraw
    // and valueUpdated below follow in both cases.
    if (!folder.isEmpty())
        loadSplineFile(folder + QStringLiteral("spline.ini"));
    else
        setPresetCombosToCustom();
    updatePreview();
    emit valueUpdated();
}

void HDRPositionPicker::saveButtonClicked()
{
    const MainWindowServices &services = GetMainWindowServices();
    // An empty path, which is also what an unset hook gives, means that there is nothing to save.
    const QString path = services.askCurveFileToSave ? services.askCurveFileToSave() : QString();
    if (!path.isEmpty())
        saveSplineFile(path);
}

void HDRPositionPicker::loadButtonClicked()
{
    const MainWindowServices &services = GetMainWindowServices();
    const QString path = services.askCurveFileToOpen ? services.askCurveFileToOpen() : QString();
    // Unlike pasting from the curve clipboard, an empty path here leaves the preset selection
    // alone and emits nothing.
    if (path.isEmpty())
        return;
    loadSplineFile(path);
    updatePreview();
    emit valueUpdated();
}

// ------------------------------------------------- pick on the central preview

void HDRPositionPicker::OnGlobalStateBegin()
{
    // State left over from an earlier pick is dropped first, since it would make the first release
    // or the next button click count for the wrong pick.
    m_bPressed = false;
    m_bPipetteUnderMouse = m_bPositionUnderMouse = false;
    const MainWindowServices &services = GetMainWindowServices();
    // If both buttons are checked, the pipette wins. With neither checked, the method returns
    // below without touching the cursor or g_iPickMode.
    const bool pipette = m_pPipetteButton && m_pPipetteButton->isChecked();
    const bool position = !pipette && m_pPositionButton && m_pPositionButton->isChecked();
    if (!pipette && !position)
        return;
    const QCursor cursor = services.pickCursor ? services.pickCursor(pipette) : QCursor(Qt::CrossCursor);
    // A pick replaced without its end hook left its cursor behind: one
    // override per picker at most.
    if (m_bPicking)
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
    // Remembers that one override cursor belongs to this picker, so that OnGlobalStateEnd or the
    // destructor takes off exactly one.
    m_bPicking = true;
    g_iPickMode = pipette ? 4 : 0;
}

void HDRPositionPicker::OnGlobalStateEnd()
{
    // Under the mouse: the pointer is over the button, or the press that
    // finished the pick was the button's own.
    m_bPipetteUnderMouse = m_bPipetteUnderMouse || (m_pPipetteButton && m_pPipetteButton->underMouse());
    m_bPositionUnderMouse = m_bPositionUnderMouse || (m_pPositionButton && m_pPositionButton->underMouse());
    // setChecked does not emit clicked(), so releasing the buttons here does not lead back into
    // startPick.
    if (m_pPipetteButton)
        m_pPipetteButton->setChecked(false);
    if (m_pPositionButton)
        m_pPositionButton->setChecked(false);
    g_iPickMode = -1;
    // The cursor is restored only if this picker has set one. Qt keeps override cursors on a
    // stack, and an extra restore would remove somebody else's.
    if (m_bPicking) {
        m_bPicking = false;
        QApplication::restoreOverrideCursor();
    }
}

bool HDRPositionPicker::GlobalEventFilter(QObject *watched, QEvent *event)
{
    return eventFilter(watched, event);
}

bool HDRPositionPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (!event)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const MainWindowServices &services = GetMainWindowServices();
        QLabel *label = services.centralPreviewLabel ? services.centralPreviewLabel() : nullptr;
        if (mouse->button() != Qt::LeftButton || !label || watched != label) {
            // The press that ends the pick may be on a pick button itself:
            // its click then only closes the pick (see startPick).
            if (watched && watched == m_pPipetteButton)
                m_bPipetteUnderMouse = true;
            if (watched && watched == m_pPositionButton)
                m_bPositionUnderMouse = true;
            return true;
        }
        // Set before the position is examined: even a press that turns out to be unusable below
        // has its release let through by the release case.
        m_bPressed = true;
        if (m_iMode == kModeColor) {
            const QPixmap pixmap = label->pixmap();
            // No picture or no width: the press is ignored, the pick goes on.
            if (pixmap.isNull() || label->width() <= 0)
                return false;
            // One factor from the widths serves both axes, which fits a picture shown with its
            // aspect ratio kept. A pixmap 1000 pixels wide in a label 500 wide gives 2, so a press
            // at (100, 50) reads pixel (200, 100).
            const double s = double(pixmap.width()) / double(label->width());
            const int ix = int(double(mouse->pos().x()) * s);
            const int iy = int(double(mouse->pos().y()) * s);
            const QImage picture = pixmap.toImage();
            // A press beyond the picture's edge has no pixel to read and leaves the colour
            // unchanged.
            if (!picture.valid(ix, iy))
                return false;
            const QRgb rgb = picture.pixel(ix, iy);
            setColorRGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
            updatePreview();
            emit valueUpdated();
        } else if (m_iMode == kModePosition) {
            const int w = label->width();
            const int h = label->height();
            if (w <= 0 || h <= 0)
                return false;
            const QPointF p = mouse->position();
            // Relative to the label's size and held to 0..1. A press at x = 150 in a label 600
            // pixels wide moves the point to 0.25.
            const f32 x = f32(std::clamp(p.x() / double(w), 0.0, 1.0));
            const f32 y = f32(std::clamp(p.y() / double(h), 0.0, 1.0));
            movePoint(x, y, 0);
            emit valueUpdated();
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // A release gets the same answer as its press: false after a press on the preview, true
        // otherwise. The flag is cleared, so it counts for one release only.
        if (m_bPressed) {
            m_bPressed = false;
            return false;
        }
        return true;
    // Double clicks, keys and drops get true, Qt's answer for an event that goes no further, so
    // they do not act on the program during a pick.
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

void HDRPositionPicker::applyHeaderStyles()
{
    // A widget's first style sheet is costly (the sheet is parsed for that
    // widget alone and the widget is restyled), and the post-processing dock
    // builds a picker for each of hundreds of elements on pages that may never
    // show: these sheets wait for the first show. The colour mode's boxes take
    // theirs at once, in setMode.
    m_bHeaderStyled = true;
    if (m_pTitleLabel)
        m_pTitleLabel->setStyleSheet(QString::fromLatin1(kSmallText));
    if (m_iMode == kModePosition && m_pSpinBoxes[0]) {
        for (int i = 0; i < 2; ++i) {
            m_pSpinBoxes[i]->setStyleSheet(QString::fromLatin1(kArrowlessSpinBox));
            m_pLabels[i]->setStyleSheet(QString::fromLatin1(kSmallText));
        }
    } else if (m_iMode == kModeColor && m_pLabels[0]) {
        m_pLabels[0]->setStyleSheet(QString::fromLatin1(kSmallText));
    }
}

void HDRPositionPicker::showEvent(QShowEvent *event)
{
    if (!m_bHeaderStyled)
        applyHeaderStyles();
    // Set at every show, not just the first, so that the page takes the theme's current colour.
    // The leading dot limits the rule to plain QWidget objects, which keeps it off the buttons and
    // boxes on the page.
    if (m_pControlPage)
        m_pControlPage->setStyleSheet(
            ReplaceStyleTags(QStringLiteral(".QWidget { background-color: #STYLE_BOXCOLOR+1; }")));
    // Done after the style sheets above, because the smaller font and the arrowless boxes change
    // the size the layout asks for.
    if (!m_bSized) {
        m_bSized = true;
        adjustSize();
    }
    QWidget::showEvent(event);
}
