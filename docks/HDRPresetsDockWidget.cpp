// The presets dock: catalogue and filter, thumbnails and selection, user
// preset files.
#include "docks/HDRPresetsDockWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTime>
#include <QUrl>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "app/CSessionSettings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "docks/HDRPresetGroupBox.h"
#include "engine/engine_settings.h"
#include "engine/setting_guard.h"
#include "gui/main_window_services.h"
#include "gui/dock_host.h"
#include "gui/HDRMessageBox.h"
#include "gui/theme_icons.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"
#include "gui/style_sheets.h"
#include "pipeline/CPostProcessing.h"
#include "platform/ini_writer.h"
#include "session/session.h"

// Runs the presets dock: tiles stand for the entries of the session's presets model, are filtered,
// laid out in a grid and given thumbnails by a timer. A click goes from the tile through
// requestApply to the updatePostProcessing signal, while changes made elsewhere arrive from the
// session in showChosenPreset; m_bRequesting keeps the two directions apart. Shown, highlighted,
// applied and ready marks on the tiles drive layout, selection and thumbnails. Copy, import,
// delete and move keep files, model and tile list in step, and browser and gallery apply tiles in
// turn to collect their images.
HDRPresetsDockWidget *g_pPresetsDockWidget = nullptr;

// These hooks replace the modal windows: while one is set it is called and the window stays
// closed. The callers test a hook before using it, so an empty one is fine.
std::function<void(const QString &, const QString &)> HDRPresetsDockWidget::s_showMessage;
std::function<QStringList(QWidget *, const QString &, const QString &, const QString &)>
    HDRPresetsDockWidget::s_getOpenFileNames;
std::function<QString(QWidget *, const QString &, const QString &, const QString &)>
    HDRPresetsDockWidget::s_getSaveFileName;
std::function<bool(const QString &, const QString &)> HDRPresetsDockWidget::s_askQuestion;
std::function<QString(QWidget *, const QString &, const QString &)> HDRPresetsDockWidget::s_getExistingDirectory;

namespace {

// The category table: caption (translation key), key, fixed height (-1 none).
struct SCategory
{
    const char *caption;
    const char *key;
    int height;
};
// The order is part of the contract. Button 0 is the unfiltered view and button 1 the user
// presets, both addressed by index further down, and projects store the checked states by index,
// so a reordered table would shift the filters of saved projects.
const SCategory kCategories[] = {
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Alle"), "", 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Benutzer"), "user", 20},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Natürlich"), "natural", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Surreal"), "surreal", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Landschaft"), "landscape", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Architektur"), "architecture", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Portrait"), "portrait", -1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Künstlerisch"), "artistic", -1},
};

void logStep(double start, const char *text)
{
    std::cout << " " << int(MP_GetElapsedTime(start)) << text << std::endl;
}

QString replacePlaceholders(const QString &sheet)
{
    // Without the service the sheet comes back as it is, placeholders included.
    const MainWindowServices &services = GetMainWindowServices();
    return services.replaceStyleSheetPlaceholders ? services.replaceStyleSheetPlaceholders(sheet) : sheet;
}

// An INI file whose keys are looked up without regard to letter case, like
// the preset reader does.
class CaseBlindIni
{
public:
    explicit CaseBlindIni(const QString &path) : m_settings(path, QSettings::IniFormat)
    {
        // Maps the lower-case form of a key to the spelling in the file. If two keys differed in
        // letter case alone, the one listed later would win.
        for (const QString &k : m_settings.allKeys())
            m_keys.insert(k.toLower(), k);
    }
    bool has(const char *key) const { return m_keys.contains(QString::fromLatin1(key).toLower()); }
    QString text(const char *key) const
    {
        // A key that is absent gives an empty string, just like a key with an empty value; has
        // tells the two apart.
        const auto it = m_keys.constFind(QString::fromLatin1(key).toLower());
        return it == m_keys.constEnd() ? QString() : m_settings.value(it.value()).toString();
    }

private:
    QSettings m_settings;
    QHash<QString, QString> m_keys;
};

} // namespace

// ------------------------------------------------------------ construction

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString &title, QWidget *parent, IDockHost *host,
                                           CSession *session, Qt::WindowFlags flags)
    : CPresetsDockBase(title, parent, flags), m_pHost(host), m_pSession(session)
{
    // Has to come before the first call of model(), which goes through the session. A session made
    // here is owned by the dock; one passed in is not.
    if (!m_pSession) {
        m_pOwnSession = std::make_unique<CSession>();
        m_pSession = m_pOwnSession.get();
    }
    m_pContentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pContentLayout->setContentsMargins(5, 11, 5, 11);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(replacePlaceholders(
        QStringLiteral("QScrollArea { background-color: transparent; border: 0px solid #STYLE_MAINCOLOR-2; }")));
    setMinimumHeight(300);

    auto *titleWidget = new QWidget(this);
    titleWidget->setFixedWidth(width() - 10);
    titleWidget->setLayout(m_pPanelLayout);
    auto *titleRow = new QHBoxLayout();
    auto *titleButton = new QPushButton(tr("Preset Title Ostrel"), titleWidget);
    titleButton->setCheckable(true);
    titleButton->setChecked(true);
    titleButton->setFixedHeight(24);
    GUI::SetWidgetFontSize(titleButton, 12);
    titleRow->addWidget(titleButton);
    m_pPanelLayout->addLayout(titleRow);
    setTitleBarWidget(titleWidget);

    // The filter buttons have to exist before the filter methods at the end of the constructor
    // run, as those read buttons and tiles together.
    m_pFilterPanel = createFilterPanel();
    m_pContentLayout->addWidget(m_pFilterPanel);

    m_pPresetScrollArea = new QScrollArea(m_pContentWidget);
    m_pPresetScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPresetScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPresetScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    auto *grid = new QWidget();
    m_pPresetGridLayout = new QGridLayout(grid);
    m_pPresetGridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pPresetGridLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pPresetGridLayout->setContentsMargins(2, 2, 2, 2);
    m_pPresetGridLayout->setSpacing(5);
    // The grid widget got its layout above, before it is handed over: Qt wants the layout in place
    // when setWidget is called.
    m_pPresetScrollArea->setWidget(grid);
    m_pContentLayout->addWidget(m_pPresetScrollArea);

    double step = MP_GetTime();
    std::vector<CPresetsModel::SSource> addons;
    if (m_pHost) {
        const QString addonFolder = m_pHost->settingsPath() + QStringLiteral("Addons/") +
                                    QStringLiteral("settings/");
        // Add-on presets need a host to ask. Without one the list stays empty and the model loads
        // just its own sources.
        for (unsigned slot = 0; slot < 128; ++slot) {
            const QString prefix = m_pHost->addonPresets(slot);
            // The prefix must not be empty: the pattern would shrink to "*.ini" and match presets
            // of other slots in the shared folder.
            if (m_pHost->isAddonAccepted(slot) && !prefix.isEmpty())
                addons.push_back({addonFolder, prefix + QStringLiteral("*.ini")});
        }
    }
    // Marks where the entries loaded here begin; the tile loop below starts at this index.
    const int first = model().count();
    const int system = model().load(addons);
    logStep(step, " ms - getPresetsFromFolder");
    // Without system presets the program ends here. The message hook replaces the window, not the
    // exit.
    if (system == 0) {
        const QString title = tr("Critical error");
        const QString text = tr("No post-processing presets found! Please reinstall...");
        if (s_showMessage)
            s_showMessage(title, text);
        else
            QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
        std::exit(-1);
    }
    step = MP_GetTime();
    for (int i = first; i < model().count(); ++i)
        createTile(i);
    logStep(step, " ms - CreatePresetGroupBoxes");

    step = MP_GetTime();
    // The main window connects the update signals to its slots when it builds the dock.
    connect(&m_previewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);
    // Connected after the catalogue is loaded and the tiles stand, so signals sent during loading
    // do not reach these slots.
    connect(m_pSession, &CSession::postProcessingChanged, this, &HDRPresetsDockWidget::showChosenPreset);
    connect(&model(), &CPresetsModel::editedChanged, this, &HDRPresetsDockWidget::showEditMarks);
    logStep(step, " ms - Connect");
    step = MP_GetTime();
    logStep(step, " ms - FillFilterTagComboBoxFromPresets");

    g_pPresetsDockWidget = this;

    step = MP_GetTime();
    // No tile starts out highlighted; the first selection comes from a click, a filter change, the
    // session or refreshPresets.
    resetLabelHighlights();
    logStep(step, " ms - resetLabelHighlights");
    step = MP_GetTime();
    EnableFilterButtons();
    logStep(step, " ms - EnableFilterButtons");
    step = MP_GetTime();
    setAllVisibleStates();
    logStep(step, " ms - ActivateFirstPresetInCategory");
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    m_previewTimer.stop();
    // The pointer names the dock built last. An older dock that goes away later must not clear it,
    // hence the comparison.
    if (g_pPresetsDockWidget == this)
        g_pPresetsDockWidget = nullptr;
}

QString HDRPresetsDockWidget::userFolder()
{
    return CPresetsModel::userFolder();
}

QString HDRPresetsDockWidget::systemFolder()
{
    return CPresetsModel::systemFolder();
}

CPresetsModel &HDRPresetsDockWidget::model() const
{
    return m_pSession->presets();
}

void HDRPresetsDockWidget::getInfoText(QString *out)
{
    m_sInfoText = tr("HDRPresetsDockWidget ostrel") + QStringLiteral("</br>");
    if (out)
        *out = m_sInfoText;
}

// With several highlighted tiles the last one wins, whereas getHighlightedPresetGroupBox returns
// the first. The two agree while at most one tile is highlighted, which is why the selecting
// methods clear the highlights first. The result is -1 when there is none.
int HDRPresetsDockWidget::highlightedIndex() const
{
    int index = -1;
    for (int i = 0; i < m_vPresetGroupBoxes.size(); ++i)
        if (m_vPresetGroupBoxes[i]->isHighlighted())
            index = i;
    return index;
}

// The dock's part of a project is its view: the scroll and filter
// positions. The session keeps the edited presets and the chosen one (the
// tiles show it from the session's signal).
void HDRPresetsDockWidget::SaveProject(QSettings *project, const QString &)
{
    project->setValue(QStringLiteral("PresetsDock/ScrollVerPos"), m_pPresetScrollArea->verticalScrollBar()->value());
    project->setValue(QStringLiteral("PresetsDock/ScrollHorPos"),
                      m_pPresetScrollArea->horizontalScrollBar()->value());
    for (int i = 0; i < m_aFilterButtons.size(); ++i)
        project->setValue(QStringLiteral("Filter/Button%1").arg(i), m_aFilterButtons[i]->isChecked());
}

void HDRPresetsDockWidget::LoadProject(QSettings *project, const QString &)
{
    // The positions are parked, not set: a scroll bar clamps a value to its present range, which
    // may not cover the tiles yet. refreshPresets sets them later.
    setPendingScroll(project->value(QStringLiteral("PresetsDock/ScrollVerPos"), 0).toInt(),
                     project->value(QStringLiteral("PresetsDock/ScrollHorPos"), 0).toInt());

    for (int i = 0; i < m_aFilterButtons.size(); ++i)
        m_aFilterButtons[i]->setChecked(project->value(QStringLiteral("Filter/Button%1").arg(i), false).toBool());
    EnableFilterButtons();
    // A project saved under the user filter may be opened where no user preset exists. The button
    // would then be checked but disabled above an empty list, so the unfiltered view takes over.
    if (m_aFilterButtons.size() > 1 && !m_aFilterButtons[1]->isEnabled() && m_aFilterButtons[1]->isChecked()) {
        m_aFilterButtons[0]->setChecked(true);
        m_aFilterButtons[1]->setChecked(false);
    }
    filterButtonClicked();
}

void HDRPresetsDockWidget::showEditMarks(int index)
{
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
        // Tiles are matched to the model by their preset pointer, not by position. A negative
        // index refreshes the full marks of the tiles; a single index enables just the reset
        // button after an edit, and turns both marks off once the preset is no longer edited.
        const int i = model().indexOf(tile->preset());
        if (index < 0)
            tile->setModified(model().isEdited(i));
        else if (i != index)
            continue;
        else if (model().isEdited(i))
            tile->setResetEnabled(true);
        else
            tile->setModified(false);
    }
}

void HDRPresetsDockWidget::showEvent(QShowEvent *event)
{
    if (isVisible()) {
        // The docked branch fixes the width, which sets minimum and maximum alike. Floating
        // therefore has to lift the maximum again, or the window could not grow to several
        // columns.
        if (isFloating()) {
            setMinimumWidth(282);
            setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            setFixedWidth(282);
        }
        m_pContentWidget->adjustSize();
    }
    CPresetsDockBase::showEvent(event);
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent *event)
{
    CPresetsDockBase::resizeEvent(event);
    // The column count and the size of the scroll area follow from the size of the dock, so they
    // are worked out again after each resize.
    layoutPresetGroupBoxes();
}

QWidget *HDRPresetsDockWidget::createFilterPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The table order becomes the order in m_aFilterButtons, because createFilterButton appends.
    for (const SCategory &c : kCategories)
        createFilterButton(panel, tr(c.caption), QString::fromLatin1(c.key), c.height);

    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->setAlignment(Qt::AlignLeft);
    m_pBrowserButton = new QPushButton(panel);
    m_pBrowserButton->setIcon(GUI::ThemeIcon(QStringLiteral("HDRBrowser")));
    m_pBrowserButton->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip PresetBrowser erstellen") +
                                 QStringLiteral("</p></H4><p></p>"));
    m_pBrowserButton->setFixedWidth(254);
    m_pBrowserButton->setText(QStringLiteral("  ") + tr("Browser öffnen"));
    GUI::SetWidgetFontSize(m_pBrowserButton, 11);
    m_pBrowserButton->setFixedHeight(26);
    connect(m_pBrowserButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::presetBrowserButtonClicked);
    row->addWidget(m_pBrowserButton);
    layout->addLayout(row);

    // Gallery, combination, import and export of the presets, two by two
    // below the browser button: four in a row leave no room for the captions.
    auto *tools = new QGridLayout();
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    tools->setAlignment(Qt::AlignLeft);
    auto addTool = [&](QPushButton **member, const char *icon, const QString &text, const QString &tip,
                       void (HDRPresetsDockWidget::*slot)()) {
        auto *b = new QPushButton(panel);
        b->setIcon(GUI::ThemeIcon(icon));
        b->setText(text);
        b->setToolTip(QStringLiteral("<H4><p>") + tip + QStringLiteral("</p></H4><p></p>"));
        // Two buttons of 126 and the gap of 2 add up to 254, the width of the browser button above
        // them.
        b->setFixedSize(126, 26);
        GUI::SetWidgetFontSize(b, 9);
        // The theme's button padding leaves no room for icon and caption in
        // these narrow buttons.
        b->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
        connect(b, &QPushButton::clicked, this, slot);
        // The count before the insertion gives the cell: the third tool sees a count of 2 and
        // lands in row 1, column 0, the fourth sees 3 and lands in row 1, column 1.
        tools->addWidget(b, tools->count() / 2, tools->count() % 2);
        *member = b;
    };
    addTool(&m_pGalleryButton, "PresetGallery", tr("Galerie"), tr("HTML-Galerie aller sichtbaren Presets erstellen"),
            &HDRPresetsDockWidget::galleryButtonClicked);
    addTool(&m_pCombineButton, "PresetCombine", tr("Kombi"), tr("Zwei Presets kombinieren"),
            &HDRPresetsDockWidget::combineButtonClicked);
    addTool(&m_pImportButton, "PresetImport", tr("Import"), tr("Presets importieren"),
            &HDRPresetsDockWidget::importButtonClicked);
    addTool(&m_pExportButton, "PresetExport", tr("Export"), tr("Preset exportieren"),
            &HDRPresetsDockWidget::exportButtonClicked);
    layout->addLayout(tools);
    return panel;
}

HDRPresetFilterButton *HDRPresetsDockWidget::createFilterButton(QWidget *parent, const QString &caption,
                                                                const QString &key, int height)
{
    auto *button = new HDRPresetFilterButton(parent, caption, key);
    button->setFixedWidth(126);
    button->setCheckable(true);
    // The list is still empty while the first button is made, so the unfiltered view starts out
    // checked and the others do not.
    button->setChecked(m_aFilterButtons.isEmpty());
    if (MP_UI_GetDebugOutput())
        std::cout << " Create Preset Category: " << caption.toLatin1().constData() << std::endl;
    // A height of -1 leaves the height to Qt.
    if (height > 0)
        button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    m_lCategoryCaptions << caption;
    m_aFilterButtons.append(button);
    // The button is hidden and joins no layout, but it still holds the filter state: its checked
    // flag is what the filter reads, and code switches the filter by calling click on it.
    button->hide();
    return button;
}

HDRPresetGroupBox *HDRPresetsDockWidget::createPresetGroupBox(const QString &path, bool editable)
{
    // The model entry comes first, since createTile reads the preset and its flags by index.
    return createTile(model().add(path, editable));
}

HDRPresetGroupBox *HDRPresetsDockWidget::createTile(int index)
{
    auto *tile = new HDRPresetGroupBox(m_pPresetScrollArea->widget(), model().isEditable(index), &model());
    tile->setToolTip(QStringLiteral("<H4><p>") + tr("tooltip Preset Groupbox FAMILY_OSTREL") +
                     QStringLiteral("</p></H4><p></p>"));
    tile->setPreset(model().preset(index), model().isUser(index), model().isInvalid(index));
    // setPreset has just turned the edit marks off, so a preset that was already edited in the
    // session gets its mark back here.
    if (model().isEdited(index))
        tile->setResetEnabled(true);
    // Two slots hang on this signal and Qt calls them in the order of connection: the preset is
    // applied, then the highlights are cleared. The new highlight is set after the signal returns,
    // so a queued connection would wipe it.
    connect(tile, qOverload<HDRPresetGroupBox *>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(tile, qOverload<HDRPresetGroupBox *>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(tile, &HDRPresetGroupBox::copyPresetClicked, this, &HDRPresetsDockWidget::copyPresetClicked);
    connect(tile, &HDRPresetGroupBox::deletePresetClicked, this, &HDRPresetsDockWidget::deletePresetClicked);
    connect(tile, &HDRPresetGroupBox::movePresetUpClicked, this, &HDRPresetsDockWidget::movePresetUpClicked);
    connect(tile, &HDRPresetGroupBox::movePresetDownClicked, this, &HDRPresetsDockWidget::movePresetDownClicked);
    // A tile starts hidden; layoutPresetGroupBoxes makes it visible if the filter lets it through.
    tile->hide();
    if (m_vPresetGroupBoxes.isEmpty()) {
        // The fixed-size layout gives the first tile its size at once, so that
        // the tiles after it can copy it.
        tile->layout()->activate();
    } else {
        tile->setFixedSize(m_vPresetGroupBoxes.first()->width(), m_vPresetGroupBoxes.first()->height());
    }
    // The position in this list is the position in the grid, so a new tile appears last.
    m_vPresetGroupBoxes.append(tile);
    return tile;
}

// ------------------------------------------------------------------ filter

void HDRPresetsDockWidget::EnableFilterButtons()
{
    // Starts at 1 because the unfiltered view stays enabled even when there is nothing to show.
    // The validity test has to come before the category is read: an invalid tile may hold no
    // preset.
    for (int i = 1; i < m_aFilterButtons.size(); ++i) {
        bool any = false;
        for (const HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
            any = any || (tile->isValid() && tile->preset()->GetCategory() == m_aFilterButtons[i]->key());
        m_aFilterButtons[i]->setEnabled(any);
    }
    updateFilterButtonTexts();
}

void HDRPresetsDockWidget::updateFilterButtonTexts()
{
    for (int i = 0; i < m_aFilterButtons.size(); ++i) {
        int count = 0;
        for (const HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
            if (tile->isValid() && (i == 0 || tile->preset()->GetCategory() == m_aFilterButtons[i]->key()))
                ++count;
        HDRPresetFilterButton *b = m_aFilterButtons[i];
        // With 12 matching tiles the caption gets ": 12" appended; with none it stands alone.
        // Button 0 counts the valid tiles regardless of category, so its number can exceed the sum
        // of the others.
        b->setText(count > 0 ? b->caption() + QStringLiteral(": %1").arg(count) : b->caption());
    }
}

void HDRPresetsDockWidget::setAllVisibleStates()
{
    // Hides the tiles first, because the layout step below makes tiles visible but does not hide
    // the ones filtered out.
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        tile->hide();
    // The unfiltered view overrides the category buttons. Without it a tile is shown if one of the
    // checked categories matches; a click leaves a single button checked, but a loaded project may
    // bring several.
    const bool all = !m_aFilterButtons.isEmpty() && m_aFilterButtons[0]->isChecked();
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
        bool shown = tile->isValid();
        if (shown && !all) {
            shown = false;
            for (int i = 1; i < m_aFilterButtons.size(); ++i)
                shown = shown || (m_aFilterButtons[i]->isChecked() &&
                                  m_aFilterButtons[i]->key() == tile->preset()->GetCategory());
        }
        tile->setShown(shown);
    }
    // While the flag is still unset the shown marks are stored without a layout; resizeEvent lays
    // the tiles out once the dock gets its size.
    if (m_bLaidOutOnce)
        layoutPresetGroupBoxes();
    m_bLaidOutOnce = true;
}

void HDRPresetsDockWidget::filterButtonClicked()
{
    // In a direct call, as from LoadProject, there is no sender: the checked states are taken as
    // they stand and no preset is selected. A click makes the clicked button the single checked
    // one.
    QObject *from = sender();
    if (from) {
        for (HDRPresetFilterButton *b : m_aFilterButtons)
            b->setChecked(b == from);
    }
    setAllVisibleStates();
    if (!from)
        return;
    HDRPresetGroupBox *highlighted = nullptr;
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isHighlighted()) {
            highlighted = tile;
            break;
        }
    // A selection the new filter still shows is kept and just scrolled into view. Otherwise
    // another preset is applied, so switching the filter can change the live image.
    if (highlighted && highlighted->isShown())
        ensureHighlightedVisible();
    else
        selectFirstShownPreset();
}

QString HDRPresetsDockWidget::getCheckedFilterCaption() const
{
    QString caption;
    // With several checked buttons the last one gives the caption; with none the result is empty,
    // which the gallery replaces by a name of its own.
    for (const HDRPresetFilterButton *b : m_aFilterButtons)
        if (b->isChecked())
            caption = b->caption();
    return caption;
}

void HDRPresetsDockWidget::selectFirstShownPreset()
{
    // m_bAutoSelect is false while code switches the filter by itself, so that the switch does not
    // apply a preset nobody chose.
    if (!m_bAutoSelect || m_vPresetGroupBoxes.isEmpty())
        return;
    HDRPresetGroupBox *first = nullptr;
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isShown()) {
            first = tile;
            break;
        }
    if (!first)
        return;
    // Old marks go before the new one is set, so that a single tile carries the highlight when the
    // request goes out.
    resetCalculatedStates();
    resetLabelHighlights();
    first->setHighlighted(true);
    requestApply(first->preset(), first);
    ensureHighlightedVisible();
}

void HDRPresetsDockWidget::ensureHighlightedVisible()
{
    if (m_vPresetGroupBoxes.isEmpty())
        return;
    // The first tile is the fallback when no tile is both shown and highlighted; the test for an
    // empty list above makes taking it valid.
    HDRPresetGroupBox *target = m_vPresetGroupBoxes.first();
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isShown() && tile->isHighlighted()) {
            target = tile;
            break;
        }
    m_pPresetScrollArea->ensureWidgetVisible(target, 50, 50);
}

void HDRPresetsDockWidget::layoutPresetGroupBoxes()
{
    if (m_vPresetGroupBoxes.isEmpty())
        return;
    const int w = width();
    // createTile gives later tiles the size of the first, so the width of one tile serves as the
    // column width for the whole grid.
    const int cell = m_vPresetGroupBoxes.first()->width() + 8;
    // The old cells are emptied first, as the tiles get new positions. Removing a widget from a
    // layout neither hides nor deletes it; hiding is the job of setAllVisibleStates.
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        m_pPresetGridLayout->removeWidget(tile);
    if (isFloating()) {
        // A floating dock narrower than one cell still shows one column.
        const int columns = qMax(1, w / cell);
        // Counts the shown tiles alone, so filtered ones leave no gaps. With a width of 700 and a
        // cell of 250 there are 2 columns, and n = 3 goes to row 1, column 1.
        int n = 0;
        for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
            if (!tile->isShown())
                continue;
            tile->setVisible(true);
            m_pPresetGridLayout->addWidget(tile, n / columns, n % columns);
            ++n;
        }
    } else {
        // A docked dock has a fixed width with room for one column, so the shown tiles are simply
        // stacked.
        int row = 0;
        for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
            if (!tile->isShown())
                continue;
            tile->setVisible(true);
            m_pPresetGridLayout->addWidget(tile, row++, 0);
        }
    }
    // While the dock is still tiny the result could be zero or negative; the scroll area then
    // keeps its former size.
    if (w - 12 > 0)
        m_pPresetScrollArea->setFixedWidth(w - 12);
    // For a dock 800 high with a filter panel of 120 this leaves 650 when floating and 625 when
    // docked.
    int h = height() - m_pFilterPanel->height() - 30;
    if (!isFloating())
        h -= 25;
    if (h > 0)
        m_pPresetScrollArea->setFixedHeight(h);
}

QPair<int, int> HDRPresetsDockWidget::gridCell(const HDRPresetGroupBox *tile) const
{
    const int index = m_pPresetGridLayout->indexOf(tile);
    // After a layout a filtered tile is not in the grid; the pair of -1 says so.
    if (index < 0)
        return {-1, -1};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    m_pPresetGridLayout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

void HDRPresetsDockWidget::scrollToEnd()
{
    m_pPresetScrollArea->horizontalScrollBar()->setValue(m_pPresetScrollArea->horizontalScrollBar()->maximum());
    m_pPresetScrollArea->verticalScrollBar()->setValue(m_pPresetScrollArea->verticalScrollBar()->maximum());
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    // The search widgets are never built: without them there is no search
    // text, and the tag box has nothing to show.
    const QString text = m_pSearchLineEdit ? m_pSearchLineEdit->text() : QString();
    if (!m_aFilterButtons.isEmpty() && !m_aFilterButtons[0]->isChecked() && !text.isEmpty()) {
        m_bAutoSelect = false;
        m_aFilterButtons[0]->click();
        m_bAutoSelect = true;
    }
    if (m_pSearchTagComboBox) {
        const bool blocked = m_pSearchTagComboBox->blockSignals(true);
        if (!text.isEmpty()) {
            const int at = m_lSearchTags.indexOf(text, 2);
            m_pSearchTagComboBox->setCurrentIndex(at < 0 ? 0 : at);
        } else {
            m_pSearchTagComboBox->setCurrentIndex(1);
        }
        m_pSearchTagComboBox->blockSignals(blocked);
    }
    setAllVisibleStates();
}

// ------------------------------------------------------ thumbnails, selection

void HDRPresetsDockWidget::createOnePreview()
{
    // A timer tick that arrives while a thumbnail is computed (its progress
    // lets events through) is not nested into it: the next tick does the work.
    if (m_iPreviewBusy > 0)
        return;
    // The counter is raised before the work and lowered on both ways out. An exit added without
    // lowering it would block thumbnails from then on.
    ++m_iPreviewBusy;
    // A hidden dock computes nothing; its tiles stay pending and no further tick is requested.
    if (!isVisible()) {
        --m_iPreviewBusy;
        return;
    }
    QString key;
    // Takes the first checked category. Under the unfiltered view the key stays empty and both
    // passes below accept the same tiles.
    for (int i = 1; i < m_aFilterButtons.size(); ++i)
        if (m_aFilterButtons[i]->isChecked()) {
            key = m_aFilterButtons[i]->key();
            break;
        }
    {
        // Input is swallowed while a thumbnail runs (the application's filter
        // reads this state), so no click can start work on the image under it.
        MP_SettingGuard state(MP_UI_GetThumbnailState, MP_UI_SetThumbnailState, 1);
        // The first pass prefers the checked category, the second takes whatever is still pending,
        // so the other categories are filled in as well. A pass stops at its first pending tile,
        // so one tick computes at most two thumbnails.
        for (const QString &passKey : {key, QString()}) {
            for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
                if (tile->isThumbnailReady() || (!passKey.isEmpty() && tile->preset()->GetCategory() != passKey))
                    continue;
                // Without a series nothing is computed and the tile stays pending.
                if (tile->calcPreview()) {
                    // Marked ready after success only, and the next tick is requested from here
                    // too. Once no tile is pending, nothing asks for another tick.
                    tile->setThumbnailReady(true);
                    startPreviewTimer(20);
                }
                // Leaves the pass after a failure as well: without a series the remaining tiles
                // would fail in the same way.
                break;
            }
        }
    }
    --m_iPreviewBusy;
}

void HDRPresetsDockWidget::stopPreviewCalculation()
{
    // Everything runs on the GUI thread: a thumbnail is running only when this
    // is called from inside it (an event it let through), and waiting for it
    // here could never end; so stopping the timer is all there is to do.
    m_previewTimer.stop();
}

void HDRPresetsDockWidget::startPreviewTimer(int milliseconds)
{
    m_previewTimer.start(milliseconds);
}

void HDRPresetsDockWidget::refreshPresets(bool previewsLater)
{
    // Stopped first, so that no tick computes a tile while the marks below are being reset.
    stopPreviewCalculation();
    bool any = false;
    // The applied mark survives a cleared highlight, so the highlight is rebuilt from it.
    for (int i = int(m_vPresetGroupBoxes.size()) - 1; i >= 0; --i)
        if (m_vPresetGroupBoxes[i]->isApplied()) {
            m_vPresetGroupBoxes[i]->setHighlighted(true);
            any = true;
        }
    // Nothing applied yet: the first tile the filter shows takes the highlight.
    if (!any)
        for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
            if (tile->isShown()) {
                tile->setHighlighted(true);
                break;
            }
    // The image underneath may have changed, so old thumbnails count as out of date, those of
    // filtered tiles included.
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        tile->setThumbnailReady(false);
    if (m_vPresetGroupBoxes.isEmpty())
        return;
    // The last highlighted tile is the selected one. If the filter shows nothing and nothing was
    // applied, the first tile of the list stands in.
    HDRPresetGroupBox *selected = m_vPresetGroupBoxes.first();
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isHighlighted())
            selected = tile;
    // Either the thumbnails are requested here one after another, which blocks until they are
    // handled, or just the selected one is and the timer supplies the rest.
    if (!previewsLater) {
        for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes) {
            requestUpdate(tile->preset(), tile, true);
            tile->setThumbnailReady(true);
        }
    } else {
        requestUpdate(selected->preset(), selected, true);
        selected->setThumbnailReady(true);
    }
    // Comes after the thumbnail requests so that the selected preset is the last one processed and
    // ends up as the live one.
    requestUpdate(selected->preset(), selected, false);
    if (previewsLater)
        startPreviewTimer(20);
    // A value of -1 means nothing is pending. Resetting it after use keeps later refreshes from
    // moving the list away from where the user scrolled it.
    if (m_iPendingVerticalScroll >= 0) {
        m_pPresetScrollArea->verticalScrollBar()->setValue(m_iPendingVerticalScroll);
        m_iPendingVerticalScroll = -1;
    }
    if (m_iPendingHorizontalScroll >= 0) {
        m_pPresetScrollArea->horizontalScrollBar()->setValue(m_iPendingHorizontalScroll);
        m_iPendingHorizontalScroll = -1;
    }
}

void HDRPresetsDockWidget::setPendingScroll(int vertical, int horizontal)
{
    m_iPendingVerticalScroll = vertical;
    m_iPendingHorizontalScroll = horizontal;
}

void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox *tile)
{
    requestApply(tile->preset(), tile);
}

void HDRPresetsDockWidget::requestApply(CPostProcessing *preset, CPresetTileBase *tile)
{
    // While the signal is handled, the session may report the change back; the flag makes
    // showChosenPreset ignore that echo. The rollback restores the former value, so nested
    // requests do not clear the flag too early.
    const QScopedValueRollback<bool> own(m_bRequesting, true);
    emit updatePostProcessing(preset, tile);
}

void HDRPresetsDockWidget::requestUpdate(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail)
{
    // Guards against the same echo as in requestApply.
    const QScopedValueRollback<bool> own(m_bRequesting, true);
    emit updatePostProcessing(preset, tile, thumbnail);
}

void HDRPresetsDockWidget::showChosenPreset()
{
    const int chosen = model().chosen();
    // Reacts to changes from outside alone. The dock's own requests are skipped, and so is a state
    // in which the model's choice is not the chain the session is running.
    if (m_bRequesting || chosen < 0 || model().preset(chosen) != m_pSession->postProcessing())
        return;
    HDRPresetGroupBox *found = nullptr;
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->preset() == model().preset(chosen))
            found = tile;
    if (!found)
        return;
    // Only marks are moved here. The session already runs the chain, so a request would send the
    // change round a second time.
    resetCalculatedStates();
    resetLabelHighlights();
    found->setApplied(true);
    found->setHighlighted(true);
    ensureHighlightedVisible();
}

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        tile->setHighlighted(false);
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    // Applied and highlighted are separate marks: the highlight can be cleared during a click,
    // while refreshPresets later restores it from the applied mark.
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        tile->setApplied(false);
}

CPresetTileBase *HDRPresetsDockWidget::getHighlightedPresetGroupBox() const
{
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isHighlighted())
            return tile;
    return nullptr;
}

void HDRPresetsDockWidget::setGreyScale(float color, float saturation)
{
    // Writes into the chains of filtered tiles too, so the value holds whichever preset is chosen
    // next. No update is requested here.
    for (int i = int(m_vPresetGroupBoxes.size()) - 1; i >= 0; --i) {
        m_vPresetGroupBoxes[i]->preset()->SetGreyScaleColor(color);
        m_vPresetGroupBoxes[i]->preset()->SetGreyScaleSaturation(saturation);
    }
}

void HDRPresetsDockWidget::setFilmType(int index)
{
    for (int i = int(m_vPresetGroupBoxes.size()) - 1; i >= 0; --i)
        m_vPresetGroupBoxes[i]->preset()->SetFilmType(index);
}

void HDRPresetsDockWidget::setStructure(int type, float v0, float v1, float v2, float v3, float v4,
                                        bool skipQuality, int c0, int c1, int c2, int c3)
{
    // The loose arguments are packed in their order, v0 to v4 and c0 to c3, because SetStructure
    // takes arrays.
    const float values[5] = {v0, v1, v2, v3, v4};
    const int colours[4] = {c0, c1, c2, c3};
    for (int i = int(m_vPresetGroupBoxes.size()) - 1; i >= 0; --i)
        m_vPresetGroupBoxes[i]->preset()->SetStructure(type, values, skipQuality, colours);
}

void HDRPresetsDockWidget::clearPreviews()
{
    // The timer goes first, or a tick could fill in a picture again. The ready marks stay set, so
    // new pictures come after refreshPresets has reset them.
    m_previewTimer.stop();
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        tile->clearPreview();
}

void HDRPresetsDockWidget::ResetAllPresets()
{
    model().reloadAll();
}

// ------------------------------------------------------- user preset files

void HDRPresetsDockWidget::reportFailure(const QString &text) const
{
    const QString title = tr("Voreinstellungen");
    if (s_showMessage) {
        s_showMessage(title, text);
        return;
    }
    // The text names files (the export's target is the user's choice): plain
    // text, so that a name never turns into markup or a link.
    HDRMessageBox box(const_cast<HDRPresetsDockWidget *>(this), QMessageBox::Warning, title, text, QString(),
                      tr("Ok"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    return CPresetsModel::createNewPresetFilePath();
}

void HDRPresetsDockWidget::createNewPresetFromFilePath(QString path)
{
    // The file has to be complete at this path already: the model reads it while adding it.
    HDRPresetGroupBox *tile = createPresetGroupBox(path, true);
    // The new preset may be the first of its category, and its button has to be enabled before it
    // can be clicked below, as Qt ignores click on a disabled button.
    EnableFilterButtons();
    // Under either of these filters a new user tile belongs in the list. Its shown mark starts out
    // true, so laying out again is enough to display it.
    if (m_aFilterButtons[0]->isChecked() || m_aFilterButtons[1]->isChecked()) {
        layoutPresetGroupBoxes();
    } else {
        // Switches to the user presets without selecting the first of them, since the new tile
        // itself is applied next.
        m_bAutoSelect = false;
        m_aFilterButtons[1]->click();
        m_bAutoSelect = true;
    }
    // Reloads without a question. By way of the tile's signal this also applies the new preset and
    // highlights it.
    tile->reloadClicked(true, false);
    // New tiles are appended, so the end of the list is where the new one stands.
    scrollToEnd();
}

uint32_t HDRPresetsDockWidget::freshTimeStamp() const
{
    return model().freshTimeStamp();
}

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox *tile, QString newName)
{
    if (!tile)
        return;
    QDir().mkpath(userFolder());
    const QString target = createNewPresetFilePath();
    CPostProcessing *preset = tile->preset();
    // The chain is borrowed for the write: it gets the scratch file as its name, is saved and gets
    // its own name back. The copy thus starts from the chain in memory, not from the file of the
    // source.
    const QString kept = preset->GetFileName();
    const QString temp = CPresetsModel::copyScratchFile();
    preset->SetFileName(temp);
    // The renewed stamp is one no tile holds yet (copies made within one
    // second would share one); the tile keeps it in memory.
    preset->SetTimeStamp(freshTimeStamp());
    const bool saved = preset->SavePreset(false);
    // Restored before the result is looked at; otherwise a failed save would leave the source
    // pointing at the scratch file.
    preset->SetFileName(kept);
    // The copy is complete, new name and category included, before it takes
    // its name: a copy cut short never shows up under the source's name.
    if (!saved || !WriteIniAtomically(temp, [&newName](QSettings &settings) {
            settings.setValue(QStringLiteral("DisplayName"), newName);
            // A copy belongs to the user presets whatever the category of its source.
            settings.setValue(QStringLiteral("Category"), QStringLiteral("user"));
        })) {
        // Both failure paths remove the scratch file, so an abandoned copy leaves nothing behind.
        QFile::remove(temp);
        reportFailure(tr("Die Voreinstellung konnte nicht gespeichert werden: %1").arg(temp));
        return;
    }
    // The rename never replaces a file.
    if (!Helper::RenameWithoutReplacing(temp, target)) {
        QFile::remove(temp);
        reportFailure(tr("Die Voreinstellung konnte nicht gespeichert werden: %1").arg(target));
        return;
    }
    // The tile is made once the file stands under its final name, so a failure above leaves dock
    // and model unchanged.
    createNewPresetFromFilePath(target);
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox *)
{
    EnableFilterButtons();
}

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox *tile)
{
    // A tile no longer in the list, for example on a repeated request, is ignored.
    const int index = m_vPresetGroupBoxes.lastIndexOf(tile);
    if (index < 0)
        return;
    // Highlight and file name are read now, while the tile still has its preset; a few lines
    // further down it has none.
    const bool wasHighlighted = tile->isHighlighted();
    const QString file = tile->preset()->GetFileName();
    // A file that cannot be removed keeps its tile: it would come back at
    // the next start anyway.
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        reportFailure(tr("Die Voreinstellung konnte nicht gelöscht werden: %1").arg(file));
        return;
    }
    m_pSession->removePreset(model().indexOf(tile->preset()));
    // The tile lives on until the event loop deletes it, so it has to let go of the chain the
    // session has just removed.
    tile->setPreset(nullptr, false, true);
    m_vPresetGroupBoxes.removeAt(index);
    m_pPresetGridLayout->removeWidget(tile);
    // The request may come from inside the tile (its menu, its dialog): the
    // tile goes once control is back in the event loop.
    tile->disconnect(this);
    tile->hide();
    tile->deleteLater();
    EnableFilterButtons();
    // When the last user preset goes while its filter is on, the user button is checked but
    // disabled. Clicking the unfiltered view then handles both layout and selection; in the other
    // cases they are done here.
    if (m_aFilterButtons[1]->isEnabled() || !m_aFilterButtons[1]->isChecked()) {
        layoutPresetGroupBoxes();
        if (wasHighlighted)
            selectFirstShownPreset();
    } else {
        m_aFilterButtons[0]->click();
    }
}

void HDRPresetsDockWidget::movePresetUpClicked(HDRPresetGroupBox *tile)
{
    movePreset(tile, -1);
}

void HDRPresetsDockWidget::movePresetDownClicked(HDRPresetGroupBox *tile)
{
    movePreset(tile, +1);
}

void HDRPresetsDockWidget::movePreset(HDRPresetGroupBox *tile, int direction)
{
    const int i = m_vPresetGroupBoxes.lastIndexOf(tile);
    if (i < 0)
        return;
    QString failed;
    // The model moves first and may refuse. A file name in failed means that writing went wrong
    // and is reported; an empty one is a plain refusal and passes silently.
    if (!model().move(model().indexOf(tile->preset()), direction, &failed)) {
        if (!failed.isEmpty())
            reportFailure(tr("Die Voreinstellung konnte nicht gespeichert werden: %1").arg(failed));
        return;
    }
    // Relies on tiles and model entries standing in the same order: the model has accepted the
    // move, so the neighbour at i + direction exists.
    m_vPresetGroupBoxes.swapItemsAt(i, i + direction);
    layoutPresetGroupBoxes();
}

int HDRPresetsDockWidget::checkPresetFile(const QString &path) const
{
    const CaseBlindIni ini(path);
    // 0 means importable, 1 to 3 a missing key, 4 incompatible, 5 already present and 6 belonging
    // to an add-on. Later tests overwrite earlier results, so a file without all three keys ends
    // at 3.
    int result = 0;
    if (!ini.has("TimeStamp"))
        result = 1;
    if (!ini.has("DisplayName"))
        result = 2;
    if (!ini.has("Category"))
        result = 3;
    // The version is judged if all four keys are there; a file lacking one of them is not turned
    // down for that.
    if (ini.has("VersionFamily") && ini.has("VersionMajor") && ini.has("VersionMinor") && ini.has("VersionBuild")) {
        const qlonglong family = ini.text("VersionFamily").toLongLong();
        // Packs the version into one number that sorts in order while minor stays below 100 and
        // build below 100000. Major 1, minor 12 and build 2741 give 11202741, which equals the
        // limit and passes; build 2742 is over it.
        const qlonglong version = ini.text("VersionMajor").toLongLong() * 10000000LL +
                                  ini.text("VersionMinor").toLongLong() * 100000LL +
                                  ini.text("VersionBuild").toLongLong();
        if (family != 14)
            result = 4;
        if (version > 11202741LL)
            return 4;
    }
    // Decided by the path and only for files without another complaint, so an incompatible add-on
    // preset is reported as incompatible.
    if (result == 0 && path.contains(QStringLiteral("pp_va_")))
        return 6;
    if (result == 0) {
        const QString stamp = ini.text("TimeStamp");
        const QString name = ini.text("DisplayName");
        const QString category = ini.text("Category");
        // A file counts as present when time stamp, name and category agree as text. One differing
        // value makes it a new preset, which is why a copy with a fresh stamp is not a duplicate.
        auto scan = [&](const QString &folder, const QString &pattern) {
            for (const QString &file : CPresetsModel::listFolder(folder, pattern)) {
                // Folder and name are joined as they are, so the folder has to end with a
                // separator.
                const CaseBlindIni other(folder + file);
                if (other.text("TimeStamp") == stamp && other.text("DisplayName") == name &&
                    other.text("Category") == category)
                    result = 5;
            }
        };
        scan(systemFolder(), CPresetsModel::systemPattern());
        scan(userFolder(), CPresetsModel::userPrefix() + QStringLiteral("*.ini"));
    }
    return result;
}

// ------------------------------------------------- browser, gallery, import

// The preset browser, the HTML gallery, the combine window and the import and
// export of preset files come with their own windows.
bool HDRPresetsDockWidget::askQuestion(const QString &title, const QString &text, Qt::TextFormat format)
{
    if (s_askQuestion)
        return s_askQuestion(title, text);
    HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
    // Callers whose text contains a file name pass plain text, so that the name is not read as
    // markup.
    box.setTextFormat(format);
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.isYesClicked();
}

bool HDRPresetsDockWidget::safetyQuestionsOn()
{
    return SafetyQueriesEnabled();
}

void HDRPresetsDockWidget::applyTile(HDRPresetGroupBox *tile)
{
    // Clearing, applying and highlighting keep this order so that the highlight is on the right
    // tile at the end. Browser and gallery read the display image right after this call, so the
    // request has to be handled before it returns.
    resetLabelHighlights();
    requestApply(tile->preset(), tile);
    tile->setHighlighted(true);
    ensureHighlightedVisible();
}

void HDRPresetsDockWidget::presetBrowserButtonClicked()
{
    QVector<HDRPresetGroupBox *> tiles;
    // Qt's visibility is tested, not the shown mark: a closed dock yields no tiles, while tiles
    // scrolled out of view still count. At most 512 are taken.
    for (HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        if (tile->isVisible() && tiles.size() < 512)
            tiles.append(tile);
    if (tiles.isEmpty()) {
        showNotice(tr("Leere Auswahl"), tr("Aktuell sind keine Voreinstellungen ausgewählt"));
        return;
    }
    if (tiles.size() > 100 && safetyQuestionsOn() &&
        !askQuestion(tr("Viele Bilder zur Berechnung"),
                     tr("Aktuell sind sehr viele Voreinstellungen für den Browser aktiv. Wollen Sie diese wirklich "
                        "berechnen lassen?")))
        return;
    CAlgorithmBrowserBase *browser = m_pHost ? m_pHost->algorithmBrowser() : nullptr;
    CImagePreviewBase *preview = m_pHost ? m_pHost->imagePreview() : nullptr;
    // Remembered so that the mode can be put back at the end if the run changed it.
    const bool previewMode = CSessionSettings::instance()->previewMode;
    stopPreviewCalculation();
    if (preview) {
        preview->saveViewState();
        if (!previewMode)
            preview->setPreviewModeChecked(true);
    }
    // Has to be taken before the loop, which moves the highlight from tile to tile.
    const int before = highlightedIndex();
    HDRPresetGroupBox *const previous = before >= 0 ? m_vPresetGroupBoxes[before] : nullptr;
    CPostProcessing *const live = m_pSession->postProcessing();

    // Puts the application into the thumbnail state for the whole loop, which holds back input
    // while the tiles are applied one after another; it is set to 0 again right after the loop.
    MP_UI_SetThumbnailState(1);
    MP_UI_SetThumbnailTime(0);
    QElapsedTimer clock;
    clock.start();
    const int n = int(tiles.size());
    // Owns the pictures while the browser works with bare pointers to them, so they have to live
    // until its window has closed.
    std::vector<std::unique_ptr<uchar[]>> images(static_cast<size_t>(n));
    QStringList names;
    for (int k = 0; k < n; ++k) {
        HDRPresetGroupBox *tile = tiles[k];
        applyTile(tile);
        MP_UI_SetThumbnailProgress(float(k + 1) / float(n));
        MP_UI_SetThumbnailTime(float(clock.elapsed()));
        int w = 0, h = 0;
        const quint16 *source = m_pHost ? m_pHost->displayImageBuffer(&w, &h) : nullptr;
        // From 30 tiles on, every second pixel is taken in both directions. An image of 1200 x 800
        // becomes 600 x 400, or 720000 bytes instead of 2880000.
        const int step = n < 30 ? 1 : 2;
        const int fullWidth = w;
        w /= step;
        h /= step;
        if (source && w > 0 && h > 0) {
            // An allocation that fails gives null instead of an exception; that tile then has no
            // picture and the run goes on.
            images[size_t(k)].reset(new (std::nothrow) uchar[size_t(w) * size_t(h) * 3]);
            if (uchar *out = images[size_t(k)].get()) {
                for (int y = 0; y < h; ++y) {
                    // The row offset uses the full width, because w has been divided by the step.
                    // With step 2 and a full width of 1200, y = 2 starts at value 14400, which is
                    // source row 4.
                    const quint16 *row = source + size_t(step) * size_t(y) * size_t(fullWidth) * 3;
                    // The shift keeps the high byte of a 16 bit channel, so 65535 becomes 255.
                    for (int x = 0; x < w; ++x)
                        for (int c = 0; c < 3; ++c)
                            *out++ = uchar(row[size_t(step) * size_t(x) * 3 + size_t(c)] >> 8);
                }
            }
        }
        if (browser)
            browser->setVariantImage(images[size_t(k)].get(), unsigned(k), w, h);
        names << tile->preset()->GetTitle();
        // Preselects the tile that was highlighted before, so the browser opens on the current
        // choice.
        if (tile == previous && browser)
            browser->setSelectedVariant(k);
    }
    MP_UI_SetThumbnailState(0);
    // Stopped again in case handling the applied tiles started the timer.
    stopPreviewCalculation();
    std::cout << "Create Images: " << clock.elapsed() << " ms" << std::endl;

    int result = -1;
    if (browser) {
        browser->setVariantCount(n);
        browser->setVariantNames(names);
        browser->exec();
        result = browser->getChosenVariant();
    }
    // Freed only now that the window has closed and the pointers given to the browser are no
    // longer needed.
    images.clear();
    if (result == -2)
        return;
    // Closed without a choice: the tile applied before; with none before, the
    // chain of the last run goes live as it stands.
    HDRPresetGroupBox *chosen = result >= 0 && result < n ? tiles[result] : previous;
    if (chosen) {
        applyTile(chosen);
    } else {
        // live was fetched before the loop and need not belong to a tile, so it is requested
        // without one and no highlight is left.
        resetLabelHighlights();
        if (live)
            requestApply(live, nullptr);
    }
    // The current setting is compared first, so the switch is not touched when the mode is already
    // right.
    if (preview && CSessionSettings::instance()->previewMode != previewMode)
        preview->setPreviewModeChecked(previewMode);
    if (preview)
        preview->restoreViewState();
    // The refresh would highlight and apply the first shown tile in place of
    // the chain just brought back: then only the thumbnails resume.
    if (isVisible() && chosen)
        refreshPresets(true);
    else if (isVisible())
        startPreviewTimer(20);
}
// A file or folder name from a preset title or filter caption: separators,
// control characters and leading dots become "_", so that every file stays
// inside its folder.
QString HDRPresetsDockWidget::safeFileName(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    // Stops at the first other character, so dots inside a name stay. "../a/b" first becomes
    // ".._a_b" and then "___a_b".
    for (int i = 0; i < out.size() && out[i] == QLatin1Char('.'); ++i)
        out[i] = QLatin1Char('_');
    return out;
}

void HDRPresetsDockWidget::galleryButtonClicked()
{
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iPresetGalleryCreated"), 1);
    CImagePreviewBase *preview = m_pHost ? m_pHost->imagePreview() : nullptr;
    const bool previewMode = CSessionSettings::instance()->previewMode;
    // Shared by the cancelled folder dialog and the normal end, so both leave the preview mode as
    // they found it.
    auto restorePreviewMode = [&] {
        if (preview && CSessionSettings::instance()->previewMode != previewMode)
            preview->setPreviewModeChecked(previewMode);
    };
    if (preview)
        preview->saveViewState();
    if (safetyQuestionsOn() && !previewMode &&
        askQuestion(tr("Vorschaumodus?"), tr("Soll die Gallerie in der Vorschaugröße erzeugt werden?")) && preview)
        preview->setPreviewModeChecked(true);

    const QString start = m_pHost ? m_pHost->lastDialogPath() : QString();
    const QString caption = tr("Speicherpfad auswählen");
    const QString folder = s_getExistingDirectory
                               ? s_getExistingDirectory(this, caption, start)
                               : QFileDialog::getExistingDirectory(this, caption, start, QFileDialog::ShowDirsOnly);
    // An empty folder means the dialog was cancelled; the preview mode may have been switched on
    // by then and has to go back.
    if (folder.isEmpty()) {
        restorePreviewMode();
        return;
    }
    const QDate today = QDate::currentDate();
    const QString programName = QCoreApplication::translate("Program", "VERSION_NAME OSTREL");
    // The time goes in without its colons, 14:07:09 as 140709, so runs started in different
    // seconds get separate folders.
    const QString galleryName = safeFileName(
        programName + QStringLiteral(" Gallery ") +
        QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day()) + QStringLiteral("_") +
        QTime::currentTime().toString().remove(QLatin1Char(':')));
    const QString gallery = folder + QStringLiteral("/") + galleryName;

    stopPreviewCalculation();
    MP_UI_SetThumbnailState(2);
    // Clears a stop left over from an earlier run, which would otherwise interrupt this one after
    // its first image.
    MP_UI_SetAnimStop(0);
    const int before = highlightedIndex();
    HDRPresetGroupBox *const previous = before >= 0 ? m_vPresetGroupBoxes[before] : nullptr;
    int visible = 0;
    // Counted ahead of the loop, because the progress value needs the total.
    for (const HDRPresetGroupBox *tile : m_vPresetGroupBoxes)
        visible += tile->isVisible() ? 1 : 0;

    QString category = getCheckedFilterCaption();
    // Covers the case of no checked filter, where the caption is empty and the folder would have
    // no name.
    if (category.size() < 2)
        category = QStringLiteral("gallery");
    category = safeFileName(category);
    const QString images = gallery + QStringLiteral("/images/") + category + QStringLiteral("/");
    QDir().mkpath(images);
    QStringList files;
    {
        int w = 0, h = 0;
        const quint16 *master = m_pHost ? m_pHost->masterImageBuffer(&w, &h) : nullptr;
        // The prefix "000_" puts the original before the tiles, which start at "001_", and has the
        // same four characters the label code cuts off.
        const QString name = QStringLiteral("000_") + safeFileName(tr("Originalbild")) + QStringLiteral(".jpg");
        if (m_pHost)
            m_pHost->writeImageFile(images + name, master, w, h);
        files << name;
    }
    MP_UI_SetThumbnailTime(0);
    QElapsedTimer clock;
    clock.start();
    qint64 paused = 0;
    int done = 0;
    // Loops over a copy of the list, because processEvents below can let in work that changes the
    // member.
    const QVector<HDRPresetGroupBox *> tiles = m_vPresetGroupBoxes;
    for (HDRPresetGroupBox *tile : tiles) {
        if (!tile->isVisible())
            continue;
        // Uses the count before it is raised: with four tiles the progress reads 0, 0.25, 0.5 and
        // 0.75.
        MP_UI_SetThumbnailProgress(visible > 0 ? float(done) / float(visible) : 0.0f);
        ++done;
        applyTile(tile);
        // The seventh tile with the title "Soft" becomes "007_Soft.jpg". The number keeps equal
        // titles apart and sorts the files in tile order.
        const QString name = QString::asprintf("%03d_", done) + safeFileName(tile->preset()->GetTitle()) +
                             QStringLiteral(".jpg");
        files << name;
        int w = 0, h = 0;
        const quint16 *image = m_pHost ? m_pHost->displayImageBuffer(&w, &h) : nullptr;
        if (m_pHost)
            m_pHost->writeImageFile(images + name, image, w, h);
        // Lets a request to stop get through, which is tested just below; without it the loop
        // would not notice one until the end.
        QCoreApplication::processEvents();
        MP_UI_SetThumbnailTime(float(clock.elapsed() - paused));
        if (MP_UI_GetAnimStop()) {
            const qint64 asked = clock.elapsed();
            // The state is lifted while the question is open, so that input reaches the dialog,
            // and set again if the run continues.
            MP_UI_SetThumbnailState(0);
            if (askQuestion(tr("Berechnung abbrechen?"), tr("Soll die Berechnung der Galerie wirklich abgebrochen werden?")))
                break;
            MP_UI_SetAnimStop(0);
            MP_UI_SetThumbnailState(2);
            // Time spent on the question does not count as computing time: after 10 seconds with 4
            // of them in the dialog, 6 are reported.
            paused += clock.elapsed() - asked;
        }
    }
    // A stopped run comes through here too; its page then lists the images written so far.
    MP_UI_SetThumbnailState(0);
    if (previous)
        applyTile(previous);
    // The preview mode goes back before the refresh, so the refresh works in the mode the user
    // had.
    restorePreviewMode();
    if (preview)
        preview->restoreViewState();
    refreshPresets(true);

    // The page lies next to the images folder, which lets the links below be relative and the
    // gallery folder be moved as a whole.
    const QString page = gallery + QStringLiteral("/") + category + QStringLiteral(".html");
    const QString edition = QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL");
    // Escaped once here and then reused as it is, also in the footer; escaping it again would
    // garble special characters.
    const QString title = QStringLiteral("%1 %2").arg(programName, edition).toHtmlEscaped();
    const QString galleryWord = tr("Gallery").toHtmlEscaped();
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n    <html>\n    <font face=\"Arial\">\n    <head>\n");
    html += QStringLiteral("        <title>") + title + QStringLiteral(" - ") + galleryWord + QStringLiteral("</title>\n");
    html += QStringLiteral("    </head>\n\n");
    html += QStringLiteral("    <h1 align=\"center\">") + title + QStringLiteral(" - ") + galleryWord + QStringLiteral(" '") +
            category.toHtmlEscaped() + QStringLiteral("'") + QStringLiteral("</h1>\n    <hr>\n\n");
    // The camera of the master exposure of the session's series.
    const CExposureSeries *series = m_pSession ? m_pSession->series() : nullptr;
    // Series and master may both be missing; the model name is then empty, the ISO value 0, and
    // the camera line below is left out.
    const CExposure *master = series ? series->m_pMaster : nullptr;
    const QString model = master ? master->GetCameraModel() : QString();
    const int iso = master ? master->m_iIso : 0;
    if (model.size() > 1 || iso > 0) {
        html += QStringLiteral("    <p align=\"center\">") + tr("Kamera").toHtmlEscaped() + QStringLiteral(": ");
        if (model.size() > 1)
            html += model.toHtmlEscaped();
        if (model.size() > 1 && iso > 0)
            html += QStringLiteral(" - ");
        if (iso > 0)
            html += tr("ISO").toHtmlEscaped() + QStringLiteral(" ") + QString::number(iso);
        html += QStringLiteral("</p>\n\n");
    }
    html += QStringLiteral("    <body bgcolor=\"#bebebe\">\n");
    // Category and file are percent encoded one by one, so the slashes between them remain
    // separators. The finished link is escaped for HTML afterwards.
    const QString base = QStringLiteral("images/") + QString::fromLatin1(QUrl::toPercentEncoding(category)) +
                         QStringLiteral("/");
    for (int k = 0; k < files.size(); ++k) {
        const QString &f = files[k];
        const QString link = (base + QString::fromLatin1(QUrl::toPercentEncoding(f))).toHtmlEscaped();
        // Cuts the four characters of the number prefix and the four of the extension:
        // "007_Soft.jpg" has 12, and 4 from position 4 leave "Soft".
        const QString label = f.mid(4, f.size() - 8).toHtmlEscaped();
        // Four images make a table. Ten files give tables of 4, 4 and 2; the test for the last
        // file further down closes a table that is not full.
        if (k % 4 == 0 && k > 0)
            html += QStringLiteral("\n");
        if (k % 4 == 0)
            html += QStringLiteral("        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" "
                                   "align=\"center\">\n            <tr>\n");
        html += QStringLiteral("                <td align=\"center\"><a href=\"") + link +
                QStringLiteral("\"><img border=\"0\" src=\"") + link + QStringLiteral("\" alt=\"") + f.toHtmlEscaped() +
                QStringLiteral("\" width=\"400\"></a>\n");
        html += QStringLiteral("                    <br/> <a href=\"") + link + QStringLiteral("\">") + label +
                QStringLiteral("</a>\n");
        html += QStringLiteral("                </td>\n");
        if (k % 4 == 3 || k == files.size() - 1)
            html += QStringLiteral("            </tr>\n        </table>\n");
    }
    html += QStringLiteral("    </body>\n\n    <hr>\n");
    const MainWindowServices &services = GetMainWindowServices();
    const QString maker = services.homepageUrl ? services.homepageUrl() : QString();
    const QString made = title + QStringLiteral(" ") + QStringLiteral("V1.12.02741");
    html += QStringLiteral("    <p align=\"center\">") + tr("created with").toHtmlEscaped();
    // Without a homepage address the program name is printed as plain text instead of a link.
    if (maker.isEmpty())
        html += QStringLiteral(" ") + made;
    else
        html += QStringLiteral(" <a href=\"") + QString::fromLatin1(QUrl(maker).toEncoded()).toHtmlEscaped() +
                QStringLiteral("\">") + made + QStringLiteral("</a>");
    html += QStringLiteral(" - ") + QDate::currentDate().toString().toHtmlEscaped() + QStringLiteral("</p>\n\n</font>\n</html>\n");

    QString error;
    // The images are on disk by now. If the page cannot be written, they stay and the failure is
    // reported in place of opening the page.
    if (!Helper::WriteFileAtomically(page, html.toUtf8(), &error)) {
        reportFailure(tr("Die Galerie konnte nicht geschrieben werden: %1").arg(page));
        return;
    }
    Helper::OpenUrl(QUrl::fromLocalFile(page));
}
void HDRPresetsDockWidget::combineButtonClicked()
{
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iPresetCombinerOpened"), 1);
    // The dock only announces the wish; the window is opened by the receiver of the signal.
    emit combineClicked();
}

static const char kPresetFilter[] = "ini (*.ini)";

void HDRPresetsDockWidget::showNotice(const QString &title, const QString &text)
{
    if (s_showMessage) {
        s_showMessage(title, text);
        return;
    }
    // Unlike in reportFailure the text may contain markup here, so a caller has to escape names it
    // puts in, as the import does.
    HDRMessageBox box(this, QMessageBox::Information, title, text, QString(), tr("Ok"));
    box.exec();
}

void HDRPresetsDockWidget::importButtonClicked()
{
    const QString folder = m_pHost ? m_pHost->presetDialogFolder() : QString();
    const QString filter = QString::fromLatin1(kPresetFilter);
    QString selected = filter;
    const QString caption = tr("Presets importieren");
    const QStringList paths = s_getOpenFileNames ? s_getOpenFileNames(this, caption, folder, filter)
                                                 : QFileDialog::getOpenFileNames(this, caption, folder, filter, &selected);
    // An empty list means the dialog was cancelled, and no report is shown.
    if (paths.isEmpty())
        return;
    // imported, already present, incompatible, faulty, add-on
    QStringList sections[5];
    for (QString path : paths) {
        // A backslash is a legal character of a file name here. The name is
        // the file's, not ours: it goes into the report's rich text as text.
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toHtmlEscaped();
        const int result = checkPresetFile(path);
        // Sorts the codes of checkPresetFile into the report sections; 1 to 3, the missing keys,
        // share the default branch and count as faulty.
        switch (result) {
        case 0: {
            if (m_pHost)
                m_pHost->addStatisticValue(QStringLiteral("m_iPresetsImported"), 1);
            // A new name is asked for inside the loop, after the file before it has taken its own.
            const QString target = createNewPresetFilePath();
            if (!Helper::CopyFileToNewName(path, target)) {
                sections[3] << QStringLiteral("<br/> - ") + name;
                break;
            }
            // Also applies the preset, so after importing several files the last one taken in is
            // the live one.
            createNewPresetFromFilePath(target);
            sections[0] << QStringLiteral("<br/> - ") + name;
            break;
        }
        case 5:
            sections[1] << QStringLiteral("<br/> - ") + name;
            break;
        case 4:
            sections[2] << QStringLiteral("<br/> -  ") + name;
            break;
        case 6:
            sections[4] << QStringLiteral("<br/> - ") + name;
            break;
        default:
            sections[3] << QStringLiteral("<br/> - ") + name;
            break;
        }
    }
    // Stands in the same order as the sections filled above; the two arrays are joined by index.
    const QString openings[5] = {
        QStringLiteral("<font color=\"#5fbf5f\">") + tr("Importierte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Bereits vorhandene Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Inkompatible Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Fehlerhafte Presets:"),
        QStringLiteral("<font color=\"#bf5f5f\">") + tr("Zu Addons gehörende Presets:"),
    };
    QString report;
    for (int i = 0; i < 5; ++i) {
        if (sections[i].isEmpty())
            continue;
        // The gap goes between two sections, so neither the first one nor a skipped empty one
        // causes blank lines.
        if (!report.isEmpty())
            report += QStringLiteral("<br/><br/>");
        // The entries bring their own line breaks, hence the empty separator.
        report += openings[i] + sections[i].join(QString()) + QStringLiteral("</font>");
    }
    showNotice(tr("Preset Import Messagetitle"), report);
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    const int index = highlightedIndex();
    // The export works on the highlighted tile; without one there is nothing to write.
    if (index < 0)
        return;
    CPostProcessing *preset = m_vPresetGroupBoxes[index]->preset();
    QString proposed = preset->GetTitle();
    if (proposed.isEmpty())
        proposed = tr("MyPreset");
    const QString folder = m_pHost ? m_pHost->presetDialogFolder() : QString();
    const QString filter = QString::fromLatin1(kPresetFilter);
    QString selected = filter;
    const QString caption = tr("Preset exportieren");
    const QString start = folder + QStringLiteral("/") + proposed;
    QString path = s_getSaveFileName ? s_getSaveFileName(this, caption, start, filter)
                                     : QFileDialog::getSaveFileName(this, caption, start, filter, &selected);
    if (path.isEmpty())
        return;
    // The import lists "*.ini" only. The dialog asked about replacing the
    // name it was given, not the completed one.
    if (!path.endsWith(QLatin1String(".ini"))) {
        path += QStringLiteral(".ini");
        // The existence test follows links, so a link to a missing target would look like a free
        // name; the second test catches that case.
        if ((QFileInfo::exists(path) || QFileInfo(path).isSymLink()) &&
            !askQuestion(caption, tr("Die Datei \"%1\" gibt es bereits. Soll sie ersetzt werden?").arg(path),
                         Qt::PlainText))
            return;
    }
    if (m_pHost)
        m_pHost->addStatisticValue(QStringLiteral("m_iPresetsExported"), 1);
    if (!preset->SavePresetAs(path, true))
        reportFailure(tr("Die Voreinstellung konnte nicht gespeichert werden: %1").arg(path));
}
