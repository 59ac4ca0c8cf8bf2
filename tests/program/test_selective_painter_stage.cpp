// The selective painter in the started program: a mask painted through the
// model with the brush brightens its part of the preview at once while
// selective painting is on, survives a project save and reopen, turns with
// the image and goes with a new project; the brush sliders' settings of two
// masks come back with the project. With TV_SCREENSHOT_DIR set, the
// window pictures and the painted project are written there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include <iostream>
#include <memory>
#include <sstream>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/CSlider.h"
#include "mainwindow/HDRMainWindow.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_paint_controls.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

// Runs each test in a Program, which builds a real main window and answers its dialogs with
// prepared values. The tests paint through the model between BeginDrawBlock and EndDrawBlock or
// move the panel's sliders, and each calls BeginPainting first. The outcome is read from the mask
// buffers, the stored brush values, the 16-bit result and a grab of the preview, and compared with
// what was noted before. Program::answer serves both the save and the open dialog, so it has to be
// set before either action is triggered.
const CSePa_MaskDescription kExposeNeg(0, kSPExposeNeg);

// Mean of the green channel over the left or right third of the result.
double MeanOfThird(HDRMainWindow &w, bool left, bool top = true, bool rows = false)
{
    // Gives -1 when there is no result, so a check for a value above 0 also catches a missing
    // picture. With rows set, left is ignored and top chooses between the upper and lower third.
    // The middle third is left out, because the edge of the painted area lies there. At a width of
    // 1500, left means x below 500 and right means x from 1000 on.
    int width = 0, height = 0;
    const quint16 *p = w.getResultImageBuffer(&width, &height);
    if (!p || width <= 0 || height <= 0)
        return -1;
    double sum = 0;
    long n = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) {
            const bool inside = rows ? (top ? y < height / 3 : y >= 2 * height / 3)
                                     : (left ? x < width / 3 : x >= 2 * width / 3);
            if (inside) {
                // Three interleaved values per pixel, and the + 1 picks green: at y 0 and x 4 that
                // is element 13. The cast comes before the multiplication so that the index is
                // computed in size_t.
                sum += p[(std::size_t(y) * width + x) * 3 + 1];
                ++n;
            }
        }
    return n ? sum / n : -1;
}

// Mean grey of the left or right third of a picture.
double MeanOfPicture(const QImage &picture, bool left)
{
    // Works on a widget grab, so the sizes are those of the preview and not of the result. It
    // gives -1 for a picture without pixels to sample. Integer division sets the bounds: at a
    // width of 100, left covers 0 to 32 and right starts at 66.
    double sum = 0;
    long n = 0;
    const int w = picture.width();
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = left ? 0 : 2 * w / 3; x < (left ? w / 3 : w); x += 2) {
            sum += qGray(picture.pixel(x, y));
            ++n;
        }
    return n ? sum / n : -1;
}

// Strokes the left half of the image with the largest hard brush, all
// through the painting model, as the image view does with the mouse.
void PaintLeftHalf(CSelectivePainter &painter, int width, int height)
{
    CSePa_Painter &model = painter.Painter();
    model.SelectMask(kExposeNeg);
    // A reference, so the values written below land in the settings the model holds for this mask;
    // a copy would leave the brush as it was.
    CSePa_PaintParam &param = model.PaintParams().Get(kExposeNeg);
    param.values.m_fBrushSizeRel = 1.0f;
    param.values.m_fOpacityRel = 1.0f;
    param.values.m_fEdgeDetectRel = 0.0f;
    param.values.m_fSoftnessRel = 0.0f;
    param.values.m_bRayCastEnabled = false;
    // Read only after the relative size is set, since the pixel size is derived from it.
    const int size = param.GetBrushSettings().iBrushSize;
    // A quarter of the brush size makes the dabs overlap, so a hard brush leaves no gaps. The
    // lower bound of 1 keeps both loops moving when the size is below 4.
    const int step = std::max(1, size / 4);
    model.SetActive(CSePa_Painter::Mode_Add, -1);
    model.BeginDrawBlock();
    // Runs one step past the height so that the clamp below puts a last row of dabs on the bottom
    // edge. With height 720 and step 50, y reaches 750 and is drawn at 719. In x the centres stop
    // half a brush size before the middle: at width 1000 and size 200 the last one is at 400.
    for (int y = 0; y < height + step; y += step)
        for (int x = 0; x <= width / 2 - size / 2; x += step) {
            const QPoint at(std::min(x, width - 1), std::min(y, height - 1));
            model.SetBrushPosition(at, at);
            model.DrawAtBrush();
        }
    model.EndDrawBlock();
}

struct Program
{
    std::unique_ptr<HDRMainWindow> window;
    // Path handed back by both file dialogs. The hooks read it through the captured this when they
    // are called, so a test can change it between two actions, but the Program must stay at its
    // address.
    QString answer;
    explicit Program(const QString &photo)
    {
        ProgramStage::installQuietProgram();
        // The hooks are static members of the window class. They are set before the window is
        // built, so that no real dialog can wait for a user.
        HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &, const QString &, const QString &,
                                                  QString *) { return answer; };
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &, const QString &, const QString &,
                                                  QString *) { return answer; };
        std::ostringstream quiet;
        // Swallows what the window prints while it is built. The old buffer has to go back before
        // quiet ends, or std::cout would keep a pointer to a destroyed buffer.
        std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
        window = std::make_unique<HDRMainWindow>(0, photo, QStringLiteral("Linux"));
        std::cout.rdbuf(old);
        window->resize(1500, 950);
        window->show();
        QApplication::processEvents();
    }
    ~Program()
    {
        // The window goes first, while its hooks can still be called. After that they are cleared,
        // because they hold this and would outlive the object.
        window.reset();
        HDRMainWindow::s_askDiscardChanges = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
        // Takes back the global switch that the first test turns on, so the next test starts with
        // it off.
        MP_UI_SetSelectivePainterActive(0);
    }
    CSelectivePainter *painter()
    {
        // Null when the window has no direct child of that name, which is why each test asserts
        // the pointer before using it.
        return window->findChild<CSelectivePainter *>(QStringLiteral("selective_painter_window"),
                                                      Qt::FindDirectChildrenOnly);
    }
    void refresh()
    {
        window->updateCurrentPostProcessing();
        QApplication::processEvents();
    }
};

} // namespace

TEST(SelectivePainterStage, PaintedMaskBrightensItsHalfThroughSaveReopenRotationAndNewProject)
{
    Program program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    HDRMainWindow &w = *program.window;
    CSelectivePainter *painter = program.painter();
    ASSERT_NE(painter, nullptr);
    // Turned on before the first measurement, so that the difference found later comes from the
    // mask and not from this switch.
    MP_UI_SetSelectivePainterActive(1);
    program.refresh();
    const double leftBefore = MeanOfThird(w, true), rightBefore = MeanOfThird(w, false);
    ASSERT_GT(leftBefore, 0);

    int width = 0, height = 0;
    ASSERT_NE(w.getResultImageBuffer(&width, &height), nullptr);
    CSePa_Painter &model = painter->Painter();
    ASSERT_TRUE(painter->BeginPainting());
    ASSERT_NE(w.imagePreview(), nullptr);
    const QImage previewBefore = w.imagePreview()->grab().toImage();
    // The counter is noted before the stroke; a higher value afterwards shows that the window's
    // update ran without a call from the test.
    const int runs = w.presetPreviewTimerStops();
    PaintLeftHalf(*painter, width, height);
    EXPECT_GT(model.GetDabCount(), 10);
    EXPECT_EQ(model.LastCalcResult(), 0);
    painter->EndPainting();
    const TSePa_MaskBuffer *mask = model.Masks().GetBuffer(kExposeNeg);
    EXPECT_TRUE(mask->pParam->bActive);
    // One eighth of the width lies well inside the strokes and five eighths well outside: at width
    // 1000 these are x 125 and x 625. Full opacity and a hard brush should bring the first close
    // to 65535 and leave the second at 0.
    const uint16_t painted = mask->GetPixel(width / 8, height / 2);
    EXPECT_GT(painted, 60000);
    EXPECT_EQ(mask->GetPixel(width / 2 + width / 8, height / 2), 0);

    // The stroke's end ran the window's chain: the preview shows the
    // brighter half without the painter being opened again.
    EXPECT_GT(w.presetPreviewTimerStops(), runs);
    QApplication::processEvents();
    const QImage previewAfter = w.imagePreview()->grab().toImage();
    const double previewGain = MeanOfPicture(previewAfter, true) - MeanOfPicture(previewBefore, true);
    EXPECT_GT(previewGain, 5.0);
    // The untouched side may drift, but by less than a quarter of the gain: a gain of 20 grey
    // levels allows less than 5.
    EXPECT_LT(std::abs(MeanOfPicture(previewAfter, false) - MeanOfPicture(previewBefore, false)), previewGain / 4);

    // Saved, dropped and reopened: the mask comes back and the reopened
    // result carries it on the left half only.
    const QByteArray keep = qgetenv("TV_SCREENSHOT_DIR");
    const QString project = (keep.isEmpty() ? TestEnv::makeTempDir(QStringLiteral("sepa")) : QString::fromLocal8Bit(keep)) +
                            QStringLiteral("/selective_painter_house.TavorinProject");
    program.answer = project;
    w.action("saveProjectAsAct")->trigger();
    ASSERT_TRUE(QFileInfo::exists(project));
    ASSERT_TRUE(QFileInfo::exists(QFileInfo(project).path()));
    // Empties the model, so that a mask found after reopening can only have come from the project
    // file.
    model.Clear();
    EXPECT_FALSE(model.HasActiveMask());
    w.action("openProjectAct")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(model.HasActiveMask());
    // The buffer is fetched again instead of using the mask pointer from before Clear. The pixel
    // has to match exactly, so the mask's value must pass through the file without loss.
    EXPECT_EQ(model.Masks().GetBuffer(kExposeNeg)->GetPixel(width / 8, height / 2), painted);
    EXPECT_EQ(model.Masks().GetBuffer(kExposeNeg)->GetPixel(width - 1, 0), 0);
    // The reopened look may differ a little everywhere; the mask's gain is
    // many times larger.
    const double gain = MeanOfThird(w, true) - leftBefore;
    // Measured on the 16-bit scale, where 2000 is about 3 percent of the range. The right third
    // may move by less than a tenth of the gain, so a gain of 3000 allows less than 300.
    EXPECT_GT(gain, 2000);
    EXPECT_LT(std::abs(MeanOfThird(w, false) - rightBefore), gain / 10);
    ProgramStage::screenshot(&w, "selective_painter_left_half.png");

    // Turned left, the painted half is the bottom one.
    w.RotateLeft();
    QApplication::processEvents();
    // A quarter turn swaps the sides, so the mask size must be the old height by the old width;
    // otherwise mask and image would no longer cover each other.
    EXPECT_EQ(model.Masks().GetSize(), QSize(height, width));
    // The last argument switches to rows: the first call measures the bottom third and the second
    // the top third.
    EXPECT_GT(MeanOfThird(w, false, false, true), MeanOfThird(w, false, true, true));
    ProgramStage::screenshot(&w, "selective_painter_rotated_left.png");

    // A new project takes the masks along.
    ASSERT_TRUE(w.newProject());
    EXPECT_FALSE(model.Masks().IsCreated());
    EXPECT_FALSE(model.HasActiveMask());
}

TEST(SelectivePainterStage, SliderEditsOnTwoMasksSurviveSaveAndReopen)
{
    Program program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    HDRMainWindow &w = *program.window;
    CSelectivePainter *painter = program.painter();
    ASSERT_NE(painter, nullptr);
    CSePa_PaintControls *controls = painter->PaintControls();
    GUI::CComboBox *selector = painter->MaskControls()->Selector();
    // Looks the mask up by its item data, since the position in the box is not the id: the entry
    // at index 3 has id 2. The result tells whether the model followed the box, so an id that is
    // not offered gives false unless that mask was selected already.
    auto select = [&](int id) {
        for (int i = 0; i < selector->count(); ++i)
            if (int(selector->itemData(i).toUInt()) == id)
                selector->setCurrentIndex(i);
        return painter->Painter().Masks().selected == CSePa_MaskDescription(SePa::Standard, id);
    };
    const CSePa_MaskDescription exposeNeg(SePa::Standard, 2), redEyes(SePa::Standard, 12);

    ASSERT_TRUE(painter->BeginPainting());
    ASSERT_TRUE(select(2));
    // The sliders act on the mask selected at that moment, so each select has to come before the
    // values meant for it.
    controls->SizeSlider()->SetValue(80, false);
    controls->OpacitySlider()->SetValue(30, false);
    ASSERT_TRUE(select(12));
    controls->SoftnessSlider()->SetValue(90, false);
    controls->EdgeSlider()->SetValue(40, false);
    painter->EndPainting();
    // Copies, not references: Clear resets the stored parameters, and the comparison after
    // reopening needs the values from before it.
    const SSePa_PaintValues neg = controls->GetParam(exposeNeg)->values;
    const SSePa_PaintValues eyes = controls->GetParam(redEyes)->values;
    // The slider's 0 to 100 maps to 0 to 1, so 30 becomes 0.3 and 90 becomes 0.9.
    EXPECT_FLOAT_EQ(neg.m_fOpacityRel, 0.3f);
    EXPECT_FLOAT_EQ(eyes.m_fSoftnessRel, 0.9f);

    const QString project = TestEnv::makeTempDir(QStringLiteral("sepa_sliders")) +
                            QStringLiteral("/selective_painter_sliders.TavorinProject");
    program.answer = project;
    w.action("saveProjectAsAct")->trigger();
    ASSERT_TRUE(QFileInfo::exists(project));
    painter->Painter().Clear();
    // Back at 0.5 and no longer 0.3, which shows that the edited value is gone from memory before
    // the project is opened.
    EXPECT_FLOAT_EQ(controls->GetParam(exposeNeg)->values.m_fOpacityRel, 0.5f);
    w.action("openProjectAct")->trigger();
    QApplication::processEvents();

    // Each mask had just two of its four values moved by hand. Comparing all four also catches a
    // value written to the wrong mask or lost on the way.
    const struct {
        CSePa_MaskDescription mask;
        SSePa_PaintValues saved;
    } cases[] = {{exposeNeg, neg}, {redEyes, eyes}};
    for (const auto &c : cases) {
        const SSePa_PaintValues &v = controls->GetParam(c.mask)->values;
        EXPECT_FLOAT_EQ(v.m_fBrushSizeRel, c.saved.m_fBrushSizeRel) << c.mask.id;
        EXPECT_FLOAT_EQ(v.m_fOpacityRel, c.saved.m_fOpacityRel) << c.mask.id;
        EXPECT_FLOAT_EQ(v.m_fEdgeDetectRel, c.saved.m_fEdgeDetectRel) << c.mask.id;
        EXPECT_FLOAT_EQ(v.m_fSoftnessRel, c.saved.m_fSoftnessRel) << c.mask.id;
    }
    // Opened again, the sliders show them.
    ASSERT_TRUE(painter->BeginPainting());
    // Selecting the mask loads its stored values into the sliders, turning 0.3 back into position
    // 30.
    ASSERT_TRUE(select(2));
    EXPECT_EQ(controls->SizeSlider()->GetValue(), 80);
    EXPECT_EQ(controls->OpacitySlider()->GetValue(), 30);
    ASSERT_TRUE(select(12));
    EXPECT_EQ(controls->SoftnessSlider()->GetValue(), 90);
    EXPECT_EQ(controls->EdgeSlider()->GetValue(), 40);
    painter->EndPainting();
}

TEST(SelectivePainterStage, ExposeNegAtHalfIntensityWithAWideSoftBrushErodesAndUndoes)
{
    Program program(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    CSelectivePainter *painter = program.painter();
    ASSERT_NE(painter, nullptr);
    CSePa_MaskControls *panel = painter->MaskControls();
    CSePa_PaintControls *controls = painter->PaintControls();
    CSePa_Painter &model = painter->Painter();
    ASSERT_TRUE(painter->BeginPainting());
    painter->show();
    QApplication::processEvents();
    // Chosen by position this time; the assertion below makes sure that this entry is still the
    // mask with id 2.
    panel->Selector()->setCurrentIndex(3);
    ASSERT_EQ(model.Masks().selected, CSePa_MaskDescription(SePa::Standard, 2));

    // A wider, softer brush, a stroke across the middle, half intensity.
    controls->ModeButton(0)->click();
    controls->SizeSlider()->SetValue(80, false);
    controls->SoftnessSlider()->SetValue(90, false);
    const SSePa_BrushSettings brush = controls->GetParam(model.Masks().selected)->GetBrushSettings();
    EXPECT_GT(brush.fSoftness, 0.85f);
    const QSize size = model.Masks().GetSize();
    model.BeginDrawBlock();
    // Covers the middle half of the width at mid height. At width 1000 and brush size 200, the
    // dabs sit at 250, 300 and so on up to 700.
    for (int x = size.width() / 4; x < 3 * size.width() / 4; x += std::max(1, brush.iBrushSize / 4)) {
        const QPoint at(x, size.height() / 2);
        model.SetBrushPosition(at, at);
        model.DrawAtBrush();
    }
    model.EndDrawBlock();
    // The stroke went straight to the model, so the painter's update is called by hand before the
    // panel is used.
    painter->OnUpdate(0);
    panel->IntensitySlider()->SetValue(50, false);
    TSePa_MaskBuffer *mask = model.Masks().GetBuffer(model.Masks().selected);
    EXPECT_TRUE(mask->pParam->bActive);
    EXPECT_FLOAT_EQ(mask->pParam->fIntensityRel, 0.5f);
    // Counts the elements above half of the 16-bit range, adding each comparison as 0 or 1. With a
    // soft brush the faint rim stays out of the count, which leaves the core that eroding should
    // shrink.
    auto covered = [mask] {
        long n = 0;
        for (std::size_t i = 0; i < mask->ElementCount(); ++i)
            n += mask->GetData()[i] > 32768;
        return n;
    };
    const long painted = covered();
    // Makes sure there is an area to lose; with an empty mask the comparison after eroding would
    // have nothing to show.
    ASSERT_GT(painted, 1000);
    ProgramStage::screenshot(painter, "selective_painter_expose_neg_half.png");

    // Erode strong shrinks it; undo brings it back.
    ASSERT_TRUE(panel->OperationButton(1)->isEnabled());
    panel->OperationButton(1)->click();
    EXPECT_LT(covered(), painted);
    ProgramStage::screenshot(painter, "selective_painter_eroded.png");
    ASSERT_TRUE(panel->UndoButton()->isEnabled());
    panel->UndoButton()->click();
    EXPECT_EQ(covered(), painted);
    ProgramStage::screenshot(painter, "selective_painter_undone.png");
    painter->hide();
    painter->EndPainting();
}
