// The crop windows over a small synthetic image: the preset list and the
// controls, the keys the dialog ignores, what accepting and cancelling leave
// in the current crop record, and the record in project files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <mutex>
#include <vector>

#include "engine/engine_init.h"
#include "engine/views/fitted_views.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/dock_host.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tools/CCropBottomControls.h"
#include "tools/CCropLabel.h"
#include "tools/CCropSubtitleControls.h"
#include "tools/CCropTopControls.h"
#include "tools/CCropWindow.h"

namespace {

// Stands in for the dock host so the crop windows get an image without a loaded project. The size
// and the pixels are public, so a test can change them before a window is built or between two
// shows.
class ImageHost : public IDockHost
{
public:
    int width = 600, height = 400;
    // Holds three 16-bit values per pixel, row after row, so its length has to stay width * height
    // * 3.
    std::vector<quint16> pixels;

    ImageHost() { fill(); }
    // Call this again after changing width or height. Otherwise the reported size no longer
    // matches the buffer, and a reader could run past its end.
    void fill()
    {
        pixels.assign(size_t(width) * size_t(height) * 3, 0);
        // Neighbouring values differ by 257 modulo 65536, which gives the view varied content to
        // compare. Entry 255 holds 65535, and entry 256 wraps round to 256.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = quint16((i * 257) & 0xffff);
    }
    // The host keeps ownership of the returned buffer. The pointer holds until fill() reallocates
    // the vector or the host is destroyed. With no pixels the size is still written, but the
    // result is null.
    const quint16 *displayImageBuffer(int *w, int *h) override
    {
        *w = width;
        *h = height;
        return pixels.empty() ? nullptr : pixels.data();
    }
};

class CropWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, while the engine must be initialised a single time per
        // process, hence the static flag.
        static std::once_flag once;
        std::call_once(once, [] { MP_UI_Init("", 2); });
        // The record is reached through a static function and outlives the windows, so a crop or
        // text left by one test would otherwise show up in the next.
        CCropWindow::CropData().Reset();
    }

    // Runs Show with the steps done inside the modal loop.
    static SCropWindowResult showWith(CCropWindow &window, std::function<void()> inside)
    {
        // Show blocks until the window closes, so the steps are queued first and run once the
        // modal loop handles events. They must end by closing the window through OnAccept,
        // OnReject or a button, or Show does not return. References captured by the steps stay
        // valid because the caller waits here.
        QTimer::singleShot(0, &window, [&window, inside] {
            if (!window.isVisible()) {
                ADD_FAILURE() << "the window is not shown";
                return;
            }
            inside();
        });
        return window.Show();
    }

    // Picks a preset through the combo box as the user does.
    static void choose(CCropWindow &window, CAspectRatio::ERatios e)
    {
        GUI::CComboBox *box = window.TopControls()->ComboBox();
        // Separators carry no item data, so validity is checked before the conversion to a ratio.
        // Choosing the entry that is already current changes no index and so triggers no index
        // change.
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).isValid() && CAspectRatio::FromVariant(box->itemData(i)) == e) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no combo entry for " << int(e);
    }

    // gtest builds a new fixture for each test, so a changed size or picture does not carry over.
    // As a member, the host also outlives the windows, which are locals of the test bodies.
    ImageHost host;
};

} // namespace

TEST_F(CropWindowTest, PresetListAndTheImageAspect)
{
    CCropWindow window(nullptr, 0, &host);
    showWith(window, [&] {
        GUI::CComboBox *box = window.TopControls()->ComboBox();
        // The count includes the eight separators checked below, which leaves 72 entries that can
        // be chosen.
        EXPECT_EQ(box->count(), 80);
        auto *model = qobject_cast<QStandardItemModel *>(box->model());
        ASSERT_NE(model, nullptr);
        QList<int> separators;
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemData(i).isValid())
                separators << i;
        EXPECT_EQ(separators, QList<int>({3, 20, 28, 35, 42, 51, 54, 63}));
        EXPECT_EQ(CAspectRatio::FromVariant(box->itemData(2)), CAspectRatio::eRATIO_FREE_AB);
        // A reset record takes the image aspect 600:400.
        EXPECT_EQ(box->currentIndex(), 1);
        EXPECT_EQ(CCropWindow::CropData().cAspectRatio.m_eRatio, CAspectRatio::eRATIO_FREE_AB_FIXED);
        // 600 / 400 = 1.5. The parts cannot be typed with this preset, which is why the spin box
        // for A is disabled.
        EXPECT_FLOAT_EQ(CCropWindow::CropData().fAspectRatio, 1.5f);
        EXPECT_TRUE(box->isEnabled());
        EXPECT_FALSE(window.TopControls()->SpinBoxA()->isEnabled());
        window.OnReject();
    });
}

TEST_F(CropWindowTest, SmallImageOffersOnlyTheFreeEntry)
{
    host.width = 50;
    host.height = 50;
    // The buffer must shrink to 50 * 50 * 3 = 7500 values before the window reads it.
    host.fill();
    CCropWindow window(nullptr, 0, &host);
    showWith(window, [&] {
        GUI::CComboBox *box = window.TopControls()->ComboBox();
        EXPECT_EQ(box->count(), 1);
        EXPECT_EQ(box->itemText(0), QStringLiteral("ItemDesc_Aspect_Free"));
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(window.TopControls()->ResetButton()->isEnabled());
        // A ratio of -1 marks the free preset; no quotient of two positive parts can collide with
        // it.
        EXPECT_EQ(CCropWindow::CropData().fAspectRatio, -1.0f);
        window.OnReject();
    });
}

TEST_F(CropWindowTest, ReturnAndEnterDoNotCloseAndCancelKeepsTheCrop)
{
    // Built together, as the main window does (a construction resets the record).
    CCropWindow window(nullptr, 0, &host);
    CCropWindow series(nullptr, 1, &host);
    Helper::CClampedRectF shown;
    const SCropWindowResult result = showWith(window, [&] {
        choose(window, CAspectRatio::eRATIO_FREE);
        SCropViewState *state = window.Label()->State();
        ASSERT_FALSE(state->IsViewEmpty());
        const Helper::CClampedRect &v = state->rView;
        // The four insets all differ, so edges that were swapped or mixed up would show in the
        // comparisons below.
        state->rCrop.Set(v.Left() + 20, v.Top() + 10, v.Right() - 30, v.Bottom() - 15);
        // Writing rCrop directly bypasses the mouse handling, so the window has to be told to
        // update before the crop is read back.
        window.UpdateView(3);
        // A dialog normally takes Return or Enter as a press of its default button. One key goes
        // to the window and the other to a child, because an unhandled key in a child is passed up
        // to the dialog.
        QTest::keyClick(&window, Qt::Key_Return);
        QTest::keyClick(window.TopControls()->ComboBox(), Qt::Key_Enter);
        EXPECT_TRUE(window.isVisible());
        shown = window.Label()->GetRelativeCrop();
        QTest::mouseClick(window.BottomControls()->CancelButton(), Qt::LeftButton);
    });
    // Cancelling reports 1 and accepting 0, yet the record below still holds the crop that was
    // shown.
    EXPECT_EQ(result.iStatus, 1);
    const SCropData &d = CCropWindow::CropData();
    EXPECT_TRUE(d.bIsCropUsed);
    EXPECT_FLOAT_EQ(d.rRectCropRel.Left(), shown.Left());
    EXPECT_FLOAT_EQ(d.rRectCropRel.Bottom(), shown.Bottom());
    EXPECT_GT(d.rRectCropRel.Left(), 0.0f);

    // The series window shows the same crop when it opens.
    showWith(series, [&] {
        EXPECT_TRUE(series.Label()->IsCropUsed());
        // The relative crop is converted to whole pixels and back when a window opens, so a small
        // rounding difference is allowed.
        EXPECT_NEAR(series.Label()->GetRelativeCrop().Left(), shown.Left(), 0.01f);
        series.OnReject();
    });
}

// The view shows the image drawn for the crop in use after every change of
// the crop, and the image as it is when the window opens again.
TEST_F(CropWindowTest, ViewIsTheDrawnCropViewOfTheCurrentImage)
{
    CCropWindow window(nullptr, 0, &host);
    // Draws the expected picture straight through the engine with the label's present crop and
    // compares it with the shown pixmap pixel by pixel. The text passed in names the stage in a
    // failure message.
    const auto expectDrawnView = [&](const char *when) {
        // The label is four handle units wider and higher than the picture, for example 16 pixels
        // at unit 4.
        const int u = window.HandleUnit();
        const int vw = window.Label()->width() - 4 * u, vh = window.Label()->height() - 4 * u;
        const Helper::CClampedRectF crop = window.Label()->GetRelativeCrop();
        std::vector<uint32_t> drawn(size_t(vw) * size_t(vh));
        ASSERT_EQ(MP_UI_CalcCropView(vw, vh, drawn.data(), host.width, host.height, host.pixels.data(), crop.Left(),
                                     crop.Top(), crop.Right(), crop.Bottom(), nullptr, nullptr, nullptr, nullptr),
                  1);
        // RGB32 gives each pixel an alpha of 255, so the comparison covers the whole 32-bit value
        // whatever format the pixmap had.
        const QImage shown = window.Label()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // The size must match before the loops start, since they index both pictures with vw and
        // vh.
        ASSERT_EQ(shown.size(), QSize(vw, vh)) << when;
        for (int y = 0; y < vh; ++y)
            for (int x = 0; x < vw; ++x)
                ASSERT_EQ(shown.pixel(x, y), drawn[size_t(y) * vw + x]) << when << " at " << x << "," << y;
    };
    // Handle 7 sits in the middle of the right edge. The pointer hovers over it before the press,
    // as in a real drag. No release follows, so the caller checks the view while the drag is still
    // going on.
    const auto dragRightEdge = [&](int dx) {
        SCropViewState *state = window.Label()->State();
        const QPoint handle(state->apHandles[7]->iCenterX, state->apHandles[7]->iCenterY);
        QTest::mouseMove(window.Label(), handle);
        QTest::mousePress(window.Label(), Qt::LeftButton, Qt::NoModifier, handle);
        // QTest::mouseMove takes no button argument, so this event is built by hand with the left
        // button held. The button that caused the event is NoButton, as is usual for a move.
        QMouseEvent move(QEvent::MouseMove, handle + QPoint(dx, 0), window.Label()->mapToGlobal(handle + QPoint(dx, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.Label(), &move);
    };
    showWith(window, [&] {
        choose(window, CAspectRatio::eRATIO_FREE);
        expectDrawnView("shown");
        SCropViewState *state = window.Label()->State();
        const Helper::CClampedRect &v = state->rView;
        state->rCrop.Set(v.Left() + 40, v.Top() + 20, v.Right() - 60, v.Bottom() - 30);
        window.UpdateView(3);
        expectDrawnView("crop set");
        dragRightEdge(-25);
        EXPECT_TRUE(window.Label()->IsCropUsed());
        expectDrawnView("dragged");
        window.OnReject();
    });
    // Another picture in the same buffer.
    for (size_t i = 0; i < host.pixels.size(); ++i)
        host.pixels[i] = quint16(65535 - host.pixels[i]);
    // Address and size of the buffer are unchanged, so nothing but the content tells the pictures
    // apart. A picture kept from the first show would fail here.
    showWith(window, [&] {
        expectDrawnView("shown again");
        window.OnReject();
    });
}

TEST_F(CropWindowTest, AcceptingWithoutACropClearsAnOldOne)
{
    SCropData &d = CCropWindow::CropData();
    CCropWindow window(nullptr, 0, &host);
    // An earlier crop in the record, then the view is put back to the whole image.
    const SCropWindowResult result = showWith(window, [&] {
        choose(window, CAspectRatio::eRATIO_FREE);
        // The old crop is written into the record past the controls, and after the window was
        // built and the preset chosen, so neither step can clear it beforehand.
        d.bIsCropUsed = true;
        d.rRectCropRel.Set(0.1f, 0.1f, 0.5f, 0.5f);
        window.TopControls()->OnAspectReset();
        EXPECT_FALSE(window.Label()->IsCropUsed());
        window.OnAccept();
    });
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_FALSE(result.sCropData.bIsCropUsed);
    // The result spans 0 to 1, the whole image, instead of the stale 0.1 to 0.5.
    EXPECT_EQ(result.sCropData.rRectCropRel.Left(), 0.0f);
    EXPECT_EQ(result.sCropData.rRectCropRel.Right(), 1.0f);
}

TEST_F(CropWindowTest, SeriesWindowAcceptsOnlyACropAndNoSubtitle)
{
    CCropWindow::CropData().strText = QStringLiteral("Titel");
    CCropWindow series(nullptr, 1, &host);
    // isHidden() is asked because the window is not shown yet; isVisible() would be false for
    // every child at this point.
    EXPECT_TRUE(series.SubtitleControls()->isHidden());
    const SCropWindowResult result = showWith(series, [&] {
        QPushButton *accept = series.BottomControls()->AcceptButton();
        // The image aspect covers the whole picture and so counts as no crop, which this window
        // does not accept.
        choose(series, CAspectRatio::eRATIO_FREE_AB_FIXED);
        EXPECT_FALSE(accept->isEnabled());
        // 16:9 on the 600 by 400 image keeps 600 / (16 / 9) = 337.5 of the 400 rows, so the
        // default rectangle alone is already a crop.
        choose(series, CAspectRatio::eRATIO_MONITOR_08);
        EXPECT_TRUE(accept->isEnabled());
        series.OnAccept();
    });
    EXPECT_EQ(result.iStatus, 0);
    EXPECT_TRUE(result.sCropData.bIsCropUsed);
    EXPECT_TRUE(result.sCropData.strText.isEmpty());
    EXPECT_FLOAT_EQ(result.sCropData.fAspectRatio, 16.0f / 9.0f);
}

TEST_F(CropWindowTest, RatioPartsAndHelperButtons)
{
    CCropWindow window(nullptr, 0, &host);
    showWith(window, [&] {
        CCropTopControls *top = window.TopControls();
        SCropData &d = CCropWindow::CropData();
        choose(window, CAspectRatio::eRATIO_DIN_00);
        EXPECT_TRUE(top->SpinBoxA()->isEnabled());
        EXPECT_DOUBLE_EQ(top->SpinBoxA()->value(), 29.7);
        // Typing B = 1 with A = 50 pulls A to the largest ratio the view allows.
        SCropViewState *state = window.Label()->State();
        state->fMaxRatio = 12.5f;
        state->fMinRatio = 0.1f;
        // Signals are blocked so that A = 50 is not applied on its own. The change of B below then
        // meets 50 / 1 = 50, above the limit of 12.5, and A becomes 12.5 * 1.
        top->SpinBoxA()->blockSignals(true);
        top->SpinBoxA()->setValue(50.0);
        top->SpinBoxA()->blockSignals(false);
        state->fMaxRatio = 12.5f;
        top->SpinBoxB()->setValue(1.0);
        EXPECT_FLOAT_EQ(d.cAspectRatio.m_fA, 12.5f);
        EXPECT_FLOAT_EQ(d.cAspectRatio.m_fB, 1.0f);
        EXPECT_FLOAT_EQ(d.fAspectRatio, 12.5f);
        // The free A:B entry is shown, not applied: the record keeps its preset.
        EXPECT_EQ(top->ComboBox()->currentIndex(), 2);
        EXPECT_EQ(d.cAspectRatio.m_eRatio, CAspectRatio::eRATIO_DIN_00);

        // Golden section over the spiral: the lines replace it, the flips
        // are disabled but keep their state.
        QTest::mouseClick(top->HelperGroup()->button(3), Qt::LeftButton);
        EXPECT_EQ(d.eHelper, SCropData::eHELPER_SPIRAL);
        EXPECT_TRUE(top->FlipXButton()->isEnabled());
        QTest::mouseClick(top->FlipXButton(), Qt::LeftButton);
        EXPECT_TRUE(d.bFlipHelperX);
        // Buttons 1 and 2 both select lines and differ in fHelperRatio alone.
        QTest::mouseClick(top->HelperGroup()->button(1), Qt::LeftButton);
        EXPECT_EQ(d.eHelper, SCropData::eHELPER_LINES);
        EXPECT_FLOAT_EQ(d.fHelperRatio, SCropData::kGoldenSection);
        EXPECT_FALSE(top->FlipXButton()->isEnabled());
        EXPECT_TRUE(top->FlipXButton()->isChecked());
        QTest::mouseClick(top->HelperGroup()->button(2), Qt::LeftButton);
        EXPECT_FLOAT_EQ(d.fHelperRatio, SCropData::kThirds);

        // The subtitle controls write the record.
        CCropSubtitleControls *sub = window.SubtitleControls();
        sub->TextField()->setText(QString(1200, QLatin1Char('x')));
        EXPECT_EQ(d.strText.size(), 1000);
        QTest::mouseClick(sub->SizeGroup()->button(2), Qt::LeftButton);
        EXPECT_EQ(d.eTextSize, SCropData::eTXT_LARGE);
        QTest::mouseClick(sub->PositionGroup()->button(1), Qt::LeftButton);
        EXPECT_FALSE(d.bIsBottom);
        QTest::mouseClick(sub->BackgroundButton(), Qt::LeftButton);
        EXPECT_TRUE(d.bHasBackground);
        window.OnReject();
    });
}

TEST_F(CropWindowTest, ProjectKeepsTheSessionsRecordWhichBothWindowsShow)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("crop_project"));
    CSession session;
    // The session is declared before the windows and therefore destroyed after them.
    CCropWindow window(nullptr, 0, &host, &session);
    CCropWindow series(nullptr, 1, &host, &session);
    showWith(window, [&] {
        choose(window, CAspectRatio::eRATIO_MONITOR_08);
        // Typed parts keep the preset; the project stores it with the typed ratio.
        window.SetAspect(3.0f, 1.0f);
        window.OnAccept();
    });
    // A copy is needed, because the resets below clear the shared record.
    const SCropData saved = CCropWindow::CropData();
    ASSERT_TRUE(saved.bIsCropUsed);
    ASSERT_FLOAT_EQ(saved.fAspectRatio, 3.0f);
    EXPECT_TRUE(session.cropRecord().bIsCropUsed);
    EXPECT_FLOAT_EQ(session.cropRecord().fAspectRatio, 3.0f);
    {
        // The inner block destroys the QSettings object, which writes the file, before a second
        // object reads it.
        QSettings s(folder + QStringLiteral("/project.ini"), QSettings::IniFormat);
        session.writeCropRecord(&s);
        // The preset is stored as the enumerator's name, so renaming an enumerator would change
        // the file format.
        EXPECT_EQ(s.value(QStringLiteral("CCropWindow/SCropData/CAspectRatio/m_eRatio")).toString(),
                  QStringLiteral("eRATIO_MONITOR_08"));
    }
    window.Reset(true, true);
    series.Reset(true, true);
    EXPECT_FALSE(CCropWindow::CropData().bIsCropUsed);
    EXPECT_FALSE(session.cropRecord().bIsCropUsed);
    EXPECT_FALSE(CCropWindow::IsRecordLoaded());
    {
        QSettings s(folder + QStringLiteral("/project.ini"), QSettings::IniFormat);
        session.readCropRecord(&s);
    }
    // A record that was merely reset takes the image aspect at the first show; a loaded one has to
    // keep its own preset.
    EXPECT_TRUE(CCropWindow::IsRecordLoaded());
    const SCropData &d = CCropWindow::CropData();
    EXPECT_TRUE(d.bIsCropUsed);
    EXPECT_EQ(d.cAspectRatio.m_eRatio, CAspectRatio::eRATIO_MONITOR_08);
    // The parts come back from the preset, 16 for A, while the ratio keeps the typed 3 / 1 = 3.
    EXPECT_FLOAT_EQ(d.cAspectRatio.m_fA, 16.0f);
    EXPECT_FLOAT_EQ(d.fAspectRatio, 3.0f);
    // The first show after loading keeps the loaded preset and crop.
    showWith(series, [&] {
        GUI::CComboBox *box = series.TopControls()->ComboBox();
        EXPECT_EQ(CAspectRatio::FromVariant(box->itemData(box->currentIndex())), CAspectRatio::eRATIO_MONITOR_08);
        EXPECT_EQ(CCropWindow::CropData().cAspectRatio.m_eRatio, CAspectRatio::eRATIO_MONITOR_08);
        EXPECT_NEAR(series.Label()->GetRelativeCrop().Left(), saved.rRectCropRel.Left(), 0.01f);
        series.OnReject();
    });
    EXPECT_NEAR(CCropWindow::CropData().rRectCropRel.Right(), saved.rRectCropRel.Right(), 0.01f);
    EXPECT_NEAR(session.cropRecord().rRectCropRel.Right(), saved.rRectCropRel.Right(), 0.01f);
}

// A change of the session's record while the window is shown reaches its
// controls and view.
TEST_F(CropWindowTest, ShownWindowFollowsTheSessionsCrop)
{
    CSession session;
    CCropWindow window(nullptr, 0, &host, &session);
    SCropData record;
    record.Reset();
    record.bIsCropUsed = true;
    record.rRectCropRel.Set(0.25f, 0.25f, 0.75f, 0.75f);
    record.strText = QStringLiteral("Titel");
    showWith(window, [&] {
        // The record is set while the modal loop runs and no update is called by hand, so the
        // change has to reach the window through the session.
        session.setCropRecord(record);
        EXPECT_TRUE(window.Label()->IsCropUsed());
        EXPECT_NEAR(window.Label()->GetRelativeCrop().Left(), 0.25f, 0.01f);
        EXPECT_NEAR(window.Label()->GetRelativeCrop().Right(), 0.75f, 0.01f);
        EXPECT_EQ(CCropWindow::CropData().strText, QStringLiteral("Titel"));
        EXPECT_EQ(window.SubtitleControls()->TextField()->text(), QStringLiteral("Titel"));
        window.OnReject();
    });
    EXPECT_EQ(session.cropRecord().strText, QStringLiteral("Titel"));
}

TEST_F(CropWindowTest, HandleUnitFromTheScreenWidth)
{
    // The expected values fit one unit per 480 pixels, rounded to the nearest: 1280 / 480 = 2.67
    // and 1600 / 480 = 3.33 both give 3. Plain truncation would give 2 for 1280.
    EXPECT_EQ(CCropWindow::HandleUnitFor(1920), 4);
    EXPECT_EQ(CCropWindow::HandleUnitFor(1600), 3);
    EXPECT_EQ(CCropWindow::HandleUnitFor(1280), 3);
    EXPECT_EQ(CCropWindow::HandleUnitFor(2560), 5);
}

TEST_F(CropWindowTest, SubtitlePrintsWithoutBox)
{
    CCropWindow window(nullptr, 0, &host);
    SCropData d;
    d.strText = QStringLiteral("HHHH");
    // The background is requested, yet the painted result must hold the text without a box.
    d.bHasBackground = true;
    QImage image(300, 200, QImage::Format_ARGB32);
    // A new QImage has undefined content. Clearing it makes an alpha above 0 proof that something
    // was painted.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        window.PaintSubtitle(&painter, &d);
    }
    // White counts fully opaque pixels with full red; grey counts whatever else was painted. A
    // half-transparent box or smoothed letter edges would therefore make grey non-zero.
    int white = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && qRed(p) == 255)
                ++white;
            else if (qAlpha(p) != 0)
                ++grey;
        }
    EXPECT_GT(white, 0);
    EXPECT_EQ(grey, 0);
    // Text sits in the bottom half.
    bool topEmpty = true;
    // Rows 0 to 99 are the upper half of the 200. The white count above rules out passing merely
    // because nothing was drawn.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                topEmpty = false;
    EXPECT_TRUE(topEmpty);
}
