// The texture selector page of the selective painter and the library
// services it calls.
#include "painter/sepa_texture_selector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <iostream>

#include "engine/engine_settings.h"
#include "gui/HDRMessageBox.h"
#include "gui/hide_capsules.h"
#include "gui/security_query.h"
#include "gui/theme_icons.h"
#include "painter/sepa_thumbnails.h"

namespace {

// Written at start-up (or by tests) on the GUI thread, read there only.
SSePa_LibraryServices s_Services;

// The tags make Qt treat the tool tip as rich text, which it wraps; plain text would stay on one
// long line.
QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Has no parent; the layout it is added to takes ownership.
QSpacerItem *BarSpacer()
{
    return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

} // namespace

// When set, it receives the title and text in place of the message box, so that no modal dialog
// holds up the caller.
std::function<void(const QString &, const QString &)> g_SePa_FailureSeam;

// Replaces the whole set of services. Members may be left empty, as the selector tests each one
// before calling it: a missing action counts as result -1, a missing file test as an unused slot.
void SePa_SetLibraryServices(const SSePa_LibraryServices &services)
{
    s_Services = services;
}

// The reference points to the one shared set, so a later SePa_SetLibraryServices shows through it.
const SSePa_LibraryServices &SePa_GetLibraryServices()
{
    return s_Services;
}

// The load and save handlers stay silent for these two codes. Deleting and resetting do not ask
// here and report each nonzero result.
bool SePa_IsCancelResult(int result)
{
    return result == -8 || result == -11;
}

// The text is logged before the choice between seam and box, so the console has it in both cases.
void SePa_ShowFailure(QWidget *parent, const QString &title, const QString &text)
{
    std::cout << "SePa_ShowFailure() -> " << text.toStdString() << std::endl;
    if (g_SePa_FailureSeam) {
        g_SePa_FailureSeam(title, text);
        return;
    }
    HDRMessageBox box(parent, QMessageBox::Warning, title, text, QString(), QObject::tr("OK"));
    // The texts name image files.
    box.setTextFormat(Qt::PlainText);
    // Blocks until the box is closed, which is why handlers that call Refresh do so before they
    // report.
    box.exec();
}

// ------------------------------------------------------------ set buttons

CSePa_TextureDatabaseControls::CSePa_TextureDatabaseControls(CSePa_Selector *selector)
    : QWidget(selector), m_pSelector(selector)
{
    // At first only the database button is offered. Its click brings out the load, save and reset
    // buttons, and they go away again when the mouse leaves this widget.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *databaseCapsule = new GUI::CPushButtonHideCapsule(this);
    m_pDatabaseButton = new QPushButton(tr("Texturdatenbank"), databaseCapsule);
    m_pDatabaseButton->setFixedSize(152, 34);
    m_pDatabaseButton->setIcon(GUI::ThemeIcon(QStringLiteral("SP_tdb")));
    m_pDatabaseButton->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Texture Database Controls")));
    connect(m_pDatabaseButton, &QPushButton::clicked, this, &CSePa_TextureDatabaseControls::OnShowSetControls);
    databaseCapsule->AddObject(m_pDatabaseButton);
    databaseCapsule->ShowObject(0);
    layout->addWidget(databaseCapsule, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addSpacing(17);

    // The three tables run in parallel: index 0 loads, 1 saves and 2 resets. UpdateSetControls
    // addresses the save and reset buttons by these numbers, so a new order has to be carried over
    // there.
    static const char *const icons[3] = {"SP_tdb_load", "SP_tdb_save", "SP_tdb_default"};
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup happens in the loop,
    // through tr(tips[i]).
    static const char *const tips[3] = {QT_TR_NOOP("tooltip Selective Painter Window Texture Load Database"),
                                        QT_TR_NOOP("tooltip Selective Painter Window Texture Save Database"),
                                        QT_TR_NOOP("tooltip Selective Painter Window Texture Reset Database")};
    void (CSePa_Selector::*handlers[3])() = {&CSePa_Selector::OnLoadSet, &CSePa_Selector::OnSaveSet,
                                          &CSePa_Selector::OnResetSet};
    for (int i = 0; i < 3; ++i) {
        m_apCapsules[i] = new GUI::CPushButtonHideCapsule(this);
        m_apButtons[i] = new QPushButton(m_apCapsules[i]);
        m_apButtons[i]->setFixedSize(68, 34);
        m_apButtons[i]->setIcon(GUI::ThemeIcon(icons[i]));
        m_apButtons[i]->setToolTip(WrapToolTip(tr(tips[i])));
        connect(m_apButtons[i], &QPushButton::clicked, selector, handlers[i]);
        m_apCapsules[i]->AddObject(m_apButtons[i]);
        layout->addWidget(m_apCapsules[i], 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Runs while the selector is still inside its own constructor, so AnySlotUsed must not depend
    // on anything set up after this widget.
    UpdateSetControls();
}

// Takes 0 to 2, as in the tables of the constructor; other numbers give null.
QPushButton *CSePa_TextureDatabaseControls::SetButton(int which) const
{
    return which >= 0 && which < 3 ? m_apButtons[which] : nullptr;
}

GUI::CPushButtonHideCapsule *CSePa_TextureDatabaseControls::Capsule(int which) const
{
    return which >= 0 && which < 3 ? m_apCapsules[which] : nullptr;
}

void CSePa_TextureDatabaseControls::ShowSetControls(bool show)
{
    std::cout << "CSePa_TextureDatabaseControls::ShowSetControls(): " << (show ? 1 : 0) << std::endl;
    m_bSetControlsShown = show;
    UpdateSetControls();
}

void CSePa_TextureDatabaseControls::OnShowSetControls()
{
    ShowSetControls(true);
}

void CSePa_TextureDatabaseControls::OnHideSetControls()
{
    ShowSetControls(false);
}

// Called on each change of visibility and also at the end of the selector's Refresh, because save
// and reset depend on whether a slot is in use.
void CSePa_TextureDatabaseControls::UpdateSetControls()
{
    // The database button has nothing left to do while the set buttons are out, so it is disabled
    // until they are hidden.
    m_pDatabaseButton->setEnabled(!m_bSetControlsShown);
    for (GUI::CPushButtonHideCapsule *capsule : m_apCapsules)
        capsule->ShowObject(m_bSetControlsShown ? 0 : -1);
    // ShowObject enables the shown button; save and reset need a set.
    const bool used = m_pSelector->AnySlotUsed();
    // Has to come after the ShowObject loop, which would otherwise enable these two buttons again.
    m_apButtons[1]->setEnabled(m_bSetControlsShown && used);
    m_apButtons[2]->setEnabled(m_bSetControlsShown && used);
}

void CSePa_TextureDatabaseControls::leaveEvent(QEvent *event)
{
    OnHideSetControls();
    QWidget::leaveEvent(event);
}

// Each showing starts with the set buttons hidden, even if the page was closed while they were
// out.
void CSePa_TextureDatabaseControls::showEvent(QShowEvent *event)
{
    OnHideSetControls();
    QWidget::showEvent(event);
}

// ------------------------------------------------------------ close button

CSePa_TextureGeneralControls::CSePa_TextureGeneralControls(CSePa_Selector *selector)
    : QWidget(selector), m_pSelector(selector)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *capsule = new GUI::CPushButtonHideCapsule(this);
    m_pCloseButton = new QPushButton(tr("Schließen"), capsule);
    m_pCloseButton->setFixedSize(152, 34);
    m_pCloseButton->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Texture Close Selector")));
    capsule->AddObject(m_pCloseButton);
    capsule->ShowObject(0);
    layout->addWidget(capsule);
    // Closing goes through the selector's OnClose, which announces the selected slot before it
    // asks to be closed.
    connect(m_pCloseButton, &QPushButton::clicked, selector, &CSePa_Selector::OnClose);
}

// ------------------------------------------------------------ selector

CSePa_Selector::CSePa_Selector(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The smallest square grid that holds all slots: 10 slots have a root of about 3.16, which
    // rounds up to 4 and gives 4 x 4 cells.
    m_iRows = m_iColumns = int(std::lround(std::ceil(std::sqrt(double(kSlotCount)))));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    if (m_iRows >= 1 && m_iColumns >= 1) {
        m_pGridWidget = new QWidget(this);
        m_pGridWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
        layout->addWidget(m_pGridWidget, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        auto *grid = new QGridLayout(m_pGridWidget);
        grid->setSpacing(5);
        for (int row = 0; row < m_iRows; ++row)
            for (int column = 0; column < m_iColumns; ++column) {
                // Created without a parent; addWidget below makes it a child of the grid's widget,
                // which then owns it.
                auto *cell = new CSePa_TextureThumbnail(0, nullptr);
                // The position in m_Thumbnails, counted row by row: with 4 columns, row 1 and
                // column 2 give index 6. The lambdas capture it by value, so each cell keeps its
                // own number, and the handlers add kFirstSlot to get the slot.
                const int index = int(m_Thumbnails.size());
                m_Thumbnails.append(cell);
                grid->addWidget(cell, row, column);
                connect(cell, &QPushButton::released, this, [this, index] { OnTextureSelect(index); });
                connect(cell, &CSePa_TextureThumbnail::SigLoad, this, [this, index] { OnTextureLoad(index); });
                connect(cell, &CSePa_TextureThumbnail::SigSave, this, [this, index] { OnTextureSave(index); });
                connect(cell, &CSePa_TextureThumbnail::SigDelete, this, [this, index] { OnTextureDelete(index); });
            }
    }

    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    m_pDatabaseControls = new CSePa_TextureDatabaseControls(this);
    m_pGeneralControls = new CSePa_TextureGeneralControls(this);
    bar->addItem(BarSpacer());
    bar->addWidget(m_pDatabaseControls, 0, Qt::AlignBottom);
    // Two spacers stand between the groups and one at each end, so the middle gap takes a larger
    // share of the free width.
    bar->addItem(BarSpacer());
    bar->addItem(BarSpacer());
    bar->addWidget(m_pGeneralControls, 0, Qt::AlignBottom);
    bar->addItem(BarSpacer());
}

CSePa_TextureThumbnail *CSePa_Selector::Cell(int index) const
{
    return IsValidCell(index) ? m_Thumbnails[index] : nullptr;
}

void CSePa_Selector::showEvent(QShowEvent *event)
{
    std::cout << "CSePa_Selector::showEvent()" << std::endl;
    UpdateThumbnailSizes();
    QWidget::showEvent(event);
}

void CSePa_Selector::resizeEvent(QResizeEvent *event)
{
    std::cout << "CSePa_Selector::resizeEvent()" << std::endl;
    UpdateThumbnailSizes();
    QWidget::resizeEvent(event);
}

// Finds the largest square cell that fits the grid after 68 pixels are taken off the height.
// Contents of 800 x 668 with a 4 x 4 grid give the smaller of 200 and 150, so each thumbnail
// becomes 145 x 145. The 5 pixels taken off match the grid's spacing.
void CSePa_Selector::UpdateThumbnailSizes()
{
    const QRect r = contentsRect();
    const int availableHeight = r.height() - 68;
    const int availableWidth = r.width();
    if (availableWidth <= 0 || availableHeight <= 0 || m_iRows <= 0 || m_iColumns <= 0)
        return;
    const int cell = std::min(availableWidth / m_iColumns, availableHeight / m_iRows);
    // Below 6 the thumbnail size of cell - 5 would be zero or negative; the old sizes then stay.
    if (cell - 6 < 0)
        return;
    for (CSePa_TextureThumbnail *t : m_Thumbnails)
        t->SetThumbnailSize(QSize(cell - 5, cell - 5));
}

// Brings the cells in line with the slot files and the selection and recounts m_bAnySlotUsed on
// the way. Handlers that change slots must call it before they rely on that flag.
void CSePa_Selector::Refresh()
{
    const int line = MP_UI_GetLineColor(1);
    // The colour is unpacked as red, green and blue from the high byte down: 0x336699 becomes rgb(
    // 51, 102, 153 ).
    const QString border = QStringLiteral("QWidget { border-color: rgb( %1, %2, %3 ); }")
                               .arg((line >> 16) & 0xFF)
                               .arg((line >> 8) & 0xFF)
                               .arg(line & 0xFF);
    m_bAnySlotUsed = false;
    for (int k = 0; k < m_Thumbnails.size(); ++k) {
        CSePa_TextureThumbnail *cell = m_Thumbnails[k];
        const int slot = kFirstSlot + k;
        // The square grid can have more cells than there are slots. The surplus ones are left
        // before the file test, so no number past the last slot is asked for.
        if (slot > kFirstSlot + kSlotCount - 1) {
            cell->Clear();
            cell->setEnabled(false);
            continue;
        }
        const bool used = s_Services.textureSetFileExists && s_Services.textureSetFileExists(slot);
        m_bAnySlotUsed |= used;
        const QString style = used ? border : QString();
        // Setting a style sheet makes Qt restyle the widget, so cells whose border stays the same
        // are left alone.
        if (cell->styleSheet() != style)
            cell->setStyleSheet(style);
        cell->SetTexture(SSePa_ThumbnailContent(slot, slot == m_iSelectedSlot, used));
        cell->setEnabled(true);
    }
    // Must follow the loop, since the set buttons read the finished m_bAnySlotUsed.
    m_pDatabaseControls->UpdateSetControls();
}

void CSePa_Selector::ResetThumbnails()
{
    for (CSePa_TextureThumbnail *t : m_Thumbnails)
        t->SetButtonsVisible(false);
}

// Puts the code on a line of its own; -1 is also what the handlers use for a service that is not
// set.
void CSePa_Selector::ReportFailure(const QString &text, int result)
{
    SePa_ShowFailure(this, tr("Texturdatenbank"), text + QStringLiteral("\n") + tr("Fehlercode: %1").arg(result));
}

// The slot is announced before the close signal, so a directly connected receiver knows it when
// the page goes. An invalid index sends no slot but still closes.
void CSePa_Selector::OnTextureSelect(int index)
{
    std::cout << "CSePa_Selector::OnTextureSelect() -> " << index << std::endl;
    if (IsValidCell(index))
        emit SigTextureSelect(kFirstSlot + index);
    emit SigClose();
}

void CSePa_Selector::OnTextureLoad(int index)
{
    std::cout << "CSePa_Selector::OnTextureLoad() -> " << index << std::endl;
    if (!IsValidCell(index))
        return;
    const QString path = s_Services.getOpenImageFileName ? s_Services.getOpenImageFileName() : QString();
    // An empty path, which also stands for an unset service, ends the load without a message and
    // without touching the slot.
    if (path.isEmpty())
        return;
    const int slot = kFirstSlot + index;
    std::cout << "CSePa_Selector::OnTextureLoad() -> Index: " << slot << " / " << path.toStdString() << std::endl;
    // The fallback of -1 is not one of the cancel results, so an unset service is reported as a
    // failure.
    const int result = s_Services.createTextureFromImage ? s_Services.createTextureFromImage(path, slot) : -1;
    // The slot file may have changed even when the texture failed.
    Refresh();
    if (result != 0 && !SePa_IsCancelResult(result))
        ReportFailure(tr("Die Textur konnte nicht aus der Bilddatei erzeugt werden:\n%1").arg(path), result);
}

void CSePa_Selector::OnTextureSave(int index)
{
    std::cout << "CSePa_Selector::OnTextureSave() -> " << index << std::endl;
    if (!IsValidCell(index))
        return;
    const int slot = kFirstSlot + index;
    std::cout << "CSePa_Selector::OnTextureSave() -> Index: " << slot << std::endl;
    const int result = s_Services.saveTextureAsImage ? s_Services.saveTextureAsImage(QString(), slot) : -1;
    if (result != 0 && !SePa_IsCancelResult(result))
        ReportFailure(tr("Die Textur konnte nicht als Bilddatei gespeichert werden."), result);
}

void CSePa_Selector::OnTextureDelete(int index)
{
    std::cout << "CSePa_Selector::OnTextureDelete() -> " << index << std::endl;
    if (!IsValidCell(index))
        return;
    const int slot = kFirstSlot + index;
    std::cout << "CSePa_Selector::OnTextureDelete() -> Index: " << slot << std::endl;
    int result = s_Services.removeTextureSetFile ? s_Services.removeTextureSetFile(slot) : -1;
    // A file that stays is a failure whatever the removal said.
    if (result == 0 && s_Services.textureSetFileExists && s_Services.textureSetFileExists(slot))
        result = -1;
    // Runs even after a failed removal, and before Refresh, so that the cells are updated once the
    // textures have been reloaded.
    if (s_Services.reloadTextureSet)
        s_Services.reloadTextureSet();
    Refresh();
    if (result != 0)
        ReportFailure(tr("Die Textur konnte nicht gelöscht werden."), result);
}

void CSePa_Selector::OnLoadSet()
{
    std::cout << "CSePa_Selector::OnLoadSet()" << std::endl;
    // m_bAnySlotUsed is the state of the last Refresh; OnResetSet passes true in its place. A
    // false return leaves before the library is called.
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank laden"),
                            tr("Soll die aktuelle Texturdatenbank wirklich ersetzt werden?"), tr("Ja"), tr("Nein"),
                            m_bAnySlotUsed, true))
        return;
    // An empty name lets the library ask for the file.
    const int result = s_Services.loadTextureDatabase ? s_Services.loadTextureDatabase(QString()) : -1;
    // Done whatever the result, so the cells also show changes made before a failure or a cancel.
    Refresh();
    if (result != 0 && !SePa_IsCancelResult(result))
        ReportFailure(tr("Die Texturdatenbank konnte nicht eingeladen werden."), result);
}

void CSePa_Selector::OnSaveSet()
{
    std::cout << "CSePa_Selector::OnSaveSet()" << std::endl;
    const int result = s_Services.saveTextureDatabase ? s_Services.saveTextureDatabase(QString()) : -1;
    Refresh();
    if (result != 0 && !SePa_IsCancelResult(result))
        ReportFailure(tr("Die Texturdatenbank konnte nicht gespeichert werden."), result);
}

void CSePa_Selector::OnResetSet()
{
    std::cout << "CSePa_Selector::OnResetSet()" << std::endl;
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank zurücksetzen"),
                            tr("Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    int result = s_Services.removeAllTextureSetFiles ? s_Services.removeAllTextureSetFiles() : -1;
    if (s_Services.reloadTextureSet)
        s_Services.reloadTextureSet();
    Refresh();
    // Relies on the Refresh just above having recounted m_bAnySlotUsed. With the value from before
    // the removal, each successful reset of a used set would be reported as a failure.
    if (result == 0 && m_bAnySlotUsed)
        result = -1; // some set file stayed
    if (result != 0)
        ReportFailure(tr("Die Texturdatenbank konnte nicht vollständig zurückgesetzt werden."), result);
}

// Sends the selected slot once more before closing, so leaving without a new choice still ends
// with a selection. A negative m_iSelectedSlot means there is none, and only the close signal goes
// out.
void CSePa_Selector::OnClose()
{
    std::cout << "CSePa_Selector::OnClose()" << std::endl;
    if (m_iSelectedSlot >= 0)
        emit SigTextureSelect(m_iSelectedSlot);
    emit SigClose();
}
