// The import-options dialog and its white-balance group.
#include "raw/HDRRAWDevelopmentWindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/views/option_previews.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"
#include "gui/theme_icons.h"
#include "platform/ini_writer.h"

// Shows the import options and turns the state of its controls into one SImportOptions record. The
// constructor builds and connects the controls, applies the defaults and then lays the stored
// settings over them, in that order. For white balance, the list, the colour scale and the number
// field all end in updateWhiteBalanceScale(), which sets the temperature that is handed out.
// Closing by whatever way goes through done(), which saves the settings and emits closed();
// m_bConfirmed tells whether the user confirmed. Hooks exchange the de-ghosting state with a dock
// outside the dialog.
HDRRAWDevelopmentWindow *g_pRAWDevelopmentWindow = nullptr;

namespace {

// Shared by all the group boxes, which keeps both columns equally wide. The colour scale takes its
// width from it too: 300 - 40 = 260.
constexpr int kGroupWidth = 300;
// Both ends of the scale in Kelvin are written as plain numbers elsewhere too: in the label's
// select(), in the number field's range and in the two end captions. They have to change together,
// or a click would give another temperature than the scale shows.
constexpr float kScaleMin = 1000.0f;
constexpr float kScaleMax = 16500.0f;

// Runs parallel to kImageTypeTips and to the button array: index 0 is button "Typ1Button" and type
// 1 in getImageType(). Moving an entry here means moving it in the other table as well.
const char *const kImageTypeIcons[9] = {"ImageType_01_Landschaft", "ImageType_02_Architektur",
                                         "ImageType_03_Nachtaufnahme", "ImageType_04_Portrait",
                                         "ImageType_05_Gewoelbe", "ImageType_06_Innenraum",
                                         "ImageType_07_Botanik", "ImageType_08_Gewaesser",
                                         "ImageType_09_Makroaufnahme"};
// The macro only marks the texts for translation under this class's context; the lookup happens
// later in tipText().
const char *const kImageTypeTips[9] = {
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Landschaft"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Architektur"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Nachtaufnahme"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Portrait"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType alteGewölbe"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Innenaufnahmen"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Botanik"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Gewaesser"),
    QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Tooltip ImageType Makroaufnahme")};

// The placeholder takes the text colour. It has to be filled before ReplaceStyleTags() runs,
// because the colour put in can itself be a style tag.
const char kSpinBoxStyle[] =
    "QSpinBox { color: %1; } QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; "
    "height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
    "#STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";

// Goes through the dialog's own tr(), so the key is looked up in the same context under which the
// texts are marked.
QString tipText(const char *key) { return GUI::ToolTipText(HDRRAWDevelopmentWindow::tr(key)); }

// Stored values that are no value of their control keep the control as it is.
bool readBool(const QSettings &s, const QString &key, bool *out)
{
    // A missing key leaves the output untouched, and so does text that is neither true, false, 1
    // nor 0. Case and outer blanks do not matter: " True " is accepted, "yes" is not.
    if (!s.contains(key))
        return false;
    const QString text = s.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        *out = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        *out = false;
    else
        return false;
    return true;
}

// The count is the number of entries in the target box. For six entries 0 to 5 pass, while "6",
// "-1" and "abc" are refused and the box keeps its row.
bool readIndex(const QSettings &s, const QString &key, int count, int *out)
{
    if (!s.contains(key))
        return false;
    bool ok = false;
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    if (!ok || v < 0 || v >= count)
        return false;
    *out = v;
    return true;
}

bool readFinite(const QSettings &s, const QString &key, double *out)
{
    if (!s.contains(key))
        return false;
    bool ok = false;
    const QVariant v = s.value(key);
    // QSettings can hand a number back as a typed float instead of text, and then it is converted
    // directly. Anything else goes through its text, so that outer blanks are tolerated.
    const double d = v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double
                         ? v.toDouble(&ok)
                         : v.toString().trimmed().toDouble(&ok);
    // Qt also parses "nan" and "inf" as numbers, so success alone is not enough to keep them away
    // from a slider.
    if (!ok || !std::isfinite(d))
        return false;
    *out = d;
    return true;
}

} // namespace

// ---- The white-balance widgets ---------------------------------------------

void HDRWhiteBalanceSpinBox::focusInEvent(QFocusEvent *event)
{
    // The base class comes first so that Qt's own focus handling is done before listeners restyle
    // the field. The dialog uses the signal to make the text visible again, which is transparent
    // while the automatic preset is chosen.
    QSpinBox::focusInEvent(event);
    emit gotFocus();
}

// A press selects at once, and the move handler goes on from there, so that the scale can be
// clicked as well as dragged.
void HDRWhiteBalanceLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    select(event);
}

void HDRWhiteBalanceLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    select(event);
}

void HDRWhiteBalanceLabel::select(QMouseEvent *event)
{
    const double w = width();
    // Guards the division below against a label that has no width yet.
    if (w <= 0.0)
        return;
    // Linear from 1000 at the left edge to 16500 at the right: with a width of 260, x = 130 gives
    // 1000 + 15500 * 0.5 = 8750. During a drag x may leave the label, and x = 286 gives 18050; the
    // receiving slot brings that back into the range.
    emit valueSelected(f32(1000.0 + 15500.0 * event->position().x() / w));
}

// ---- The dialog ---------------------------------------------------------------

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    // A start value only: defaultClicked() further down selects the first preset and replaces it.
    m_fWhiteBalanceTemperature = -1.0f;
    setWindowIcon(GUI::ThemeIcon(QStringLiteral("rawdevelopment")));
    setWindowTitle(tr("RAW-Entwicklung ostrel"));
    // The dialog follows the size its layout asks for, so it shrinks around the hidden groups and
    // the user cannot resize it.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);

    QVBoxLayout *stack = new QVBoxLayout();
    m_pMainLayout->addLayout(stack);

    // Row 1: image type.
    m_pImageTypeGroupBox = groupBox(QT_TR_NOOP("ImageType"), QT_TR_NOOP("Tooltip Groupbox ImageType"), false);
    {
        QHBoxLayout *row = new QHBoxLayout(m_pImageTypeGroupBox);
        for (int i = 0; i < 9; ++i) {
            QPushButton *b = new QPushButton(m_pImageTypeGroupBox);
            // The object name is the same text as the button's key in the settings file, counted
            // from 1.
            b->setObjectName(QStringLiteral("Typ%1Button").arg(i + 1));
            b->setFixedSize(44, 34);
            b->setCheckable(true);
            b->setIcon(GUI::ThemeIcon(kImageTypeIcons[i]));
            b->setToolTip(tipText(kImageTypeTips[i]));
            // clicked, not toggled: a setChecked() from the defaults or from the settings file
            // must not start the switching-off in imageTypeClicked().
            connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
            row->addWidget(b);
            m_pImageTypeButtons[i] = b;
        }
    }
    stack->addWidget(m_pImageTypeGroupBox);

    QHBoxLayout *columns = new QHBoxLayout();
    QVBoxLayout *left = new QVBoxLayout();
    QVBoxLayout *right = new QVBoxLayout();
    left->setAlignment(Qt::AlignTop);
    right->setAlignment(Qt::AlignTop);
    columns->addLayout(left);
    columns->addLayout(right);
    stack->addLayout(columns);

    // Scaling.
    m_pScaleGroupBox = groupBox(QT_TR_NOOP("Skalierung"), QT_TR_NOOP("RAW Skalierung Groupbox"), false);
    {
        QHBoxLayout *row = new QHBoxLayout(m_pScaleGroupBox);
        m_pScaleSpinBox = new QDoubleSpinBox(m_pScaleGroupBox);
        m_pScaleSpinBox->setFixedSize(80, 24);
        m_pScaleSpinBox->setDecimals(0);
        // The range also acts as the check for a stored scale, since setValue() clamps to it.
        m_pScaleSpinBox->setRange(25.0, 400.0);
        m_pScaleSpinBox->setSingleStep(10.0);
        m_pScaleSpinBox->setAccelerated(true);
        m_pScaleSpinBox->setSuffix(QStringLiteral(" %"));
        m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pScaleSpinBox->setToolTip(tipText(QT_TR_NOOP("RAW Skalierung Spinbox")));
        m_pScaleComboBox = new GUI::CComboBox(m_pScaleGroupBox);
        m_pScaleComboBox->setFixedSize(175, 24);
        // The position in this list is what gets saved and handed out as iScaleFilter, so
        // inserting or moving an entry changes the meaning of existing settings files. The
        // default, index 4, is "O-Spline".
        for (const char *t : {QT_TR_NOOP("1st order BSpline"), QT_TR_NOOP("bilinear"), QT_TR_NOOP("cubic bspline"),
                              QT_TR_NOOP("cubic"), QT_TR_NOOP("O-Spline"), QT_TR_NOOP("sinc filter")})
            m_pScaleComboBox->addItem(tr(t));
        m_pScaleComboBox->setMaxVisibleItems(6);
        m_pScaleComboBox->setToolTip(tipText(QT_TR_NOOP("RAW Skalierung Methode")));
        row->addWidget(m_pScaleSpinBox);
        row->addWidget(m_pScaleComboBox);
    }
    left->addWidget(m_pScaleGroupBox);

    // Colour space.
    m_pColorspaceGroupBox = groupBox(QT_TR_NOOP("Farbraum"), QT_TR_NOOP("RAW Farbraum Groupbox"), true);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pColorspaceGroupBox);
        m_pColorspaceComboBox = new GUI::CComboBox(m_pColorspaceGroupBox);
        m_pColorspaceComboBox->setFixedWidth(280);
        // Saved and handed out by position as well; the default, index 1, is Adobe RGB.
        for (const char *t : {QT_TR_NOOP("Colorspace sRGB"), QT_TR_NOOP("Colorspace Adobe RGB"),
                              QT_TR_NOOP("Colorspace ProPhoto RGB")})
            m_pColorspaceComboBox->addItem(tr(t));
        m_pColorspaceComboBox->setMaxVisibleItems(24);
        m_pColorspaceComboBox->setToolTip(tipText(QT_TR_NOOP("RAW Farbraum")));
        box->addWidget(m_pColorspaceComboBox);
    }
    right->addWidget(m_pColorspaceGroupBox);

    // White balance (left column, below scaling).
    buildWhiteBalanceGroup();
    left->addWidget(m_pWhiteBalanceGroupBox);

    // RAW options.
    m_pRAWOptionsGroupBox = groupBox(QT_TR_NOOP("RAW-Optionen"), QT_TR_NOOP("RAW Optionen Groupbox"), false);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pRAWOptionsGroupBox);
        m_pRAWOptimizeCheckBox =
            checkBox(m_pRAWOptionsGroupBox, QT_TR_NOOP("automatische Optimieren"), QT_TR_NOOP("tooltip RAW auto-Optimize "));
        m_pOrientationCheckBox = checkBox(m_pRAWOptionsGroupBox, QT_TR_NOOP("automatische Drehung"),
                                          QT_TR_NOOP("RAW Exif Orientation Automatic Rotate"));
        box->addWidget(m_pRAWOptimizeCheckBox);
        box->addWidget(m_pOrientationCheckBox);
    }
    left->addWidget(m_pRAWOptionsGroupBox);

    // Noise reduction.
    m_pDenoiseGroupBox = groupBox(QT_TR_NOOP("Entrauschen"), QT_TR_NOOP("RAW DeNoise Groupbox"), true);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pDenoiseGroupBox);
        QHBoxLayout *row = new QHBoxLayout();
        // The button's number less one is the quality: button 1 gives 0, button 3 gives 2, as
        // getDenoiseQuality() reads them.
        m_pDenoiseQualityButton1 = qualityButton(m_pDenoiseGroupBox, QT_TR_NOOP("Qualität normal"),
                                                 QT_TR_NOOP("Tooltip DeNoise Quality normal"));
        m_pDenoiseQualityButton2 = qualityButton(m_pDenoiseGroupBox, QT_TR_NOOP("Qualität hoch"),
                                                 QT_TR_NOOP("Tooltip DeNoise Quality hoch"));
        m_pDenoiseQualityButton3 = qualityButton(m_pDenoiseGroupBox, QT_TR_NOOP("Qualität ultra"),
                                                 QT_TR_NOOP("Tooltip DeNoise Quality ultra"));
        for (QPushButton *b : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3}) {
            // The buttons are not in a Qt button group, so the slot has to keep them exclusive.
            connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);
            row->addWidget(b);
        }
        m_pDenoiseQualityButton1->setChecked(true);
        box->addLayout(row);
        m_pDenoiseSlider = new HDRSlider(m_pDenoiseGroupBox, tr("Schärfe"), tr("scharf"), tr("weich"),
                                         QStringLiteral("%"), 1, 100, 5, 1, false, QString(), false);
        m_pDenoiseSlider->setToolTip(tipText(QT_TR_NOOP("RAW DeNoise Slider Schärfe")));
        // Given in the slider's own units, 25 within 1 to 100, whereas the other sliders here set
        // theirs as a relative position.
        m_pDenoiseSlider->setDefaultValue(25);
        box->addWidget(m_pDenoiseSlider);
        m_pDenoiseDarkCheckBox = checkBox(m_pDenoiseGroupBox, QT_TR_NOOP("dunkle Bilder stärker entrauschen"),
                                          QT_TR_NOOP("RAW DeNoise dunklere Bilder"));
        m_pDenoiseHotPixelCheckBox =
            checkBox(m_pDenoiseGroupBox, QT_TR_NOOP("Hotpixel korrigieren"), QT_TR_NOOP("RAW DeNoise HotPixel"));
        box->addWidget(m_pDenoiseDarkCheckBox);
        box->addWidget(m_pDenoiseHotPixelCheckBox);
    }
    right->addWidget(m_pDenoiseGroupBox);

    // Exposure optimisation.
    m_pOptimizeGroupBox =
        groupBox(QT_TR_NOOP("Optimierung der Belichtung"), QT_TR_NOOP("RAW Optimize Groupbox"), true);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pOptimizeGroupBox);
        m_pOptimizeExposureCheckBox = checkBox(m_pOptimizeGroupBox, QT_TR_NOOP("Belichtung optimieren"),
                                               QT_TR_NOOP("RAW Optimize Belichtung optimieren"));
        m_pOptimizeDarkGreyCheckBox = checkBox(m_pOptimizeGroupBox, QT_TR_NOOP("dunkle Bereiche farblich optimieren"),
                                               QT_TR_NOOP("RAW Optimize Darkgrey"));
        m_pOptimizeLightsCheckBox = checkBox(m_pOptimizeGroupBox, QT_TR_NOOP("Details in Lichtern extrahieren"),
                                             QT_TR_NOOP("RAW Optimize Lights"));
        m_pOptimizeUseSensorDataCheckBox = checkBox(
            m_pOptimizeGroupBox, QT_TR_NOOP("original Sensordaten verwenden (RAW)"), QT_TR_NOOP("RAW Optimize SensorData"));
        for (QCheckBox *c : {m_pOptimizeExposureCheckBox, m_pOptimizeDarkGreyCheckBox, m_pOptimizeLightsCheckBox,
                             m_pOptimizeUseSensorDataCheckBox})
            box->addWidget(c);
    }
    right->addWidget(m_pOptimizeGroupBox);

    // Alignment.
    m_pAlignmentGroupBox = groupBox(QT_TR_NOOP("Ausrichtung"), QT_TR_NOOP("RAW Alignment Groupbox"), true);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pAlignmentGroupBox);
        QHBoxLayout *row = new QHBoxLayout();
        // Four levels here against three for noise reduction, with the second one as the default.
        m_pAlignmentQualityButton1 = qualityButton(m_pAlignmentGroupBox, QT_TR_NOOP("Qualität schnell"),
                                                   QT_TR_NOOP("Tooltip Align Quality low"));
        m_pAlignmentQualityButton2 = qualityButton(m_pAlignmentGroupBox, QT_TR_NOOP("Qualität normal"),
                                                   QT_TR_NOOP("Tooltip Align Quality normal"));
        m_pAlignmentQualityButton3 = qualityButton(m_pAlignmentGroupBox, QT_TR_NOOP("Qualität hoch"),
                                                   QT_TR_NOOP("Tooltip Align Quality high"));
        m_pAlignmentQualityButton4 = qualityButton(m_pAlignmentGroupBox, QT_TR_NOOP("Qualität ultra"),
                                                   QT_TR_NOOP("Tooltip Align Quality Ultra"));
        for (QPushButton *b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                               m_pAlignmentQualityButton4}) {
            connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);
            row->addWidget(b);
        }
        m_pAlignmentQualityButton2->setChecked(true);
        box->addLayout(row);
        m_pAlignmentAutoCropCheckBox = checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("automatischer Beschnitt ausgerichteter Bilder"),
                                                QT_TR_NOOP("RAW automatischer Beschnitt"));
        box->addWidget(m_pAlignmentAutoCropCheckBox);
        // Not placed in any layout: it stays hidden.
        m_pAlignmentReduceArtifactsComboBox = new GUI::CComboBox(this);
        // Although hidden, the box remains in use: its index is saved, restored and passed on as
        // iAlignInterpolation, with 0 as the default for no interpolation.
        m_pAlignmentReduceArtifactsComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        for (const char *t : {QT_TR_NOOP("Interpolation keine"), QT_TR_NOOP("Interpolation linear"),
                              QT_TR_NOOP("Interpolation quadratisch"), QT_TR_NOOP("Interpolation kubisch"),
                              QT_TR_NOOP("Interpolation S-Kurve"), QT_TR_NOOP("Interpolation S-Kurve quadratisch"),
                              QT_TR_NOOP("Interpolation S-Kurve kubisch")})
            m_pAlignmentReduceArtifactsComboBox->addItem(tr(t));
        m_pAlignmentReduceArtifactsComboBox->setToolTip(tipText(QT_TR_NOOP("RAW tooltip Ausrichtungsartefakte reduzieren")));
        // A child widget outside any layout would otherwise appear in the dialog's top left
        // corner, on top of the other controls.
        m_pAlignmentReduceArtifactsComboBox->hide();
        m_pAlignmentDisplacementCheckBox = checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("Verschiebung korrigieren"),
                                                    QT_TR_NOOP("RAW Align Verschiebung"));
        m_pAlignmentRotateCheckBox =
            checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("Kamerarotation korrigieren"), QT_TR_NOOP("RAW Align Rotate"));
        m_pAlignmentZoomCheckBox =
            checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("Kamerazoom korrigieren"), QT_TR_NOOP("RAW Align Rotate"));
        m_pAlignmentDetailCheckBox = checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("Bewegung/ Scherung/ Drehung korrigieren"),
                                              QT_TR_NOOP("RAW Align Ghosting/Details"));
        m_pAlignmentMicroDetailsCheckBox = checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("Mikrodetails korrigieren"),
                                                    QT_TR_NOOP("RAW Align Mikrodetails"));
        for (QCheckBox *c : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                             m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox}) {
            // toggled also fires for changes made from code, so the genetic option follows the
            // defaults and loaded settings as well as clicks.
            connect(c, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);
            box->addWidget(c);
        }
        m_pAlignmentAccuracySlider = new HDRSlider(m_pAlignmentGroupBox, tr("Genauigkeit"), tr("gering"), tr("hoch"),
                                                   QStringLiteral("%"), 1, 100, 5, 1, false, QString(), false);
        m_pAlignmentAccuracySlider->setToolTip(tipText(QT_TR_NOOP("RAW Align Genauigkeit Slider")));
        m_pAlignmentAccuracySlider->setDefaultValueRelative(0.5f);
        m_pAlignmentSearchRadiusSlider = new HDRSlider(m_pAlignmentGroupBox, tr("Suchradius"), tr("gering"),
                                                       tr("hoch"), QStringLiteral("px"), 0, 100, 5, 1, false, QString(),
                                                       false);
        m_pAlignmentSearchRadiusSlider->setToolTip(tipText(QT_TR_NOOP("RAW Align Suchradius Slider")));
        m_pAlignmentSearchRadiusSlider->setDefaultValueRelative(0.5f);
        box->addWidget(m_pAlignmentAccuracySlider);
        box->addWidget(m_pAlignmentSearchRadiusSlider);
        m_pAlignmentAlignGeneticCheckBox = checkBox(m_pAlignmentGroupBox, QT_TR_NOOP("genetischen Algorithmus verwenden"),
                                                    QT_TR_NOOP("RAW genetischer Algorithmus"));
        box->addWidget(m_pAlignmentAlignGeneticCheckBox);
    }
    right->addWidget(m_pAlignmentGroupBox);

    // De-ghosting.
    m_pDeGhostGroupBox = groupBox(QT_TR_NOOP("Geisterbildkorrektur"), QT_TR_NOOP("RAW DeGhost Groupbox"), true);
    {
        QVBoxLayout *box = new QVBoxLayout(m_pDeGhostGroupBox);
        QHBoxLayout *row = new QHBoxLayout();
        m_pDeGhostLocalCheckBox = checkBox(m_pDeGhostGroupBox, QT_TR_NOOP("use local MTB"), QT_TR_NOOP("tooltip use local MTB"));
        // clicked reports user actions only. Code that sets this box or its group therefore calls
        // updateDeGhostLocalState() itself afterwards.
        connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
        m_pDeGhostLocalComboBox = new GUI::CComboBox(m_pDeGhostGroupBox);
        m_pDeGhostLocalComboBox->setFixedSize(130, 24);
        // The index is the local method that is saved, exchanged with the dock and handed out; the
        // default, 2, stands for people and animals.
        for (const char *t : {QT_TR_NOOP("Landschaft/Himmel"), QT_TR_NOOP("Straßen/Gebäude"),
                              QT_TR_NOOP("Menschen/Tiere"), QT_TR_NOOP("Sportwagen/Feuer")})
            m_pDeGhostLocalComboBox->addItem(tr(t));
        m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
        m_pDeGhostLocalComboBox->setToolTip(tipText(QT_TR_NOOP("LocalMTB Method")));
        row->addWidget(m_pDeGhostLocalCheckBox);
        row->addWidget(m_pDeGhostLocalComboBox, 0, Qt::AlignRight);
        box->addLayout(row);
        m_pDeGhostBlendSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"),
                                              QStringLiteral("%"), 0, 200, 5, 1, false, QString(), false);
        m_pDeGhostBlendSlider->setToolTip(tipText(QT_TR_NOOP("RAW DeGhost Slider Intensität")));
        // Halfway through the range of 0 to 200, so the default strength is 100 %.
        m_pDeGhostBlendSlider->setDefaultValueRelative(0.5f);
        m_pDeGhostSlider = new HDRSlider(m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"),
                                         QStringLiteral("%"), 1, 100, 5, 1, false, QString(), false);
        m_pDeGhostSlider->setToolTip(tipText(QT_TR_NOOP("RAW DeGhost Slider Schärfe")));
        m_pDeGhostSlider->setDefaultValueRelative(0.5f);
        box->addWidget(m_pDeGhostBlendSlider);
        box->addWidget(m_pDeGhostSlider);
        m_pDeGhostPanoramaCheckBox = checkBox(m_pDeGhostGroupBox, QT_TR_NOOP("panorama checkbox"),
                                              QT_TR_NOOP("tooltip panorama checkbox"));
        box->addWidget(m_pDeGhostPanoramaCheckBox);
    }
    // The group's own check mark is half of the condition for the method box, so it leads to the
    // same slot as the local check box.
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
    right->addWidget(m_pDeGhostGroupBox);

    // Row 3: default, show again, confirm.
    {
        QHBoxLayout *row = new QHBoxLayout();
        row->setAlignment(Qt::AlignHCenter);
        m_pDefaultButton = new QPushButton(this);
        m_pDefaultButton->setFixedSize(34, 34);
        m_pDefaultButton->setIcon(GUI::ThemeIcon(QStringLiteral("SetDefault")));
        m_pDefaultButton->setToolTip(tipText(QT_TR_NOOP("RAW auf Standardwerte zurücksetzen")));
        connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::defaultClicked);
        m_pShowAgainCheckBox = checkBox(this, QT_TR_NOOP("Fenster immer anzeigen"), QT_TR_NOOP("Tooltip Fenster immer anzeigen"));
        m_pConfirmButton = new QPushButton(this);
        m_pConfirmButton->setFixedSize(34, 34);
        m_pConfirmButton->setIcon(GUI::ThemeIcon(QStringLiteral("Continue")));
        m_pConfirmButton->setToolTip(tipText(QT_TR_NOOP("RAW Bestätigen")));
        // The main window gives it the accent style once it holds the dialog.
        connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::confirmClicked);
        row->addWidget(m_pDefaultButton);
        row->addWidget(m_pShowAgainCheckBox);
        row->addWidget(m_pConfirmButton);
        stack->addLayout(row);
    }

    // Only colour space and white balance are offered.
    for (QGroupBox *g : {m_pImageTypeGroupBox, m_pScaleGroupBox, m_pRAWOptionsGroupBox, m_pDenoiseGroupBox,
                         m_pOptimizeGroupBox, m_pAlignmentGroupBox, m_pDeGhostGroupBox})
        g->hide();
    // These are types 3, 7 and 8. They are hidden rather than left out, so the numbering of the
    // tables, the settings keys and getImageType() has no gaps.
    for (int i : {2, 6, 7})
        m_pImageTypeButtons[i]->hide();

    // The connections come after all widgets exist and before the first selection is made, so that
    // defaultClicked() below already runs through the finished paths.
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    // editingFinished comes with the Enter key and also when the field loses focus, so a
    // half-typed number does not move the marker.
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    connect(m_pWhiteBalanceLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<f32>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);

    // Needs every control in place, since it sets nearly all of them. It comes before the settings
    // are read, so that keys missing in the file leave the defaults standing.
    defaultClicked();
    adjustSize();
    g_pRAWDevelopmentWindow = this;
    // Keeps the focus away from the number field, whose gotFocus signal would make the hidden
    // number of the automatic preset visible.
    m_pConfirmButton->setFocus();
    addInfoPanel();
    // Comes last: stored values win over the defaults set above.
    loadSettings(QStringLiteral("rawdev"));
}

HDRRAWDevelopmentWindow::~HDRRAWDevelopmentWindow()
{
    // Cleared only if the pointer still means this dialog; a dialog created later may have taken
    // it over.
    if (g_pRAWDevelopmentWindow == this)
        g_pRAWDevelopmentWindow = nullptr;
}

// Title and tooltip arrive as untranslated keys that the callers mark with QT_TR_NOOP, and are
// translated here. A checkable QGroupBox starts out checked; defaultClicked() unchecks it.
QGroupBox *HDRRAWDevelopmentWindow::groupBox(const char *title, const char *tooltip, bool checkable)
{
    QGroupBox *g = new QGroupBox(tr(title), this);
    g->setFixedWidth(kGroupWidth);
    g->setCheckable(checkable);
    g->setToolTip(tipText(tooltip));
    return g;
}

QCheckBox *HDRRAWDevelopmentWindow::checkBox(QWidget *parent, const char *text, const char *tooltip)
{
    QCheckBox *c = new QCheckBox(tr(text), parent);
    c->setToolTip(tipText(tooltip));
    return c;
}

// The button is checkable but knows nothing of its neighbours; the caller has to connect it to a
// slot that releases the others.
QPushButton *HDRRAWDevelopmentWindow::qualityButton(QWidget *parent, const char *text, const char *tooltip)
{
    QPushButton *b = new QPushButton(tr(text), parent);
    b->setFixedHeight(22);
    b->setCheckable(true);
    b->setToolTip(tipText(tooltip));
    return b;
}

void HDRRAWDevelopmentWindow::buildWhiteBalanceGroup()
{
    m_pWhiteBalanceGroupBox = groupBox(QT_TR_NOOP("Weißabgleich"), QT_TR_NOOP("RAW WhiteBalance Groupbox"), true);
    QVBoxLayout *box = new QVBoxLayout(m_pWhiteBalanceGroupBox);
    m_pWhiteBalanceListWidget = new QListWidget(m_pWhiteBalanceGroupBox);
    m_pWhiteBalanceListWidget->setFixedHeight(160);
    m_pWhiteBalanceListWidget->setToolTip(tipText(QT_TR_NOOP("RAW WhiteBalance Listbox")));
    // Row 0 has to stay the automatic preset, because whiteBalanceSelected() and defaultClicked()
    // address it by that number. Its -1 lies outside the scale and means that no fixed temperature
    // is chosen.
    const struct
    {
        const char *text;
        int kelvin;
    } presets[] = {{QT_TR_NOOP("automatisch"), -1},       {QT_TR_NOOP("Kerzenschein"), 1500},
                   {QT_TR_NOOP("Glühbirne 100 Watt"), 2800}, {QT_TR_NOOP("Halogenlampe"), 3200},
                   {QT_TR_NOOP("Morgen-/Abendsonne"), 5000}, {QT_TR_NOOP("Mittagssonne"), 5700},
                   {QT_TR_NOOP("bedeckter Himmel"), 7000},   {QT_TR_NOOP("Blauer Himmel (Schatten)"), 9000}};
    for (const auto &p : presets)
        m_pWhiteBalanceListWidget->addItem(createWhiteBalanceItem(tr(p.text), p.kelvin));
    // Stands for a temperature that no preset offers. Selecting this row when the user works with
    // the scale or the field takes the highlight away from the presets.
    QListWidgetItem *hidden = createWhiteBalanceItem(QStringLiteral("###invisible###"), 0);
    m_pWhiteBalanceListWidget->addItem(hidden);
    // Has to follow addItem(): an item that belongs to no list ignores setHidden().
    hidden->setHidden(true);
    // Starts at 1 because the automatic preset has no colour of its own to show.
    for (int row = 1; row < m_pWhiteBalanceListWidget->count(); ++row) {
        QListWidgetItem *item = m_pWhiteBalanceListWidget->item(row);
        float r = 0.0f, g = 0.0f, b = 0.0f;
        GetRGBFromTemperatur(float(item->data(Qt::UserRole).toInt()), &r, &g, &b);
        // The components come as fractions of 1 and are scaled to 255. An alpha of 64, about a
        // quarter, leaves the tint pale enough to read the text on it.
        item->setBackground(QColor(int(r * 255.0f), int(g * 255.0f), int(b * 255.0f), 64));
    }
    box->addWidget(m_pWhiteBalanceListWidget);

    QWidget *scale = new QWidget(m_pWhiteBalanceGroupBox);
    scale->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // The caption and the number field above the scale, the ends of its range
    // below it: in one row beside the caption they leave too little room
    // for it in some languages.
    QGridLayout *grid = new QGridLayout(scale);
    grid->setContentsMargins(0, 4, 0, 0);
    m_pWhiteBalanceMinLabel = new QLabel(QStringLiteral("%1K").arg(1000), scale);
    m_pWhiteBalanceMinLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pWhiteBalanceCaptionLabel = new QLabel(tr("Farbtemperatur"), scale);
    m_pWhiteBalanceCaptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GUI::SetWidthForText(m_pWhiteBalanceCaptionLabel, 100);
    m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(scale);
    GUI::SetWidthForText(m_pWhiteBalanceSpinBox, 40);
    m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The same range as the scale, so setValue() clamps whatever temperature is passed on to the
    // field.
    m_pWhiteBalanceSpinBox->setRange(1000, 16500);
    m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_pWhiteBalanceSpinBox->setToolTip(tipText(QT_TR_NOOP("RAW WhiteBalance Temperatur Slider")));
    m_pWhiteBalanceMaxLabel = new QLabel(QStringLiteral("%1K").arg(16500), scale);
    m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceLabel = new HDRWhiteBalanceLabel(scale);
    // The scale is painted 100 pixels wide and stretched to the label. The marker is placed by a
    // fraction of the width, just as a click is read, so both still agree after stretching.
    m_pWhiteBalanceLabel->setScaledContents(true);
    m_pWhiteBalanceLabel->setFixedSize(kGroupWidth - 40, 30);
    m_pWhiteBalanceLabel->setStyleSheet(
        QStringLiteral("QLabel { border-style: solid; border-width: 2px; border-color: black; }"));
    // The grid has four columns: the caption spans three beside the field, the scale spans all
    // four, and the end captions take two each.
    grid->addWidget(m_pWhiteBalanceCaptionLabel, 0, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(m_pWhiteBalanceSpinBox, 0, 3);
    grid->addWidget(m_pWhiteBalanceLabel, 1, 0, 1, 4, Qt::AlignHCenter);
    grid->addWidget(m_pWhiteBalanceMinLabel, 2, 0, 1, 2);
    grid->addWidget(m_pWhiteBalanceMaxLabel, 2, 2, 1, 2);
    box->addWidget(scale);
}

// The item has no owner until addItem() hands it to the list. The Kelvin number sits in the user
// role, from where whiteBalanceSelected() and the tinting loop read it.
QListWidgetItem *HDRRAWDevelopmentWindow::createWhiteBalanceItem(const QString &text, int kelvin)
{
    QListWidgetItem *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, kelvin);
    return item;
}

// Both overloads of whiteBalanceSelected() and the number field's slot end here. It draws the
// scale with its marker and stores the temperature, so the picture and the exported value change
// together.
void HDRRAWDevelopmentWindow::updateWhiteBalanceScale(float kelvin)
{
    // A fraction of the range: 5700 gives 4700 / 15500, about 0.30. The automatic preset's -1
    // gives about -0.06, left of the scale.
    const float marker = (kelvin - kScaleMin) / (kScaleMax - kScaleMin);
    QImage image(100, 30, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before the scale is drawn into it.
    image.fill(Qt::transparent);
    // A row of 100 ARGB32 pixels takes 400 bytes without padding, so the image can be passed as
    // one continuous array of 32-bit pixels.
    const float value = MP_UI_DrawColorTemperatureScale(reinterpret_cast<uint32_t *>(image.bits()), 100, 30, 100,
                                                        kScaleMin, kScaleMax, marker);
    // What counts is the temperature the drawing function returns, not the argument; callers read
    // this member afterwards to fill the number field.
    m_fWhiteBalanceTemperature = value;
    m_pWhiteBalanceLabel->setPixmap(QPixmap::fromImage(image));
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    // Turns away -1, which the list reports when nothing is selected, and the invisible last row.
    // With eight presets the count is 9, so rows 0 to 7 pass. Without the second test, selecting
    // the invisible row would overwrite the temperature just picked with that row's 0.
    if (row < 0 || row >= m_pWhiteBalanceListWidget->count() - 1)
        return;
    updateWhiteBalanceScale(m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toFloat());
    // Comes before the style is set: a changed number emits valueChanged, and that slot paints the
    // text black.
    m_pWhiteBalanceSpinBox->setValue(int(m_fWhiteBalanceTemperature));
    // For the automatic preset the number has no meaning, so it is made invisible instead of being
    // removed.
    const QString colour = row == 0 ? QStringLiteral("transparent") : QStringLiteral("#STYLE_TEXTCOLOR");
    m_pWhiteBalanceSpinBox->setStyleSheet(ReplaceStyleTags(QString::fromLatin1(kSpinBoxStyle).arg(colour)));
}

// Takes a temperature picked on the scale. The value may lie outside the range after a drag and is
// clamped first: 18050 becomes 16500.
void HDRRAWDevelopmentWindow::whiteBalanceSelected(f32 value)
{
    const float kelvin = value < kScaleMin ? kScaleMin : (value > kScaleMax ? kScaleMax : value);
    // Both comparisons are false for NaN, so it gets through the clamp and is caught here;
    // infinite values have been clamped already.
    updateWhiteBalanceScale(std::isfinite(kelvin) ? kelvin : kScaleMin);
    // The list reports the change to whiteBalanceSelected(int), which ignores the last row, so the
    // temperature stored above stays.
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
    m_pWhiteBalanceSpinBox->setValue(int(m_fWhiteBalanceTemperature));
}

// Runs on leaving the field too, even if nothing was typed. The number on show then counts as
// chosen by hand, and the highlight leaves the presets.
void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    updateWhiteBalanceScale(float(m_pWhiteBalanceSpinBox->value()));
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
}

// Only restyles the field and leaves the temperature alone. Since valueChanged leads here, setting
// the number from code cannot start a loop with the scale.
void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged()
{
    m_pWhiteBalanceSpinBox->setStyleSheet(
        QStringLiteral("QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } "
                       "QSpinBox::down-button { width: 0px; height: 0px; }"));
}

// Counts from 1, so the third button gives 3, and 0 means that no type is chosen, which clicking
// the active button again brings about.
int HDRRAWDevelopmentWindow::getImageType() const
{
    for (int i = 0; i < 9; ++i)
        if (m_pImageTypeButtons[i]->isChecked())
            return i + 1;
    return 0;
}

// Tests from the highest level down. The settings file holds a separate flag for each button, so
// several or none may be checked after loading: with buttons 1 and 3 both on the result is 2, with
// none it is 1.
int HDRRAWDevelopmentWindow::getDenoiseQuality() const
{
    if (m_pDenoiseQualityButton3->isChecked())
        return 2;
    if (m_pDenoiseQualityButton2->isChecked())
        return 1;
    if (m_pDenoiseQualityButton1->isChecked())
        return 0;
    return 1;
}

// Same scheme with four buttons: levels 0 to 3, the highest checked one wins, and 1 is the answer
// when none is checked.
int HDRRAWDevelopmentWindow::getAlignQuality() const
{
    if (m_pAlignmentQualityButton4->isChecked())
        return 3;
    if (m_pAlignmentQualityButton3->isChecked())
        return 2;
    if (m_pAlignmentQualityButton2->isChecked())
        return 1;
    if (m_pAlignmentQualityButton1->isChecked())
        return 0;
    return 1;
}

namespace {
// The seven checkable groups, in the order their flags are kept (the
// RAW-options group is not checkable and always saves false).
std::vector<QGroupBox *> sevenGroups(const HDRRAWDevelopmentWindow *w)
{
    // The position in this list is the index into m_abSavedGroups, so saving and restoring must
    // both take their groups from here.
    return {w->m_pColorspaceGroupBox, w->m_pWhiteBalanceGroupBox, w->m_pRAWOptionsGroupBox, w->m_pDenoiseGroupBox,
            w->m_pOptimizeGroupBox,   w->m_pAlignmentGroupBox,    w->m_pDeGhostGroupBox};
}
} // namespace

// First of three steps: keep the states, clear them with clearGroupStates(), bring them back with
// restoreGroupStates(). There is a single set of flags, so saving a second time, after clearing,
// would lose the first.
void HDRRAWDevelopmentWindow::saveGroupStates()
{
    const std::vector<QGroupBox *> groups = sevenGroups(this);
    for (int i = 0; i < 7; ++i)
        m_abSavedGroups[i] = groups[size_t(i)]->isChecked();
}

// Switches whole groups off without touching the controls inside, so their values are still there
// after restoring.
void HDRRAWDevelopmentWindow::clearGroupStates()
{
    for (QGroupBox *g : sevenGroups(this))
        g->setChecked(false);
}

// Relies on an earlier saveGroupStates(). The flag of the RAW-options group has no visible effect,
// as that group cannot be checked.
void HDRRAWDevelopmentWindow::restoreGroupStates()
{
    const std::vector<QGroupBox *> groups = sevenGroups(this);
    for (int i = 0; i < 7; ++i)
        groups[size_t(i)]->setChecked(m_abSavedGroups[i]);
}

// Keeps both functions for the life of the dialog, so whatever they capture has to remain valid
// that long. Either may be empty; each is tested before it is called.
void HDRRAWDevelopmentWindow::setOperatorDockHooks(std::function<SDeGhostControls()> read, std::function<void()> sync)
{
    m_readDock = std::move(read);
    m_syncDock = std::move(sync);
}

// Takes over the dock's de-ghosting values. Without a read hook the controls stay as they are, and
// the panorama state is returned in both cases.
bool HDRRAWDevelopmentWindow::updateDeGhostFromOperatorDock()
{
    if (m_readDock) {
        const SDeGhostControls d = m_readDock();
        m_pDeGhostGroupBox->setChecked(d.bGroup);
        m_pDeGhostLocalCheckBox->setChecked(d.bLocal);
        // A method the box does not offer is skipped; passing -1 on would leave the box without a
        // selection.
        if (d.iLocalMethod >= 0 && d.iLocalMethod < m_pDeGhostLocalComboBox->count())
            m_pDeGhostLocalComboBox->setCurrentIndex(d.iLocalMethod);
        // The setChecked() calls above emit no clicked signal, so the method box has to be brought
        // in line by hand.
        updateDeGhostLocalState();
        // A value that is no finite number keeps the slider where it is instead of giving it an
        // undefined position.
        if (std::isfinite(d.fBlend))
            m_pDeGhostBlendSlider->setValueRelative(d.fBlend);
        if (std::isfinite(d.fStrength))
            m_pDeGhostSlider->setValueRelative(d.fStrength);
        m_pDeGhostPanoramaCheckBox->setChecked(d.bPanorama);
    }
    return m_pDeGhostPanoramaCheckBox->isChecked();
}

// Releases the other buttons and leaves the clicked one to its own toggling. Unlike the quality
// buttons, it can therefore be clicked off again, so that no type is chosen.
void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    QObject *from = sender();
    for (QPushButton *b : m_pImageTypeButtons)
        if (b != from)
            b->setChecked(false);
}

void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    QPushButton *from = qobject_cast<QPushButton *>(sender());
    // The clicked button is released along with the others and then checked again. Clicking the
    // active level would have toggled it off; this way it stays on.
    for (QPushButton *b : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3})
        b->setChecked(false);
    // Called directly instead of through a signal, there is no sender; all buttons then stay off
    // and getDenoiseQuality() answers 1.
    if (from)
        from->setChecked(true);
}

// Same way as for noise reduction: release all four, then check the clicked one, so a click cannot
// leave the row without a level.
void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    QPushButton *from = qobject_cast<QPushButton *>(sender());
    for (QPushButton *b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                           m_pAlignmentQualityButton4})
        b->setChecked(false);
    if (from)
        from->setChecked(true);
}

// The method can be chosen only while de-ghosting and its local variant are both on. Its index is
// kept while the box is disabled.
void HDRRAWDevelopmentWindow::updateDeGhostLocalState()
{
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

void HDRRAWDevelopmentWindow::deGhostLocalClicked() { updateDeGhostLocalState(); }

// One checked kind of correction is enough to offer the genetic search. With none, its box is
// disabled but keeps its check mark, and that mark is still saved and handed out.
void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    m_pAlignmentAlignGeneticCheckBox->setEnabled(
        m_pAlignmentDisplacementCheckBox->isChecked() || m_pAlignmentRotateCheckBox->isChecked() ||
        m_pAlignmentZoomCheckBox->isChecked() || m_pAlignmentDetailCheckBox->isChecked() ||
        m_pAlignmentMicroDetailsCheckBox->isChecked());
}

// Serves the default button and the constructor alike. Nothing is written here; the values reach
// the settings file when the dialog closes.
void HDRRAWDevelopmentWindow::defaultClicked()
{
    m_pScaleSpinBox->setValue(100.0);
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->resetToDefault();
    m_pShowAgainCheckBox->setChecked(false);
    m_pOrientationCheckBox->setChecked(false);
    m_pRAWOptimizeCheckBox->setChecked(true);
    for (QPushButton *b : m_pImageTypeButtons)
        b->setChecked(false);
    m_pColorspaceGroupBox->setChecked(false);
    m_pColorspaceComboBox->setCurrentIndex(1);
    m_pWhiteBalanceGroupBox->setChecked(false);
    // The list signals only a change of row. If row 0 is current already nothing would happen, so
    // the slot is called directly as well; it redraws the scale and hides the number.
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    whiteBalanceSelected(0);
    // The levels are set one by one, because code that checks a button does not run the slot that
    // releases the others.
    m_pDenoiseQualityButton1->setChecked(true);
    m_pDenoiseQualityButton2->setChecked(false);
    m_pDenoiseQualityButton3->setChecked(false);
    m_pDenoiseGroupBox->setChecked(false);
    m_pDenoiseSlider->resetToDefault();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);
    m_pOptimizeGroupBox->setChecked(false);
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);
    m_pAlignmentGroupBox->setChecked(false);
    m_pAlignmentQualityButton1->setChecked(false);
    m_pAlignmentQualityButton2->setChecked(true);
    m_pAlignmentQualityButton3->setChecked(false);
    m_pAlignmentQualityButton4->setChecked(false);
    // These boxes emit toggled only when their state really changes, so the genetic option is
    // updated explicitly at the end.
    for (QCheckBox *c : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                         m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        c->setChecked(false);
    m_pAlignmentAccuracySlider->resetToDefault();
    m_pAlignmentSearchRadiusSlider->resetToDefault();
    m_pAlignmentAlignGeneticCheckBox->setChecked(false);
    m_pAlignmentAutoCropCheckBox->setChecked(false);
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(0);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    // Set even while its box is disabled, so the choice is ready once de-ghosting is switched on.
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->resetToDefault();
    updateDeGhostLocalState();
    // The genetic search is offered only with an alignment kind checked.
    alignmentAlgorithmSelected();
}

// An empty result means that there is no place for settings, and loading and saving then do
// nothing with files. The folder has to end in a separator, as the name is appended directly.
QString HDRRAWDevelopmentWindow::settingsFile(const QString &name) const
{
    const MainWindowServices &services = GetMainWindowServices();
    const QString folder = services.settingsPath ? services.settingsPath() : QString();
    if (folder.isEmpty())
        return QString();
    return folder + name + QStringLiteral(".ini");
}

// Each key is taken on its own: a missing or unusable one leaves its control alone, so an older or
// damaged file still gives what it can.
void HDRRAWDevelopmentWindow::loadSettings(const QString &name)
{
    const QString path = settingsFile(name);
    if (!path.isEmpty() && QFile::exists(path)) {
        QSettings s(path, QSettings::IniFormat);
        // The control's type is left open because buttons, check boxes and group boxes all have
        // setChecked() but share no base class that declares it.
        const auto setChecked = [&](const char *key, auto *control) {
            bool on = false;
            if (readBool(s, QLatin1String(key), &on))
                control->setChecked(on);
        };
        // Passes the box's current number of entries as the bound, so the box must be filled
        // before settings are loaded.
        const auto setIndex = [&](const char *key, QComboBox *box) {
            int index = 0;
            if (readIndex(s, QLatin1String(key), box->count(), &index))
                box->setCurrentIndex(index);
        };
        const auto setRelative = [&](const char *key, HDRSlider *slider) {
            double v = 0.0;
            if (readFinite(s, QLatin1String(key), &v))
                slider->setValueRelative(float(v));
        };
        // The byte array behind constData() is a temporary that lives until the end of the whole
        // call, so the pointer is still valid inside the lambda.
        for (int i = 0; i < 9; ++i)
            setChecked(QStringLiteral("Typ%1Button").arg(i + 1).toLatin1().constData(), m_pImageTypeButtons[i]);
        setChecked("m_pColorspaceGroupBox", m_pColorspaceGroupBox);
        setIndex("m_pColorspaceComboBox", m_pColorspaceComboBox);
        setChecked("m_pOrientationCheckBox", m_pOrientationCheckBox);
        setChecked("m_pRAWOptimizeCheckBox", m_pRAWOptimizeCheckBox);
        double scale = 0.0;
        // No range test is needed: the spin box clamps to 25 to 400, so a stored 1000 becomes 400.
        if (readFinite(s, QStringLiteral("m_pScaleSpinBox"), &scale))
            m_pScaleSpinBox->setValue(scale);
        setIndex("m_pScaleComboBox", m_pScaleComboBox);
        setChecked("m_pWhiteBalanceGroupBox", m_pWhiteBalanceGroupBox);
        setChecked("m_pDenoiseGroupBox", m_pDenoiseGroupBox);
        // The flags are set separately and no clicked signal is emitted, so the buttons show
        // exactly what the file says; getDenoiseQuality() copes with odd combinations.
        setChecked("m_pDenoiseQualityButton1", m_pDenoiseQualityButton1);
        setChecked("m_pDenoiseQualityButton2", m_pDenoiseQualityButton2);
        setChecked("m_pDenoiseQualityButton3", m_pDenoiseQualityButton3);
        setRelative("m_pDenoiseSlider", m_pDenoiseSlider);
        setChecked("m_pDenoiseDarkCheckBox", m_pDenoiseDarkCheckBox);
        setChecked("m_pDenoiseHotPixelCheckBox", m_pDenoiseHotPixelCheckBox);
        setChecked("m_pOptimizeGroupBox", m_pOptimizeGroupBox);
        setChecked("m_pOptimizeExposureCheckBox", m_pOptimizeExposureCheckBox);
        setChecked("m_pOptimizeDarkGreyCheckBox", m_pOptimizeDarkGreyCheckBox);
        setChecked("m_pOptimizeLightsCheckBox", m_pOptimizeLightsCheckBox);
        setChecked("m_pOptimizeUseSensorDataCheckBox", m_pOptimizeUseSensorDataCheckBox);
        setChecked("m_pAlignmentGroupBox", m_pAlignmentGroupBox);
        setChecked("m_pAlignmentQualityButton1", m_pAlignmentQualityButton1);
        setChecked("m_pAlignmentQualityButton2", m_pAlignmentQualityButton2);
        setChecked("m_pAlignmentQualityButton3", m_pAlignmentQualityButton3);
        setChecked("m_pAlignmentQualityButton4", m_pAlignmentQualityButton4);
        setChecked("m_pAlignmentAutoCropCheckBox", m_pAlignmentAutoCropCheckBox);
        setIndex("m_pAlignmentReduceArtifactsComboBox", m_pAlignmentReduceArtifactsComboBox);
        setChecked("m_pAlignmentDisplacementCheckBox", m_pAlignmentDisplacementCheckBox);
        setChecked("m_pAlignmentRotateCheckBox", m_pAlignmentRotateCheckBox);
        setChecked("m_pAlignmentZoomCheckBox", m_pAlignmentZoomCheckBox);
        setChecked("m_pAlignmentDetailCheckBox", m_pAlignmentDetailCheckBox);
        setChecked("m_pAlignmentMicroDetailsCheckBox", m_pAlignmentMicroDetailsCheckBox);
        setChecked("m_pAlignmentAlignGeneticCheckBox", m_pAlignmentAlignGeneticCheckBox);
        setChecked("m_pDeGhostGroupBox", m_pDeGhostGroupBox);
        setChecked("m_pDeGhostLocalCheckBox", m_pDeGhostLocalCheckBox);
        setIndex("m_pDeGhostLocalComboBox", m_pDeGhostLocalComboBox);
        setRelative("m_pDeGhostBlendSlider", m_pDeGhostBlendSlider);
        setRelative("m_pDeGhostSlider", m_pDeGhostSlider);
        setChecked("m_pDeGhostPanoramaCheckBox", m_pDeGhostPanoramaCheckBox);
        setChecked("m_pShowAgainCheckBox", m_pShowAgainCheckBox);
    }
    // Runs without a settings file too, so the dependent controls match their conditions in either
    // case.
    updateDeGhostLocalState();
    alignmentAlgorithmSelected();
}

// Writes the keys that loadSettings() reads, letter for letter. A key renamed on one side alone
// makes its control fall back to the default at the next start.
void HDRRAWDevelopmentWindow::saveSettings(const QString &name)
{
    const QString path = settingsFile(name);
    if (path.isEmpty())
        return;
    // The callback fills the QSettings object it is given; the file at the path is not touched
    // directly here.
    WriteIniAtomically(path, [this](QSettings &s) {
        const auto put = [&](const char *key, const QVariant &value) { s.setValue(QLatin1String(key), value); };
        for (int i = 0; i < 9; ++i)
            s.setValue(QStringLiteral("Typ%1Button").arg(i + 1), m_pImageTypeButtons[i]->isChecked());
        put("m_pColorspaceGroupBox", m_pColorspaceGroupBox->isChecked());
        put("m_pColorspaceComboBox", m_pColorspaceComboBox->currentIndex());
        put("m_pOrientationCheckBox", m_pOrientationCheckBox->isChecked());
        put("m_pRAWOptimizeCheckBox", m_pRAWOptimizeCheckBox->isChecked());
        put("m_pScaleSpinBox", m_pScaleSpinBox->value());
        put("m_pScaleComboBox", m_pScaleComboBox->currentIndex());
        put("m_pWhiteBalanceGroupBox", m_pWhiteBalanceGroupBox->isChecked());
        put("m_pDenoiseGroupBox", m_pDenoiseGroupBox->isChecked());
        put("m_pDenoiseQualityButton1", m_pDenoiseQualityButton1->isChecked());
        put("m_pDenoiseQualityButton2", m_pDenoiseQualityButton2->isChecked());
        put("m_pDenoiseQualityButton3", m_pDenoiseQualityButton3->isChecked());
        // Sliders are stored as relative positions and read back with setValueRelative(), not in
        // the units shown beside them.
        put("m_pDenoiseSlider", m_pDenoiseSlider->getValueRelative());
        put("m_pDenoiseDarkCheckBox", m_pDenoiseDarkCheckBox->isChecked());
        put("m_pDenoiseHotPixelCheckBox", m_pDenoiseHotPixelCheckBox->isChecked());
        put("m_pOptimizeGroupBox", m_pOptimizeGroupBox->isChecked());
        put("m_pOptimizeExposureCheckBox", m_pOptimizeExposureCheckBox->isChecked());
        put("m_pOptimizeDarkGreyCheckBox", m_pOptimizeDarkGreyCheckBox->isChecked());
        put("m_pOptimizeLightsCheckBox", m_pOptimizeLightsCheckBox->isChecked());
        put("m_pOptimizeUseSensorDataCheckBox", m_pOptimizeUseSensorDataCheckBox->isChecked());
        put("m_pAlignmentGroupBox", m_pAlignmentGroupBox->isChecked());
        put("m_pAlignmentQualityButton1", m_pAlignmentQualityButton1->isChecked());
        put("m_pAlignmentQualityButton2", m_pAlignmentQualityButton2->isChecked());
        put("m_pAlignmentQualityButton3", m_pAlignmentQualityButton3->isChecked());
        put("m_pAlignmentQualityButton4", m_pAlignmentQualityButton4->isChecked());
        put("m_pAlignmentAutoCropCheckBox", m_pAlignmentAutoCropCheckBox->isChecked());
        put("m_pAlignmentReduceArtifactsComboBox", m_pAlignmentReduceArtifactsComboBox->currentIndex());
        put("m_pAlignmentDisplacementCheckBox", m_pAlignmentDisplacementCheckBox->isChecked());
        put("m_pAlignmentRotateCheckBox", m_pAlignmentRotateCheckBox->isChecked());
        put("m_pAlignmentZoomCheckBox", m_pAlignmentZoomCheckBox->isChecked());
        put("m_pAlignmentDetailCheckBox", m_pAlignmentDetailCheckBox->isChecked());
        put("m_pAlignmentMicroDetailsCheckBox", m_pAlignmentMicroDetailsCheckBox->isChecked());
        put("m_pAlignmentAlignGeneticCheckBox", m_pAlignmentAlignGeneticCheckBox->isChecked());
        put("m_pDeGhostGroupBox", m_pDeGhostGroupBox->isChecked());
        put("m_pDeGhostLocalCheckBox", m_pDeGhostLocalCheckBox->isChecked());
        put("m_pDeGhostLocalComboBox", m_pDeGhostLocalComboBox->currentIndex());
        put("m_pDeGhostBlendSlider", m_pDeGhostBlendSlider->getValueRelative());
        put("m_pDeGhostSlider", m_pDeGhostSlider->getValueRelative());
        put("m_pDeGhostPanoramaCheckBox", m_pDeGhostPanoramaCheckBox->isChecked());
        put("m_pShowAgainCheckBox", m_pShowAgainCheckBox->isChecked());
    });
}

// A plain snapshot of the controls. Details are filled in even if their group is off, so a
// receiver has to test the group's flag, such as bDenoise, before using the values that go with
// it. Hidden groups take part with their defaults or loaded values.
SImportOptions HDRRAWDevelopmentWindow::importOptions() const
{
    SImportOptions o;
    o.bDenoise = m_pDenoiseGroupBox->isChecked();
    // 0 to 2, taken from whichever buttons are checked.
    o.iDenoiseQuality = getDenoiseQuality();
    o.fDenoiseStrength = m_pDenoiseSlider->getValueRelative();
    o.bDenoiseDark = m_pDenoiseDarkCheckBox->isChecked();
    o.bDenoiseHotPixel = m_pDenoiseHotPixelCheckBox->isChecked();
    o.bOptimize = m_pOptimizeGroupBox->isChecked();
    o.bOptimizeDarkGrey = m_pOptimizeDarkGreyCheckBox->isChecked();
    o.bWhiteBalance = m_pWhiteBalanceGroupBox->isChecked();
    // The value stored when the scale was last drawn, present even if bWhiteBalance is false.
    o.fWhiteBalanceTemperature = m_fWhiteBalanceTemperature;
    o.bColorspace = m_pColorspaceGroupBox->isChecked();
    o.iColorspaceIndex = m_pColorspaceComboBox->currentIndex();
    o.bAlignment = m_pAlignmentGroupBox->isChecked();
    o.bAlignDisplacement = m_pAlignmentDisplacementCheckBox->isChecked();
    o.bAlignDetail = m_pAlignmentDetailCheckBox->isChecked();
    o.bAlignMicroDetails = m_pAlignmentMicroDetailsCheckBox->isChecked();
    o.bAlignRotate = m_pAlignmentRotateCheckBox->isChecked();
    o.bAlignZoom = m_pAlignmentZoomCheckBox->isChecked();
    o.bAlignAutoCrop = m_pAlignmentAutoCropCheckBox->isChecked();
    // Comes from the box that is never shown, so it is the default or what the settings file
    // holds.
    o.iAlignInterpolation = m_pAlignmentReduceArtifactsComboBox->currentIndex();
    o.bAlignGenetic = m_pAlignmentAlignGeneticCheckBox->isChecked();
    o.fAlignSearchRadius = m_pAlignmentSearchRadiusSlider->getValueRelative();
    o.fAlignAccuracy = m_pAlignmentAccuracySlider->getValueRelative();
    o.iAlignQuality = getAlignQuality();
    o.bOptimizeExposure = m_pOptimizeExposureCheckBox->isChecked();
    // In percent, so 100 and not 1 is the default.
    o.dScalePercent = m_pScaleSpinBox->value();
    o.iScaleFilter = m_pScaleComboBox->currentIndex();
    o.bAutoRotate = m_pOrientationCheckBox->isChecked();
    o.bDeGhost = m_pDeGhostGroupBox->isChecked();
    o.fDeGhostBlend = m_pDeGhostBlendSlider->getValueRelative();
    o.bDeGhostLocal = m_pDeGhostLocalCheckBox->isChecked();
    o.iDeGhostLocalMethod = m_pDeGhostLocalComboBox->currentIndex();
    o.fDeGhostStrength = m_pDeGhostSlider->getValueRelative();
    o.bDeGhostPanorama = m_pDeGhostPanoramaCheckBox->isChecked();
    return o;
}

// The hook is optional, and calling an empty std::function would throw.
void HDRRAWDevelopmentWindow::syncOperatorDock()
{
    if (m_syncDock)
        m_syncDock();
}

void HDRRAWDevelopmentWindow::showEvent(QShowEvent *event)
{
    const MainWindowServices &services = GetMainWindowServices();
    // The old help text is fetched before it is replaced below; done() puts it back. Both services
    // are optional, and without the first an empty text is remembered.
    m_sPreviousInfoText = services.infoDockHtml ? services.infoDockHtml() : QString();
    if (services.setInfoText)
        services.setInfoText(tr("HDRRAWDevelopmentWindow ostrel Topic") + tr("HDRRAWDevelopmentWindow ostrel VERSION_NORMAL"));
    // Each showing starts unconfirmed, so a dialog closed by its title bar does not keep the
    // answer of an earlier round.
    m_bConfirmed = false;
    // The engine's state wins over the value from the settings file whenever the dialog appears.
    m_pDeGhostPanoramaCheckBox->setChecked(MP_UI_GetDeGhostPanorama() == 1);
    HDRInfoDialog::showEvent(event);
}

void HDRRAWDevelopmentWindow::confirmClicked()
{
    // The counterpart of the reading in showEvent(): only confirming hands the panorama choice to
    // the engine.
    MP_UI_SetDeGhostPanorama(m_pDeGhostPanoramaCheckBox->isChecked() ? 1 : 0);
    // Has to be set before close(), which leads through done() to the closed() signal; a listener
    // reading the flag there would otherwise find false.
    m_bConfirmed = true;
    syncOperatorDock();
    close();
}

// The common end for confirming and cancelling. A QDialog turns close() into a rejection, so the
// result number does not tell the two apart; m_bConfirmed does.
void HDRRAWDevelopmentWindow::done(int result)
{
    const MainWindowServices &services = GetMainWindowServices();
    if (services.setInfoText)
        services.setInfoText(m_sPreviousInfoText);
    HDRInfoDialog::done(result);
    // Saved after a cancelled dialog as well, so changed controls come back next time even without
    // confirmation.
    saveSettings(QStringLiteral("rawdev"));
    syncOperatorDock();
    // Comes last, so that listeners find the settings saved, the dock in line and the help text
    // restored.
    emit closed();
}
