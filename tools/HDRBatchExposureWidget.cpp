// The series widget of the batch window's list and its thumbnail labels.
#include "tools/HDRBatchExposureWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/params.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureBatch.h"
#include "exposure/exposure_services.h"
#include "gui/main_window_services.h"
#include "gui/theme_icons.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"

namespace {

// Thumbnail with a picture; the three values are its background.
const char *const kThumbnailStyle =
    "QLabel { border: 2px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
    "background: rgb(%1, %2, %3); } QLabel:hover { border-color: #STYLE_MAINCOLOR+1;  "
    "background: #STYLE_MAINCOLOR-2; } QLabel:disabled { border-color: #STYLE_BORDERCOLOR+3; }";
// Style of the fused preview, with a one-pixel border where the thumbnails have two. It holds no
// %1 to %3 for a background colour, so the constructor hands it to styled() as it is, without the
// arg() calls that kThumbnailStyle needs.
const char *const kPreviewStyle =
    "QLabel { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; "
    "background: #STYLE_BACKGROUND; } QLabel:hover { border-color: #STYLE_MAINCOLOR+1; "
    "background: #STYLE_MAINCOLOR-2; }";

// A refresh that is not forced happens only when the image count is a
// multiple of this step, so that a growing series is not redrawn per image.
int refreshStep(int count)
{
    // refreshThumbnails tests count % step, so step 1 lets the refresh through at every count
    // below ten, zero included.
    if (count < 10)
        return 1;
    // 10 to 15 images: refreshed at 12 and 15. A series growing from 9 to 10 leaves a remainder of
    // 1, so its row keeps the first nine pictures until the twelfth image or a forced refresh.
    if (count <= 15)
        return 3;
    // 16 to 24 images: refreshed at 16, 20 and 24. The row has 15 slots, so from here on a growing
    // series gains a newer fused preview, not further thumbnails.
    if (count <= 24)
        return 4;
    // 25 to 35 images: refreshed at 25, 30 and 35.
    if (count <= 35)
        return 5;
    // 36 to 49 images: refreshed at 36, 42 and 48.
    if (count <= 49)
        return 6;
    // 50 to 74 images: refreshed at 50, 60 and 70.
    if (count <= 74)
        return 10;
    // 75 to 99 images: refreshed at 75 and 90.
    if (count <= 99)
        return 15;
    // 100 to 149 images: refreshed at 100 and 125.
    if (count <= 149)
        return 25;
    // From 150 images on the refresh comes at 150, 200, 250 and so on.
    return 50;
}

// The text behind the last dot: "a.b.tif" gives "tif". A name without a dot and a name that ends
// in one both give an empty string.
QString fileEnding(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace

// ---- Labels ---------------------------------------------------------------------------

_HDRExposureLabel::_HDRExposureLabel(QWidget *parent) : HDRExposureLabel(parent)
{
    setScaledContents(true);
}

// Replaces the base painting and does not call it, so what appears inside the label is the scaled
// picture alone. Without a picture nothing is drawn.
void _HDRExposureLabel::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    // Leaves one pixel free on each side and keeps the proportions. In the 44 x 34 thumbnail a 90
    // x 60 picture must fit 42 x 32, becomes 42 x 28 and is drawn at (1, 3).
    const QPixmap scaled =
        picture.scaled(width() - 2, height() - 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(this);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
}

HDRPreviewLabel::HDRPreviewLabel(QWidget *parent) : _HDRExposureLabel(parent) {}

void HDRPreviewLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler still runs on this label after the signal, so a directly connected slot
    // must not delete it. The batch window's slot merely schedules the closing of the window.
    emit SigDoubleClicked();
    _HDRExposureLabel::mouseDoubleClickEvent(event);
}

// ---- Shared state ---------------------------------------------------------------------

int HDRBatchExposureWidget::s_iMatchMode = 0;
int HDRBatchExposureWidget::s_iPostProcessingPreset = 0;
// Source widget and label belong together: they are set in one place by the window's cut handler,
// and the image itself stays in its series until it is pasted.
HDRBatchExposureWidget *HDRBatchExposureWidget::s_pCutSource = nullptr;
QLabel *HDRBatchExposureWidget::s_pCutLabel = nullptr;
QLabel *HDRBatchExposureWidget::s_pHoverLabel = nullptr;
QLabel *HDRBatchExposureWidget::s_pHoverTarget = nullptr;
bool HDRBatchExposureWidget::s_bContextMenuOpen = false;
SBatchPreviewSettings HDRBatchExposureWidget::s_previewSettings;

// The label has no parent that would free it, so it lives until deleteHoverLabel. A call after
// that creates a new one.
QLabel *HDRBatchExposureWidget::hoverLabel()
{
    if (!s_pHoverLabel) {
        // A tool-tip window: it never takes the focus from the batch window.
        s_pHoverLabel = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        s_pHoverLabel->setObjectName(QStringLiteral("batch_hover_label"));
    }
    return s_pHoverLabel;
}

// Resetting the pointers lets hoverLabel() create the label again and keeps clearHover() from
// touching a freed one.
void HDRBatchExposureWidget::deleteHoverLabel()
{
    delete s_pHoverLabel;
    s_pHoverLabel = nullptr;
    s_pHoverTarget = nullptr;
}

// Tests the pointer instead of calling hoverLabel(), so clearing does not create the label as a
// side effect.
void HDRBatchExposureWidget::clearHover()
{
    if (s_pHoverLabel) {
        s_pHoverLabel->clear();
        s_pHoverLabel->hide();
    }
    s_pHoverTarget = nullptr;
}

// Forgets the cut without touching the label: a caller that wants the thumbnail usable again
// enables it first, as the window's paste handler does.
void HDRBatchExposureWidget::clearCut()
{
    s_pCutSource = nullptr;
    s_pCutLabel = nullptr;
}

// ---- Construction ---------------------------------------------------------------------

HDRBatchExposureWidget::HDRBatchExposureWidget(bool browserMode) : QGroupBox(nullptr), m_bBrowserMode(browserMode)
{
    setCheckable(!browserMode);
    setChecked(true);
    const QString tip = browserMode ? tr("gefundene Belichtungsreihe ostrel Browser") : tr("gefundene Belichtungsreihe ostrel");
    setToolTip(QStringLiteral("<H4><p>") + tip + QStringLiteral("</p></H4><p></p>"));

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_vThumbnails.reserve(kThumbnailSlots);
    // Runs parallel to m_vThumbnails: entry i is the image that label i shows. The pointers are
    // borrowed, the series owns the images.
    m_vSlotImages.assign(kThumbnailSlots, nullptr);
    for (int i = 0; i < kThumbnailSlots; ++i) {
        auto *label = new _HDRExposureLabel(this);
        label->setFixedSize(44, 34);
        label->setLineWidth(0);
        label->setHighlightable(false);
        connect(label, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
        row->addWidget(label);
        m_vThumbnails.push_back(label);
    }
    column->addLayout(row);
    outer->addLayout(column);
    outer->addSpacing(57);
    m_pPreviewLabel = new HDRPreviewLabel(this);
    m_pPreviewLabel->setFixedSize(84, 68);
    m_pPreviewLabel->setStyleSheet(styled(QString::fromLatin1(kPreviewStyle)));
    m_pPreviewLabel->setHighlightable(false);
    connect(m_pPreviewLabel, &HDRExposureLabel::entered, this, &HDRBatchExposureWidget::labelEntered);
    connect(m_pPreviewLabel, &HDRExposureLabel::left, this, &HDRBatchExposureWidget::labelLeft);
    connect(m_pPreviewLabel, &HDRPreviewLabel::SigDoubleClicked, this, &HDRBatchExposureWidget::OnPreviewDoubleClicked);
    outer->addWidget(m_pPreviewLabel);

    // The actions share one slot, contextMenuClicked, which tells them apart by comparing sender()
    // with the member pointers.
    const auto action = [this](const QString &text, const char *icon) {
        auto *a = new QAction(GUI::ThemeIcon(icon), text, this);
        connect(a, &QAction::triggered, this, &HDRBatchExposureWidget::contextMenuClicked);
        return a;
    };
    m_pActOpen = action(tr("Als Projekt öffnen"), "BatchSeriesLoad");
    m_pActDeactivate = action(tr("Belichtungsreihe deaktivieren"), "BatchSeriesDeactivate");
    m_pActRemoveSeries = action(tr("Belichtungsreihe entfernen"), "BatchSeriesDelete");
    m_pActNewSeries = action(tr("Bild in neue Reihe verschieben"), "BatchSeriesNew");
    m_pActCut = action(tr("Bild ausschneiden"), "BatchImageCut");
    m_pActPaste = action(tr("Bild einfügen"), "BatchImagePaste");
    m_pActRemoveImage = action(tr("Bild entfernen"), "BatchImageDelete");

    // A series of its own: it never becomes the program's current series nor
    // a project participant.
    m_pSeries = new CExposureSeries(CExposureSeries::Detached::Series);
}

HDRBatchExposureWidget::~HDRBatchExposureWidget()
{
    // The cut and hover pointers are shared by the series widgets. Left in place they would point
    // at this widget or its labels after they are gone, and the next menu or hover event would use
    // them.
    if (s_pCutSource == this)
        clearCut();
    if (s_pHoverTarget && (s_pHoverTarget == m_pPreviewLabel || s_pHoverTarget->parent() == this))
        clearHover();
    releaseSeries();
}

QString HDRBatchExposureWidget::styled(const QString &text) const { return ReplaceStyleTags(text); }

int HDRBatchExposureWidget::imageCount() const { return m_pSeries ? int(m_pSeries->m_exposures.size()) : 0; }

// Compares addresses, so the sender of a signal can be passed as it is. A label of the row whose
// slot holds no image also gives -1, which keeps menu and hover actions away from blank slots.
int HDRBatchExposureWidget::slotOf(const QObject *label) const
{
    for (size_t i = 0; i < m_vThumbnails.size(); ++i)
        if (m_vThumbnails[i] == label)
            return m_vSlotImages[i] ? int(i) : -1;
    return -1;
}

QLabel *HDRBatchExposureWidget::thumbnailLabel(int slot) const
{
    return slot >= 0 && slot < int(m_vThumbnails.size()) ? m_vThumbnails[size_t(slot)] : nullptr;
}

// ---- Thumbnails and title -------------------------------------------------------------

void HDRBatchExposureWidget::refreshThumbnails(bool force)
{
    // An unforced call with 11 images computes 11 % 3 = 2 and skips pictures and fusion; with 12
    // it does the whole pass. With no images the remainder is 0, so the slots are emptied.
    const int count = imageCount();
    if (force || count % refreshStep(count) == 0) {
        // The cut image keeps its mark when the images move to other slots.
        const int cutSlot = s_pCutSource == this ? slotOf(s_pCutLabel) : -1;
        // The image is remembered, not the slot, because the loop below empties the slots and the
        // images may come back in other places.
        CExposure *const cutImage = cutSlot >= 0 ? m_vSlotImages[size_t(cutSlot)] : nullptr;
        // Empties the whole row before filling it, so that a series that became shorter leaves no
        // old picture or image pointer in its last slots.
        for (size_t i = 0; i < m_vThumbnails.size(); ++i) {
            QLabel *label = m_vThumbnails[i];
            label->setStyleSheet(QString());
            label->clear();
            label->setLineWidth(0);
            m_vSlotImages[i] = nullptr;
        }
        const QString style =
            styled(QString::fromLatin1(kThumbnailStyle).arg(46).arg(46).arg(46));
        for (int i = 0; i < std::min(count, kThumbnailSlots); ++i) {
            CExposure *image = m_pSeries->m_exposures[i];
            const QImage picture = image->CreatePixmap(image->m_iPreviewWidth, image->m_iPreviewHeight);
            QLabel *label = m_vThumbnails[size_t(i)];
            label->setStyleSheet(style);
            label->setPixmap(QPixmap::fromImage(picture));
            label->setLineWidth(2);
            label->show();
            m_vSlotImages[size_t(i)] = image;
        }
        if (cutSlot >= 0) {
            const auto found = std::find(m_vSlotImages.begin(), m_vSlotImages.end(), cutImage);
            QLabel *now = cutImage && found != m_vSlotImages.end()
                              ? m_vThumbnails[size_t(found - m_vSlotImages.begin())]
                              : nullptr;
            // Example: the third image is cut and the first one is removed. The cut image moves
            // from slot 2 to slot 1, so label 2 is enabled and label 1 disabled. An image that no
            // longer has a slot ends the cut.
            if (now != s_pCutLabel) {
                s_pCutLabel->setEnabled(true);
                if (now)
                    now->setEnabled(false);
                s_pCutLabel = now;
                if (!now)
                    s_pCutSource = nullptr;
            }
        }
        if (count > 0) {
            // The fusion must come before the picture is taken, because CreatePixmap below works
            // on the series and not on the single images. If there is no fused buffer, the label
            // keeps its former picture.
            applyHdrOperator();
            if (ExposurePreviewMode() ? m_pSeries->m_pPreviewImage : m_pSeries->m_pImage) {
                const QImage picture = m_pSeries->CreatePixmap(m_pSeries->m_iPreviewWidth, m_pSeries->m_iPreviewHeight);
                if (!picture.isNull())
                    m_pPreviewLabel->setPixmap(QPixmap::fromImage(picture));
            }
        }
    }
    // Outside the step test on purpose of the title: it follows the series even when the pictures
    // were skipped.
    if (count > 0)
        updateTitle();
}

void HDRBatchExposureWidget::updateTitle()
{
    if (imageCount() == 0)
        return;
    QString title = m_pSeries->GetResultFileName(30);
    // In automatic grouping a result name "abc" and a first file "x.tif" give the title "abc_tif".
    // The run later takes its job titles from here.
    if (s_iMatchMode == 0)
        title += QLatin1Char('_') + fileEnding(m_pSeries->m_exposures.first()->GetFileName());
    setTitle(title);
}

// ---- The series -----------------------------------------------------------------------

bool HDRBatchExposureWidget::addExposure(CExposureBatch *image)
{
    if (!m_pSeries || !image)
        return false;
    // The series may take the call and still not grow. Comparing the counts treats that as a
    // refusal too, so false tells the caller that the image is still its own to delete.
    const int before = imageCount();
    // A batch series keeps every image of its size the user puts into it.
    if (!m_pSeries->AddGroupedExposure(image) || imageCount() == before)
        return false;
    refreshThumbnails(false);
    return true;
}

CExposure *HDRBatchExposureWidget::takeExposure(QLabel *label, bool deleteIt)
{
    // The label is resolved to its image, the image leaves the series, and the row is refreshed if
    // the new count falls on a step. Callers that need the row up to date force a refresh
    // afterwards.
    if (!label)
        return nullptr;
    // The image the slot shows, even when the slots lag behind the series
    // (a refresh that was not forced is skipped between its steps).
    const int slot = slotOf(label);
    if (slot < 0 || !m_pSeries)
        return nullptr;
    CExposure *image = m_vSlotImages[size_t(slot)];
    // Emptied at once because the refresh below may be skipped. The label may then still show the
    // picture, but slotOf gives -1 for it, so the image cannot be taken twice.
    m_vSlotImages[size_t(slot)] = nullptr;
    if (!m_pSeries->m_exposures.contains(image))
        return nullptr;
    // With deleteIt the pointer is no longer valid after this call, hence the null result.
    // Otherwise the image now belongs to the caller, who must put it into a series or delete it.
    m_pSeries->RemoveExposure(image, deleteIt, true);
    refreshThumbnails(false);
    return deleteIt ? nullptr : image;
}

void HDRBatchExposureWidget::updateFileList()
{
    // The list is emptied before the series is tested, so a call after releaseSeries loses the
    // file names. Callers test series() first.
    m_vFiles.clear();
    if (!m_pSeries)
        return;
    for (const CExposure *image : m_pSeries->m_exposures) {
        SExp entry;
        entry.path = image->GetFilePath();
        m_vFiles.append(entry);
    }
}

void HDRBatchExposureWidget::releaseSeries()
{
    // The slots point into the series, so they are emptied before it is deleted. m_vFiles holds
    // paths, not images, and is left for a later run.
    std::fill(m_vSlotImages.begin(), m_vSlotImages.end(), nullptr);
    delete m_pSeries;
    m_pSeries = nullptr;
}

float HDRBatchExposureWidget::similarityTo(CExposure *image)
{
    return m_pSeries && image ? m_pSeries->MatchScore(image) : 0.0f;
}

// Lets the hover slots turn their sender into a label. An empty slot gives null, the preview label
// is returned even before it has a picture.
QLabel *HDRBatchExposureWidget::findLabel(QObject *object) const
{
    if (!object)
        return nullptr;
    if (object == m_pPreviewLabel)
        return m_pPreviewLabel;
    const int slot = slotOf(object);
    return slot >= 0 ? m_vThumbnails[size_t(slot)] : nullptr;
}

// ---- Preview --------------------------------------------------------------------------

void HDRBatchExposureWidget::applyHdrOperator()
{
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty())
        return;
    // The fusion runs in a local, detached session that borrows the series for this call.
    CSession session;
    session.setDetached(true);
    session.adoptSeries(m_pSeries, false);
    static const float zero[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS] = {};
    const size_t values = size_t(MP_MAX_PARAMETER) * MP_MAX_PARAMETERSETS;
    const std::vector<float> &p = s_previewSettings.hdrParameters;
    // The vector stores the table row by row, so it can be read as rows of MP_MAX_PARAMETERSETS
    // values, but only at exactly the full size. Another size, such as the empty default, selects
    // the zero table.
    const auto *rows =
        p.size() == values ? reinterpret_cast<const float(*)[MP_MAX_PARAMETERSETS]>(p.data()) : zero;
    session.setHdrOperator(s_previewSettings.hdrKernel, rows);
    session.merge(false);
    // Takes the series out of the session before the session ends, as the widget goes on owning
    // it.
    session.adoptSeries(nullptr, false);
}

void HDRBatchExposureWidget::applyPostProcessingPreset()
{
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty())
        return;
    // Size and buffer must come from the same mode: the preview buffer goes with the preview size,
    // the main image with the full size.
    const bool preview = ExposurePreviewMode();
    const int w = preview ? m_pSeries->m_iPreviewWidth : m_pSeries->m_iWidth;
    const int h = preview ? m_pSeries->m_iPreviewHeight : m_pSeries->m_iHeight;
    const uint16_t *fused = preview ? m_pSeries->m_pPreviewImage : m_pSeries->m_pImage;
    if (!fused || w <= 0 || h <= 0)
        return;
    // Done before the preset is looked at: without a preset the fused image then stands as input,
    // and updatePreview shows it unprocessed.
    CPostProcessing::SetInputImage(fused, w, h, w, h, preview);
    CPostProcessing *preset = s_previewSettings.preset.get();
    if (!preset)
        return;
    // The preset may be one a dock shows: it gets its series and flag back.
    CExposureSeries *const previousSeries = preset->GetExposureSeries();
    CSession session;
    session.setDetached(true);
    session.adoptSeries(m_pSeries, false);
    session.setPostProcessing(preset);
    // Read once the preset is in the session and written back before it is taken out again, so
    // that the flag saved and restored is the one that goes with this preset.
    const bool previousForce = session.isForceUpdate();
    session.applyPreset(preset);
    preset->SetExposureSeries(m_pSeries);
    // The full size even on the thumbnail buffer, as the presets' own
    // thumbnails do: radii and sizes then scale down with the picture, so the
    // preview looks like the written result.
    preset->Process(m_pSeries->m_iWidth, m_pSeries->m_iHeight, preview);
    preset->SetExposureSeries(previousSeries);
    session.setForceUpdate(previousForce);
    session.setPostProcessing(nullptr);
    session.adoptSeries(nullptr, false);
}

void HDRBatchExposureWidget::updatePreview(bool recalculateHdr)
{
    // A hidden series, for instance one already processed, costs no calculation.
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty() || !isVisible())
        return;
    if (recalculateHdr)
        applyHdrOperator();
    const bool preview = ExposurePreviewMode();
    if (!(preview ? m_pSeries->m_pPreviewImage : m_pSeries->m_pImage))
        return;
    // The working image is shared through static calls of CPostProcessing, so the picture is
    // fetched right after this step, before another widget's preview replaces the input.
    applyPostProcessingPreset();
    QPixmap picture;
    if (CPostProcessing::CreateResultPixmap(&picture, false, preview))
        m_pPreviewLabel->setPixmap(picture);
}

// ---- Hover picture --------------------------------------------------------------------

void HDRBatchExposureWidget::labelEntered()
{
    // Before the window has connected the widget, and while a menu is open, hovering does nothing.
    // Entering the label that is already enlarged changes nothing either.
    if (!m_bConnected || s_bContextMenuOpen)
        return;
    QLabel *label = findLabel(sender());
    if (!label || label == s_pHoverTarget)
        return;
    const QPixmap picture = label->pixmap();
    QLabel *hover = hoverLabel();
    hover->setPixmap(picture);
    hover->setFixedSize(picture.size());
    hover->show();
    const QPoint global = mapToGlobal(label->pos());
    // Centres the picture above the label with a gap of 10 pixels. A 44 pixel wide label at (500,
    // 400) with a 300 x 200 picture gives x = 500 + 22 - 150 = 372 and y = 400 - 200 - 10 = 190.
    hover->move(global.x() + label->width() / 2 - hover->width() / 2, global.y() - hover->height() - 10);
    s_pHoverTarget = label;
}

void HDRBatchExposureWidget::labelLeft()
{
    if (!m_bConnected || s_bContextMenuOpen)
        return;
    QLabel *label = findLabel(sender());
    // Compared with the target so that a late leave of one label does not hide the picture of the
    // label entered after it.
    if (label && label == s_pHoverTarget)
        clearHover();
}

// ---- Context menu ---------------------------------------------------------------------

void HDRBatchExposureWidget::fillContextMenu(QMenu *menu, const QPoint &globalPos)
{
    m_pSelectedLabel = nullptr;
    // Without the window's connections the other entries would have no effect. Deactivating works
    // inside the widget itself, so it is offered already; in browser mode the menu stays empty.
    if (!m_bConnected) {
        if (!m_bBrowserMode)
            menu->addAction(m_pActDeactivate);
        return;
    }
    for (size_t i = 0; i < m_vThumbnails.size() && !m_pSelectedLabel; ++i) {
        QLabel *label = m_vThumbnails[i];
        if (!m_vSlotImages[i])
            continue;
        if (label->rect().contains(label->mapFromGlobal(globalPos)))
            m_pSelectedLabel = label;
    }
    const bool selected = m_pSelectedLabel != nullptr;
    const int count = imageCount();
    menu->addAction(m_pActOpen);
    menu->addSeparator();
    if (!m_bBrowserMode) {
        menu->addAction(m_pActDeactivate);
        menu->addAction(m_pActRemoveSeries);
    }
    menu->addSeparator();
    menu->addAction(m_pActNewSeries);
    // Moving the single image of a series would just leave an empty series behind, so at least two
    // are needed.
    m_pActNewSeries->setEnabled(selected && count > 1);
    menu->addSeparator();
    menu->addAction(m_pActCut);
    m_pActCut->setEnabled(selected);
    // Pasting needs a cut from another widget, and both series must have the same image size.
    bool paste = s_pCutSource && s_pCutLabel && s_pCutSource != this && m_pSeries;
    if (paste) {
        const CExposureSeries *source = s_pCutSource->series();
        paste = source && source->m_iWidth == m_pSeries->m_iWidth && source->m_iHeight == m_pSeries->m_iHeight;
    }
    menu->addAction(m_pActPaste);
    m_pActPaste->setEnabled(paste);
    menu->addAction(m_pActRemoveImage);
    m_pActRemoveImage->setEnabled(selected);
}

void HDRBatchExposureWidget::contextMenuEvent(QContextMenuEvent *event)
{
    clearHover();
    // Set while exec() runs, so that labels passed by the pointer do not raise the hover picture
    // over the menu.
    s_bContextMenuOpen = true;
    setChecked(true);
    QMenu menu(this);
    fillContextMenu(&menu, event->globalPos());
    // The chosen action's handlers run inside this call and this widget is used after it, so they
    // must not delete it. The window's handlers hide a removed series instead.
    menu.exec(event->globalPos());
    s_bContextMenuOpen = false;
    QGroupBox::contextMenuEvent(event);
}

void HDRBatchExposureWidget::contextMenuClicked()
{
    // m_pSelectedLabel was set by fillContextMenu for this menu and may be null. The entries that
    // pass it on are enabled only with a selected thumbnail.
    QObject *action = sender();
    if (action == m_pActOpen)
        emit openSeriesAsProject();
    else if (action == m_pActDeactivate)
        setChecked(false);
    else if (action == m_pActRemoveSeries)
        emit removeSeries();
    else if (action == m_pActNewSeries)
        emit createNewSeries(static_cast<HDRExposureLabel *>(m_pSelectedLabel));
    else if (action == m_pActCut)
        emit cutExposure(static_cast<HDRExposureLabel *>(m_pSelectedLabel));
    else if (action == m_pActPaste)
        emit pasteExposure();
    else if (action == m_pActRemoveImage)
        emit removeExposure(static_cast<HDRExposureLabel *>(m_pSelectedLabel));
}

void HDRBatchExposureWidget::OnPreviewDoubleClicked()
{
    if (m_bConnected)
        emit openSeriesAsProject();
}
