// The structure detection assistant's panel: eleven type buttons in two rows,
// the show-detection, zero and full buttons, four value sliders and the
// smoothing slider. Built hidden; what its controls do comes with their slots.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"

namespace {

QString wrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

} // namespace

void HDRPostProcessingDockWidget::InitializeStructureDetection()
{
    auto *groupLayout = new QVBoxLayout();
    m_pStructureGroup = new QGroupBox(this);
    m_pStructureGroup->setTitle(tr("Struktur-Assistent"));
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
            button->setIcon(themeIcon(icon));
        button->setToolTip(wrapToolTip(tip));
        button->setFixedSize(width, height);
        button->setCheckable(checkable);
        button->setChecked(false);
        return button;
    };
    auto makeTypeButton = [&](int type) {
        QPushButton *button = makeButton(typeIcons[type], tr(typeTips[type]), type == 0 ? 20 : 32, 22, true);
        if (type == 0) {
            button->setText(tr("-"));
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
    m_pStructureShowButton = makeButton("StructureShowDetection", tr("tooltip Struktur anzeigen"), 20, 22, true);
    m_pStructureShowButton->setEnabled(false);
    connect(m_pStructureShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);
    row1->addWidget(m_pStructureShowButton);

    auto *row2 = new QHBoxLayout();
    row2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    row2->setSpacing(5);
    groupLayout->addLayout(row2);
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

    auto addSeparator = [&] {
        auto *separator = new QWidget(this);
        separator->setFixedHeight(2);
        // Without a main window the tags stay unreplaced: no valid style.
        if (HaveMainWindow())
            separator->setStyleSheet(ReplaceStyleTags(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;")));
        groupLayout->addWidget(separator);
    };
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
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
    };

    addSeparator();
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
    m_pStructureSmoothingSlider->setDefaultValueRelative(0.25f);
    finishSlider(m_pStructureSmoothingSlider);

    m_pStructureGroup->hide();
}

// What the structure controls do comes with the structure assistant; until
// then they change nothing.
void HDRPostProcessingDockWidget::structureTypButtonClicked() {}
void HDRPostProcessingDockWidget::structureTypToZeroButtonClicked() {}
void HDRPostProcessingDockWidget::structureTypToFullButtonClicked() {}
void HDRPostProcessingDockWidget::structureSliderChanged() {}
