// The stencil painter window (see the header): controls, preview, slots.
#include "painter/CStencilPainter.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>

#include "app/CShortcutManager.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/views/display_conversion.h"
#include "gui/CSlider.h"
#include "gui/HDRSlider.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/opacity_widgets.h"
#include "gui/section_frames.h"
#include "gui/security_query.h"
#include "gui/theme_icons.h"
#include "operators/painting/stencil_paint.h"
#include "session/session.h"
#include "painter/CStencilPainterRadarLabel.h"

// Ties a stencil view, a radar and a column of controls into one modal editor. The slots mostly
// follow one path: change the view or a flag, mark the cached pixmaps dirty where the picture is
// affected, then call UpdateAll, which reads the controls' state back from the view. Show must run
// first to provide the image and buffers; GetPixmap renders from them on demand and gives a null
// pixmap outside that time. The session's records enter through TakeSessionStencils and leave
// through CommitStencils, with m_bCommitting keeping the two from answering each other.
std::function<GUI::CDialog::EReturnValue(CStencilPainter &)> CStencilPainter::s_modalAnswer;

namespace {
constexpr float kMinRadius = SStencilData::kMinRadius;
constexpr float kMaxRadius = SStencilData::kMaxRadius;
// Only the gradient stops; the variation slider and both size sliders share them.
const char *const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";

// The tags make Qt treat the tooltip as rich text, which it wraps over several lines; plain text
// would stay on one long line.
QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// Returns the button so that creation and assignment fit one expression. Callers holding a
// COpacityPushButton ignore the result, since it comes back as the base type.
QPushButton *iconButton(QPushButton *button, int w, int h, const char *icon, bool checkable)
{
    button->setFixedSize(w, h);
    button->setCheckable(checkable);
    button->setIcon(GUI::ThemeIcon(icon));
    return button;
}

} // namespace

CStencilPainter::CStencilPainter(QWidget *parent, CSession *session) : GUI::CDialog(parent), m_pSession(session)
{
    setObjectName(QStringLiteral("stencil_painter_window"));
    // primaryScreen() is null when no screen is attached, so a fixed size stands in. At 1920 x
    // 1080 the window becomes 1632 x 918, and this size also gives the radar its proportions.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    m_iWidth = int(screenSize.width() * 0.85);
    m_iHeight = int(screenSize.height() * 0.85);
    setFixedSize(m_iWidth, m_iHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Stencil Painter"));
    // The controls must exist before Clear, which uses the view and several buttons without a null
    // check.
    CreateControls();
    Clear();
    if (m_pSession) {
        CPainterRecords &records = m_pSession->painterRecords();
        // The session may change its records while the painter exists. The guard ignores changes
        // the painter causes itself in CommitStencils; without it the view would be reset and
        // refilled in the middle of its own hand-over.
        connect(&records, &CPainterRecords::stencilsChanged, this, [this] {
            if (!m_bCommitting)
                TakeSessionStencils();
        });
        connect(&records, &CPainterRecords::stencilsCleared, this, [this] {
            if (!m_bCommitting)
                Clear();
        });
        // Picks up the records the session already holds, for which no signal will arrive.
        TakeSessionStencils();
    }
}

// Replaces the view's whole list, so stencils that were not committed are dropped. Records fill
// the slots from 0 without gaps.
void CStencilPainter::TakeSessionStencils()
{
    if (!m_pSession)
        return;
    m_pView->ResetAll();
    const std::vector<SStencilData> records = m_pSession->painterRecords().stencils();
    for (size_t i = 0; i < records.size(); ++i)
        m_pView->SetStencilData(int(i), records[i]);
    m_bPixmapsDirty = true;
    // A hidden window needs no refresh here, because showEvent updates everything when it opens.
    if (isVisible())
        UpdateAll();
}

// Collects the slots in use in slot order and leaves free ones out. Slot numbers are therefore not
// kept: slots 0 and 2 in use become records 0 and 1, and return as slots 0 and 1.
void CStencilPainter::CommitStencils()
{
    if (!m_pSession)
        return;
    std::vector<SStencilData> records;
    for (int i = 0; i < kStencilSlots; ++i)
        if (const CStencil *stencil = m_pView->Stencil(i); stencil && stencil->m_bInUse)
            records.push_back(stencil->m_Data);
    // Must be set before setStencils, whose change signals can arrive during the call, and cleared
    // right after, or later session changes would be ignored.
    m_bCommitting = true;
    m_pSession->painterRecords().setStencils(records);
    m_bCommitting = false;
}

// The child widgets go with their Qt parent; the two pixmap holders are plain pointers and have to
// be deleted here.
CStencilPainter::~CStencilPainter() { ReleaseBuffers(); }

// Builds the left view and the right column. The view comes first because the radar connects to
// it, and every connected slot runs through UpdateAll or its parts, which expect the complete set
// of controls. Nothing may therefore trigger those slots before this method has finished.
void CStencilPainter::CreateControls()
{
    auto *main = new QHBoxLayout(this);
    main->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *left = new QVBoxLayout;
    m_pView = new CStencilLabel(this);
    m_pView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    left->addWidget(m_pView);
    main->addLayout(left, 1);
    main->addSpacing(3);
    auto *right = new QVBoxLayout;
    right->setAlignment(Qt::AlignTop);
    main->addLayout(right);

    connect(m_pView, &CStencilLabel::SigUpdate, this, &CStencilPainter::OnUpdate);
    // The direct connection runs the slot inside the emit, so the dialog's mode flag is already
    // right when the view continues.
    connect(m_pView, &CStencilLabel::SigSetNewStencil, this, &CStencilPainter::OnSetNewStencil, Qt::DirectConnection);
    connect(m_pView, &CStencilLabel::SigToggleBestMatch, this, &CStencilPainter::OnToggleBestMatch);
    // Direct for the same reason: the dirty flag has to be set before the view next asks GetPixmap
    // for a picture.
    connect(m_pView, &CStencilLabel::SigCreatePixmap, this, &CStencilPainter::OnCreatePixmap, Qt::DirectConnection);

    // Section 1: radar, zoom, view switches.
    auto *general = new QGroupBox(tr("Allgemeine Elemente"), this);
    general->setFixedWidth(268);
    auto *generalLayout = new QVBoxLayout(general);
    m_pRadar = new CStencilPainterRadarLabel(this);
    // Gives the radar the window's aspect ratio at a width of 248. For a 1632 x 918 window, 248 *
    // 918 / 1632 is 139.5, which lround takes up to 140.
    m_pRadar->setFixedSize(248, int(std::lround(248.0 * m_iHeight / m_iWidth)));
    generalLayout->addWidget(m_pRadar, 0, Qt::AlignTop);
    // Radar input goes straight to the view, without passing through a slot of the dialog.
    connect(m_pRadar, &CStencilPainterRadarLabel::SigSetZoomCenter, m_pView, &CStencilLabel::OnSetZoomCenter);
    connect(m_pRadar, &CStencilPainterRadarLabel::SigWheel, m_pView, &CStencilLabel::OnWheel);
    m_pZoomSlider = new GUI::CSlider(this, tr("Zoom"), tr("-"), tr("+"));
    m_pZoomSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pZoomSlider->SetResetValueRelative(0.0f);
    m_pZoomSlider->SetTracking(true);
    m_pZoomSlider->setToolTip(tooltip(tr("tooltip Stencil Window Zoom")));
    connect(m_pZoomSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnZoomUpdated);
    generalLayout->addWidget(m_pZoomSlider);
    generalLayout->addSpacing(20);
    auto *variationRow = new QHBoxLayout;
    m_pShowVariation = iconButton(new QPushButton(this), 34, 34, "StencilShowVariation", true);
    m_pShowVariation->setToolTip(tooltip(tr("tooltip Stencil Window Show Variation")));
    connect(m_pShowVariation, &QPushButton::toggled, this, &CStencilPainter::OnEnableVariation);
    m_pVariationSlider = new HDRSlider(this, tr("-"), tr("+"));
    m_pVariationSlider->setGrooveGradient(QString::fromLatin1(kGroove));
    m_pVariationSlider->setFixedWidth(180);
    m_pVariationSlider->setSpinBoxVisible(false);
    // Matches the 0.5 that Clear gives m_fVariationIntensity.
    m_pVariationSlider->setDefaultValueRelative(0.5f);
    m_pVariationSlider->setToolTip(tooltip(tr("tooltip Stencil Window Variation Intensity")));
    connect(m_pVariationSlider, &HDRSlider::valueUpdated, this, &CStencilPainter::OnVariationIntensityUpdated);
    variationRow->addWidget(m_pShowVariation);
    variationRow->addWidget(m_pVariationSlider);
    generalLayout->addLayout(variationRow);
    generalLayout->addSpacing(4);
    auto *viewRow = new QHBoxLayout;
    m_pStencilActive = iconButton(new QPushButton(this), 76, 34, "StencilActive", true);
    m_pStencilActive->setToolTip(tooltip(tr("tooltip Stencil Window Stencil Active")));
    connect(m_pStencilActive, &QPushButton::toggled, this, &CStencilPainter::OnEnableStencils);
    m_pShowSourcesButton = iconButton(new QPushButton(this), 76, 34, "StencilShowSources", true);
    m_pShowSourcesButton->setToolTip(tooltip(tr("tooltip Stencil Window Show Sources")));
    connect(m_pShowSourcesButton, &QPushButton::toggled, this, &CStencilPainter::OnShowSources);
    viewRow->addWidget(m_pStencilActive);
    viewRow->addWidget(m_pShowSourcesButton);
    viewRow->addStretch();
    generalLayout->addLayout(viewRow);
    right->addWidget(general);

    // Section 2: new stencils and the whole list.
    m_pStencilsBox = new GUI::COpacityGroupBox(this);
    // UpdateControls replaces this text with the translated title and the stencil count.
    m_pStencilsBox->setTitle(QStringLiteral("Placeholder"));
    m_pStencilsBox->setFixedWidth(268);
    auto *stencilsLayout = new QVBoxLayout(m_pStencilsBox);
    auto *newRow = new QHBoxLayout;
    m_pNew = new GUI::COpacityPushButton(this);
    iconButton(m_pNew, 34, 34, "StencilNew", true);
    m_pNew->setToolTip(tooltip(tr("tooltip Stencil Window New Stencil")));
    connect(m_pNew, &QPushButton::toggled, this, &CStencilPainter::OnNewStencil);
    m_pNewSizeSlider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    m_pNewSizeSlider->SetGrooveGradient(QString::fromLatin1(kGroove));
    m_pNewSizeSlider->setFixedWidth(180);
    // The reset position comes from a default record, so it follows the default radius if that
    // changes.
    m_pNewSizeSlider->SetResetValueRelative(RadiusToRelative(SStencilData().fRadius));
    m_pNewSizeSlider->SetTracking(true);
    m_pNewSizeSlider->setToolTip(tooltip(tr("tooltip Stencil Window New Stencil Size")));
    connect(m_pNewSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnNewSizeUpdated);
    newRow->addWidget(m_pNew);
    newRow->addWidget(m_pNewSizeSlider);
    stencilsLayout->addLayout(newRow);
    auto *allRow = new QHBoxLayout;
    m_pRecalcAll = new GUI::COpacityPushButton(this);
    iconButton(m_pRecalcAll, 76, 34, "StencilRecalcAll", false);
    m_pRecalcAll->setToolTip(tooltip(tr("tooltip Stencil Window Recalc All")));
    connect(m_pRecalcAll, &QPushButton::clicked, this, &CStencilPainter::OnRecalcAll);
    m_pDeleteAll = new GUI::COpacityPushButton(this);
    iconButton(m_pDeleteAll, 76, 34, "StencilDeleteAll", false);
    m_pDeleteAll->setToolTip(tooltip(tr("tooltip Stencil Window Delete All")));
    connect(m_pDeleteAll, &QPushButton::clicked, this, &CStencilPainter::OnDeleteAll);
    allRow->addWidget(m_pRecalcAll);
    allRow->addWidget(m_pDeleteAll);
    allRow->addStretch();
    stencilsLayout->addLayout(allRow);
    right->addWidget(m_pStencilsBox);

    // Section 3: the selected stencil.
    m_pSelectedBox = new GUI::COpacityGroupBox(this);
    m_pSelectedBox->setTitle(tr("Selektierter Bereich"));
    m_pSelectedBox->setFixedWidth(268);
    auto *selectedLayout = new QVBoxLayout(m_pSelectedBox);
    m_pSizeSlider = new GUI::CSlider(this, tr("Größe"), tr("-"), tr("+"));
    m_pSizeSlider->SetGrooveGradient(QString::fromLatin1(kGroove));
    m_pSizeSlider->setFixedWidth(248);
    m_pSizeSlider->SetResetValueRelative(RadiusToRelative(SStencilData().fRadius));
    m_pSizeSlider->SetTracking(true);
    m_pSizeSlider->setToolTip(tooltip(tr("tooltip Stencil Window Stencil Size")));
    // Two signals split the work: each change while dragging only resizes, and the end of the
    // operation also runs the search, the overlap update and the sort.
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CStencilPainter::OnSizeUpdated);
    connect(m_pSizeSlider, &GUI::CSlider::SigControlFinished, this, &CStencilPainter::OnSizeUpdateFinished);
    selectedLayout->addWidget(m_pSizeSlider);
    auto *selectedRow = new QHBoxLayout;
    m_pBestMatch = new GUI::COpacityPushButton(this);
    iconButton(m_pBestMatch, 76, 34, "StencilBestMatch", false);
    m_pBestMatch->setToolTip(tooltip(tr("tooltip Stencil Window Best Match")));
    connect(m_pBestMatch, &QPushButton::clicked, this, &CStencilPainter::OnBestMatch);
    m_pDelete = new GUI::COpacityPushButton(this);
    iconButton(m_pDelete, 76, 34, "StencilDelete", false);
    m_pDelete->setToolTip(tooltip(tr("tooltip Stencil Window Delete")));
    connect(m_pDelete, &QPushButton::clicked, this, &CStencilPainter::OnDeleteSelected);
    selectedRow->addWidget(m_pBestMatch);
    selectedRow->addWidget(m_pDelete);
    selectedRow->addStretch();
    selectedLayout->addLayout(selectedRow);
    right->addWidget(m_pSelectedBox);

    // The expanding spacer takes the free height and keeps the finish section at the bottom.
    right->addSpacerItem(new QSpacerItem(248, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Section 4: finish.
    auto *finishFrame = new GUI::CGlobalSectionFrame(this);
    finishFrame->setFixedWidth(268);
    auto *finishLayout = new QVBoxLayout(finishFrame);
    m_pFinish = new QPushButton(tr("Beenden"), this);
    m_pFinish->setFixedSize(248, 34);
    m_pFinish->setToolTip(tooltip(tr("tooltip Stencil Window Finish")));
    connect(m_pFinish, &QPushButton::clicked, this, &CStencilPainter::OnFinish);
    finishLayout->addWidget(m_pFinish);
    right->addWidget(finishFrame, 0, Qt::AlignBottom);
}

QPushButton *CStencilPainter::NewButton() const { return m_pNew; }
QPushButton *CStencilPainter::DeleteButton() const { return m_pDelete; }
QPushButton *CStencilPainter::BestMatchButton() const { return m_pBestMatch; }
QGroupBox *CStencilPainter::StencilsBox() const { return m_pStencilsBox; }

// ------------------------------------------------------------------- Show

bool CStencilPainter::Show(const quint16 *image, int width, int height)
{
    // Stays false when the window never opens.
    bool result = false;
    if (image && width > 0 && height > 0) {
        // Counts in 64 bits: width x height x 3 overflows int for large images.
        const std::size_t pixels = std::size_t(width) * std::size_t(height);
        // Guards the byte size of the work buffer, three 16-bit values per pixel, before anything
        // is multiplied. A 6000 x 4000 image passes and needs 144,000,000 bytes there.
        bool buffers = pixels <= std::numeric_limits<std::size_t>::max() / (3 * sizeof(unsigned short));
        if (buffers) {
            // Frees what an earlier run may have left; the assignments below would otherwise lose
            // the old pixmap holders.
            ReleaseBuffers();
            try {
                m_Work.Create(pixels * 3);
                m_ARGB.Create(pixels);
                m_apPixmaps[0] = new SThreadSafePixmap;
                m_apPixmaps[1] = new SThreadSafePixmap;
            } catch (const std::bad_alloc &) {
                // Joins the failure path below, where ReleaseBuffers also frees whatever was
                // created before the exception.
                buffers = false;
            }
        }
        if (!buffers || !m_Work.GetData() || !m_ARGB.GetData()) {
            std::cout << "CStencilPainter::Show() -> Buffers not available for " << width << " x " << height << "."
                      << std::endl;
            ReleaseBuffers();
        } else {
            m_Image = SImageRef();
            // SImageRef holds a non-const pointer, hence the cast. GetPixmap only copies out of
            // this memory and paints in m_Work, so the caller's image stays unchanged; keep it
            // that way.
            m_Image.m_pData = const_cast<unsigned short *>(image);
            m_Image.m_iWidth = width;
            m_Image.m_iHeight = height;
            m_bPixmapsDirty = true;
            // Blocks until the window closes. GetPixmap works during this call because image and
            // buffers are both in place.
            const GUI::CDialog::EReturnValue answer = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
            result = answer != GUI::CDialog::eCONTROLLED_CLOSED;
            // What was painted stays, accepted or not.
            CommitStencils();
            ReleaseBuffers();
            // The caller's buffer may go once Show returns.
            m_Image.Clear();
            // Runs after the image reference is cleared, so the view no longer finds an image
            // through the dialog.
            m_pView->UpdateView();
        }
    }
    std::cout << "CStencilPainter::Show() -> Return value: " << (result ? 1 : 0) << std::endl;
    return result;
}

// Can be called repeatedly: deleting a null pointer does nothing, and each pointer is set to null
// after its delete. Afterwards GetPixmap returns a null pixmap instead of touching freed memory.
void CStencilPainter::ReleaseBuffers()
{
    for (SThreadSafePixmap *&p : m_apPixmaps) {
        delete p;
        p = nullptr;
    }
    m_ARGB.Destroy();
    m_Work.Destroy();
}

// Each opening starts with a fresh view, zoom and mode, but keeps the stencils and the display
// switches.
void CStencilPainter::showEvent(QShowEvent *event)
{
    m_pView->ResetView();
    m_bPixmapsDirty = true;
    m_bNewStencilMode = false;
    {
        // Without the blocker, unchecking the button would run OnNewStencil and with it UpdateAll,
        // before the initial zoom is set.
        const QSignalBlocker block(m_pNew);
        m_pNew->setChecked(false);
    }
    m_pView->SetInitialZoom();
    // Has to follow SetInitialZoom, so that resetting the slider returns to the zoom the window
    // opened with.
    m_pZoomSlider->SetResetValueRelative(m_pView->GetZoomRelative());
    UpdateAll();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

// Each flag is set before its button. A button whose state really changes emits toggled and runs
// its slot, which then stores the same value again and calls UpdateAll; in the constructor this
// happens for m_pStencilActive, which is created unchecked.
void CStencilPainter::Clear()
{
    m_pView->ResetAll();
    m_fVariationIntensity = 0.5f;
    m_Template = SStencilData();
    m_bShowVariation = false;
    m_pShowVariation->setChecked(false);
    m_bShowStencils = true;
    m_pStencilActive->setChecked(true);
    m_bShowSources = false;
    m_pShowSourcesButton->setChecked(false);
    m_pView->ResetView();
    m_bPixmapsDirty = true;
    m_bNewStencilMode = false;
    m_pNew->setChecked(false);
}

void CStencilPainter::SetStencilData(int index, const SStencilData &data)
{
    // Project values arrive unchecked: a huge radius would paint the whole
    // image over and over, a NaN would reach the engine.
    m_pView->SetStencilData(index, data.Sanitized());
    // Only invalidates the cache. No refresh happens here, so many records can be stored in a row
    // at little cost.
    m_bPixmapsDirty = true;
}

// The view comes first, since the controls show its zoom, count and selection. Call this after any
// change to the state; the slots here rely on it to bring view, radar and controls into step.
void CStencilPainter::UpdateAll()
{
    m_pView->UpdateView();
    m_pView->ConstrainAll();
    m_pView->update();
    m_pRadar->UpdateLayout();
    m_pRadar->update();
    UpdateControls();
}

// ----------------------------------------------------------------- pixmaps

QPixmap CStencilPainter::GetPixmap(int index)
{
    // Index 0 and 1 are valid; anything else, or a call outside Show, gives a null pixmap.
    if (index < 0 || index >= 2 || !m_Work.GetData() || !m_ARGB.GetData() || !m_apPixmaps[0] || !m_apPixmaps[1] || !HasImage())
        return QPixmap();
    // Both pictures are rendered together whichever index is asked for, so one dirty flag covers
    // the pair.
    if (m_bPixmapsDirty || m_apPixmaps[0]->pixmap.isNull() || m_apPixmaps[1]->pixmap.isNull()) {
        const int w = m_Image.m_iWidth, h = m_Image.m_iHeight;
        const std::size_t values = std::size_t(w) * std::size_t(h) * 3;
        for (int i = 0; i < 2; ++i) {
            // Each pass starts from a fresh copy of the image, so the paint of pass 0 does not
            // show in the unchanged picture of pass 1.
            std::memcpy(m_Work.GetData(), m_Image.m_pData, values * sizeof(unsigned short));
            if (i == 0) {
                if (m_bShowStencils) {
                    // In place, as the chain's stage paints: a source under an
                    // earlier target reads the corrected pixels there too.
                    const SStencilArrays &a = m_pView->BuildArrays();
                    MP_StencilPaint(a.count, a.dstX, a.dstY, a.radius, a.srcX, a.srcY, w, h, m_Work.GetData(),
                                    m_Work.GetData());
                }
                // Applied after the stencils, so the variation is computed from the corrected
                // pixels.
                if (m_bShowVariation)
                    MP_StencilCalcVariation(m_fVariationIntensity, w, h, m_Work.GetData(), m_Work.GetData());
            }
            MP_UI_ConvertRGB48ToARGB32(w, h, m_Work.GetData(), m_ARGB.GetData());
            // QImage wraps m_ARGB without copying it, with rows of 4 * w bytes. The second pass
            // overwrites that memory, so the pixmap has to be made before the loop goes on.
            const QImage image(reinterpret_cast<const uchar *>(m_ARGB.GetData()), w, h, 4 * w, QImage::Format_ARGB32);
            m_apPixmaps[i]->Create(&image);
            // Without the window's hand-off (no main window) convert here, on the GUI thread.
            if (m_apPixmaps[i]->pixmap.isNull())
                m_apPixmaps[i]->pixmap = QPixmap::fromImage(image);
        }
        m_bPixmapsDirty = false;
    }
    // QPixmap is implicitly shared, so the caller's copy stays valid after ReleaseBuffers deletes
    // the holder.
    return m_apPixmaps[index]->pixmap;
}

// ------------------------------------------------------------ radius maps

float CStencilPainter::RelativeToRadius(float t)
{
    // A straight line from slider position to radius: 0 gives the minimum, 0.5 the middle, 1 the
    // maximum. Positions outside 0 to 1 end at the nearer limit.
    return Helper::Clamp(kMinRadius + (kMaxRadius - kMinRadius) * t, kMinRadius, kMaxRadius);
}

float CStencilPainter::RadiusToRelative(float r)
{
    // The inverse of RelativeToRadius for radii within the limits. A radius below the minimum
    // gives 0 and one above the maximum gives 1; the outer clamp catches rounding.
    return Helper::Clamp((Helper::Clamp(r, kMinRadius, kMaxRadius) - kMinRadius) / (kMaxRadius - kMinRadius), 0.0f,
                         1.0f);
}

// ----------------------------------------------------------- the selected

void CStencilPainter::ApplySizeToSelected(bool finished)
{
    const int s = m_pView->GetSelectedIndex();
    // Null when nothing is selected; then the size change has no effect.
    CStencil *stencil = m_pView->Stencil(s);
    if (!stencil)
        return;
    stencil->m_Data.fRadius = RelativeToRadius(m_pSizeSlider->GetValueRelative());
    // A new size asks for a new source, so the automatic search is switched on again even if it
    // was off for this stencil.
    stencil->m_Data.bFindBestMatch = true;
    stencil->m_bInUse = true;
    if (finished) {
        m_pView->FindBestMatch(s);
        m_pView->UpdateOverlapping(s);
        // The sort must come last: s is a slot index, and after sorting it may name a different
        // stencil.
        m_pView->SortByRadius();
    }
    m_bPixmapsDirty = true;
}

void CStencilPainter::SetBestMatchOfSelected(bool toggle)
{
    const int s = m_pView->GetSelectedIndex();
    CStencil *stencil = m_pView->Stencil(s);
    if (!stencil)
        return;
    // With toggle the flag flips; without it the flag is always switched on. Switching it off
    // leaves the current source where it is, as only switching on starts a search.
    stencil->m_Data.bFindBestMatch = toggle ? !stencil->m_Data.bFindBestMatch : true;
    if (stencil->m_Data.bFindBestMatch) {
        m_pView->FindBestMatch(s);
        m_pView->UpdateOverlapping(s);
    }
}

// ------------------------------------------------------------------ slots

void CStencilPainter::OnUpdate() { UpdateAll(); }

void CStencilPainter::OnSetNewStencil(bool on)
{
    m_bNewStencilMode = on;
    // The view already knows the mode. An unblocked setChecked would run OnNewStencil, which
    // deselects everything when on and refreshes the whole window.
    const QSignalBlocker block(m_pNew);
    m_pNew->setChecked(on);
}

void CStencilPainter::OnCreatePixmap() { m_bPixmapsDirty = true; }

void CStencilPainter::OnZoomUpdated()
{
    // UpdateAll then writes the view's own zoom back to the slider, so the slider shows what the
    // view accepted.
    m_pView->SetZoomRelative(m_pZoomSlider->GetValueRelative());
    UpdateAll();
}

void CStencilPainter::OnEnableVariation(bool on)
{
    m_bShowVariation = on;
    m_bPixmapsDirty = true;
    UpdateAll();
}

void CStencilPainter::OnVariationIntensityUpdated()
{
    m_fVariationIntensity = Helper::Clamp(m_pVariationSlider->getValueRelative(), 0.0f, 1.0f);
    m_bPixmapsDirty = true;
    UpdateAll();
}

void CStencilPainter::OnEnableStencils(bool on)
{
    m_bShowStencils = on;
    m_bPixmapsDirty = true;
    UpdateAll();
}

void CStencilPainter::OnShowSources(bool on)
{
    m_bShowSources = on;
    m_bPixmapsDirty = true;
    UpdateAll();
}

void CStencilPainter::OnRecalcAll()
{
    const int n = m_pView->GetStencilCount();
    // An empty list skips the progress window and also the division by n below.
    if (n > 0) {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::addStage(19, false);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Neuberechnung"));
        const double t0 = MP_GetTime();
        int done = 0;
        // Visits every slot, because the ones in use need not be contiguous. Progress counts only
        // those: with 4 stencils, the second one finished reports 0.5, and free slots repeat the
        // last value.
        for (int i = 0; i < kStencilSlots; ++i) {
            if (m_pView->Stencil(i)->m_bInUse) {
                m_pView->FindBestMatch(i);
                m_pView->UpdateOverlapping(i);
                ++done;
            }
            HDRProgressThread::reportProgress(19, float(done) / float(n));
        }
        std::cout << "OnRecalcAll: " << MP_GetElapsedTime(t0) << " ms" << std::endl;
        // Holds the progress window for another quarter of a second; it goes when the block ends,
        // before UpdateAll.
        QThread::msleep(250);
    }
    UpdateAll();
}

void CStencilPainter::OnDeleteAll()
{
    if (GUI::SecurityQuery(this, tr("Alle Korrekturen löschen"), tr("Sollen alle Korrekturen wirklich gelöscht werden?"),
                           tr("Ja"), tr("Nein"), true, true)) {
        m_pView->ResetAll();
        m_bPixmapsDirty = true;
        UpdateAll();
    }
}

// Placing a new stencil and editing a selected one exclude each other, so entering the mode drops
// the selection. Leaving it selects nothing.
void CStencilPainter::OnNewStencil(bool on)
{
    if (on)
        m_pView->DeselectAll();
    m_bNewStencilMode = on;
    UpdateAll();
}

void CStencilPainter::OnNewSizeUpdated()
{
    // Changes only the template for stencils still to come, so the rendered preview stays valid
    // and is not marked dirty.
    m_Template.fRadius = RelativeToRadius(Helper::Clamp(m_pNewSizeSlider->GetValueRelative(), 0.0f, 1.0f));
    UpdateAll();
}

void CStencilPainter::OnSizeUpdated()
{
    ApplySizeToSelected(false);
    UpdateAll();
}

void CStencilPainter::OnSizeUpdateFinished()
{
    ApplySizeToSelected(true);
    UpdateAll();
}

void CStencilPainter::OnBestMatch()
{
    SetBestMatchOfSelected(false);
    UpdateAll();
}

void CStencilPainter::OnToggleBestMatch()
{
    SetBestMatchOfSelected(true);
    UpdateAll();
}

void CStencilPainter::OnDeleteSelected()
{
    if (GUI::SecurityQuery(this, tr("Korrektur löschen"), tr("Soll die ausgewählte Korrektur wirklich gelöscht werden?"),
                           tr("Ja"), tr("Nein"), true, true)) {
        m_pView->DeleteSelected();
        UpdateAll();
    }
}

// Ends the modal run; the commit to the session follows in Show.
void CStencilPainter::OnFinish() { accept(); }

// Mode 0 steps to the previous stencil, any other value to the next, as the shortcuts use it.
void CStencilPainter::OnSelectOther(int mode)
{
    m_pView->SelectOther(m_pView->GetSelectedIndex(), mode != 0);
    UpdateAll();
}

// idx packs a step size and a direction: idx / 4 selects 1, 5 or 10 pixels, idx % 4 left, right,
// up or down. For example, 6 gives factor 5 and direction 2, a move by (0, -5). CreateShortcuts
// builds the same numbers, so both must change together.
void CStencilPainter::OnMoveStencil(int idx)
{
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    if (idx < 0 || idx >= 12)
        return;
    const int factor = idx < 4 ? 1 : (idx < 8 ? 5 : 10);
    const int s = m_pView->GetSelectedIndex();
    if (CStencil *stencil = m_pView->Stencil(s)) {
        stencil->MoveTargetByPixels(kSteps[idx % 4][0] * factor, kSteps[idx % 4][1] * factor, m_pView->ImageWidth(),
                                    m_pView->ImageHeight());
        // The source was matched to the old position, so a moved target is searched again.
        if (stencil->m_bInUse) {
            m_pView->FindBestMatch(s);
            m_pView->UpdateOverlapping(s);
        }
    }
    m_bPixmapsDirty = true;
    UpdateAll();
}

// Both sliders get the step, since the shortcut serves both modes; UpdateControls enables at most
// one of them at a time.
void CStencilPainter::OnSizePlus()
{
    m_pNewSizeSlider->TriggerAction(1);
    m_pSizeSlider->TriggerAction(1);
}

void CStencilPainter::OnSizeMinus()
{
    m_pNewSizeSlider->TriggerAction(2);
    m_pSizeSlider->TriggerAction(2);
}

// The flag gates most shortcuts, and UpdateAll passes the change on to them.
void CStencilPainter::enterEvent(QEnterEvent *event)
{
    m_bMouseInside = true;
    UpdateAll();
    GUI::CDialog::enterEvent(event);
}

void CStencilPainter::leaveEvent(QEvent *event)
{
    // A leave towards a child of the dialog keeps the flag.
    if (!geometry().contains(QCursor::pos())) {
        // geometry() of a top-level window is in screen coordinates, like QCursor::pos(), so the
        // two compare directly.
        m_bMouseInside = false;
        UpdateAll();
    }
    GUI::CDialog::leaveEvent(event);
}

// --------------------------------------------------- controls, shortcuts

void CStencilPainter::UpdateControls()
{
    const bool editable = m_pView->IsEditable();
    const int count = m_pView->GetStencilCount();
    const bool any = count > 0;
    float opacity = 0.25f;
    bool newOn = false, newSizeOn = false, sizeOn = false, deleteOn = false, bestOn = false;
    if (editable) {
        // With all slots in use, no further stencil can be started.
        newOn = count < kStencilSlots;
        if (m_bNewStencilMode) {
            newSizeOn = true;
        } else if (const CStencil *s = m_pView->Stencil(m_pView->GetSelectedIndex())) {
            m_pSizeSlider->SetValueRelative(RadiusToRelative(s->m_Data.fRadius), true);
            sizeOn = deleteOn = true;
            // Offered only while the selected stencil's automatic search is off; otherwise a click
            // would change nothing in the flag.
            bestOn = !s->m_Data.bFindBestMatch;
        }
        opacity = 1.0f;
    }
    m_pZoomSlider->SetValueRelative(m_pView->GetZoomRelative(), true);
    // Repaints only on a change. update() merely schedules the paint, so the opacities set after
    // it are in place when the widgets draw.
    if (opacity != m_fOpacity) {
        m_fOpacity = opacity;
        for (QWidget *w : std::initializer_list<QWidget *>{m_pStencilsBox, m_pSelectedBox, m_pNew, m_pBestMatch,
                                                          m_pDelete, m_pRecalcAll, m_pDeleteAll})
            w->update();
        m_pStencilsBox->m_fOpacity = m_pSelectedBox->m_fOpacity = opacity;
        m_pNew->m_fOpacity = m_pBestMatch->m_fOpacity = m_pDelete->m_fOpacity = opacity;
        m_pRecalcAll->m_fOpacity = m_pDeleteAll->m_fOpacity = opacity;
        m_pNewSizeSlider->SetOpacity(opacity);
        m_pSizeSlider->SetOpacity(opacity);
    }
    m_pVariationSlider->setEnabledSilently(m_bShowVariation);
    {
        // Writing the value unblocked could emit valueUpdated, whose slot calls UpdateAll and so
        // leads back here.
        const QSignalBlocker block(m_pVariationSlider);
        m_pVariationSlider->setValueRelative(m_fVariationIntensity);
    }
    m_pNewSizeSlider->SetValueRelative(RadiusToRelative(m_Template.fRadius), true);
    m_pStencilsBox->setTitle(tr("Korrektureinheiten") + QStringLiteral("  ") +
                             QString::asprintf("( %i/%i )", count, kStencilSlots));
    m_pNew->setEnabled(newOn);
    m_pNewSizeSlider->SetEnabled(newSizeOn);
    m_pSizeSlider->SetEnabled(sizeOn);
    m_pDelete->setEnabled(deleteOn);
    m_pBestMatch->setEnabled(bestOn);
    // These two depend on the count alone, not on whether the view is editable.
    m_pRecalcAll->setEnabled(any);
    m_pDeleteAll->setEnabled(any);
    UpdateShortcuts();
}

// Runs once: a second call or a null manager does nothing, so no key gets two shortcuts.
void CStencilPainter::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager || m_bShortcutsCreated)
        return;
    manager->setGroup(QStringLiteral("StencilPainter"));
    const auto add = [&](const char *action, int kind, bool editOnly, auto slot) {
        QShortcut *shortcut = manager->createShortcut(this, QString::fromLatin1(action), kind);
        // An action the manager gives no shortcut for is left out of the list; Shortcut() then
        // returns null for it.
        if (!shortcut)
            return;
        shortcut->setParent(this);
        // Silent from the start; UpdateShortcuts at the end decides which ones may fire.
        shortcut->blockSignals(true);
        connect(shortcut, &QShortcut::activated, this, slot);
        m_Shortcuts.append({QString::fromLatin1(action), kind, shortcut, editOnly});
    };
    add("zoomIn", 0, false, [this] { m_pView->OnZoomIn(); });
    add("zoomOut", 0, false, [this] { m_pView->OnZoomOut(); });
    // click() does nothing on a disabled button, so these shortcuts follow the button's state.
    // With all slots used, newStencil has no effect.
    add("enableStencils", 0, false, [this] { m_pStencilActive->click(); });
    add("newStencil", 0, true, [this] { m_pNew->click(); });
    add("deleteSelected", 0, true, [this] { m_pDelete->click(); });
    add("sizePlus", 0, true, [this] { OnSizePlus(); });
    add("sizeMinus", 0, true, [this] { OnSizeMinus(); });
    add("selectPrevious", 0, true, [this] { OnSelectOther(0); });
    add("selectNext", 0, true, [this] { OnSelectOther(1); });
    static const char *const kMoves[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    for (int kind = 0; kind < 3; ++kind)
        for (int d = 0; d < 4; ++d) {
            // The encoding OnMoveStencil expects: moveRight with kind 2 is 2 * 4 + 1 = 9, a move
            // of 10 pixels to the right.
            const int idx = kind * 4 + d;
            add(kMoves[d], kind, true, [this, idx] { OnMoveStencil(idx); });
            // A held key moves once only, as each move also runs a search.
            if (QShortcut *s = Shortcut(QString::fromLatin1(kMoves[d]), kind))
                s->setAutoRepeat(false);
        }
    m_bShortcutsCreated = true;
    UpdateShortcuts();
}

// A linear search is enough for at most 21 entries. Action and kind together form the key, because
// the four move actions exist in three kinds.
QShortcut *CStencilPainter::Shortcut(const QString &action, int kind) const
{
    for (const SShortcutEntry &e : m_Shortcuts)
        if (e.action == action && e.kind == kind)
            return e.shortcut;
    return nullptr;
}

void CStencilPainter::UpdateShortcuts()
{
    // The constructor already reaches this through UpdateControls, before any shortcut exists.
    if (!m_bShortcutsCreated)
        return;
    const bool editable = m_pView->IsEditable();
    for (const SShortcutEntry &e : m_Shortcuts) {
        // Zoom works at all times, the stencil switch needs the mouse inside the dialog, and the
        // editing actions need an editable view as well.
        bool on;
        if (e.action == QLatin1String("zoomIn") || e.action == QLatin1String("zoomOut"))
            on = true;
        else if (!e.editOnly)
            on = m_bMouseInside;
        else
            on = m_bMouseInside && editable;
        e.shortcut->blockSignals(!on);
    }
}
