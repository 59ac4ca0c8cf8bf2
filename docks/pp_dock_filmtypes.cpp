// The post-processing dock's film-type panel: the film-type file read into
// the table of 512 records and the combo box, the reset and browser buttons,
// the placement buttons and the intensity and graining sliders.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <iostream>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"

namespace {

// The attributes of a film type, in the order of SFilmType's fields.
constexpr const char *kFilmTypeAttributes[PP_FILMTYPE_VALUES] = {
    "gradation", "brightness", "contrast", "denoisesharp", "saturation", "temperature", "grainstrength",
    "grainsize", "pal_red",    "pal_ora",  "pal_yel",      "pal_grn",    "pal_cya",     "pal_blu",
    "pal_pur",   "pal_mag",    "infrared", "colorize_i",   "colorize_r", "colorize_g",  "colorize_b",
    "aura",      "vignette",   "blackpoint", "whitepoint"};

// A value attribute: a real number with "." as decimal point. Missing,
// unreadable and non-finite values ("nan", "inf", overflow) read as 0.
float filmNumber(const QDomElement &element, const char *name)
{
    // toFloat accepts the texts "nan" and "inf" and reports them as read, so the ok flag alone
    // would let them through; the finite check below catches those two.
    bool ok = false;
    const float value = element.attribute(QString::fromLatin1(name)).toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

} // namespace

// The path hangs on the process's working directory at the moment of the call, not on the
// program's own folder. Starting from another directory therefore finds no file, and ReadFilmTypes
// then leaves an empty list.
QString HDRPostProcessingDockWidget::filmTypeFilePath()
{
    return QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("filmtypes_ostrel.xml");
}

// Builds the panel once, in an order that matters: the combo box must exist before ReadFilmTypes,
// which adds the entries to it directly, and each control gets its start value before its signal
// is connected, so construction triggers no recomputation.
void HDRPostProcessingDockWidget::InitializeFilmtypes()
{
    auto *group = new QGroupBox(tr("Filmtyp"), this);
    group->setMinimumWidth(258);
    group->setMaximumWidth(258);
    m_pMainLayout->addWidget(group);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(11, 5, 11, 11);
    m_pFilmTypeGroup = group;
    // Both members point to the same group box. SetupDockWidgetByMode hides the panel through this
    // one, which takes all the controls laid out in the group with it.
    m_pFilmTypePanel = group;

    m_pFilmTypeResetButton = new QPushButton(this);
    m_pFilmTypeResetButton->setFixedSize(17, 20);
    m_pFilmTypeResetButton->setToolTip(GUI::ToolTipText(tr("Tooltip Filmtyp ResetButton")));
    m_pFilmTypeResetButton->setIcon(GUI::ThemeIcon("FilmTypeToDefault"));
    m_pFilmTypeResetButton->setEnabled(false);
    m_pFilmTypeResetButton->setCheckable(false);
    connect(m_pFilmTypeResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypResetButtonClicked);

    m_pFilmTypeBrowserButton = new QPushButton(this);
    m_pFilmTypeBrowserButton->setIcon(GUI::ThemeIcon("HDRBrowser"));
    m_pFilmTypeBrowserButton->setToolTip(GUI::ToolTipText(tr("Tooltip FilmType Browser Button")));
    m_pFilmTypeBrowserButton->setFixedSize(32, 26);
    m_pFilmTypeBrowserButton->setCheckable(false);
    m_pFilmTypeBrowserButton->setFlat(false);
    connect(m_pFilmTypeBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked);

    m_pFilmTypeComboBox = new GUI::CComboBox(this);
    m_pFilmTypeComboBox->setToolTip(GUI::ToolTipText(tr("Tooltip Filmtyp")));
    // ReadFilmTypes appends and does not clear the combo box, so a second call would list the
    // types twice. Qt also makes the first entry added to an empty combo box current, which
    // changes the index while the list is being filled.
    ReadFilmTypes(filmTypeFilePath());
    m_pFilmTypeComboBox->setMaxVisibleItems(30);
    m_pFilmTypeComboBox->setFixedHeight(26);
    // Connected after filling: filling calls no slot.
    connect(m_pFilmTypeComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::filmTypIndexChanged);

    auto *row = new QHBoxLayout();
    groupLayout->addLayout(row);
    // The start state comes in as an argument because it mirrors the placement the engine holds: 0
    // checks the pre button, 1 the post button.
    auto makePlacement = [this](const char *icon, const QString &toolTip, bool checked) {
        auto *button = new QPushButton(this);
        button->setFixedSize(17, 20);
        button->setToolTip(GUI::ToolTipText(toolTip));
        button->setIcon(GUI::ThemeIcon(icon));
        button->setCheckable(true);
        button->setChecked(checked);
        return button;
    };
    m_pFilmTypePreButton = makePlacement("FilmTypPre", tr("Tooltip Filmtyp PreButton"), MP_UI_GetFilmTypPrePost() == 0);
    connect(m_pFilmTypePreButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filmTypPreButtonClicked);
    m_pFilmTypePostButton =
        makePlacement("FilmTypPost", tr("Tooltip Filmtyp PostButton"), MP_UI_GetFilmTypPrePost() == 1);
    connect(m_pFilmTypePostButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypPostButtonClicked);
    // Hidden by itself, so it would stay away even if the group were shown. SetFilmTypPrePost
    // needs only the pre button: checked means before the chain, unchecked means after it.
    m_pFilmTypePostButton->hide();
    row->addWidget(m_pFilmTypeBrowserButton);
    row->addWidget(m_pFilmTypeResetButton);
    row->addWidget(m_pFilmTypeComboBox);
    row->addWidget(m_pFilmTypePreButton);
    row->addWidget(m_pFilmTypePostButton);

    // Shared set-up of the two percent sliders. The default is set before resetToDefault, which
    // moves the slider to it; the callers connect valueUpdated only after this returns, so the
    // reset reaches no slot of the dock.
    auto makeSlider = [this, groupLayout](const QString &title, const QString &low, const QString &high,
                                          const char *stops, const QString &toolTip, float defaultValue) {
        auto *slider = new HDRSlider(this, title, low, high, QStringLiteral("%"), 0, 100, 10, 1, false,
                                     QString::fromLatin1(stops), false);
        slider->setToolTip(GUI::ToolTipText(toolTip));
        groupLayout->addWidget(slider);
        slider->setDefaultValueRelative(defaultValue);
        slider->resetToDefault();
        slider->innerSlider()->setKeyInterval(400.0);
        slider->hide();
        return slider;
    };
    m_pFilmTypeIntensitySlider = makeSlider(tr("Intensität"), tr("schwach"), tr("stark"),
                                            "stop:0 #1f1f1f, stop:1 #dfdfdf",
                                            tr("tooltip Filmtype Intensity Slider"), 1.0f);
    connect(m_pFilmTypeIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypIntensitySliderChanged);
    m_pFilmTypeGrainingSlider =
        makeSlider(tr("Körnung"), tr("gering"), tr("hoch"),
                   "stop:0 #6f6f6f, stop:0.1 #8f8f8f, stop:0.2 #5f5f5f, stop:0.3 #9f9f9f, stop:0.4 #5f5f5f, "
                   "stop:0.5 #afafaf, stop:0.6 #4f4f4f, stop:0.7 #bfbfbf, stop:0.8 #3f3f3f, stop:0.9 #cfcfcf, "
                   "stop:1 #2f2f2f",
                   tr("tooltip Filmtype Graining Slider"), 0.2f);
    connect(m_pFilmTypeGrainingSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::filmTypGrainingSliderChanged);

    group->hide();
}

// Fills the combo box and the record table side by side. Separators take a row in the combo box
// but no record, so row and record number drift apart and each entry carries its record number as
// item data. With the entries A, a separator and B, the rows are 0, 1 and 2, A carries 0, B
// carries 1, and the count ends at 2.
void HDRPostProcessingDockWidget::ReadFilmTypes(const QString &path)
{
    QDomDocument document;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QString message;
        int line = 0;
        int column = 0;
        // A parse error is logged and does not end the method. A file that cannot be opened leaves
        // the document without a root element, so the loop below finds nothing and the count
        // becomes 0.
        if (!document.setContent(&file, &message, &line, &column))
            std::cout << "ERROR in filmtypes.xml: " << message.toUtf8().constData() << " at line " << line
                      << " column " << column << std::endl;
        file.close();
    }

    std::cout << "filmtypes: ";
    int count = 0;
    // Matches elements at any depth below the root, in document order, so the combo box keeps the
    // order of the file.
    const QDomNodeList entries = document.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < entries.count(); ++i) {
        const QDomElement entry = entries.at(i).toElement();
        const QString name = entry.attribute(QStringLiteral("name"));
        bool ok = false;
        int version = entry.attribute(QStringLiteral("version")).toInt(&ok);
        if (!ok)
            version = 0;
        // An entry without the "visible" attribute is skipped, while one without a readable
        // version counts as version 0 and passes. The slot test must come before the write to
        // m_FilmTypes[count] below; once the table is full, later separators are dropped as well.
        if (entry.attribute(QStringLiteral("visible")) != QLatin1String("1") || version > 200 ||
            count >= kFilmTypeSlots)
            continue;
        if (name.contains(QLatin1String("Separator"))) {
            m_pFilmTypeComboBox->insertSeparator(m_pFilmTypeComboBox->count());
        } else {
            m_pFilmTypeComboBox->addItem(QIcon(), name, count);
            float values[PP_FILMTYPE_VALUES];
            for (int v = 0; v < PP_FILMTYPE_VALUES; ++v)
                values[v] = filmNumber(entry, kFilmTypeAttributes[v]);
            // This relies on SFilmType being nothing but PP_FILMTYPE_VALUES floats in the order of
            // kFilmTypeAttributes. A field added to the struct needs its attribute at the same
            // place in that table, or the values land in the wrong fields.
            std::memcpy(&m_FilmTypes[count], values, sizeof(SFilmType));
            ++count;
        }
        std::cout << name.toUtf8().constData() << ", ";
    }
    std::cout << std::endl;
    m_iFilmTypeCount = count;
}

// The array parameter is really a pointer, so the compiler does not check its length: the caller
// must provide room for PP_FILMTYPE_VALUES floats. On an invalid index or a null pointer nothing
// is written.
bool HDRPostProcessingDockWidget::filmTypeValues(int index, float values[PP_FILMTYPE_VALUES]) const
{
    const SFilmType *record = filmType(index);
    if (!record || !values)
        return false;
    std::memcpy(values, record, sizeof(SFilmType));
    return true;
}

// The bounds check for the table's readers. With two types read, 0 and 1 give a record, while -1
// and 2 give null. The pointer leads into the dock's own table, so it must not outlive the dock or
// be freed.
const SFilmType *HDRPostProcessingDockWidget::filmType(int index) const
{
    return index >= 0 && index < m_iFilmTypeCount ? &m_FilmTypes[index] : nullptr;
}

// Without the panel the fallbacks are full intensity and no graining. That differs from an
// untouched panel, whose graining slider starts at 0.2.
SFilmTypeSettings HDRPostProcessingDockWidget::filmTypeSettings() const
{
    SFilmTypeSettings settings;
    settings.index = getFilmTypeIndex();
    settings.intensity = m_pFilmTypeIntensitySlider ? m_pFilmTypeIntensitySlider->getValueRelative() : 1.0f;
    settings.graining = m_pFilmTypeGrainingSlider ? m_pFilmTypeGrainingSlider->getValueRelative() : 0.0f;
    return settings;
}
