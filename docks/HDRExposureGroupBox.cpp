// The exposure panel of the exposure dock.
#include "docks/HDRExposureGroupBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"
#include "session/session.h"

namespace {

// Presents one exposure in a checkable group box and turns clicks and slider moves into signals
// that carry that exposure. A full setExposure writes the exposure's state into the controls and
// stores the pointer; the slots, which run later on user input, send that stored pointer on. The
// active switch does more than forward, as activateClicked first asks the session's series whether
// the exposure may be switched off. Styling waits for the first show.
QString wrappedToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

HDRExposureGroupBox::HDRExposureGroupBox(QWidget *parent, CSession *session) : QGroupBox(parent), m_pSession(session)
{
    setMaximumWidth(260);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setContentsMargins(4, 5, 4, 5);
    layout->setSpacing(5);
    // toggled() would not do here: it also fires for the setChecked calls in setExposure, and
    // loading an exposure would then look like the user switching it.
    connect(this, &QGroupBox::clicked, this, &HDRExposureGroupBox::activateClicked);

    auto *thumbnails = new QHBoxLayout();
    thumbnails->setContentsMargins(0, 1, 0, 1);
    thumbnails->setSpacing(2);
    m_pImageLabel = new HDRExposureLabel(this);
    m_pImageLabel->setToolTip(wrappedToolTip(tr("tooltip Belichtungsreihenbild")));
    connect(m_pImageLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    thumbnails->addWidget(m_pImageLabel);
    m_pWeightLabel = new HDRExposureLabel(this);
    m_pWeightLabel->setToolTip(wrappedToolTip(tr("tooltip Gewichtungsbild")));
    connect(m_pWeightLabel, &HDRExposureLabel::clicked, this, &HDRExposureGroupBox::labelClicked);
    thumbnails->addWidget(m_pWeightLabel);
    layout->addLayout(thumbnails);

    auto *marks = new QHBoxLayout();
    marks->setContentsMargins(0, 0, 0, 0);
    m_pMasterLabel = new QLabel(tr("Master"), this);
    m_pMasterLabel->setVisible(false);
    marks->addWidget(m_pMasterLabel);
    m_pSyntheticCheckBox = new QCheckBox(tr("Synthetisch"), this);
    m_pSyntheticCheckBox->setToolTip(wrappedToolTip(tr("tooltip Synthetisch checkbox")));
    connect(m_pSyntheticCheckBox, &QCheckBox::clicked, this, &HDRExposureGroupBox::syntheticClicked);
    marks->addWidget(m_pSyntheticCheckBox);
    m_pDeleteButton = new QPushButton(this);
    m_pDeleteButton->setIcon(GUI::ThemeIcon(QStringLiteral("ExposureDelete")));
    m_pDeleteButton->setMaximumSize(18, 18);
    m_pDeleteButton->setToolTip(wrappedToolTip(tr("Bild entfernen")));
    connect(m_pDeleteButton, &QPushButton::clicked, this, &HDRExposureGroupBox::deleteClicked);
    marks->addWidget(m_pDeleteButton, 0, Qt::AlignRight);
    layout->addLayout(marks);

    m_pWeightSlider = new HDRSlider(this, tr("Globales Gewicht"), tr("schwach"), tr("stark"), tr("%"), 0, 100, 5, 1,
                                    false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    m_pWeightSlider->setDefaultValue(50);
    m_pWeightSlider->setValueSilently(50);
    m_pWeightSlider->setMinimumWidth(246);
    m_pWeightSlider->setToolTip(wrappedToolTip(tr("tooltip Global weight slider")));
    connect(m_pWeightSlider, &HDRSlider::valueUpdated, this, &HDRExposureGroupBox::sliderWeightValueChanged);
    layout->addWidget(m_pWeightSlider);

    m_pExposureValueSlider = new HDRSlider(this, tr("Belichtungswert"), tr("dunkel"), tr("hell"), tr("%"), -100, 100,
                                           10, 1, false, QStringLiteral("stop:0 #0f0f0f, stop:1 #efefef"), false);
    m_pExposureValueSlider->setDefaultValue(0);
    m_pExposureValueSlider->setValueSilently(0);
    m_pExposureValueSlider->setToolTip(wrappedToolTip(tr("tooltip EV slider")));
    connect(m_pExposureValueSlider, &HDRSlider::valueUpdated, this,
            &HDRExposureGroupBox::sliderSynExposureValueChanged);
    layout->addWidget(m_pExposureValueSlider);

    // Holds 80 pixels of room under the sliders until the first full setExposure, which hides it.
    m_pSpacer = new QWidget(this);
    m_pSpacer->setFixedHeight(80);
    layout->addWidget(m_pSpacer);

    setCheckable(false);
    setChecked(false);
    setEnabled(false);
    m_pMasterLabel->setVisible(false);
    m_pSyntheticCheckBox->setVisible(false);
}

// Dereferences the exposure, so callers check for null first. A null image becomes an empty
// pixmap, which removes the picture of the exposure shown before.
void HDRExposureGroupBox::setThumbnails(CExposure *exposure)
{
    // The pictures fitted into the labels' current sizes.
    const QImage colour = exposure->CreatePixmap(m_pImageLabel->width(), m_pImageLabel->height());
    m_pImageLabel->setPixmap(colour.isNull() ? QPixmap() : QPixmap::fromImage(colour));
    const QImage weights = exposure->CreateWeightMapPixmap(m_pWeightLabel->width(), m_pWeightLabel->height());
    m_pWeightLabel->setPixmap(weights.isNull() ? QPixmap() : QPixmap::fromImage(weights));
}

// A refresh leaves m_pExposure as it is, so it must be given the exposure already shown: otherwise
// the pictures would belong to one exposure while the signals name another.
void HDRExposureGroupBox::setExposure(CExposure *exposure, bool refreshOnly)
{
    if (refreshOnly) {
        if (exposure)
            setThumbnails(exposure);
        return;
    }
    // Both branches below start from a known state, as an earlier call may have hidden some of
    // these widgets, for instance the delete button for the master.
    m_pMasterLabel->setVisible(true);
    m_pSyntheticCheckBox->setVisible(false);
    m_pSyntheticCheckBox->setText(tr("Synthetisch"));
    for (QWidget *w : {static_cast<QWidget *>(m_pDeleteButton), static_cast<QWidget *>(m_pImageLabel),
                       static_cast<QWidget *>(m_pWeightLabel), static_cast<QWidget *>(m_pWeightSlider),
                       static_cast<QWidget *>(m_pExposureValueSlider)})
        w->setVisible(true);

    if (exposure) {
        setVisible(true);
        // Must come before setChecked, which QGroupBox ignores while the box is not checkable.
        setCheckable(true);
        // clicked() is the user's alone: this emits no activation.
        setChecked(exposure->m_bActive);
        setEnabled(true);
        setTitle(exposure->GetFileName());
        // The controls of an inactive exposure are shown but greyed; the group box itself stays
        // enabled, so its check box can switch the exposure on again.
        const bool on = isChecked();
        m_pMasterLabel->setVisible(exposure->m_bMaster);
        m_pSyntheticCheckBox->setVisible(true);
        m_pSyntheticCheckBox->setChecked(exposure->m_bSynthetic);
        m_pSyntheticCheckBox->setVisible(false);
        m_pDeleteButton->setVisible(!exposure->m_bMaster);
        m_pDeleteButton->setEnabled(on);
        m_pImageLabel->setEnabled(on);
        m_pWeightLabel->setEnabled(on);
        setThumbnails(exposure);
        m_pWeightSlider->setEnabledSilently(on);
        m_pWeightSlider->setValueRelative(exposure->m_fGlobalWeight);
        m_pExposureValueSlider->setEnabledSilently(on);
        m_pExposureValueSlider->setValueRelative(exposure->m_fExposureValue);
    } else {
        setVisible(false);
        setCheckable(false);
        setChecked(false);
        setEnabled(false);
        setTitle(QString());
        m_pMasterLabel->setVisible(false);
        m_pSyntheticCheckBox->setVisible(true);
        m_pSyntheticCheckBox->setChecked(false);
        m_pDeleteButton->setVisible(true);
        m_pDeleteButton->setEnabled(true);
        m_pImageLabel->clear();
        m_pWeightLabel->clear();
    }
    m_pSpacer->setVisible(false);
    // With null stored here the thumbnails and sliders send nothing until the next exposure
    // arrives.
    m_pExposure = exposure;
}

void HDRExposureGroupBox::activateClicked(bool checked)
{
    // The last active exposure cannot be switched off.
    const CExposureSeries *series = m_pSession ? m_pSession->series() : nullptr;
    // The count is taken before the signal goes out, so it still includes the exposure being
    // switched off: with two active it reads 2 and the switch goes through, with one it reads 1
    // and the box is checked again.
    if (!checked && series && series->CountActiveExposures() == 1) {
        // setChecked emits toggled(), which listeners must not see for a refused switch. Restoring
        // the former state instead of plain false keeps a block that a caller has set.
        const bool blocked = blockSignals(true);
        setChecked(true);
        blockSignals(blocked);
        return;
    }
    emit activateExposure(m_pExposure, checked);
    // Switching on needs this as much as switching off: QGroupBox does not re-enable a child that
    // was disabled through its own setEnabled(false).
    m_pDeleteButton->setEnabled(checked);
    m_pWeightSlider->setEnabledSilently(checked);
    m_pExposureValueSlider->setEnabledSilently(checked);
}

void HDRExposureGroupBox::syntheticClicked()
{
    emit syntheticExposure(m_pExposure);
}

void HDRExposureGroupBox::deleteClicked()
{
    emit deleteExposure(m_pExposure);
}

void HDRExposureGroupBox::labelClicked()
{
    if (!m_pExposure)
        return;
    // One slot serves both thumbnails and tells them apart by sender(), so a call that does not
    // come from a signal emits nothing.
    if (sender() == m_pImageLabel)
        emit displayExposureColour(m_pExposure);
    else if (sender() == m_pWeightLabel)
        emit displayExposureWeightmap(m_pExposure);
}

void HDRExposureGroupBox::sliderWeightValueChanged()
{
    if (m_pExposure)
        emit globalWeightChanged(m_pExposure, m_pWeightSlider->getValueRelative());
}

void HDRExposureGroupBox::sliderSynExposureValueChanged()
{
    // Unlike the weight slot, this one also requires the slider as sender, so calling it directly
    // sends no value.
    if (m_pExposure && sender() == m_pExposureValueSlider)
        emit synExposureValueChanged(m_pExposure, m_pExposureValueSlider->getValueRelative());
}

void HDRExposureGroupBox::showEvent(QShowEvent *event)
{
    // The style tags are resolved once, at the first show. adjustSize follows the style sheets
    // because the bold font can change the size the label asks for.
    if (!m_bStyled) {
        m_pMasterLabel->setStyleSheet(ReplaceStyleTags(QStringLiteral("font-weight: bold; color: #STYLE_TEXTCOLOR+2;")));
        m_pSpacer->setStyleSheet(QStringLiteral("QWidget { background: transparent; }"));
        adjustSize();
        m_bStyled = true;
    }
    QGroupBox::showEvent(event);
}
