// The full-resolution compare window (see the header).
#include "tools/CSRCompareWindow.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <iostream>

#include "app/CShortcutManager.h"
#include "tools/CSuRe_Image.h"
#include "tools/CSuRe_InfoAera.h"
#include "tools/CSuRe_PageControls.h"
#include "tools/CSuRe_TopControls.h"

// Runs a modal comparison of two images that belong to the caller. Show stores the record in
// m_sData, resets the child widgets, runs the dialog or the test answer, and then drops the
// pictures and the pointers to them. While the window is open, update flags from the top controls
// pass through OnUpdate to the image widget, after which the controls are refreshed. showEvent
// asks for the first complete drawing, so Prepare has to come before the window is shown.
std::function<GUI::CDialog::EReturnValue(CSRCompareWindow &)> CSRCompareWindow::s_modalAnswer;

CSRCompareWindow::CSRCompareWindow(QWidget *parent) : GUI::CDialog(parent)
{
    setObjectName(QStringLiteral("super_resolution_compare_window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    // 85 percent of the primary screen, cut to whole pixels: 1920 x 1080 gives 1632 x 918. The
    // same screen size is assumed when Qt reports no primary screen.
    m_FixedSize = QSize(int(float(screenSize.width()) * 0.85f), int(float(screenSize.height()) * 0.85f));
    setFixedSize(m_FixedSize);

    auto *layout = new QVBoxLayout(this);
    m_pTopControls = new CSuRe_TopControls(this);
    layout->addWidget(m_pTopControls);
    m_pInfoArea = new CSuRe_InfoAera(this);
    layout->addWidget(m_pInfoArea);
    m_pImage = new CSuRe_Image(this);
    m_pImage->setMouseTracking(true);
    m_pImage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The only row with a stretch factor, so the image takes the height the control rows leave
    // over.
    layout->addWidget(m_pImage, 1);
    m_pPageControls = new CSuRe_PageControls(this);
    layout->addWidget(m_pPageControls);

    connect(m_pTopControls, &CSuRe_TopControls::SigUpdate, this, &CSRCompareWindow::OnUpdate);
    connect(m_pTopControls, &CSuRe_TopControls::SigDisplayModeChanged, m_pInfoArea, &CSuRe_InfoAera::OnSetInfo);
    m_sData = SSRCompareData();
}

QString CSRCompareWindow::OriginalCaption() const
{
    // Only a null title is replaced by the default; one that is empty but not null is used as it
    // stands.
    return m_sData.pszOriginalTitle.isNull() ? tr("Compare Window Original Image FAMILY_OSTREL")
                                             : m_sData.pszOriginalTitle;
}

QString CSRCompareWindow::ProcessedCaption() const
{
    return m_sData.pszProcessedTitle.isNull() ? tr("Compare Window Processed Image FAMILY_OSTREL")
                                              : m_sData.pszProcessedTitle;
}

void CSRCompareWindow::Prepare(const SSRCompareData &data)
{
    setWindowTitle(data.pszTitle.isNull() ? QStringLiteral("Compare view") : data.pszTitle);
    // Stored before the two resets, so whatever reads data() during them finds the new record and
    // not that of the last opening.
    m_sData = data;
    m_pTopControls->Reset();
    m_pImage->Reset();
    std::cout << "CSRCompareWindow::Show()-> Original: " << data.iOriginalWidth << " / " << data.iOriginalHeight
              << "    Zoomed: " << data.iProcessedWidth << " / " << data.iProcessedHeight << std::endl;
}

GUI::CDialog::EReturnValue CSRCompareWindow::Show(const SSRCompareData &data)
{
    Prepare(data);
    const GUI::CDialog::EReturnValue result = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
    // Comes while the record still holds the image pointers; they are cleared only afterwards.
    // Titles and sizes stay in m_sData and can be read after the run.
    m_pImage->ReleasePictures();
    // The images belong to the caller and are not kept past the run.
    m_sData.pOriginal = m_sData.pProcessed = nullptr;
    m_sData.pView = nullptr;
    return result;
}

void CSRCompareWindow::CreateShortcuts(CShortcutManager *manager)
{
    // A second call changes nothing, which also avoids a double connection that would click the
    // button twice per key press. If no shortcut was created, a later call tries again.
    if (!manager || m_pZoomShortcut)
        return;
    manager->setGroup(QStringLiteral("SRCompareWindow"));
    m_pZoomShortcut = manager->createShortcut(m_pTopControls, QStringLiteral("toggleZoom"), 0);
    if (m_pZoomShortcut)
        connect(m_pZoomShortcut, &QShortcut::activated, m_pTopControls->ZoomButton(), &QPushButton::click);
}

void CSRCompareWindow::OnDiscard()
{
    std::cout << "CSRCompareWindow::OnDiscard()" << std::endl;
    reject();
}

void CSRCompareWindow::OnAccept()
{
    std::cout << "CSRCompareWindow::OnAccept()" << std::endl;
    accept();
}

void CSRCompareWindow::OnUpdate(quint32 uiUpdateFlags)
{
    // The image goes first, so the controls are refreshed after it has taken in the change.
    m_pImage->Update(uiUpdateFlags);
    m_pTopControls->UpdateControls();
}

void CSRCompareWindow::showEvent(QShowEvent *event)
{
    adjustSize();
    // Each opening starts from the reset made in Prepare, so view, centring, backgrounds and radar
    // are all requested here, before the base class handles the event.
    m_pImage->Update(CSuRe_Image::eUPDATE_RESET_VIEW | CSuRe_Image::eUPDATE_INITIAL_CENTRE |
                     CSuRe_Image::eUPDATE_BACKGROUNDS | CSuRe_Image::eUPDATE_VIEW | CSuRe_Image::eUPDATE_RADAR);
    m_pTopControls->UpdateControls();
    GUI::CDialog::showEvent(event);
}
