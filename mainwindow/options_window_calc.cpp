// The options dialog's calculation page (built, never shown) and the
// luminance conversion weights that it hands to the engine.
#include "gui/theme_icons.h"
#include "mainwindow/HDROptionsWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/views/option_previews.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "session/options_model.h"

namespace {

// The page's sliders do not snap.
constexpr int kSliderSnap = 1;
// The luminance sliders: percent over the model's range, in steps of 5.
constexpr int kLuminanceSliderMin = COptionsModel::kLuminanceSliderLow;
constexpr int kLuminanceSliderMax = COptionsModel::kLuminanceSliderHigh;
constexpr int kLuminanceSliderStep = 5;

// Preview labels: a fixed size, centred contents on a dark inset frame.
QLabel *previewLabel(int w, int h, const char *tipKey, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(w, h);
    label->setAlignment(Qt::AlignCenter);
    // A pixmap smaller than the label keeps its own size and sits in the centre. qualityChanged
    // relies on this to show the quality as the size of the picture.
    label->setScaledContents(false);
    // The number goes in first, for all three %1 marks, which gives rgb(46,46,46);
    // ReplaceStyleTags then works on the finished string and fills in the border colour.
    label->setStyleSheet(ReplaceStyleTags(
        QStringLiteral("border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; "
                       "background: rgb(%1,%1,%1);")
            .arg(46)));
    label->setToolTip(HDROptionsWindow::tip(tipKey));
    return label;
}

} // namespace

// Runs draw(pixels, w, h) on a fresh buffer and shows the result in the label. A missing label or
// an empty size leaves the label as it is. Rows are packed without padding, so a 101 x 51 picture
// has 5151 pixels and 404 bytes per row, and draw must stay within that.
template <typename Draw>
void HDROptionsWindow::showDrawing(QLabel *label, int w, int h, Draw draw)
{
    if (!label || w <= 0 || h <= 0)
        return;
    // The buffer starts at zero, which is fully transparent in ARGB32, so the label's background
    // shows through any pixel that draw leaves alone.
    std::vector<uint32_t> buffer(size_t(w) * size_t(h), 0u);
    draw(buffer.data(), w, h);
    const QImage image(reinterpret_cast<const uchar *>(buffer.data()), w, h, w * 4, QImage::Format_ARGB32);
    // fromImage copies the pixels: the buffer may go with this scope.
    label->setPixmap(QPixmap::fromImage(image));
}

// Builds the four groups in the order in which they stand on the page. In each group the widgets
// get their items and start values before their signals are connected, so building runs none of
// the page's slots. It also draws no preview: those pictures first appear when the slots run. The
// other methods here use the sliders and labels without null checks, so this one must have run
// before them.
void HDROptionsWindow::buildCalculationPage()
{
    m_pCalcPage = new QWidget();
    m_pCalcPage->setObjectName(QStringLiteral("properties_calc"));
    auto *pageLayout = new QVBoxLayout(m_pCalcPage);
    pageLayout->setContentsMargins(1, 1, 1, 1);
    // The page is held at the layout's size hint. Hidden widgets take no room in a layout, so the
    // page's size follows the groups that are visible.
    pageLayout->setSizeConstraint(QLayout::SetFixedSize);
    // The index is the group's place in m_pCalcGroups, while its place on the page comes from the
    // order of the calls. Titles arrive as untranslated keys marked with QT_TR_NOOP and are
    // translated here.
    auto group = [this, pageLayout](int index, const char *title) {
        auto *box = new QGroupBox(tr(title), m_pCalcPage);
        pageLayout->addWidget(box);
        m_pCalcGroups[index] = box;
        return box;
    };
    // Makes one slider from untranslated texts and a style-sheet gradient. The value becomes both
    // the default and the current position, so a later reset returns to the same place.
    auto slider = [](QWidget *parent, const char *title, const char *low, const char *high, const QString &unit,
                     int min, int max, int step, const char *gradient, int value, const char *tipKey) {
        auto *s = new HDRSlider(parent, tr(title), tr(low), tr(high), unit, min, max, step, kSliderSnap, true,
                                QLatin1String(gradient), false);
        s->setDefaultValue(value);
        s->resetToDefault();
        s->setFixedWidth(320);
        s->setToolTip(tip(tipKey));
        return s;
    };
    const QString percent = QStringLiteral("%");

    // 1. Qualität
    {
        QGroupBox *box = group(0, QT_TR_NOOP("Qualität"));
        auto *outer = new QHBoxLayout(box);
        outer->setContentsMargins(12, 4, 12, 4);
        auto *column = new QVBoxLayout();
        outer->addLayout(column);
        outer->addSpacing(56);
        column->addWidget(new QLabel(tr("Warnung CalcOptions"), box), 0, Qt::AlignLeft);
        auto *spacer = new QLabel(box);
        spacer->setFixedSize(10, 6);
        column->addWidget(spacer);
        auto *row = new QHBoxLayout();
        auto *sliders = new QVBoxLayout();
        m_pQualitySlider =
            slider(box, QT_TR_NOOP("Berechnungsqualität"), QT_TR_NOOP("minimal"), QT_TR_NOOP("maximal"), percent, 1,
                   200, 5, "stop:0 #3f3f3f, stop:1 #bfbfbf", 100, QT_TR_NOOP("m_pQualitySlider"));
        m_pSuperquadricSlider =
            slider(box, QT_TR_NOOP("Superquadrik"), QT_TR_NOOP("klein"), QT_TR_NOOP("groß"), percent, 1, 100, 5,
                   "stop:0 #3f3f3f, stop:1 #bfbfbf", 50, QT_TR_NOOP("m_pSuperquadricSlider"));
        sliders->addWidget(m_pQualitySlider);
        sliders->addWidget(m_pSuperquadricSlider);
        row->addLayout(sliders);
        row->addSpacing(10);
        m_pQualityLabel = previewLabel(101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pQualityLabel"), box);
        row->addWidget(m_pQualityLabel);
        row->addSpacing(10);
        auto *rates = new QVBoxLayout();
        rates->setSpacing(1);
        auto *rateLabel = new QLabel(tr("Abtastrate"), box);
        rateLabel->setFixedSize(160, 18);
        rates->addWidget(rateLabel, 0, Qt::AlignTop);
        const char *names[6] = {QT_TR_NOOP("niedrig"), QT_TR_NOOP("normal"), QT_TR_NOOP("hoch"),
                                QT_TR_NOOP("ultra"),   QT_TR_NOOP("extrem"), QT_TR_NOOP("ultimativ")};
        for (int i = 0; i < 6; ++i) {
            m_pSampleRateButton[i] = new QPushButton(tr(names[i]), box);
            // The buttons are checkable but not auto-exclusive; sampleRateClicked keeps just one
            // of them checked.
            m_pSampleRateButton[i]->setCheckable(true);
            m_pSampleRateButton[i]->setFixedSize(160, 18);
            m_pSampleRateButton[i]->setToolTip(tip(QT_TR_NOOP("Tooltip Abtastrate low")));
            rates->addWidget(m_pSampleRateButton[i], 0, Qt::AlignLeft);
            connect(m_pSampleRateButton[i], &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
            // The last two rates are created like the others, so that all six array entries are
            // valid pointers for the loop in sampleRateClicked. The explicit hide() keeps them out
            // of sight even when their group is shown.
            if (i >= 4) {
                m_pSampleRateButton[i]->setFlat(true);
                m_pSampleRateButton[i]->hide();
            }
        }
        row->addLayout(rates);
        column->addLayout(row);
        connect(m_pQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        connect(m_pSuperquadricSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        // An explicitly hidden child stays hidden when its parent is shown, so showing the page
        // alone does not bring up this group. Its widgets still hold their values, and the slots
        // can go on reading them. The same holds for the other three groups.
        box->hide();
    }

    // 2. HDR Optionen
    {
        QGroupBox *box = group(1, QT_TR_NOOP("HDR Optionen"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(12, 4, 12, 4);
        auto *row = new QHBoxLayout();
        m_pBlurModeLabel = new QLabel(tr("Glättungsmodus"), box);
        m_pBlurModeLabel->setFixedWidth(160);
        m_pBlurModeComboBox = new GUI::CComboBox(box);
        m_pBlurModeComboBox->setFixedWidth(150);
        // The item data counts up with the rows, from 0 for "Linear" to 3 for "Quadlinear", so
        // data and row index agree here, unlike in the luminance presets below.
        int data = 0;
        for (const char *text :
             {QT_TR_NOOP("Linear"), QT_TR_NOOP("Bilinear"), QT_TR_NOOP("Trilinear"), QT_TR_NOOP("Quadlinear")})
            m_pBlurModeComboBox->addItem(tr(text), data++);
        m_pBlurModeComboBox->setToolTip(tip(QT_TR_NOOP("m_pBlurModeComboBox")));
        row->addWidget(m_pBlurModeLabel);
        row->addWidget(m_pBlurModeComboBox);
        row->addStretch();
        column->addLayout(row);
        column->addSpacing(5);
        auto *line = new QWidget(box);
        line->setFixedHeight(1);
        line->setStyleSheet(ReplaceStyleTags(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+3;")));
        column->addWidget(line);
        column->addSpacing(5);
        auto *curveRow = new QHBoxLayout();
        m_pOptimizeSlider =
            slider(box, QT_TR_NOOP("Belichtungskurve"), QT_TR_NOOP("dunkel"), QT_TR_NOOP("hell"), percent, -100, 100, 5,
                   "stop:0 #0f0f0f, stop:1 #efefef", 0, QT_TR_NOOP("m_pOptimizeSlider"));
        m_pOptimizeLabel = previewLabel(101, 51, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pOptimizeLabel"), box);
        curveRow->addWidget(m_pOptimizeSlider);
        curveRow->addSpacing(10);
        curveRow->addWidget(m_pOptimizeLabel);
        column->addLayout(curveRow);
        // In Qt 5 this signal also exists with a text argument, so qOverload has to pick the int
        // form.
        connect(m_pBlurModeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::anythingChanged);
        connect(m_pOptimizeSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::optimizeChanged);
        box->hide();
    }

    // 3. Tonemapping Optionen
    {
        QGroupBox *box = group(2, QT_TR_NOOP("Tonemapping Optionen"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(12, 4, 12, 4);
        // The maximum of 20 is repeated as the factor in TM3dChanged; change both together.
        m_pTM3dRSlider =
            slider(box, QT_TR_NOOP("Iterationen"), QT_TR_NOOP("keine"), QT_TR_NOOP("maximal"), QStringLiteral(" "), 0,
                   20, 1, "stop:0 #1f1f1f, stop:1 #dfdfdf", 0, QT_TR_NOOP("Tooltip Options m_pTM3dRSlider"));
        column->addWidget(m_pTM3dRSlider);
        connect(m_pTM3dRSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::TM3dChanged);
        box->hide();
    }

    // 4. Luminanzkonvertierung
    {
        QGroupBox *box = group(3, QT_TR_NOOP("Luminanzkonvertierung"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(12, 4, 12, 4);
        auto *row = new QHBoxLayout();
        m_pLuminancePresetsLabel = new QLabel(tr("Voreinstellungen"), box);
        m_pLuminancePresetsLabel->setFixedWidth(160);
        m_pLuminancePresetsComboBox = new GUI::CComboBox(box);
        m_pLuminancePresetsComboBox->setFixedWidth(150);
        // The item data is the preset number for the engine and does not follow the rows: rows 1,
        // 2 and 3 carry 1, 3 and 2. "Benutzer" has to stay in row 0, because
        // luminancePresetSelected ignores that row and luminanceSliderUpdated selects it by its
        // index.
        m_pLuminancePresetsComboBox->addItem(tr("Benutzer"), -1);
        m_pLuminancePresetsComboBox->addItem(tr("Linear"), 1);
        m_pLuminancePresetsComboBox->addItem(tr("SDTV"), 3);
        m_pLuminancePresetsComboBox->addItem(tr("HDTV"), 2);
        m_pLuminancePresetsComboBox->setToolTip(tip(QT_TR_NOOP("m_pLuminancePresetsComboBox")));
        row->addWidget(m_pLuminancePresetsLabel);
        row->addWidget(m_pLuminancePresetsComboBox);
        row->addStretch();
        column->addLayout(row);
        auto *wheels = new QHBoxLayout();
        auto *sliders = new QVBoxLayout();
        m_pLuminanceRSlider = slider(box, QT_TR_NOOP("Rot"), "", "", percent, kLuminanceSliderMin,
                                     kLuminanceSliderMax, kLuminanceSliderStep, "stop:0 #080000, stop:1 #f80000", 50,
                                     QT_TR_NOOP("m_pLuminanceRSlider"));
        m_pLuminanceGSlider = slider(box, QT_TR_NOOP("Grün"), "", "", percent, kLuminanceSliderMin,
                                     kLuminanceSliderMax, kLuminanceSliderStep, "stop:0 #000800, stop:1 #00f800", 50,
                                     QT_TR_NOOP("m_pLuminanceGSlider"));
        m_pLuminanceBSlider = slider(box, QT_TR_NOOP("Blau"), "", "", percent, kLuminanceSliderMin,
                                     kLuminanceSliderMax, kLuminanceSliderStep, "stop:0 #000008, stop:1 #0000f8", 50,
                                     QT_TR_NOOP("m_pLuminanceBSlider"));
        // All three sliders share one slot, which finds out through sender() which of them was
        // moved.
        for (HDRSlider *s : {m_pLuminanceRSlider, m_pLuminanceGSlider, m_pLuminanceBSlider}) {
            sliders->addWidget(s);
            connect(s, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
        }
        wheels->addLayout(sliders);
        wheels->addSpacing(10);
        m_pLuminanceColorLabel = previewLabel(101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceColorLabel"), box);
        wheels->addWidget(m_pLuminanceColorLabel);
        wheels->addSpacing(10);
        m_pLuminanceArrowLabel = new QLabel(box);
        m_pLuminanceArrowLabel->setFixedSize(34, 101);
        m_pLuminanceArrowLabel->setAlignment(Qt::AlignCenter);
        m_pLuminanceArrowLabel->setPixmap(GUI::ThemeIcon(QStringLiteral("PfeilRechts")).pixmap(32, 16));
        wheels->addWidget(m_pLuminanceArrowLabel);
        wheels->addSpacing(10);
        m_pLuminanceGrayLabel = previewLabel(101, 101, QT_TRANSLATE_NOOP("HDROptionsWindow", "m_pLuminanceGrayLabel"), box);
        wheels->addWidget(m_pLuminanceGrayLabel);
        column->addLayout(wheels);
        // Connected only after the items are in: adding the first item to an empty combo box
        // already changes its current index.
        connect(m_pLuminancePresetsComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &HDROptionsWindow::luminancePresetSelected);
        box->hide();
    }
}

// Shows the quality as the size of the picture and the superquadric value as its shape. With q = 1
// the scale is 0.95, so a label 101 wide gets a picture 95 wide; with q = 0 it is 40. The exponent
// falls from 7 at s = 0 through 3.5 at s = 0.5 to 0 at s = 1.
void HDROptionsWindow::qualityChanged()
{
    const float q = m_pQualitySlider->getValueRelative();
    const float s = m_pSuperquadricSlider->getValueRelative();
    const float scale = q * 0.55f + 0.4f;
    const float exponent = (1.0f - s) * 7.0f;
    const int lw = m_pQualityLabel->width(), lh = m_pQualityLabel->height();
    // std::clamp needs a lower bound that is not above the upper one. The inner min sees to that
    // for a label narrower than 5 pixels, and the upper bound keeps the picture within the label.
    const int w = std::clamp(int(float(lw) * scale), std::min(5, lw), lw);
    const int h = std::clamp(int(float(lh) * scale), std::min(5, lh), lh);
    showDrawing(m_pQualityLabel, w, h, [exponent](uint32_t *out, int bw, int bh) {
        MP_UI_DrawQualityPreview(out, bw, bh, bw, exponent);
    });
    anythingChanged();
}

// The exponent runs against the slider: x = 0 gives 4, x = 0.5 gives 2.125 and x = 1 gives 0.25.
// The added 0.25 keeps it above zero at x = 1.
void HDROptionsWindow::optimizeChanged()
{
    const float x = m_pOptimizeSlider->getValueRelative();
    const float exponent = (1.0f - x) * 3.75f + 0.25f;
    showDrawing(m_pOptimizeLabel, m_pOptimizeLabel->width(), m_pOptimizeLabel->height(),
                [exponent](uint32_t *out, int w, int h) { MP_UI_DrawOptimizeCurve(out, w, h, w, exponent); });
    anythingChanged();
}

void HDROptionsWindow::TM3dChanged()
{
    // Turns the relative value back into a whole number of iterations, dropping any fraction: 0.5
    // gives 10. The engine gets it on each change, without waiting for the dialog to be applied.
    MP_UI_SetTM3d(int(m_pTM3dRSlider->getValueRelative() * 20.0f));
    anythingChanged();
}

// Makes the six buttons act as one choice. It depends on sender(), so it has to be reached through
// a button's signal; called directly, without a signal, it would uncheck all of them.
void HDROptionsWindow::sampleRateClicked()
{
    for (QPushButton *button : m_pSampleRateButton)
        button->setChecked(button == sender());
    // The warning only informs: the button is checked by then and the choice stands.
    if (sender() == m_pSampleRateButton[4])
        warn(tr("Achtung: Abtastdichte Stufe 5"));
    else if (sender() == m_pSampleRateButton[5])
        warn(tr("Achtung: Abtastdichte Stufe 6"));
    anythingChanged();
}

void HDROptionsWindow::luminancePresetSelected()
{
    const int index = m_pLuminancePresetsComboBox->currentIndex();
    // Row 0 is "Benutzer", which keeps the sliders as they are, and -1 means that no row is
    // selected.
    if (index <= 0)
        return;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // Passes the item data, not the row: "HDTV" in row 3 asks for preset 2.
    MP_UI_GetLuminancePreset(m_pLuminancePresetsComboBox->itemData(index).toInt(), &r, &g, &b);
    m_pLuminanceRSlider->setValueRelative(r);
    m_pLuminanceGSlider->setValueRelative(g);
    m_pLuminanceBSlider->setValueRelative(b);
    luminanceUpdated();
}

// Keeps the three weights at a sum of 1. The two other sliders share what the moved one leaves, in
// their previous proportion. Example: green 0.6, blue 0.2 and red moved to 0.6 leave a rest of
// 0.4; the shares are 0.75 and 0.25, so green becomes 0.3 and blue 0.1.
void HDROptionsWindow::luminanceSliderUpdated()
{
    {
        // Going to "Benutzer" changes no slider: its slot does nothing.
        const QSignalBlocker blocker(m_pLuminancePresetsComboBox);
        m_pLuminancePresetsComboBox->setCurrentIndex(0);
    }
    HDRSlider *moved = qobject_cast<HDRSlider *>(sender());
    // Any sender other than green or blue, also none at all, counts as red, so the pointer is
    // valid from here on.
    if (moved != m_pLuminanceGSlider && moved != m_pLuminanceBSlider)
        moved = m_pLuminanceRSlider;
    // a and b become the two sliders that were not moved: green and blue for red, red and blue for
    // green, red and green for blue.
    HDRSlider *a = moved == m_pLuminanceRSlider ? m_pLuminanceGSlider : m_pLuminanceRSlider;
    HDRSlider *b = moved == m_pLuminanceBSlider ? m_pLuminanceGSlider : m_pLuminanceBSlider;
    const float rest = 1.0f - moved->getValueRelative();
    const float sum = a->getValueRelative() + b->getValueRelative();
    float shareA = 0.5f, shareB = 0.5f;
    // With both others near zero there is no proportion to keep and the division would break down,
    // so the rest is split evenly: red going from 1 to 0.6 gives green and blue 0.2 each.
    if (sum > 0.01f) {
        shareA = a->getValueRelative() / sum;
        shareB = b->getValueRelative() / sum;
    }
    // Both shares were worked out before this first write, so the new value of a cannot distort
    // the one for b.
    a->setValueRelative(shareA * rest);
    b->setValueRelative(shareB * rest);
    // The moved slider absorbs the rounding of the two others.
    moved->setValueRelative(1.0f - (a->getValueRelative() + b->getValueRelative()));
    luminanceUpdated();
}

// The common last step after a preset or a slider move. It stores the weights in the model and
// redraws the gray preview, but does not call the model's applyLuminanceWeights; that is left to
// the method of the same name below.
void HDROptionsWindow::luminanceUpdated()
{
    const float r = m_pLuminanceRSlider->getValueRelative();
    const float g = m_pLuminanceGSlider->getValueRelative();
    const float b = m_pLuminanceBSlider->getValueRelative();
    m_pModel->setLuminanceWeights(r, g, b);
    const int w = m_pLuminanceColorLabel->width(), h = m_pLuminanceColorLabel->height();
    // The colour wheel does not depend on the weights, so it is drawn once, and the filled buffer
    // marks it as done. A label without a size leaves the buffer empty, and the next call tries
    // again.
    if (m_pColorWheelBuffer.empty() && w > 0 && h > 0) {
        m_pColorWheelBuffer.assign(size_t(w) * size_t(h), 0u);
        MP_UI_DrawColorWheel(m_pColorWheelBuffer.data(), w, h, w);
        const QImage image(reinterpret_cast<const uchar *>(m_pColorWheelBuffer.data()), w, h, w * 4,
                           QImage::Format_ARGB32);
        m_pLuminanceColorLabel->setPixmap(QPixmap::fromImage(image));
    }
    // The gray picture depends on the weights and is drawn anew each time. It takes its size from
    // the colour label, so both labels need the same dimensions; they are built as 101 x 101.
    showDrawing(m_pLuminanceGrayLabel, w, h, [r, g, b](uint32_t *out, int bw, int bh) {
        MP_UI_DrawColorWheelLuminance(out, bw, bh, bw, r, g, b);
    });
    anythingChanged();
}

// Copies the sliders' present values into the model before applying them, so the sliders decide,
// whatever weights the model held before.
void HDROptionsWindow::applyLuminanceWeights()
{
    m_pModel->setLuminanceWeights(m_pLuminanceRSlider->getValueRelative(), m_pLuminanceGSlider->getValueRelative(),
                                  m_pLuminanceBSlider->getValueRelative());
    m_pModel->applyLuminanceWeights();
}

// The weights go through the sliders and are read back from them, so the model receives what the
// sliders hold, including any rounding they do. This method has no balancing step of its own: the
// caller should pass weights that add up to 1.
void HDROptionsWindow::setLuminanceWeights(float r, float g, float b)
{
    m_pLuminanceRSlider->setValueRelative(r);
    m_pLuminanceGSlider->setValueRelative(g);
    m_pLuminanceBSlider->setValueRelative(b);
    applyLuminanceWeights();
}
