// The RAW adjustment dialog's frame and its calculation thread: size, opening
// only on a series with exposures, the busy state and its input filter, the
// thread developing exactly its request, and a result buffer that cannot be
// allocated.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_adjust_chain.h"
#include "raw/CRawModule.h"
#include "gui/CPushButton.h"
#include "raw/CRawModuleCalcThread.h"
#include "raw/CRawModuleExposure.h"
#include "raw/CRawModuleExposureLabel.h"
#include "raw/CRawModuleExposureSeries.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleLowerControls.h"
#include "raw/CRawModuleProfileControls.h"
#include "tests/raw/raw_module_test_support.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// The photograph for the test that needs real pixels. It is loaded alone, so its series has one
// exposure, at index 0.
QString seaRock() { return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg"); }

// Opening the dialog creates the camera's profile: each test starts and
// ends without profiles.
class RawModuleFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        // Profiles are removed before the test as well as after it, because a run that broke off
        // may have left some behind.
        removeProfiles();
    }
    void TearDown() override { removeProfiles(); }
    // Deletes the whole profile folder with whatever it holds; a folder that does not exist is no
    // error.
    static void removeProfiles() { QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively(); }
};

// Answers the next message box with the button of that caption (closes it
// without one for an empty caption) and counts the boxes.
void answerNextBox(int *count, const QString &caption = QString())
{
    // The timer fires once an event loop runs, which is the message box's own loop. So this must
    // be called before the code that opens the box, and count must stay alive until the box has
    // been answered.
    QTimer::singleShot(0, [count, caption] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // No message box is active yet, so the wait is armed again with the same arguments. A
            // test that calls this must therefore go on to open a box.
            answerNextBox(count, caption);
            return;
        }
        ++*count;
        for (QAbstractButton *button : box->buttons()) {
            if (!caption.isEmpty() && button->text() == caption) {
                button->click();
                return;
            }
        }
        // Reached for an empty caption or one that no button has. Closing the box here keeps the
        // test from hanging in its modal loop.
        box->done(0);
    });
}

SRawModuleData shadowsUp()
{
    // One value well away from its neutral 0.5, so that a development changes pixels and cannot be
    // mistaken for no work at all.
    SRawModuleData d;
    d.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);
    return d;
}

} // namespace

TEST_F(RawModuleFrame, DialogSizeIsNinetyPercentOfTheScreenTruncated)
{
    // The single-precision 0.9 lies just below 0.9: 1728 x 972 would be wrong.
    EXPECT_EQ(CRawModule::DialogSize(QSize(1920, 1080)), QSize(1727, 971));
    // The product has to be formed in more than single precision. 1920 * 0.9f is about 1727.99995,
    // which a float would round to 1728 before the fraction is cut off; 2560 gives 2303.99994 and
    // so 2303.
    EXPECT_EQ(CRawModule::DialogSize(QSize(2560, 1440)), QSize(2303, 1295));
    EXPECT_EQ(CRawModule::DialogSize(QSize(1000, 1000)), QSize(899, 899));

    CRawModule module;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(module.size(), CRawModule::DialogSize(screen));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(module.minimumSize(), module.maximumSize());
    EXPECT_EQ(module.windowTitle(), QStringLiteral("Raw Adjust Light Window"));
    EXPECT_EQ(CRawModule::Instance(), &module);
}

// Covers the three ways to have nothing to show: no session, a session without a series, and a
// series without exposures. In each case Execute must return at once, since entering its modal
// loop would block the test.
TEST_F(RawModuleFrame, ExecuteWithoutExposuresShowsNothing)
{
    int applied = 0;
    const auto apply = [&applied](const SRawModuleValueBlock &) { ++applied; };
    {
        // No session, then a session without a series.
        CRawModule module;
        module.SetApplyHandler(apply);
        EXPECT_EQ(module.Execute(), GUI::CDialog::eCONTROLLED_CLOSED);
        EXPECT_FALSE(module.isVisible());
    }
    {
        CSession session;
        CRawModule module(nullptr, &session);
        module.SetApplyHandler(apply);
        EXPECT_EQ(module.Execute(), GUI::CDialog::eCONTROLLED_CLOSED);
        // A series that holds no exposure.
        session.adoptSeries(new CExposureSeries(), true);
        // Makes sure that the dialog sees the series adopted after its construction; otherwise the
        // next check would only repeat the case without a series.
        ASSERT_NE(module.Series(), nullptr);
        EXPECT_EQ(module.Execute(), GUI::CDialog::eCONTROLLED_CLOSED);
        EXPECT_FALSE(module.isVisible());
    }
    EXPECT_EQ(applied, 0);
}

TEST_F(RawModuleFrame, BusyStateFiltersInputAndRefusesToClose)
{
    CRawModule module;
    // The field is a child of the dialog and gets its keys through QApplication, so they pass the
    // event filters first.
    auto *edit = new QLineEdit(&module);
    module.show();
    ASSERT_TRUE(module.isVisible());

    ASSERT_TRUE(module.BeginBusy(nullptr));
    EXPECT_TRUE(module.IsBusy());
    // The busy state does not nest: the second request is refused and needs no EndBusy of its own,
    // so the single call below ends it.
    EXPECT_FALSE(module.BeginBusy(nullptr));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);

    // Keys and mouse presses reach nobody; the dialog stays open.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &key);
    EXPECT_TRUE(edit->text().isEmpty());
    module.reject();
    EXPECT_TRUE(module.isVisible());

    module.EndBusy();
    EXPECT_FALSE(module.IsBusy());
    // The cursors form a stack in QApplication. A null pointer here shows that the one pushed by
    // BeginBusy was taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The same event now arrives, which proves that the busy state held it back before and not the
    // field.
    QApplication::sendEvent(edit, &key);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    module.reject();
    EXPECT_FALSE(module.isVisible());
}

// Runs one request on the thread and the same adjustment directly on a copy of the pixels, then
// compares both sample by sample. It goes on to the thumbnail form of a request and to indices
// that have no exposure.
TEST_F(RawModuleFrame, ThreadDevelopsItsRequestLikeTheChainOnACopy)
{
    CSession session;
    ASSERT_TRUE(session.load({seaRock()}));
    CExposureSeries *series = session.series();
    ASSERT_NE(series, nullptr);
    CExposure *exposure = series->m_exposures.value(0);
    ASSERT_NE(exposure, nullptr);

    const SRawModuleData data = shadowsUp();
    Helper::CGrowingBuffer<unsigned short> buffer;
    SRawModuleCalcParams params;
    ASSERT_EQ(CRawModuleCalcThread::PrepareRequest(series, 0, false, data, &buffer, &params),
              CRawModuleCalcThread::ePREPARED);
    // For the full image the exposure's own pixels are the source and the buffer is the target, so
    // the exposure itself is left as it was.
    EXPECT_EQ(params.pSource, exposure->m_pImage);
    EXPECT_EQ(params.pTarget, buffer.GetData());
    EXPECT_EQ(params.iTargetWidth, exposure->m_iWidth);
    EXPECT_EQ(params.iSeriesWidth, series->m_iWidth);
    // The weights travel inside the request. The direct call below is given the same ones, without
    // which the two results need not match.
    EXPECT_TRUE(params.weights.bCaptured);

    // The thread is built from the request alone and without Start, so no dialog is needed and
    // none turns busy.
    CRawModuleCalcThread thread(nullptr, params);
    thread.start();
    ASSERT_TRUE(thread.wait(120000));

    const size_t values = size_t(exposure->m_iWidth) * size_t(exposure->m_iHeight) * 3u;
    std::vector<uint16_t> expected(exposure->m_pImage, exposure->m_pImage + values);
    ::CalcRAWAdjustOnBuffer(data.block, series->m_iWidth, series->m_iHeight, exposure->m_iWidth, exposure->m_iHeight,
                            expected.data(), expected.data(), -1, 0.0f, 1.0f, 1.0f, &params.weights);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.GetData()));
    // Guards against both sides having done nothing: without a visible change the equality above
    // would prove little.
    EXPECT_FALSE(std::equal(expected.begin(), expected.end(), exposure->m_pImage));

    // A thumbnail: the preview scaled to just above 160 x 120, developed in place.
    Helper::CGrowingBuffer<unsigned short> small;
    ASSERT_EQ(CRawModuleCalcThread::PrepareRequest(series, 0, true, data, &small, &params),
              CRawModuleCalcThread::ePREPARED);
    // The scaled preview already lies in the buffer, so it can be overwritten there without
    // touching the exposure.
    EXPECT_EQ(params.pSource, params.pTarget);
    EXPECT_EQ(params.pTarget, small.GetData());
    // 3:2 stops at the height: one step above 120 rows.
    EXPECT_GT(params.iTargetWidth, 160);
    // At 3:2 a height of 120 goes with a width of 180, which is already more than 160. The height
    // is therefore the side that stops the scaling.
    EXPECT_GE(params.iTargetHeight, 120);
    EXPECT_LE(params.iTargetHeight, 121);

    // No exposure behind the index: nothing to do.
    for (int index : {-1, 1, 7})
        EXPECT_EQ(CRawModuleCalcThread::PrepareRequest(series, index, false, data, &buffer, &params),
                  CRawModuleCalcThread::eNO_WORK)
            << index;
    EXPECT_EQ(CRawModuleCalcThread::PrepareRequest(nullptr, 0, false, data, &buffer, &params),
              CRawModuleCalcThread::eNO_WORK);
}

TEST_F(RawModuleFrame, InconsistentRequestsFinishWithoutWork)
{
    // The target is filled with 7, a value the source does not hold, so that a stray write shows
    // up.
    std::vector<uint16_t> source(4 * 4 * 3, 1000), target(4 * 4 * 3, 7);
    SRawModuleCalcParams base;
    base.pSource = source.data();
    base.pTarget = target.data();
    base.iSourceWidth = base.iSourceHeight = base.iTargetWidth = base.iTargetHeight = 4;
    base.iSeriesWidth = base.iSeriesHeight = 4;
    base.data = shadowsUp();
    // Five copies of a consistent 4 x 4 request, each then broken in one field: a missing source
    // or target, a target narrower than the source, an empty source, an empty series.
    std::vector<SRawModuleCalcParams> cases(5, base);
    cases[0].pSource = nullptr;
    cases[1].pTarget = nullptr;
    cases[2].iTargetWidth = 3;
    cases[3].iSourceHeight = 0;
    cases[4].iSeriesWidth = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        CRawModuleCalcThread thread(nullptr, cases[i]);
        thread.start();
        ASSERT_TRUE(thread.wait(60000));
        // The target is shared by the cases and must hold 7 throughout. For the case without a
        // target, what counts is that the thread ends.
        EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](uint16_t v) { return v == 7; })) << i;
    }
}

TEST_F(RawModuleFrame, StartMakesTheDialogBusyUntilFinish)
{
    CRawModule module;
    std::vector<uint16_t> pixels(8 * 8 * 3, 20000);
    SRawModuleCalcParams params;
    params.pSource = params.pTarget = pixels.data();
    params.iSourceWidth = params.iSourceHeight = params.iTargetWidth = params.iTargetHeight = 8;
    params.iSeriesWidth = params.iSeriesHeight = 8;

    // The dialog is not handed over here, yet it turns busy, so Start finds it by itself.
    CRawModuleCalcThread *thread = CRawModuleCalcThread::Start(nullptr, params);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(CRawModuleCalcThread::Running(), thread);
    EXPECT_TRUE(module.IsBusy());
    // One at a time.
    EXPECT_EQ(CRawModuleCalcThread::Start(nullptr, params), nullptr);
    ASSERT_TRUE(thread->wait(60000));
    // Waiting ends the thread but not the calculation: Finish clears the running thread and frees
    // the dialog. The pointer must not be used after it.
    CRawModuleCalcThread::Finish();
    EXPECT_EQ(CRawModuleCalcThread::Running(), nullptr);
    EXPECT_FALSE(module.IsBusy());

    // A busy dialog (a pick under way) refuses the start.
    ASSERT_TRUE(module.BeginBusy(nullptr));
    EXPECT_EQ(CRawModuleCalcThread::Start(nullptr, params), nullptr);
    // The refused start leaves no running thread behind that would block the next one.
    EXPECT_EQ(CRawModuleCalcThread::Running(), nullptr);
    module.EndBusy();
}

TEST_F(RawModuleFrame, AnUnallocatableResultEndsTheCalculationWithANotice)
{
    CRawModule module;
    CExposureSeries series;
    auto *huge = new CExposure();
    // Far more than any machine can hold: the buffer cannot be allocated.
    huge->m_iWidth = 1 << 22;
    // 2^44 pixels of three 16-bit samples are about 96 TiB. Each side fits an int but their
    // product does not, so the size must be worked out in 64 bits to fail as an allocation and not
    // wrap to a small number.
    huge->m_iHeight = 1 << 22;
    series.m_exposures.append(huge);
    series.m_iWidth = huge->m_iWidth;
    series.m_iHeight = huge->m_iHeight;

    Helper::CGrowingBuffer<unsigned short> buffer;
    int boxes = 0;
    // Armed first, because the notice opens inside Calculate, which does not return until it is
    // closed.
    answerNextBox(&boxes);
    EXPECT_EQ(CRawModuleCalcThread::Calculate(nullptr, &series, 0, false, SRawModuleData(), &buffer),
              CRawModuleCalcThread::eFAILED);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(CRawModuleCalcThread::Running(), nullptr);
    // The failure has to undo the busy state too, or the dialog could no longer be used or closed.
    EXPECT_FALSE(module.IsBusy());
    EXPECT_EQ(buffer.GetData(), nullptr);
}

namespace {

// Runs body once the dialog is open and idle (no calculation under way).
void whenOpenAndIdle(CRawModule *module, std::function<void()> body)
{
    // The timer belongs to the dialog, which is also the context of the connection, so neither can
    // outlive it.
    auto *timer = new QTimer(module);
    QObject::connect(timer, &QTimer::timeout, module, [module, timer, body] {
        if (!module->isVisible())
            return;
        // Waits for the running calculation, delivers its completion and looks again at the next
        // tick, since a completion may start another calculation.
        if (QThread *thread = CRawModuleLabel::RunningThread()) {
            thread->wait();
            QCoreApplication::sendPostedEvents();
            return;
        }
        // Stopped before body runs: body may close the dialog or run an event loop, and a further
        // tick would call it twice. deleteLater keeps the timer, and with it this lambda, alive
        // until then.
        timer->stop();
        timer->deleteLater();
        body();
    });
    timer->start(10);
}

} // namespace

TEST_F(RawModuleFrame, OpeningCalculatesThePreviewWhileTheHiddenStripWaits)
{
    RawModuleTest::Frame frame(RawModuleTest::MakeSeries(1, 64, 48));
    CRawModule *module = frame.module.get();
    int applied = 0;
    module->SetApplyHandler([&applied](const SRawModuleValueBlock &) { ++applied; });
    bool checked = false;
    // Set up before Execute, which blocks until the dialog closes. The checks run inside its loop,
    // and the flag proves afterwards that they ran.
    whenOpenAndIdle(module, [&] {
        checked = true;
        CRawModuleImage *image = module->Image();
        EXPECT_FALSE(image->IsPending());
        EXPECT_EQ(image->GetShownImage(), 2);
        EXPECT_EQ(image->GetExposureIndex(), 0);
        EXPECT_FALSE(module->IsBusy());
        // One exposure: the strip stays hidden and its thumbnail is never developed.
        CRawModuleExposureSeries *strip = module->ExposureSeries();
        EXPECT_FALSE(strip->isVisible());
        ASSERT_EQ(strip->GetCount(), 1);
        EXPECT_TRUE(strip->GetEntry(0)->GetLabel()->IsPending());
        EXPECT_FALSE(strip->GetEntry(0)->GetLabel()->IsThreadRunning());
        EXPECT_EQ(strip->GetEntry(0)->GetLabel()->GetShownImage(), 0);
        // The camera's new profile holds the defaults: nothing to apply.
        EXPECT_FALSE(module->LowerControls()->GetApplyButton()->isEnabled());
        // Ends the modal loop; without it Execute below would not return.
        module->reject();
    });
    EXPECT_EQ(module->Execute(), GUI::CDialog::eREJECTED);
    EXPECT_TRUE(checked);
    EXPECT_EQ(applied, 0);
    // Closing clears the preview and the strip.
    EXPECT_EQ(module->ExposureSeries()->GetCount(), 0);
}

TEST_F(RawModuleFrame, ResetToDefaultsKeepsTheHeaderAndDisablesApply)
{
    RawModuleTest::Frame frame(RawModuleTest::MakeSeries(1, 32, 24));
    CRawModule *module = frame.module.get();
    GUI::CPushButton *apply = module->LowerControls()->GetApplyButton();
    module->Data().strName = QStringLiteral("Mine");
    module->Data().SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.7f);
    // The record was changed from outside, so the dialog must be told before it compares the
    // values and enables the button.
    module->OnUpdate(CRawModule::eUPDATE_CONTROLS);
    EXPECT_TRUE(apply->isEnabled());

    // Answered no: nothing changes.
    int boxes = 0;
    answerNextBox(&boxes, QStringLiteral("Nein"));
    module->OnResetToDefaults();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(apply->isEnabled());

    answerNextBox(&boxes, QStringLiteral("Ja"));
    module->OnResetToDefaults();
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(module->Data().IsEqual(module->DefaultData()));
    // IsEqual leaves the name out of its comparison: the record equals the defaults and still
    // carries its own name.
    EXPECT_EQ(module->Data().strName, QStringLiteral("Mine"));
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(RawModuleFrame, AdoptedProfileRecalculatesOnlyWhenAsked)
{
    RawModuleTest::Frame frame(RawModuleTest::MakeSeries(1, 32, 24));
    CRawModule *module = frame.module.get();
    // The dialog is not executed in this test, so the profiles are loaded by hand to have a
    // current one.
    module->ProfileControls()->ReloadProfiles();
    CRawModuleImage *image = module->Image();

    // Saving a profile only shows the record again.
    module->OnProfileDataSet(false, false);
    EXPECT_FALSE(image->IsPending());
    // Choosing one recomputes the images, unchanged values or not.
    module->OnProfileDataSet(true, true);
    // The image is marked for calculation, not calculated: the dialog is not open here.
    EXPECT_TRUE(image->IsPending());
    EXPECT_TRUE(module->Data().IsEqual(module->ProfileControls()->GetCurrentProfile().data));
    // Checked on its own because IsEqual does not look at the name.
    EXPECT_EQ(module->Data().strName, module->ProfileControls()->GetCurrentProfile().data.strName);
}

TEST_F(RawModuleFrame, TheProgramClosesABusyDialog)
{
    CRawModule module;
    module.show();
    ASSERT_TRUE(module.BeginBusy(nullptr));
    module.reject();
    EXPECT_TRUE(module.isVisible());
    // A close by the program goes past the refusal that stops reject() while the dialog is busy.
    module.CloseControlled();
    EXPECT_FALSE(module.isVisible());
    // The cursor and the input filter act on the whole application, so the busy state must end
    // here and not reach into the next test.
    module.EndBusy();
}

TEST_F(RawModuleFrame, APickLetsTheMouseReachOnlyThePreview)
{
    RawModuleTest::Frame frame(RawModuleTest::MakeSeries(1, 32, 24));
    CRawModule *module = frame.module.get();
    module->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(module));
    GUI::CPushButton *apply = module->LowerControls()->GetApplyButton();
    // Enabled by hand: a disabled button would ignore the click anyway, and the check would say
    // nothing about the filter.
    apply->setEnabled(true);
    QSignalSpy clicks(apply, &QAbstractButton::clicked);

    ASSERT_TRUE(module->BeginBusy(module->Image()));
    EXPECT_EQ(module->PickTarget(), module->Image());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 0);
    // The preview's own events pass the filter (the window hands them on).
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(module->eventFilter(module->Image(), &move));
    // Qt delivers mouse events to the native window first and from there to the widget. If the
    // filter stopped them at the window, the preview would never get them. False means "let
    // through", true means "swallowed".
    EXPECT_FALSE(module->eventFilter(module->windowHandle(), &move));
    EXPECT_TRUE(module->eventFilter(apply, &move));

    module->EndBusy();
    EXPECT_EQ(module->PickTarget(), nullptr);
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}
