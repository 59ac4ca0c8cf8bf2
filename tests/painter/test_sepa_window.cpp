// The selective painter window around its model: opening and closing, the
// image view (zoom, mouse blocks, panning, what it shows), the overview, the
// mode row, the mask display panel and the small renderers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

#include "app/CShortcutManager.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/dock_host.h"
#include "gui/drawing_helpers.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_image.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_paint_controls.h"
#include "painter/sepa_panels.h"
#include "painter/sepa_radar.h"
#include "painter/sepa_renderers.h"
#include "session/session.h"

namespace {

// The mask most tests of this file paint on. SelectExposeNeg checks that the list entry it picks
// is really this one.
const CSePa_MaskDescription kExposeNeg(0, kSPExposeNeg);

// The window's host: a result and a merged image of one size.
struct SHost : IDockHost
{
    int w = 0, h = 0;
    // Rows follow one another without padding, with red, green and blue as three 16-bit values per
    // pixel.
    std::vector<quint16> result, source;
    // Set to false, the host reports a size of 0 x 0 and no buffer for the result, while the
    // merged image stays available.
    bool hasResult = true;

    const quint16 *resultImageBuffer(int *width, int *height) override
    {
        *width = hasResult ? w : 0;
        *height = hasResult ? h : 0;
        return hasResult && !result.empty() ? result.data() : nullptr;
    }
    const quint16 *hdrImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        return source.empty() ? nullptr : source.data();
    }
    void SetImage(const QImage &picture)
    {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        w = rgb.width();
        h = rgb.height();
        // The product is formed in size_t, so a large picture cannot overflow int before the
        // vector is sized.
        result.resize(std::size_t(w) * std::size_t(h) * 3u);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = rgb.pixel(x, y);
                quint16 *p = &result[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3u];
                // 257 spreads 8 bits evenly over 16: 255 becomes 65535. Shifting right by 8 gives
                // the old value back, for instance 200 * 257 = 51400 and 51400 >> 8 = 200, which
                // the brightness comparison further down relies on.
                p[0] = quint16(qRed(c) * 257);
                p[1] = quint16(qGreen(c) * 257);
                p[2] = quint16(qBlue(c) * 257);
            }
        source = result;
    }
    void SetPlain(int width, int height, QColor colour) { SetImage(Plain(width, height, colour)); }
    static QImage Plain(int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

QImage OldHouse()
{
    QImage image(QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"));
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing picture is
    // noted here and the null image is still returned.
    EXPECT_FALSE(image.isNull());
    return image;
}

void Mouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// A move never names a causing button; a drag is told apart by the buttons in held.
void Move(QWidget *w, const QPoint &p, Qt::MouseButtons held = Qt::NoButton)
{
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton, held);
}
void Press(QWidget *w, const QPoint &p, Qt::MouseButton b = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, p, b, b);
}
void Release(QWidget *w, const QPoint &p, Qt::MouseButton b = Qt::LeftButton)
{
    // After the release no button is held any more, so the button appears as the cause but not in
    // the state.
    Mouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}
// Sends the double click event alone. Qt delivers press, release, double click and release for a
// real one, so callers send the other three themselves where they matter.
void DoubleClick(QWidget *w, const QPoint &p, Qt::MouseButton b)
{
    Mouse(w, QEvent::MouseButtonDblClick, p, b, b);
}

// The flags of every SigUpdate of a sender.
template <typename T>
struct SFlags
{
    std::vector<quint32> seen;
    explicit SFlags(T *sender)
    {
        QObject::connect(sender, &T::SigUpdate, [this](quint32 f) { seen.push_back(f); });
    }
    // Looks for the exact value, not for a bit in it: an update with 37 does not count as 36.
    bool Has(quint32 f) const { return std::find(seen.begin(), seen.end(), f) != seen.end(); }
    int CountWithImage() const
    {
        // The lowest bit asks for a new image. An update with 33 is counted, one with 32 is not.
        return int(std::count_if(seen.begin(), seen.end(), [](quint32 f) { return (f & 1u) != 0; }));
    }
};

// The window opened without a modal loop on the host's image.
struct SOpenWindow
{
    // Declared before the window, which holds a pointer to it, so the window is destroyed first.
    SHost host;
    std::unique_ptr<CSelectivePainter> window;
    CSePa_Image *view = nullptr;

    explicit SOpenWindow(const QImage &picture)
    {
        // The effects read the core's lookup tables.
        static std::once_flag once;
        std::call_once(once, [] { MP_UI_Init("", 4); });
        host.SetImage(picture);
        window = std::make_unique<CSelectivePainter>(nullptr, &host);
        view = window->ImageView();
    }
    ~SOpenWindow()
    {
        // Closes a window the test left open, with the same pair of calls the tests use when they
        // close it themselves.
        if (window && window->isVisible()) {
            window->hide();
            window->FinishShow();
        }
    }
    // A failed open is reported in the test's output; the window's own
    // message box would wait for a click that never comes.
    bool Open()
    {
        QString error;
        const auto previous = CSelectivePainter::s_systemError;
        // The handler writes to a local variable, so the previous one has to be back in place
        // before this function returns on either path.
        CSelectivePainter::s_systemError = [&](const QString &text) { error = text; };
        // The preparing step of an opening without the modal loop, so the test keeps control and
        // can send its events one by one.
        const bool prepared = window->PrepareShow();
        CSelectivePainter::s_systemError = previous;
        EXPECT_TRUE(prepared) << error.toStdString();
        if (!prepared)
            return false;
        window->show();
        QApplication::processEvents();
        return true;
    }
    CSePa_Painter &Model() { return window->Painter(); }
    // Acts like a click on the mode button with this number, so asking for the mode in use would
    // switch back to navigation.
    void Mode(int buttonId) { window->PaintControls()->OnEdit(buttonId); }
    QPoint ViewCentre() const { return view->GetVisibleImageRect().center(); }
    void SelectExposeNeg()
    {
        GUI::CComboBox *selector = window->MaskControls()->Selector();
        selector->setCurrentIndex(3);
        // The assertion leaves this helper only. The calling test goes on, and its own checks fail
        // in turn if the list order has changed.
        ASSERT_EQ(Model().Masks().selected, kExposeNeg);
    }
};

} // namespace

// ------------------------------------------------------------ window

TEST(SePaWindow, FixedSizeIsNineTenthsOfTheScreenTruncated)
{
    // Where nine tenths is a whole number the result is one lower: 1920 gives 1727 instead of
    // 1728, and 1000 gives 899. The factor thus acts as slightly below 0.9 before the truncation.
    // With 1366 the product of 1229.4 simply loses its fraction.
    const struct {
        QSize screen, window;
    } cases[] = {{QSize(1920, 1080), QSize(1727, 971)},
                 {QSize(1366, 768), QSize(1229, 691)},
                 {QSize(1600, 1000), QSize(1439, 899)}};
    for (const auto &c : cases)
        EXPECT_EQ(CSelectivePainter::WindowSizeFor(c.screen), c.window) << c.screen.width();
    CSelectivePainter window;
    const QSize expected = CSelectivePainter::WindowSizeFor(QGuiApplication::primaryScreen()->geometry().size());
    // Equal minimum and maximum sizes are what makes the window fixed.
    EXPECT_EQ(window.minimumSize(), expected);
    EXPECT_EQ(window.maximumSize(), expected);
    EXPECT_EQ(window.windowModality(), Qt::WindowModal);
}

// The masks of a painter built with a session follow the session's series
// crop, at their own size.
TEST(SePaWindow, TheMasksFollowTheSessionsSeriesCrop)
{
    CSession session;
    CSelectivePainter window(nullptr, nullptr, &session);
    window.Painter().Create(QSize(200, 100));
    const QRectF relative(0.25, 0.1, 0.5, 0.8);
    // What the session announces after its series crop.
    emit session.seriesCropped(relative);
    // A second painter cropped directly gives the expected size, so the test does not repeat the
    // rounding rules of the crop. The later comparison with 200 x 100 makes sure that something
    // was cropped at all.
    CSePa_Painter twin;
    twin.Create(QSize(200, 100));
    ASSERT_TRUE(twin.Crop(relative));
    EXPECT_EQ(window.Painter().Masks().GetSize(), twin.Masks().GetSize());
    EXPECT_NE(window.Painter().Masks().GetSize(), QSize(200, 100));
    // No rectangle (an image without size): the masks stay.
    emit session.seriesCropped(QRectF());
    EXPECT_EQ(window.Painter().Masks().GetSize(), twin.Masks().GetSize());
}

// The window paints on the session's masks: they stay with the session when
// the window goes, and nothing of the window answers for them any longer.
TEST(SePaWindow, ItPaintsOnTheSessionsMasksAndStopsListeningWhenGone)
{
    CSession session;
    CMaskRecords &records = session.maskRecords();
    QStringList reports;
    CSelectivePainter::s_systemError = [&](const QString &text) { reports << text; };
    // The left edge at 0.5 plus the width of 0.6 reaches 1.1, beyond the right edge, so the masks
    // cannot follow this crop.
    const QRectF beyond(0.5, 0.0, 0.6, 0.5);
    {
        CSelectivePainter window(nullptr, nullptr, &session);
        EXPECT_EQ(&window.Painter().Records(), &records);
        window.Painter().Create(QSize(200, 100));
        emit session.seriesCropped(beyond);
        EXPECT_EQ(reports.size(), 1) << "masks that cannot follow are reported";
        // The failed crop leaves no usable masks, so new ones are created. Their size of 20 x 10
        // is then recognised after the window has gone.
        window.Painter().Create(QSize(20, 10));
    }
    EXPECT_TRUE(records.masks().IsCreated());
    EXPECT_EQ(records.masks().GetSize(), QSize(20, 10));
    emit session.seriesCropped(beyond);
    // The session's records still react to the crop and drop the masks. Only the report, which
    // came from the window, is missing.
    EXPECT_FALSE(records.masks().IsCreated());
    EXPECT_EQ(reports.size(), 1) << "no window: nobody reports";
    // The handler refers to the local list, so it is removed before the list goes out of scope.
    CSelectivePainter::s_systemError = nullptr;
}

TEST(SePaWindow, WithoutAResultItDoesNotOpenAndKeepsTheStoredMasks)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    const QPoint p = w.ViewCentre();
    Move(w.view, p);
    Press(w.view, p);
    Release(w.view, p);
    // Hiding and then finishing is how these tests close a window that was opened without Show.
    w.window->hide();
    w.window->FinishShow();
    ASSERT_TRUE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);

    QStringList reports;
    CSelectivePainter::s_systemError = [&](const QString &text) { reports << text; };
    w.host.hasResult = false;
    bool shown = false;
    // Would answer in place of the user if Show got as far as its modal step. The flag staying
    // false proves that it gave up earlier.
    CSelectivePainter::s_modalAnswer = [&](CSelectivePainter &) {
        shown = true;
        return GUI::CDialog::eACCEPTED;
    };
    EXPECT_FALSE(w.window->Show());
    // Both static hooks refer to locals of this test and are cleared before anything else can call
    // them.
    CSelectivePainter::s_modalAnswer = nullptr;
    CSelectivePainter::s_systemError = nullptr;
    EXPECT_FALSE(shown);
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(reports, QStringList{"A system error has occurred: Images are not available."});
    EXPECT_TRUE(w.Model().Masks().IsCreated());
    // The masks keep the size of the first opening, and the dab painted then is still recorded: a
    // failed opening must not cost the user any work.
    EXPECT_EQ(w.Model().Masks().GetSize(), QSize(1080, 720));
    EXPECT_TRUE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);
}

TEST(SePaWindow, ClosingWithTheButtonOrEscapeReturnsTrueAndAProgramCloseFalseOnAnyPage)
{
    SOpenWindow w(SHost::Plain(300, 200, QColor(90, 90, 90)));
    CSelectivePainter &window = *w.window;
    // Runs one step inside the window's modal loop. The zero timer fires once Show is processing
    // events, and capturing by reference works because run does not return before Show does.
    auto run = [&](const std::function<void()> &inside) {
        QTimer::singleShot(0, &window, [&] {
            QApplication::setActiveWindow(&window);
            // Key shortcuts work only in the active window, so the step waits for the activation
            // before it sends Escape.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            inside();
            // Without this, a step that fails to close the window would leave Show blocked for
            // ever.
            if (window.isVisible())
                window.CloseControlled(); // whatever the step left open
        });
        return window.Show();
    };
    EXPECT_TRUE(run([&] { QTest::mouseClick(window.PageControls()->CloseButton(), Qt::LeftButton); }));
    EXPECT_TRUE(run([&] { QTest::keyClick(&window, Qt::Key_Escape); }));

    // Escape on the texture selector's page returns to the image and keeps
    // the window open; the program's close closes it there too.
    bool stayed = false;
    // A close by the program gives false, and it has to do so from page 1 as well. The selector is
    // therefore opened a second time after Escape has led back to the image.
    EXPECT_FALSE(run([&] {
        window.CentralControls()->OnOpenSelector(0);
        EXPECT_EQ(window.CurrentPage(), 1);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(window.CurrentPage(), 0);
        stayed = window.isVisible();
        window.CentralControls()->OnOpenSelector(0);
        window.CloseControlled();
        EXPECT_FALSE(window.isVisible());
    }));
    EXPECT_TRUE(stayed);

    // The next opening starts on the image page, with both Escapes off.
    window.PaintControls()->OnEdit(0);
    EXPECT_TRUE(window.PaintControls()->EscapeShortcut()->isEnabled());
    EXPECT_TRUE(run([&] {
        EXPECT_EQ(window.CurrentPage(), 0);
        EXPECT_FALSE(window.CentralControls()->CloseShortcut()->isEnabled());
        EXPECT_FALSE(window.PaintControls()->EscapeShortcut()->isEnabled());
        EXPECT_EQ(window.Painter().GetMode(), 0);
        // With both page shortcuts off, Escape belongs to the window again and closes it, which
        // gives true.
        QTest::keyClick(&window, Qt::Key_Escape);
    }));
}

TEST(SePaWindow, AnotherSizeStartsEmptyMasksAndTheSameSizeKeepsThem)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    Move(w.view, w.ViewCentre());
    Press(w.view, w.ViewCentre());
    Release(w.view, w.ViewCentre());
    w.window->hide();
    w.window->FinishShow();
    ASSERT_TRUE(w.Open());
    // Reopening resets the selection to mask (0, 12) but keeps the contents, so the painted mask
    // is looked up by its own description.
    EXPECT_EQ(w.Model().Masks().selected, CSePa_MaskDescription(0, 12)); // the first of the list
    EXPECT_TRUE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);
    w.window->hide();
    w.window->FinishShow();
    // A result of another size makes the old masks useless, so the opening creates empty ones at
    // 200 x 100.
    w.host.SetPlain(200, 100, Qt::gray);
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Model().Masks().GetSize(), QSize(200, 100));
    EXPECT_FALSE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);
}

// The opening recalculates the first mask's result without announcing it
// (the host has those masks already); the user's next selection announces.
TEST(SePaWindow, OpeningDoesNotAnnounceItsFirstRecalculation)
{
    SOpenWindow w(OldHouse());
    int announced = 0;
    // Connected before the first opening; otherwise an announcement made during Open would go
    // unnoticed.
    QObject::connect(&w.Model(), &CSePa_Painter::SigResultChanged, [&] { ++announced; });
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Model().Masks().selected, CSePa_MaskDescription(0, 12));
    EXPECT_EQ(announced, 0);
    // The selection that follows an opening is the first change the host has to hear about, and it
    // counts exactly once.
    w.SelectExposeNeg();
    EXPECT_EQ(announced, 1);
    w.window->hide();
    w.window->FinishShow();
    // Reopened: again nothing for the opening, the same for later changes.
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(announced, 1);
    w.SelectExposeNeg();
    EXPECT_EQ(announced, 2);
}

// ------------------------------------------------------------ view geometry

TEST(SePaImage, ZoomLimitsCentringAndTheOneToOneStep)
{
    // 60 pixels wide and 1200 high: fitted by its height, the picture leaves room on both sides.
    SOpenWindow w(SHost::Plain(60, 1200, Qt::darkGray));
    ASSERT_TRUE(w.Open());
    CSePa_Image &v = *w.view;
    const QRect d = v.GetDrawRect();
    ASSERT_GT(d.width(), 100);
    // A narrow image is centred and stays so on that axis.
    EXPECT_LE(std::abs(v.GetImageRect().center().x() - d.center().x()), 1);
    // Across, the image still fits at 1.5, so the wanted 0.1 is replaced by the middle. Down, the
    // image is larger than the view and the centre may move up.
    v.SetZoom(QPointF(0.1, 0.3), 1.5f);
    EXPECT_DOUBLE_EQ(v.GetZoomCentre().x(), 0.5);
    EXPECT_LT(v.GetZoomCentre().y(), 0.5);

    // The largest zoom: about ten widget pixels per image pixel; a step past
    // it stays there.
    v.SetZoom(QPointF(0.5, 0.5), 1000.0f);
    EXPECT_FLOAT_EQ(v.GetZoom(), v.GetMaxZoom());
    EXPECT_NEAR(v.GetDisplayScale(), 10.0f, 0.3f);
    EXPECT_FLOAT_EQ(v.GetZoomRelative(), 1.0f);
    // 120 is one notch of a usual mouse wheel in Qt's units, and the sign gives the direction.
    v.OnWheel(120);
    EXPECT_FLOAT_EQ(v.GetZoom(), v.GetMaxZoom());

    // Out from 1 stays at 1.
    v.SetZoom(QPointF(0.5, 0.5), 1.0f);
    v.OnZoomOut();
    EXPECT_FLOAT_EQ(v.GetZoom(), 1.0f);
    v.OnWheel(-120);
    EXPECT_FLOAT_EQ(v.GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(v.GetZoomRelative(), 0.0f);

    // 1:1 from a centre at the edge zooms around the middle.
    v.SetZoom(QPointF(1.0, 0.3), 1.0f);
    v.OnZoom1To1();
    EXPECT_FLOAT_EQ(v.GetZoom(), v.GetZoomForScale(1.0f));
    EXPECT_NEAR(v.GetDisplayScale(), 1.0f, 0.05f);
    EXPECT_DOUBLE_EQ(v.GetZoomCentre().x(), 0.5);
    EXPECT_DOUBLE_EQ(v.GetZoomCentre().y(), 0.5);
}

TEST(SePaImage, AnImageUnderATenthOfTheViewCannotZoomAndSitsAtTheStart)
{
    SOpenWindow w(SHost::Plain(96, 64, Qt::gray));
    // The usual size depends on the screen the test runs on. The fixed one guarantees a view
    // larger than ten times the picture, that is more than 960 x 640.
    w.window->setFixedSize(1727, 1100); // the view of a large screen's window
    ASSERT_TRUE(w.Open());
    ASSERT_GT(w.view->GetDrawRect().width(), 960);
    ASSERT_GT(w.view->GetDrawRect().height(), 640);
    // Fitted to this view, the picture is already shown at more than ten times its size. The range
    // of zooms shrinks to the single value 1, and the relative zoom has to give 0 for it.
    EXPECT_FLOAT_EQ(w.view->GetMaxZoom(), 1.0f);
    EXPECT_FLOAT_EQ(w.view->GetZoomRelative(), 0.0f);
    w.window->MainControls()->Update(0);
    // A slider position of 0.7 has no range to act on, so the zoom stays where it is.
    w.view->SetZoomRel(0.7f);
    EXPECT_FLOAT_EQ(w.view->GetZoom(), 1.0f);
}

TEST(SePaImage, AVeryLongImageDrawsNothingAndThrowsNothing)
{
    // A picture a thousand times wider than high: fitted into a width of 900 its height would be
    // 20 * 900 / 20000 = 0.9, less than one pixel.
    SOpenWindow w(SHost::Plain(20000, 20, Qt::gray));
    ASSERT_TRUE(w.Open());
    w.window->OnUpdate(3);
    // repaint paints at once, so a failure in the paint code shows here and not in some later
    // event loop.
    w.view->repaint();
    w.window->MainControls()->Radar()->repaint();
    Move(w.view, QPoint(10, 10));
    Press(w.view, QPoint(10, 10));
    Release(w.view, QPoint(10, 10));
    // Reaching this line is the result: none of the paints and mouse events above threw or
    // crashed.
    SUCCEED();
}

// ------------------------------------------------------------ view mouse

TEST(SePaImage, AddClickStampsOneDabAndTheReleaseRefreshesTheImage)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    SFlags<CSePa_Image> flags(w.view);
    const QPoint p = w.ViewCentre();
    Move(w.view, p);
    // 36 is 32 + 4 and lacks the lowest bit, so moving the brush does not ask for a new image.
    EXPECT_TRUE(flags.Has(36));
    Press(w.view, p);
    // The press alone already stamps the dab, without any movement.
    EXPECT_EQ(w.Model().GetDabCount(), 1);
    EXPECT_EQ(w.Model().GetBlock(), CSePa_Painter::Block_Draw);
    // Cleared so that the following comparison covers the release alone. It must send a single
    // update, with just the image bit.
    flags.seen.clear();
    Release(w.view, p);
    EXPECT_EQ(flags.seen, std::vector<quint32>{1});
    EXPECT_EQ(w.Model().GetBlock(), CSePa_Painter::Block_None);
}

TEST(SePaImage, ExposeNegStrokeBrightensTheShownPixelsUnderItOnly)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    // The stroke runs from a quarter to half of the visible width in steps of 3 pixels, which
    // leaves a large part of the picture unpainted for the comparison.
    const QRect vis = w.view->GetVisibleImageRect();
    const int y = vis.center().y();
    Move(w.view, QPoint(vis.left() + vis.width() / 4, y));
    Press(w.view, QPoint(vis.left() + vis.width() / 4, y));
    for (int x = vis.left() + vis.width() / 4; x <= vis.left() + vis.width() / 2; x += 3)
        Move(w.view, QPoint(x, y), Qt::LeftButton);
    Release(w.view, QPoint(vis.left() + vis.width() / 2, y));
    ASSERT_GT(w.Model().GetDabCount(), 3);

    const QImage shown = w.view->GetDisplayImage().copy(); // the view reuses its pixels
    const SImageRef base = w.Model().GetBaseImage();
    // The displayed image has the size of the base image, so both can be compared at the same
    // coordinates.
    ASSERT_EQ(shown.size(), QSize(base.m_iWidth, base.m_iHeight));
    // Sums the three channels after reducing them to 8 bits, which puts the 16-bit base on the
    // same scale as the displayed pixels.
    auto baseGrey = [&](int x, int yy) {
        const quint16 *p = base.m_pData + (std::size_t(yy) * std::size_t(base.m_iWidth) + std::size_t(x)) * 3u;
        return (p[0] >> 8) + (p[1] >> 8) + (p[2] >> 8);
    };
    auto shownGrey = [&](int x, int yy) {
        const QRgb c = shown.pixel(x, yy);
        return qRed(c) + qGreen(c) + qBlue(c);
    };
    // Where the stroke left its mask the shown pixels are brighter than the
    // picture as opened; where it left none they are the same.
    const TSePa_MaskBuffer *mask = w.Model().Masks().GetBuffer(kExposeNeg);
    int under = 0, brighter = 0, outside = 0, unchanged = 0;
    QPoint mid(-1, -1);
    for (int yy = 0; yy < base.m_iHeight; yy += 2)
        for (int x = 0; x < base.m_iWidth; x += 2) {
            const int m = mask->GetPixel(x, yy), s = shownGrey(x, yy), b = baseGrey(x, yy);
            // Pixels above 40000 count as painted and those at exactly 0 as untouched. The soft
            // edge between them is left out of both counts.
            if (m > 40000) {
                ++under;
                brighter += s > b;
                // Remembers the first painted pixel that is clearly brighter, by at least 7 in the
                // sum of the channels. The right button checks below need a place where base and
                // painted picture differ.
                if (s > b + 6 && mid.x() < 0)
                    mid = QPoint(x, yy);
            } else if (m == 0) {
                ++outside;
                unchanged += s == b;
            }
        }
    ASSERT_GT(under, 100);
    // Nine in ten is enough for the painted part, as a pixel that is already white cannot get
    // brighter. Outside the stroke every sampled pixel has to match.
    EXPECT_GT(brighter, under * 9 / 10);
    EXPECT_EQ(unchanged, outside);
    ASSERT_GE(mid.x(), 0);

    // The right button shows the picture as opened and pans; its release
    // returns to the painted one.
    SFlags<CSePa_Image> flags(w.view);
    const QPoint p = vis.center();
    // Showing the base and panning begin with the same press, and the release below ends both.
    Press(w.view, p, Qt::RightButton);
    EXPECT_TRUE(w.view->IsShowingBase());
    EXPECT_TRUE(w.view->IsPanning());
    const QRgb atBase = w.view->GetDisplayImage().pixel(mid);
    EXPECT_EQ(qRed(atBase) + qGreen(atBase) + qBlue(atBase), baseGrey(mid.x(), mid.y()));
    Release(w.view, p, Qt::RightButton);
    ASSERT_FALSE(flags.seen.empty());
    // The last update has to carry the image bit, or the view would go on showing the base
    // picture.
    EXPECT_TRUE(flags.seen.back() & 1u);
    EXPECT_FALSE(w.view->IsShowingBase());
    const QRgb painted = w.view->GetDisplayImage().pixel(mid);
    EXPECT_GT(qRed(painted) + qGreen(painted) + qBlue(painted), baseGrey(mid.x(), mid.y()));
}

// The view keeps the unchanged picture and overlay scaled between paints: a
// kept copy shows what drawing them anew shows, and a stroke that redraws the
// overlay in place shows at the next paint.
TEST(SePaImage, KeptScaledLayersShowTheSamePixelsAndFollowAStroke)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    const QRect vis = w.view->GetVisibleImageRect();
    const QPoint start(vis.left() + vis.width() / 8, vis.center().y());
    const QPoint end(vis.right() - vis.width() / 8, vis.center().y());
    // Parks the brush at the far end, so that its outline does not cover the start pixel compared
    // later.
    Move(w.view, end);
    // The first grab may draw the scaled layers anew, and the second can use the kept ones. Equal
    // pictures show that keeping them does not alter the result.
    const QImage drawn = w.view->grab().toImage(), kept = w.view->grab().toImage();
    EXPECT_EQ(drawn, kept);
    EXPECT_EQ(w.view->grab().toImage(), kept);

    Move(w.view, start);
    Press(w.view, start);
    for (int x = start.x(); x <= end.x(); x += 6)
        Move(w.view, QPoint(x, start.y()), Qt::LeftButton);
    // Taken before the release: the overlay is redrawn in place during the stroke, and the kept
    // scaled copy has to notice that.
    const QImage stroked = w.view->grab().toImage();
    EXPECT_EQ(w.view->grab().toImage(), stroked);
    EXPECT_NE(stroked.pixel(start), kept.pixel(start));
    Release(w.view, end);
}

TEST(SePaImage, DoubleClicksFillOnceAndZoomOnlyWithTheirButton)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    const QPoint p = w.ViewCentre();

    // Fill: the double click fills once, then zooms to 1:1.
    w.Mode(6);
    ASSERT_EQ(w.Model().GetMode(), CSePa_Painter::Mode_Fill);
    SFlags<CSePa_Image> flags(w.view);
    // Press, release, double click and release is the order in which Qt reports a real double
    // click.
    Press(w.view, p);
    Release(w.view, p);
    DoubleClick(w.view, p, Qt::LeftButton);
    Release(w.view, p);
    // A fill refreshes the image, so a single update with the image bit means that the second
    // click did not fill again.
    EXPECT_EQ(flags.CountWithImage(), 1);
    EXPECT_FLOAT_EQ(w.view->GetZoom(), w.view->GetZoomForScale(1.0f));
    EXPECT_GT(w.view->GetZoom(), 1.0f);
    // Back to the fitted view, so that the zoom checks for the Add mode start from 1.
    w.view->SetZoom(QPointF(0.5, 0.5), 1.0f);

    // Add: the left double click draws and does not zoom; the right one zooms.
    w.Mode(0);
    // Asked for again because the visible image area depends on the zoom, which has changed since
    // p was taken.
    const QPoint q = w.ViewCentre();
    Move(w.view, q);
    Press(w.view, q);
    Release(w.view, q);
    DoubleClick(w.view, q, Qt::LeftButton);
    Release(w.view, q);
    EXPECT_FLOAT_EQ(w.view->GetZoom(), 1.0f);
    DoubleClick(w.view, q, Qt::RightButton);
    Release(w.view, q, Qt::RightButton);
    EXPECT_GT(w.view->GetZoom(), 1.0f);
}

TEST(SePaImage, APickReleasedBesideTheImageEndsTheBlockWithoutPicking)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(5);
    ASSERT_EQ(w.Model().GetMode(), CSePa_Painter::Mode_Pick);
    const QPoint p = w.ViewCentre();
    Move(w.view, p);
    Press(w.view, p);
    EXPECT_EQ(w.Model().GetBlock(), CSePa_Painter::Block_Pick);
    // The point lies outside the widget itself. The block must end there too, or the painter would
    // stay in the pick.
    Release(w.view, QPoint(-4, -4));
    EXPECT_EQ(w.Model().GetBlock(), CSePa_Painter::Block_None);
    EXPECT_FALSE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);

    // Released inside, the pick fills the mask.
    Move(w.view, p);
    Press(w.view, p + QPoint(1, 0));
    Release(w.view, p + QPoint(1, 0));
    EXPECT_TRUE(w.Model().Masks().GetBuffer(kExposeNeg)->pParam->bOccupied);
}

TEST(SePaImage, PanningHidesTheBrushPastThreePixelsAndRepaintsFollowTheFlags)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.SelectExposeNeg();
    w.Mode(0);
    const QPoint p = w.ViewCentre();
    Press(w.view, p, Qt::RightButton);
    // The pointer has moved by about 2.8 pixels, which is not yet a pan. The sum of both axes
    // would be 4, so that is not what is compared. The next point is exactly 3 away and counts.
    Move(w.view, p + QPoint(2, 2), Qt::RightButton);
    EXPECT_FALSE(w.view->IsPanMoved());
    Move(w.view, p + QPoint(3, 0), Qt::RightButton);
    EXPECT_TRUE(w.view->IsPanMoved());
    Release(w.view, p + QPoint(3, 0), Qt::RightButton);
    EXPECT_FALSE(w.view->IsPanMoved());
    EXPECT_FALSE(w.view->IsPanning());

    Move(w.view, p);
    Move(w.view, p + QPoint(4, 0));
    // 32 asks for the brush alone, so only its region is repainted. In 33 the image bit is added,
    // and the whole view has to follow.
    w.view->UpdateView(32);
    const QRegion brush = w.view->GetBrushRegion();
    ASSERT_FALSE(brush.isEmpty());
    EXPECT_EQ(w.view->GetLastRepaint(), brush);
    EXPECT_NE(w.view->GetLastRepaint(), QRegion(w.view->rect()));
    w.view->UpdateView(33);
    EXPECT_EQ(w.view->GetLastRepaint(), QRegion(w.view->rect()));
}

// ------------------------------------------------------------ overview

TEST(SePaRadar, OutlineCrossPressAndEmptyPicture)
{
    SOpenWindow w(SHost::Plain(400, 200, QColor(40, 40, 120)));
    ASSERT_TRUE(w.Open());
    CSePa_Radar *radar = w.window->MainControls()->Radar();
    ASSERT_FALSE(radar->pixmap().isNull());
    const QRect picture = radar->PictureRect();
    ASSERT_GT(picture.width(), 100);

    // At zoom 1 the outline runs one pixel inside the picture's right and
    // bottom edges.
    EXPECT_EQ(radar->ZoomAreaRect(), QRect(picture.topLeft(), picture.bottomRight()));
    // Drawn pixels are checked as well as the rectangle, because the outline's place also depends
    // on how it is painted.
    QImage shot = radar->grab().toImage();
    const int cy = picture.center().y(), cx = picture.center().x();
    EXPECT_EQ(shot.pixel(picture.right() - 1, cy), qRgb(255, 255, 255));
    EXPECT_NE(shot.pixel(picture.right(), cy), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(cx, picture.bottom() - 1), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(picture.left(), cy), qRgb(255, 255, 255));
    EXPECT_NE(shot.pixel(cx, cy), qRgb(255, 255, 255));

    // A tiny area: a cross at its centre instead.
    radar->OnSetZoomAera(Helper::CRectF(0.5, 0.5, 0.005, 0.005));
    ASSERT_FALSE(GUI::IsRectLargerThan(radar->ZoomAreaRect(), QSize(5, 5)));
    shot = radar->grab().toImage();
    const QRect r = radar->ZoomAreaRect();
    EXPECT_EQ(shot.pixel((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), qRgb(255, 255, 255));
    // The outline checked before has gone from this place: the cross replaces it and is not drawn
    // on top of it.
    EXPECT_NE(shot.pixel(picture.right() - 1, cy), qRgb(255, 255, 255));

    // A press beside the picture asks for a centre outside 0..1; the view
    // keeps its own inside.
    w.view->SetZoom(QPointF(0.5, 0.5), 4.0f);
    QSignalSpy centres(radar, &CSePa_Radar::SigSetZoomCenter);
    Press(radar, QPoint(0, 0));
    Release(radar, QPoint(0, 0));
    ASSERT_EQ(centres.count(), 1);
    const QPointF asked = centres.at(0).at(0).toPointF();
    // The picture is wide and centred in the label, so the label's top corner lies above it and
    // the position relative to it is negative.
    EXPECT_LT(asked.y(), 0.0);
    const QPointF c = w.view->GetZoomCentre();
    EXPECT_GT(c.x(), 0.0);
    EXPECT_GT(c.y(), 0.0);
    // The view has followed the press towards the top left but stopped where its visible part
    // still lies inside the image.
    EXPECT_LT(c.x(), 0.5);
    EXPECT_LT(c.y(), 0.5);
    EXPECT_FALSE(radar->IsPressed());

    // Without a pixmap there is no picture to draw.
    ClearLabelPixmap(radar);
    EXPECT_TRUE(radar->PictureRect().isNull());
    radar->repaint();
}

// ------------------------------------------------------------ panels

TEST(SePaPanels, ModeRowSetsTheModeItsFlagsAndItsEscape)
{
    SOpenWindow w(SHost::Plain(300, 200, Qt::gray));
    ASSERT_TRUE(w.Open());
    CSePa_PaintControls *controls = w.window->PaintControls();
    SFlags<CSePa_PaintControls> flags(controls);
    QShortcut *escape = controls->EscapeShortcut();
    EXPECT_FALSE(escape->isEnabled());

    // Button numbers and modes are two different series, for example button 6 sets mode 8. The
    // flags are those expected in the single update after each click.
    const struct {
        int button, mode;
        quint32 flags;
    } cases[] = {{6, 8, 0}, {5, 6, 8}, {0, 1, 4}, {3, 4, 4}};
    for (const auto &c : cases) {
        flags.seen.clear();
        QTest::mouseClick(controls->ModeButton(c.button), Qt::LeftButton);
        EXPECT_EQ(w.Model().GetMode(), c.mode) << c.button;
        EXPECT_EQ(flags.seen, std::vector<quint32>{c.flags}) << c.button;
        EXPECT_TRUE(controls->ModeButton(c.button)->isChecked());
        EXPECT_TRUE(escape->isEnabled());
    }
    // The checked button again: navigation.
    flags.seen.clear();
    // Button 3 is the last of the table and still checked, so this click releases it: mode 0, no
    // refresh flags and no Escape.
    QTest::mouseClick(controls->ModeButton(3), Qt::LeftButton);
    EXPECT_EQ(w.Model().GetMode(), 0);
    EXPECT_EQ(flags.seen, std::vector<quint32>{0});
    EXPECT_FALSE(escape->isEnabled());

    // Escape stops painting and unchecks every button.
    QTest::mouseClick(controls->ModeButton(1), Qt::LeftButton);
    // The signal is emitted directly, so this step does not depend on the window having the
    // keyboard focus.
    emit escape->activated();
    EXPECT_EQ(w.Model().GetMode(), 0);
    EXPECT_FALSE(escape->isEnabled());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(controls->ModeButton(i)->isChecked()) << i;
}

TEST(SePaPanels, MaskDisplayOverrideColoursAndTheirDefaults)
{
    SOpenWindow w(SHost::Plain(300, 200, Qt::gray));
    CSePa_MaskDisplayControls *d = w.window->MaskDisplayControls();
    EXPECT_FLOAT_EQ(d->GetMaskOpacity(), 0.5f);
    EXPECT_EQ(d->GetMaskColor(), QColor(224, 224, 32));
    EXPECT_TRUE(d->ColorButtons()->button(3)->isChecked());

    // Minimum twice: back to the slider's opacity; minimum then maximum:
    // the override stays on at 1.
    d->OnOpacityOverwriteMin();
    // The slider still stands at 0.5; the override only covers it. That is why the second call can
    // return to 0.5 without anything having been stored.
    EXPECT_FLOAT_EQ(d->GetMaskOpacity(), 0.0f);
    d->OnOpacityOverwriteMin();
    EXPECT_FALSE(d->IsOverrideOn());
    EXPECT_FLOAT_EQ(d->GetMaskOpacity(), 0.5f);
    d->OnOpacityOverwriteMin();
    // Maximum after minimum is a change of the override, not its end: the value goes from 0 to 1
    // and the override stays on. Only the same call twice ends it.
    d->OnOpacityOverwriteMax();
    EXPECT_TRUE(d->IsOverrideOn());
    EXPECT_FLOAT_EQ(d->GetMaskOpacity(), 1.0f);

    const struct {
        int index;
        QColor colour;
    } colours[] = {{0, QColor(255, 255, 255)}, {1, QColor(255, 32, 32)}, {5, QColor(48, 224, 224)},
                   {7, QColor(192, 32, 192)},  {8, QColor(255, 255, 255)}, {-1, QColor(255, 255, 255)}};
    // 8 and -1 lie outside the list of colours and give white, so an index out of range still
    // yields a usable colour.
    for (const auto &c : colours)
        EXPECT_EQ(CSePa_MaskDisplayControls::MaskColor(c.index), c.colour) << c.index;

    // The colour in use again emits nothing; another one reaches the model.
    SFlags<CSePa_MaskDisplayControls> flags(d);
    // 3 is the colour set at the start, as checked above, so there is nothing to update.
    d->OnMaskColorChanged(3);
    EXPECT_TRUE(flags.seen.empty());
    d->OnMaskColorChanged(1);
    EXPECT_EQ(flags.seen, std::vector<quint32>{0});
    // The window answers with the panel's new colour at once, without having been opened.
    EXPECT_EQ(w.window->GetMaskColor(), QColor(255, 32, 32));

    // Clearing the window brings the start values back.
    w.window->Clear();
    EXPECT_FALSE(d->IsOverrideOn());
    EXPECT_FLOAT_EQ(d->GetMaskOpacity(), 0.5f);
    EXPECT_EQ(d->GetColorIndex(), 3);
}

// ------------------------------------------------------------ renderers

TEST(SePaRenderers, ImageIconsFitTheirAspectAndSkipTinyOrEmptyOnes)
{
    SHost host;
    host.SetPlain(400, 100, QColor(200, 100, 50));
    const SSePa_ThumbnailContent content(SImageRef(host.result.data(), QSize(400, 100)));
    // An icon needs at least 10 in width: 9 x 40 is skipped in spite of its height. In 64 x 64 the
    // picture of 400 x 100 becomes 64 wide and 64 * 100 / 400 = 16 high.
    const struct {
        QSize icon;
        bool drawn;
        QSize image;
    } cases[] = {{QSize(10, 10), true, QSize()},
                 {QSize(9, 40), false, QSize()},
                 {QSize(64, 64), true, QSize(64, 16)}};
    for (const auto &c : cases) {
        QPushButton button;
        button.setIconSize(c.icon);
        SePa_UpdateImageIcon(&button, content);
        EXPECT_EQ(!button.icon().isNull(), c.drawn) << c.icon.width();
        // A default QSize is invalid and marks the cases where only the presence of the icon
        // matters.
        if (c.drawn && c.image.isValid()) {
            EXPECT_EQ(button.icon().availableSizes(), QList<QSize>{c.image});
        }
    }

    // A result that fits to nothing: no icon, no label picture, no throw.
    SHost longHost;
    // Fitted into 64 pixels, the height would be 64 * 20 / 20000, about 0.06, which leaves no
    // picture to show.
    longHost.SetPlain(20000, 20, Qt::gray);
    const SImageRef longImage(longHost.result.data(), QSize(20000, 20));
    QPushButton button;
    button.setIconSize(QSize(64, 64));
    EXPECT_NO_THROW(SePa_UpdateImageIcon(&button, SSePa_ThumbnailContent(longImage)));
    EXPECT_TRUE(button.icon().isNull());
    QLabel label;
    label.resize(64, 64);
    EXPECT_NO_THROW(SetLabelToResultImage(&label, longImage));
    EXPECT_TRUE(label.pixmap().isNull());
    // A result fits the label; no result keeps what is shown.
    SetLabelToResultImage(&label, SImageRef(host.result.data(), QSize(400, 100)));
    EXPECT_EQ(label.pixmap().size(), QSize(64, 16));
    // An empty reference is not the same as a picture that fits to nothing: the label keeps the 64
    // x 16 it already shows.
    SetLabelToResultImage(&label, SImageRef());
    EXPECT_EQ(label.pixmap().size(), QSize(64, 16));
}

TEST(SePaRenderers, SelectedTextureIconIsFramedAndNoTextureKeepsTheIcon)
{
    const int slot = 800;
    std::vector<quint16> texture(std::size_t(64) * 64 * 3, 30000);
    MP_UI_SetTexture(slot, 64, 64, texture.data(), 6);
    QPushButton button;
    button.setIconSize(QSize(48, 48));
    SePa_UpdateTextureIcon(&button, SSePa_ThumbnailContent(slot, true, true), QStringLiteral("#ff0000"));
    // The slot belongs to the engine and not to this test. It is emptied before the first ASSERT,
    // which could leave the function early and let other tests find the texture.
    MP_UI_SetTexture(slot, 0, 0, nullptr, 0);
    ASSERT_FALSE(button.icon().isNull());
    const QImage icon = button.icon().pixmap(QSize(48, 48)).toImage();
    ASSERT_EQ(icon.size(), QSize(48, 48));
    // The icon is bordered by two rings: two pixels of the given colour at 0, 1, 46 and 47, then
    // one grey pixel at 2 and 45. From 3 inwards the texture begins.
    const QRgb red = qRgb(255, 0, 0), frame = qRgb(0x2E, 0x2E, 0x2E);
    for (const QPoint &p : {QPoint(0, 0), QPoint(47, 47), QPoint(0, 20), QPoint(47, 20), QPoint(1, 1),
                            QPoint(46, 46), QPoint(20, 46)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFFu, red & 0xFFFFFFu) << p.x() << "," << p.y();
    for (const QPoint &p : {QPoint(2, 2), QPoint(45, 45), QPoint(2, 20), QPoint(20, 45)})
        EXPECT_EQ(icon.pixel(p) & 0xFFFFFFu, frame & 0xFFFFFFu) << p.x() << "," << p.y();
    EXPECT_NE(icon.pixel(3, 20) & 0xFFFFFFu, frame & 0xFFFFFFu);

    // No texture: the icon stays as it was.
    const qint64 key = button.icon().cacheKey();
    SePa_UpdateTextureIcon(&button, SSePa_ThumbnailContent(-1, true, true), QStringLiteral("#ff0000"));
    EXPECT_EQ(button.icon().cacheKey(), key);
}

// ------------------------------------------------------------ shortcuts

TEST(SePaWindow, ShippedShortcutsZoomTheViewAndToggleTheOverlay)
{
    SOpenWindow w(OldHouse());
    ASSERT_TRUE(w.Open());
    w.window->SetShortcuts(nullptr); // no manager: nothing happens
    EXPECT_TRUE(w.view->findChildren<QShortcut *>().isEmpty());

    CShortcutManager manager(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    w.window->SetShortcuts(&manager);
    // Returns the first shortcut below the widget with exactly these keys, or null if the settings
    // did not create one there.
    auto shortcutFor = [](QWidget *on, const QKeySequence &keys) -> QShortcut * {
        for (QShortcut *s : on->findChildren<QShortcut *>())
            if (s->key() == keys)
                return s;
        return nullptr;
    };
    QShortcut *zoomIn = shortcutFor(w.view, QKeySequence(Qt::Key_Plus));
    QShortcut *oneToOne = shortcutFor(w.view, QKeySequence(QStringLiteral("1")));
    QShortcut *hide = shortcutFor(w.window->MaskDisplayControls(), QKeySequence(QStringLiteral("M")));
    QShortcut *show = shortcutFor(w.window->MaskDisplayControls(), QKeySequence(QStringLiteral("Shift+M")));
    // The pointers are used below, so a missing shortcut has to end the test here.
    ASSERT_TRUE(zoomIn && oneToOne && hide && show);

    emit zoomIn->activated();
    // One step in from the fitted view multiplies the zoom by 1.1 or adds 0.1 to it; from 1 both
    // lead to the same value.
    EXPECT_FLOAT_EQ(w.view->GetZoom(), 1.1f);
    emit oneToOne->activated();
    EXPECT_FLOAT_EQ(w.view->GetZoom(), w.view->GetZoomForScale(1.0f));
    emit hide->activated();
    EXPECT_FLOAT_EQ(w.window->GetMaskOpacity(), 0.0f);
    // Follows directly on the minimum, so this is the change of a running override, and the window
    // reports an opacity of 1.
    emit show->activated();
    EXPECT_FLOAT_EQ(w.window->GetMaskOpacity(), 1.0f);
}
