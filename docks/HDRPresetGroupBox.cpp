// The preset tile.
#include "docks/HDRPresetGroupBox.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QPointer>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "exposure/series_services.h"
#include "gui/HDRExposureLabel.h"
#include "gui/HDRInputDialog.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"

namespace {

// Presents one preset as a tile: a fixed-size preview label and a set of hidden buttons whose
// enabled state records whether the preset was edited. A click or a context menu entry leads to a
// slot, which asks the user where needed, changes the preset through the model when there is one,
// and then updates the marks or emits a signal for the owner to act on. Chain and model are
// borrowed, so a preset has to be set and alive before an operation slot runs.
QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// "Sicherheitsabfragen immer anzeigen" of the options window; on while no
// options window answers.
bool askSecurityQuestions()
{
    return SafetyQueriesEnabled();
}

bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, HDRPresetGroupBox::tr("Ja"),
                      HDRPresetGroupBox::tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    box.exec();
    return box.isYesClicked();
}

// A name from the text dialog; false when it was cancelled.
bool askName(QWidget *parent, const QString &title, const QString &label, const QString &initial, QString *out)
{
    HDRInputDialog dialog(parent, title, label, initial, HDRPresetGroupBox::tr("OK"),
                          HDRPresetGroupBox::tr("Abbrechen"));
    dialog.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 25px}"));
    // The output string is written on acceptance alone; a cancelled dialog leaves the caller's
    // text as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *out = dialog.textValue();
    return true;
}

void countUsage(const char *key)
{
    SeriesStatisticValue(QString::fromLatin1(key), 1.0);
}

} // namespace

// ---------------------------------------------------------------- the tile

HDRPresetGroupBox::HDRPresetGroupBox(QWidget *parent, bool editable, CPresetsModel *model, CPostProcessing *preset)
    : CPresetTileBase(parent), m_pPostProcessing(preset), m_bEditable(editable), m_pModel(model)
{
    auto *layout = new QHBoxLayout(this);
    // The tile takes exactly its size hint. The dock activates this layout on its first tile and
    // copies the resulting size to the later ones.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The dock clears every highlight while it handles the click; the label
    // then highlights itself, and a click on the applied tile keeps it.
    m_pPreviewLabel = new HDRExposureLabel(this);
    m_pPreviewLabel->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_pPreviewLabel->setKeepHighlight(true);
    m_pPreviewLabel->setBorderWidth(3);
    layout->addWidget(m_pPreviewLabel);
    // The empty qOverload picks the slot without arguments, since a signal of the same name
    // carries the tile.
    connect(m_pPreviewLabel, &HDRExposureLabel::clicked, this,
            qOverload<>(&HDRPresetGroupBox::labelClicked));

    m_pCopyButton = makeButton("PresetCopy", QT_TR_NOOP("Duplizieren"), &HDRPresetGroupBox::copyClicked);
    m_pResetButton = makeButton("PresetToDefault", QT_TR_NOOP("Zurücksetzen"), &HDRPresetGroupBox::reloadButtonClicked);
    // A tile that is not editable leaves these three pointers null, which is why hideButtons,
    // setModified and setPreset test them before use.
    if (editable) {
        m_pSaveButton = makeButton("PresetSave", QT_TR_NOOP("Einstellungen speichern"), &HDRPresetGroupBox::saveClicked);
        m_pRenameButton = makeButton("PresetEdit", QT_TR_NOOP("Umbenennen"), &HDRPresetGroupBox::renameClicked);
        m_pDeleteButton = makeButton("PresetDelete", QT_TR_NOOP("Löschen"), &HDRPresetGroupBox::deleteClicked);
    }
    // Hidden buttons keep their enabled state, and contextMenuEvent copies it to the menu entries.
    hideButtons();
}

HDRPresetGroupBox::~HDRPresetGroupBox() = default;

QPushButton *HDRPresetGroupBox::makeButton(const char *icon, const char *text, void (HDRPresetGroupBox::*slot)())
{
    // The button is a child of the tile but joins no layout, so it takes no room beside the
    // preview.
    auto *button = new QPushButton(this);
    button->setMaximumSize(18, 18);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setToolTip(richToolTip(tr(text)));
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void HDRPresetGroupBox::hideButtons()
{
    for (QPushButton *b : {m_pRenameButton, m_pResetButton, m_pSaveButton, m_pCopyButton, m_pDeleteButton,
                           m_pMoveUpButton, m_pMoveDownButton})
        if (b)
            b->setVisible(false);
    m_pPreviewLabel->updateStyle(false);
}

void HDRPresetGroupBox::setModified(bool on)
{
    // The enabled state doubles as the record of the edit: isResetEnabled and the context menu
    // read it back.
    m_pResetButton->setEnabled(on);
    if (m_pSaveButton)
        m_pSaveButton->setEnabled(on);
}

void HDRPresetGroupBox::setResetEnabled(bool enabled)
{
    // Leaves the save button alone, unlike setModified. The dock's showEditMarks relies on that
    // difference when one preset changes.
    m_pResetButton->setEnabled(enabled);
}

bool HDRPresetGroupBox::isResetEnabled() const
{
    return m_pResetButton->isEnabled();
}

void HDRPresetGroupBox::setPreset(CPostProcessing *preset, bool user, bool invalid)
{
    m_pPostProcessing = preset;
    m_bUser = user;
    // A null preset counts as invalid whatever the caller passes. The dock tests isValid before it
    // reads a category, so a tile without a chain is skipped there.
    m_bInvalid = invalid || !preset;
    for (QPushButton *b : {m_pRenameButton, m_pSaveButton, m_pDeleteButton})
        if (b)
            b->setVisible(false);
    // Both edit marks go off here, so a caller showing an already edited preset has to set its
    // mark afterwards.
    setModified(false);
    setTitle(preset ? preset->GetTitle() : QString());
}

void HDRPresetGroupBox::setPresetFile(const QString &path)
{
    // The short circuit skips the read when there is no chain; a missing chain and a failed read
    // both end as invalid.
    const bool read = m_pPostProcessing && CPresetsModel::read(m_pPostProcessing, path);
    // The user mark comes from the path text: "_vu_" counts anywhere in it, folder names included.
    setPreset(m_pPostProcessing, path.contains(QStringLiteral("_vu_")), !read);
}

bool HDRPresetGroupBox::calcPreview()
{
    if (!m_pModel || !m_pModel->calcThumbnail(m_pPostProcessing))
        return false;
    // CreateResultPixmap is told no preset, so the picture is fetched straight after the run,
    // before another tile computes its own.
    updatePreviewPixmap();
    return true;
}

void HDRPresetGroupBox::updatePreviewPixmap()
{
    QPixmap picture;
    if (CPostProcessing::CreateResultPixmap(&picture, false, true))
        m_pPreviewLabel->setPixmap(picture);
}

void HDRPresetGroupBox::setHighlighted(bool on)
{
    m_pPreviewLabel->setHighlighted(on);
}

bool HDRPresetGroupBox::isHighlighted() const
{
    return m_pPreviewLabel->isHighlighted();
}

void HDRPresetGroupBox::clearPreview()
{
    m_pPreviewLabel->clear();
}

// ------------------------------------------------------------------- slots

void HDRPresetGroupBox::labelClicked()
{
    emit labelClicked(this);
}

void HDRPresetGroupBox::reloadClicked(bool forceUpdate, bool ask)
{
    // The order of the tests matters: with ask false neither the option nor the dialog is
    // consulted, and a refusal returns before anything has changed.
    if (ask && askSecurityQuestions() &&
        !askYesNo(this, tr("Voreinstellung zurücksetzen"),
                  tr("Soll die Voreinstellung \"%1\" wirklich zurückgesetzt werden?")
                      .arg(m_pPostProcessing->GetDisplayName())))
        return;
    m_bInvalid = !(m_pModel && m_pModel->reload(m_pPostProcessing, forceUpdate));
    setModified(false);
    emit labelClicked(this);
    // Has to follow the signal: the dock clears the highlights of its tiles while handling it, so
    // a highlight set earlier would be lost.
    m_pPreviewLabel->setHighlighted(true);
}

void HDRPresetGroupBox::reloadButtonClicked()
{
    reloadClicked(true, true);
}

void HDRPresetGroupBox::saveClicked()
{
    // A failed save keeps the file as it was, and the marker tells the
    // preset still differs from it.
    if (m_pModel ? m_pModel->save(m_pPostProcessing) : m_pPostProcessing->SavePreset(false))
        setModified(false);
}

void HDRPresetGroupBox::copyClicked()
{
    QString name;
    if (!askName(this, tr("Voreinstellung kopieren"), tr("Vergeben sie einen Namen:"),
                 m_pPostProcessing->GetDisplayName() + QStringLiteral(" (") + tr("Kopie") + QStringLiteral(")"),
                 &name))
        return;
    // Counted when the name is confirmed, before the dock writes the file; the number stands for
    // requests, not for finished copies.
    countUsage("m_iPresetCreated");
    emit copyPresetClicked(this, name);
}

void HDRPresetGroupBox::renameClicked()
{
    QString name;
    if (!askName(this, tr("Voreinstellung umbenennen"), tr("Vergeben sie einen neuen Namen:"),
                 m_pPostProcessing->GetDisplayName(), &name))
        return;
    countUsage("m_iPresetRenamed");
    // The name changes in memory first. If the save then fails, the title still shows the new name
    // and the edit mark stays as it was.
    m_pPostProcessing->SetDisplayName(name);
    const bool saved = m_pModel ? m_pModel->save(m_pPostProcessing) : m_pPostProcessing->SavePreset(false);
    setTitle(m_pPostProcessing->GetTitle());
    if (saved)
        setModified(false);
}

void HDRPresetGroupBox::deleteClicked()
{
    if (askSecurityQuestions() &&
        !askYesNo(this, tr("Voreinstellung löschen"),
                  tr("Soll die Voreinstellung \"%1\" wirklich gelöscht werden?")
                      .arg(m_pPostProcessing->GetDisplayName())))
        return;
    countUsage("m_iPresetDeleted");
    // File, model entry and tile are removed by the receiver; the tile itself changes nothing
    // here.
    emit deletePresetClicked(this);
}

void HDRPresetGroupBox::moveUpClicked()
{
    countUsage("m_iPresetResorted");
    emit movePresetUpClicked(this);
}

void HDRPresetGroupBox::moveDownClicked()
{
    countUsage("m_iPresetResorted");
    emit movePresetDownClicked(this);
}

void HDRPresetGroupBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The tile's buttons stay hidden; their operations are offered here. The
    // chosen operation runs once the menu has closed, as "Löschen" removes
    // this very tile (the dock lets it go only back in the event loop).
    QMenu menu(this);
    // Links each menu action to its slot. The actions belong to the local menu, so the map is good
    // until this method returns.
    QHash<QAction *, void (HDRPresetGroupBox::*)()> operations;
    auto add = [&](QPushButton *button, const char *icon, const char *text, void (HDRPresetGroupBox::*slot)()) {
        QAction *a = menu.addAction(GUI::ThemeIcon(icon), tr(text));
        // Without a button there is no state to copy and the entry is enabled, as for the two move
        // entries.
        a->setEnabled(!button || button->isEnabled());
        operations.insert(a, slot);
    };
    add(m_pCopyButton, "PresetCopy", QT_TR_NOOP("Duplizieren"), &HDRPresetGroupBox::copyClicked);
    add(m_pResetButton, "PresetToDefault", QT_TR_NOOP("Zurücksetzen"), &HDRPresetGroupBox::reloadButtonClicked);
    if (m_bEditable) {
        add(m_pSaveButton, "PresetSave", QT_TR_NOOP("Einstellungen speichern"), &HDRPresetGroupBox::saveClicked);
        add(m_pRenameButton, "PresetEdit", QT_TR_NOOP("Umbenennen"), &HDRPresetGroupBox::renameClicked);
        add(m_pDeleteButton, "PresetDelete", QT_TR_NOOP("Löschen"), &HDRPresetGroupBox::deleteClicked);
        menu.addSeparator();
        add(nullptr, "PresetUp", QT_TR_NOOP("Nach vorne"), &HDRPresetGroupBox::moveUpClicked);
        add(nullptr, "PresetDown", QT_TR_NOOP("Nach hinten"), &HDRPresetGroupBox::moveDownClicked);
    }
    event->accept();
    QPointer<HDRPresetGroupBox> self(this);
    // Blocks until the menu closes; a menu dismissed without a choice gives null and nothing runs.
    QAction *chosen = menu.exec(event->globalPos());
    if (self && chosen && operations.contains(chosen))
        (this->*operations.value(chosen))();
}
