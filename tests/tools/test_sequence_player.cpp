// The sequence player: speed range and frame pairs, and playback on three
// real photographs with a clock of the test's own (bounce, wrap, direction
// changes, scrubbing on the strip).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <mutex>

#include "engine/engine_init.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRSlider.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/widget_clock.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tools/CSePlBottomControls.h"
#include "tools/CSequenceImageLabel.h"
#include "tools/CSequencePlayer.h"
#include "tools/CSequenceTimelineLabel.h"

namespace {

void initEngineOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { MP_UI_Init("", 2); });
}

// One exposure of a photograph, scaled down; full and preview size alike.
CExposure *photoExposure(const QString &name)
{
    QImage image(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + name);
    if (image.isNull())
        return nullptr;
    // Ignoring the aspect ratio makes each photograph exactly 96 x 64 pixels, so they have the
    // same size in one series.
    image = image.scaled(96, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    auto *e = new CExposure();
    e->m_iWidth = e->m_iPreviewWidth = image.width();
    e->m_iHeight = e->m_iPreviewHeight = image.height();
    // Allocate comes after the sizes, which it needs for the buffers. If it fails, the exposure is
    // freed here and the caller gets null.
    if (!e->Allocate()) {
        delete e;
        return nullptr;
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Three values per pixel, rows without padding: x = 5, y = 2 starts at (2 * 96 + 5) *
            // 3 = 591.
            uint16_t *p = e->m_pImage + (size_t(y) * image.width() + x) * 3;
            // Times 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535 and 128
            // becomes 32896.
            p[0] = uint16_t(qRed(c) * 257);
            p[1] = uint16_t(qGreen(c) * 257);
            p[2] = uint16_t(qBlue(c) * 257);
        }
    std::copy(e->m_pImage, e->m_pImage + size_t(image.width()) * image.height() * 3, e->m_pPreviewImage);
    std::fill(e->m_pWeightMap, e->m_pWeightMap + size_t(image.width()) * image.height(), uint16_t(32768));
    std::fill(e->m_pPreviewWeightMap, e->m_pPreviewWeightMap + size_t(image.width()) * image.height(),
              uint16_t(32768));
    e->m_sFileName = name;
    return e;
}

// Each test gets its own session and a clock that stands still unless tick() moves it, so playback
// positions can be calculated in advance.
class SequencePlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initEngineOnce();
        SetPixmapHandOff([](SThreadSafePixmap *r) { r->pixmap = QPixmap::fromImage(*r->pImage); });
        GUI::SetWidgetClock([this] { return m_now; });
    }
    void TearDown() override
    {
        // The clock function reads m_now through this and must not outlive the fixture.
        GUI::SetWidgetClock(nullptr);
        SetPixmapHandOff(nullptr);
    }

    // Flowers1-3 joined into a series of the session.
    void loadFlowers()
    {
        // An ASSERT in here leaves only this helper. The frame count check in the calling test
        // then stops the test itself.
        auto *series = new CExposureSeries();
        for (const char *name : {"Flowers1.jpg", "Flowers2.jpg", "Flowers3.jpg"}) {
            CExposure *e = photoExposure(QString::fromLatin1(name));
            ASSERT_NE(e, nullptr) << name;
            ASSERT_TRUE(series->AddExposureDirect(e));
        }
        m_session.adoptSeries(series, true);
    }
    // Advances the clock and runs one tick.
    void tick(CSequencePlayer &player, double ms)
    {
        // The clock moves first, so OnTimer() sees ms as the time since the previous tick.
        m_now += ms;
        player.OnTimer();
    }

    double m_now = 1000.0;
    CSession m_session;
};

} // namespace

TEST(SequencePlayState, SpeedRangeFollowsTheFrameCount)
{
    struct Case
    {
        int frames;
        float minimum, maximum, speed;
    };
    // The numbers follow the frame count: the top speed is twice the count, held between 5 and
    // 500, the lowest is a 25th of the top but at most 1, and the default is 0.4 times the count.
    // Two frames give 4, raised to 5, then 5 / 25 = 0.2 and 0.8; a thousand give 2000, cut to 500,
    // and 20, cut to 1.
    const Case cases[] = {{10, 0.8f, 20.0f, 4.0f}, {2, 0.2f, 5.0f, 0.8f}, {3, 0.24f, 6.0f, 1.2f},
                          {1000, 1.0f, 500.0f, 400.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frames);
        SSequencePlayState state;
        state.SetSpeedRange(c.frames);
        EXPECT_FLOAT_EQ(state.fSpeedMin, c.minimum);
        EXPECT_FLOAT_EQ(state.fSpeedMax, c.maximum);
        EXPECT_FLOAT_EQ(state.fSpeedDefault, c.speed);
        EXPECT_FLOAT_EQ(state.fSpeed, c.speed);
        EXPECT_TRUE(state.IsDefault());
    }
    SSequencePlayState state;
    state.SetSpeedRange(10);
    EXPECT_FLOAT_EQ(state.SpeedToRelative(0.8f), 0.0f);
    // 40 lies above the top speed of 20 and is limited to 1.
    EXPECT_FLOAT_EQ(state.SpeedToRelative(40.0f), 1.0f);
    // The middle of the range: 0.8 + 0.5 * 19.2 = 10.4.
    EXPECT_FLOAT_EQ(state.RelativeToSpeed(0.5f), 10.4f);
    // A change of more than 1 % of the range leaves the defaults.
    state.fSpeed = 4.0f + 0.19f;
    // One percent of the range is 0.192, so 0.19 still counts as the default and 0.2 does not.
    EXPECT_TRUE(state.IsDefault());
    state.fSpeed = 4.0f + 0.2f;
    EXPECT_FALSE(state.IsDefault());
}

TEST(SequencePlayState, PositionGivesTheFramePair)
{
    struct Case
    {
        int frames;
        float position;
        unsigned a, b;
        float blend;
    };
    // Each gap between two frames has 255 steps. With three frames, k = 255 is the start of the
    // second gap, so the pair is 1 and 2 with blend 0, while k = 127 lies in the first gap with
    // blend 127 / 256. At the very end no frame follows the last one, so five frames keep the pair
    // 3 and 4 with blend 1.
    const Case cases[] = {
        {5, 1.0f, 3, 4, 1.0f},           // the end: the last frame alone
        {3, 0.5f, 1, 2, 0.0f},           // 511 steps, k = 255
        {3, 0.0f, 0, 1, 0.0f},
        {3, 0.25f, 0, 1, 127.0f / 256},  // k = 127
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " at " << c.position);
        SSequenceFrames frames;
        // One gap fewer than frames, 255 steps each, plus the final step: 3 * 255 - 254 = 511, and
        // five frames give 1021.
        frames.uSteps = unsigned(c.frames) * 255 - 254;
        frames.SetPosition(c.position, c.frames);
        EXPECT_EQ(frames.uFrameA, c.a);
        EXPECT_EQ(frames.uFrameB, c.b);
        EXPECT_FLOAT_EQ(frames.fBlend, c.blend);
        EXPECT_TRUE(frames.IsValid(c.frames));
    }
    // Fewer than two frames: the pair stays cleared.
    SSequenceFrames single;
    single.uSteps = 1;
    single.SetPosition(0.5f, 1);
    // With one frame there is no pair, so IsValid() has to be asked before the indices are used.
    EXPECT_FALSE(single.IsValid(1));
}

TEST_F(SequencePlayerTest, TenFramesOpenAtTheirDefaultsAndASpeedChangeEnablesTheDefaultsButton)
{
    auto *series = new CExposureSeries();
    series->m_iWidth = series->m_iPreviewWidth = 8;
    series->m_iHeight = series->m_iPreviewHeight = 6;
    for (int i = 0; i < 10; ++i) {
        auto *e = new CExposure();
        e->m_iWidth = e->m_iPreviewWidth = 8;
        e->m_iHeight = e->m_iPreviewHeight = 6;
        ASSERT_TRUE(e->Allocate());
        series->m_exposures.append(e);
    }
    m_session.adoptSeries(series, true);
    CSequencePlayer player(nullptr, &m_session);
    player.show();
    EXPECT_FLOAT_EQ(player.State().fSpeedMin, 0.8f);
    EXPECT_FLOAT_EQ(player.State().fSpeedMax, 20.0f);
    EXPECT_FLOAT_EQ(player.State().fSpeed, 4.0f);
    EXPECT_FALSE(player.IsPlaying());
    QPushButton *defaults = player.BottomControls()->DefaultButton();
    EXPECT_FALSE(defaults->isEnabled());
    // One slider step further.
    HDRSlider *speed = player.SpeedSlider();
    // Setting the value silently raises no signal, so OnSpeedUpdated() is called by hand.
    speed->setValueSilently(speed->value() + 2);
    player.OnSpeedUpdated();
    EXPECT_GT(player.State().fSpeed - 4.0f, 0.192f);
    EXPECT_TRUE(defaults->isEnabled());
    player.OnDefault();
    EXPECT_FLOAT_EQ(player.State().fSpeed, 4.0f);
    EXPECT_FALSE(defaults->isEnabled());
    player.hide();
}

TEST_F(SequencePlayerTest, PlaysTheFlowersBackAndForthWrapsAndFollowsTheStrip)
{
    loadFlowers();
    CSequencePlayer player(nullptr, &m_session);
    player.show();
    QApplication::processEvents();
    ASSERT_EQ(player.FrameCount(), 3);
    // Three frames: 1.2 frames per second over 0.001 / 3 per ms.
    EXPECT_FLOAT_EQ(player.State().fSpeed, 1.2f);
    // 1.2 * 0.001 / 3 = 0.0004 of the whole length, so a tick of 100 ms moves the position by
    // 0.04.
    const float perMs = 0.0004f;

    // Ping-pong bounces at the end and comes back.
    player.State().fPositionRel = 0.95f;
    player.OnPlay();
    ASSERT_TRUE(player.IsPlaying());
    tick(player, 100.0);
    EXPECT_NEAR(player.State().fPositionRel, 0.95f + 100 * perMs, 1e-5);
    // 0.99 + 0.08 would pass the end. The position stops at 1 and the rest is dropped, not
    // reflected to 0.93; only the direction turns.
    tick(player, 200.0);
    EXPECT_FLOAT_EQ(player.State().fPositionRel, 1.0f);
    EXPECT_FLOAT_EQ(player.State().fDirection, -1.0f);
    EXPECT_EQ(player.Frames().uFrameB, 2u);
    EXPECT_FLOAT_EQ(player.Frames().fBlend, 1.0f);
    tick(player, 100.0);
    EXPECT_NEAR(player.State().fPositionRel, 1.0f - 100 * perMs, 1e-5);
    // The picture was rebuilt (at most every 50 ms) and shows the photographs.
    EXPECT_FALSE(player.ImageLabel()->pixmap().isNull());
    EXPECT_FALSE(player.TimelineLabel()->pixmap().isNull());

    // Forward wraps to the start; backward wraps to the end.
    player.OnModeChanged(CSequencePlayer::eFORWARD);
    player.State().fPositionRel = 0.99f;
    // 0.99 + 0.04 = 1.03 wraps to exactly 0; the extra 0.03 is not carried over.
    tick(player, 100.0);
    EXPECT_FLOAT_EQ(player.State().fPositionRel, 0.0f);
    player.OnModeChanged(CSequencePlayer::eBACKWARD);
    EXPECT_FLOAT_EQ(player.State().fDirection, -1.0f);
    tick(player, 100.0);
    EXPECT_FLOAT_EQ(player.State().fPositionRel, 1.0f);
    // Backward, then ping-pong: still backward; forward always forward.
    player.OnModeChanged(CSequencePlayer::ePINGPONG);
    EXPECT_FLOAT_EQ(player.State().fDirection, -1.0f);
    tick(player, 100.0);
    EXPECT_LT(player.State().fPositionRel, 1.0f);
    player.OnModeChanged(CSequencePlayer::eFORWARD);
    EXPECT_FLOAT_EQ(player.State().fDirection, 1.0f);

    // Scrubbing: a press on the strip jumps there, the ticks hold still
    // while the button is down, and playback goes on after the release.
    CSequenceTimelineLabel *strip = player.TimelineLabel();
    const QRectF rect = strip->ImageRect();
    ASSERT_FALSE(rect.isEmpty());
    const QPoint quarter(int(rect.left() + rect.width() / 4), int(rect.center().y()));
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, quarter);
    EXPECT_TRUE(strip->IsDragging());
    EXPECT_NEAR(player.State().fPositionRel, 0.25f, 0.02f);
    // 500 ms of playback would move the position by 0.2, far more than the tolerance of 0.02
    // below.
    tick(player, 500.0);
    EXPECT_NEAR(player.State().fPositionRel, 0.25f, 0.02f);
    EXPECT_EQ(strip->PlayheadX(), int(rect.left() + rect.width() * player.State().fPositionRel));
    QMouseEvent move(QEvent::MouseMove, QPointF(rect.left() + rect.width() / 2, rect.center().y()),
                     QPointF(strip->mapToGlobal(QPoint(0, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    EXPECT_NEAR(player.State().fPositionRel, 0.5f, 0.02f);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, quarter);
    EXPECT_FALSE(strip->IsDragging());
    const float released = player.State().fPositionRel;
    tick(player, 100.0);
    // Only the 100 ms after the release count; the 500 ms that passed with the button down are not
    // caught up.
    EXPECT_NEAR(player.State().fPositionRel, released + 100 * perMs, 1e-5);

    // A press on the border, outside the strip's picture, does not scrub.
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_FALSE(strip->IsDragging());
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));

    // The hovered file name is the frame shown.
    player.OnPlay();
    player.State().fPositionRel = 0.0f;
    tick(player, 60.0);
    player.ImageLabel()->OnShowFileName(true);
    EXPECT_EQ(player.ImageLabel()->ShownFileName(), QStringLiteral("Flowers1.jpg"));
    // Playback has to be stopped here: in forward mode a position of 1 would wrap to 0 at the next
    // tick and show Flowers1.jpg.
    player.State().fPositionRel = 1.0f;
    tick(player, 60.0);
    EXPECT_EQ(player.ImageLabel()->ShownFileName(), QStringLiteral("Flowers3.jpg"));
    player.hide();

    // A new project brings the start values back.
    player.Reset();
    // The speed falls to 0, not to the 1.2 of this series, because the default depends on the
    // frame count.
    EXPECT_FLOAT_EQ(player.State().fSpeed, 0.0f);
    EXPECT_FLOAT_EQ(player.State().fPositionRel, 0.0f);
    EXPECT_EQ(player.State().eMode, CSequencePlayer::ePINGPONG);
}
