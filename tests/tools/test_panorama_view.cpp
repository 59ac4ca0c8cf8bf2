// The panorama viewer: view size per screen, the joystick drag and the wheel
// zoom, the pitch stop at straight up, idle frames that draw nothing, and the
// drag inversions kept in "panorama.ini".
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>

#include <mutex>
#include <vector>

#include "engine/engine_init.h"
#include "exposure/exposure_services.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/dock_host.h"
#include "gui/widget_clock.h"
#include "tests/common/test_env.h"
#include "tools/HDRPanoramaView.h"

namespace {

void initEngineOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { MP_UI_Init("", 2); });
}

// Shows a small grey gradient panorama and keeps its settings in a folder
// of its own.
class PanoramaHost : public IDockHost
{
public:
    QString folder;
    std::vector<quint16> image;
    int width = 64, height = 32;
    PanoramaHost() : image(size_t(64) * 32 * 3)
    {
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = quint16((i * 97) & 0xffff);
    }
    QString settingsPath() const override { return folder; }
    const quint16 *displayImageBuffer(int *w, int *h) override
    {
        *w = width;
        *h = height;
        return image.data();
    }
};

class PanoramaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initEngineOnce();
        SetPixmapHandOff([](SThreadSafePixmap *r) { r->pixmap = QPixmap::fromImage(*r->pImage); });
        GUI::SetWidgetClock([] { return 0.0; });
        host.folder = TestEnv::makeTempDir(QStringLiteral("panorama")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        GUI::SetWidgetClock(nullptr);
        SetPixmapHandOff(nullptr);
    }

    // Events as the scroll area's viewport receives them.
    static void mouse(HDRPanoramaView &view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget *port = view.scrollArea()->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(port->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
    static void wheel(HDRPanoramaView &view, int delta, Qt::MouseButtons buttons)
    {
        QWidget *port = view.scrollArea()->viewport();
        QWheelEvent event(QPointF(10, 10), QPointF(port->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, delta),
                          buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &event);
    }

    PanoramaHost host;
};

} // namespace

TEST(PanoramaViewSize, TwiceAsWideAsHighInMultiplesOf32BelowTheScreen)
{
    struct Case
    {
        QSize screen, view;
    };
    const Case cases[] = {{{1920, 1080}, {1728, 864}}, {{1280, 1024}, {1152, 576}}, {{800, 600}, {704, 352}},
                          // Too high for the screen: 5 % narrower each step.
                          {{1920, 850}, {1632, 800}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << " x " << c.screen.height());
        EXPECT_EQ(HDRPanoramaView::ViewSize(c.screen), c.view);
    }
}

TEST_F(PanoramaTest, DragTurnsLikeAJoystickAndTheWheelZooms)
{
    HDRPanoramaView view(nullptr, &host);
    view.resetClicked();
    // Pressed at (100, 100), dragged to (40, 130): 60 to the left, 30 down.
    mouse(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    mouse(view, QEvent::MouseMove, QPoint(40, 130), Qt::LeftButton);
    const float s = std::sqrt(1.3f);
    EXPECT_FLOAT_EQ(view.yawSpeed(), 60.0f / 15000.0f / s);
    EXPECT_FLOAT_EQ(view.pitchSpeed(), 30.0f / 7500.0f / s);
    // Back at the press point the turn stops at once.
    mouse(view, QEvent::MouseMove, QPoint(100, 100), Qt::LeftButton);
    EXPECT_EQ(view.yawSpeed(), 0.0f);
    EXPECT_EQ(view.pitchSpeed(), 0.0f);
    // Moves without a button turn nothing.
    mouse(view, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton);
    EXPECT_EQ(view.yawSpeed(), 0.0f);
    mouse(view, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);

    // Inverted directions.
    view.invertHorizontalButton()->click();
    view.invertVerticalButton()->click();
    view.cursorDrag(60, -30);
    EXPECT_FLOAT_EQ(view.yawSpeed(), -60.0f / 15000.0f / s);
    EXPECT_FLOAT_EQ(view.pitchSpeed(), -30.0f / 7500.0f / s);

    struct Zoom
    {
        float zoom;
        int delta;
        float target;
    };
    const Zoom zooms[] = {{1.0f, 120, 1.48f}, {4.0f, 120, 5.0f}, {0.6f, -120, 0.5f}};
    for (const Zoom &z : zooms) {
        SCOPED_TRACE(z.zoom);
        view.setZoom(z.zoom);
        wheel(view, z.delta, Qt::NoButton);
        EXPECT_FLOAT_EQ(view.zoomTarget(), z.target);
    }
    // Not with the left button held.
    view.setZoom(1.0f);
    wheel(view, 120, Qt::LeftButton);
    EXPECT_FLOAT_EQ(view.zoomTarget(), 1.0f);

    // Any drag or wheel step ends the tour.
    for (int i = 0; i < 2; ++i) {
        view.autoButton()->click();
        ASSERT_TRUE(view.isAuto());
        if (i == 0)
            view.cursorDrag(5, 5);
        else
            wheel(view, 120, Qt::NoButton);
        EXPECT_FALSE(view.isAuto());
        EXPECT_FALSE(view.autoButton()->isChecked());
    }
}

TEST_F(PanoramaTest, PitchStopsStraightUpAndIdleFramesDrawNothing)
{
    HDRPanoramaView view(nullptr, &host);
    view.resetClicked();
    view.calcView();
    EXPECT_EQ(view.framesDrawn(), 1);
    EXPECT_FALSE(view.viewLabel()->pixmap().isNull());

    // Turning upwards: the pitch stops at straight up and its speed drops.
    view.setZoom(1.0f);
    view.setDirection(0.0f, 1.55f, 0.0f, 2.0f);
    view.calcView();
    EXPECT_FLOAT_EQ(view.pitch(), 1.5707963f);
    EXPECT_EQ(view.pitchSpeed(), 0.0f);
    view.setDirection(0.0f, -1.55f, 0.0f, -2.0f);
    view.calcView();
    EXPECT_FLOAT_EQ(view.pitch(), -1.5707963f);

    // Still: no frame is drawn, however often the timer fires.
    const int drawn = view.framesDrawn();
    view.setDirection(0.5f, 0.1f, 0.0f, 0.0f);
    for (int i = 0; i < 5; ++i)
        view.calcView();
    EXPECT_EQ(view.framesDrawn(), drawn);
    EXPECT_FLOAT_EQ(view.yaw(), 0.5f);
    // A reset draws again.
    view.resetClicked();
    view.calcView();
    EXPECT_EQ(view.framesDrawn(), drawn + 1);
}

TEST_F(PanoramaTest, InversionsAreKeptInPanoramaIni)
{
    const QString ini = host.folder + QStringLiteral("panorama.ini");
    {
        HDRPanoramaView view(nullptr, &host);
        view.loadSettings();
        EXPECT_FALSE(view.invertVerticalButton()->isChecked());
        EXPECT_FALSE(view.invertHorizontalButton()->isChecked());
        EXPECT_FALSE(QFileInfo::exists(ini));
        view.invertVerticalButton()->click();
        ASSERT_TRUE(QFileInfo::exists(ini));
        QSettings s(ini, QSettings::IniFormat);
        EXPECT_TRUE(s.value(QStringLiteral("mousevertikalinvert")).toBool());
        EXPECT_TRUE(s.contains(QStringLiteral("mousehorizontalinvert")));
        EXPECT_FALSE(s.value(QStringLiteral("mousehorizontalinvert")).toBool());
    }
    HDRPanoramaView again(nullptr, &host);
    again.show();
    EXPECT_TRUE(again.invertVerticalButton()->isChecked());
    EXPECT_FALSE(again.invertHorizontalButton()->isChecked());
    // Showing drew the first frame and started the frame timer.
    EXPECT_EQ(again.framesDrawn(), 1);
    ASSERT_NE(again.timer(), nullptr);
    EXPECT_FLOAT_EQ(again.timerInterval(), 1.0f);
    again.done(0);
    EXPECT_EQ(again.timer(), nullptr);
}
