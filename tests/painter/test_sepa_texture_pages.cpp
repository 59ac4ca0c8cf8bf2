// The selective painter's picture buttons, the texture selector on a set the
// test fakes, and the Composite and Texture pages on masks of those types
// (offered here by the test-only switch).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "engine/engine_init.h"
#include "gui/CSlider.h"
#include "gui/COpacitySlider.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "gui/hide_capsules.h"
#include "gui/main_window_services.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_panels.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_thumbnails.h"
#include "painter/sepa_type_pages.h"

namespace {

// The left button is named as the cause of every event except a move, which has no causing button
// in Qt. held is the button state after the event, so a press passes LeftButton and a release
// passes NoButton.
void Mouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and a check can follow at once without an event loop.
    QApplication::sendEvent(w, &e);
}
void Move(QWidget *w, const QPoint &p)
{
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton);
}
void Press(QWidget *w, const QPoint &p)
{
    Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
}
void Release(QWidget *w, const QPoint &p)
{
    Mouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
}
void Leave(QWidget *w)
{
    // Moving the synthetic pointer outside the widget would not produce a leave event, because Qt
    // derives that from the real pointer. Tests that need one have to send it.
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// ------------------------------------------------------------ thumbnails

TEST(SePaThumbnail, SizeIsAtLeastTwentyAndTheSameSizeRendersNothing)
{
    CSePa_Thumbnail t(1);
    t.Clear(); // the checkerboard is wanted
    const int before = t.RenderCount();
    // The width of 15 is raised to 20 while the height of 40 stays. The icon is 10 smaller in both
    // directions, hence 10 x 30.
    t.SetThumbnailSize(QSize(15, 40));
    EXPECT_EQ(t.size(), QSize(20, 40));
    EXPECT_EQ(t.iconSize(), QSize(10, 30));
    EXPECT_EQ(t.RenderCount(), before + 1);
    // This leads to the 20 x 40 the cell already has, so the render count must stay at one above
    // the start.
    t.SetThumbnailSize(QSize(15, 40));
    t.SetThumbnailSize(QSize(0, 40)); // ignored
    EXPECT_EQ(t.RenderCount(), before + 1);
    EXPECT_EQ(t.size(), QSize(20, 40));
}

// Runs the same empty content through both placeholder settings: with 0 the cell ends without an
// icon, with 1 it ends with the checkerboard.
TEST(SePaThumbnail, EmptyContentShowsThePlaceholderOrNothing)
{
    struct Case
    {
        int placeholder;
        bool iconExpected;
    };
    for (const Case &c : {Case{0, false}, Case{1, true}}) {
        CSePa_Thumbnail t(c.placeholder);
        t.SetThumbnailSize(QSize(40, 40));
        // The index of -1 decides alone: the two flags set beside it do not make the content count
        // as a texture.
        t.SetTexture(SSePa_ThumbnailContent(-1, true, true));
        EXPECT_EQ(t.Content().iTextureIndex, -1);
        EXPECT_EQ(!t.icon().isNull(), c.iconExpected) << c.placeholder;
        EXPECT_EQ(t.WantedState(), c.placeholder ? CSePa_Thumbnail::Shown_Checker : CSePa_Thumbnail::Shown_NoIcon);
        // An image without width clears as well.
        quint16 pixel[3] = {};
        // The pixel pointer is valid here, so it is the zero width that makes the image count as
        // empty.
        SImageRef ref(pixel, QSize(0, 1));
        t.SetImage(SSePa_ThumbnailContent(ref));
        // Equal states mean that the icon has caught up with the content and no change is left
        // waiting.
        EXPECT_EQ(t.ShownState(), t.WantedState());
        EXPECT_NE(t.WantedState(), CSePa_Thumbnail::Shown_Image);
    }
    // An icon of 9 x 9 gets no checkerboard.
    CSePa_Thumbnail small(1);
    small.SetThumbnailSize(QSize(20, 20));
    // The icon size is set by hand because the thumbnail size cannot get below the limit: the
    // smallest cell of 20 still has an icon of 10.
    small.setIconSize(QSize(9, 9));
    // A return of 0 tells that no checkerboard was made.
    EXPECT_EQ(small.UpdateCheckerIcon(), 0);
}

// The icon is the cell less 10 in each direction, so the cases have icons of 30 x 30, 120 x 90 and
// 70 x 70. The expected side and inset belong to those icon sizes.
TEST(SePaThumbnail, OverlayButtonSizeFollowsTheIcon)
{
    struct Case
    {
        QSize thumb;
        int side;
        int inset;
    };
    for (const Case &c : {Case{QSize(40, 40), 10, 0}, Case{QSize(130, 100), 24, 2}, Case{QSize(80, 80), 22, 1}}) {
        CSePa_TextureThumbnail t(0);
        t.SetThumbnailSize(c.thumb);
        t.LayoutButtons();
        const QSize icon = t.iconSize();
        for (int i = 0; i < CSePa_TextureThumbnail::Button_Count; ++i) {
            EXPECT_EQ(t.Button(i)->Area().size(), QSize(c.side, c.side)) << c.thumb.width();
            // The inset is taken off on all four sides: a button of 24 with an inset of 2 keeps 20
            // x 20 for its picture.
            EXPECT_EQ(t.Button(i)->IconArea(), t.Button(i)->Area().adjusted(c.inset, c.inset, -c.inset, -c.inset));
        }
        // Areas are in cell coordinates. For the 130 x 100 cell with a side of 24, button 0 starts
        // at (96, 10), button 3 at (10, 66) and button 4 at (96, 66). The right edge is then 96 +
        // 24 = 120, which leaves the same margin of 10 as on the left.
        EXPECT_EQ(t.Button(0)->Area().topLeft(), QPoint(icon.width() - c.side, 10));
        EXPECT_EQ(t.Button(2)->Area().topLeft(), QPoint(10, 10));
        EXPECT_EQ(t.Button(3)->Area().topLeft(), QPoint(10, icon.height() - c.side));
        EXPECT_EQ(t.Button(4)->Area().topLeft(), QPoint(icon.width() - c.side, icon.height() - c.side));
    }
}

// A shown cell with its open button made visible (as its timer would) and
// hovered.
struct SShownCell
{
    CSePa_TextureThumbnail cell{0};
    // The spy is built on the cell, so it has to stay declared after it: members are initialised
    // in the order of their declaration.
    QSignalSpy clicks{&cell, &QPushButton::clicked};

    SShownCell()
    {
        cell.SetThumbnailSize(QSize(130, 130));
        cell.show();
        cell.grab(); // paints: the overlay buttons become available
        // The point (60, 60) lies beside the overlay buttons. Entering there makes the open button
        // pending, and it is not shown until its timer fires.
        Move(&cell, QPoint(60, 60));
        EXPECT_TRUE(cell.Button(0)->IsPending());
        // The timer's slot is called directly, which spares the test the wait and makes the moment
        // of showing certain.
        cell.Button(0)->OnShowTimer();
        EXPECT_TRUE(cell.Button(0)->IsShown());
    }
    // Asks for the area at each call instead of keeping a point, so it follows the layout the cell
    // has at that moment.
    QPoint On(int button) const { return cell.Button(button)->Area().center(); }
};

// The mouse events go to the cell itself, at the centre of a button's area. The cell therefore has
// to keep both the press and the release from its QPushButton base, or clicked would be emitted as
// well.
TEST(SePaThumbnail, APressOnAShownButtonNeverClicksTheCell)
{
    SShownCell s;
    Move(&s.cell, s.On(0));
    EXPECT_EQ(s.cell.Button(0)->State(), CSePa_ThumbnailButton::State_Hover);
    Press(&s.cell, s.On(0));
    Release(&s.cell, s.On(0));
    EXPECT_EQ(s.clicks.count(), 0);
    // The open button swapped for the close, load and save buttons.
    EXPECT_FALSE(s.cell.Button(0)->IsShown());
    // The close button waits for its own timer, while load and save appear at once.
    EXPECT_TRUE(s.cell.Button(1)->IsPending());
    EXPECT_TRUE(s.cell.Button(2)->IsShown());
    EXPECT_TRUE(s.cell.Button(3)->IsShown());

    // Elsewhere the press is the cell's own click.
    Press(&s.cell, QPoint(60, 60));
    Release(&s.cell, QPoint(60, 60));
    EXPECT_EQ(s.clicks.count(), 1);
}

// First half: the place of the release decides, so a press on the load button that ends elsewhere
// emits neither the load signal nor the cell's click. Second half: the delete button follows the
// occupied flag of the content.
TEST(SePaThumbnail, ReleaseOutsideThePressedButtonIsSilentAndDeleteNeedsAnOccupiedSlot)
{
    SShownCell s;
    s.cell.OnOpenPresssed();
    // The overlay buttons get their availability while the cell paints, so a paint has to come
    // between the change and the mouse events.
    s.cell.grab();
    QSignalSpy loads(&s.cell, &CSePa_TextureThumbnail::SigLoad);
    Move(&s.cell, s.On(2));
    Press(&s.cell, s.On(2));
    EXPECT_EQ(s.cell.Button(2)->State(), CSePa_ThumbnailButton::State_Pressed);
    Move(&s.cell, QPoint(60, 60));
    Release(&s.cell, QPoint(60, 60));
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(s.cell.Button(2)->State(), CSePa_ThumbnailButton::State_Idle);
    EXPECT_EQ(s.clicks.count(), 0);

    // Unoccupied: the delete button is not available.
    EXPECT_FALSE(s.cell.Button(4)->IsEnabled());
    s.cell.SetTexture(SSePa_ThumbnailContent(-1, false, false));
    SSePa_ThumbnailContent occupied(810, false, true);
    // Texture 810 comes with the selected flag off and the occupied flag on. The grab that follows
    // lets the delete button pick this up.
    s.cell.SetTexture(occupied);
    s.cell.grab();
    EXPECT_TRUE(s.cell.Button(4)->IsEnabled());
}

// Follows one cell through both states. With the extras closed, leaving hides the open button;
// with the extras open, leaving changes nothing until they are closed.
TEST(SePaThumbnail, LeavingHidesTheOpenButtonButKeepsOpenExtras)
{
    SShownCell s;
    Leave(&s.cell);
    EXPECT_FALSE(s.cell.Button(0)->IsShown());

    Move(&s.cell, QPoint(60, 60));
    s.cell.Button(0)->OnShowTimer();
    s.cell.OnOpenPresssed();
    // Opening leaves button 1 pending, so its timer is run by hand. Without this the loop over
    // buttons 1 to 3 would fail on the first one.
    s.cell.Button(1)->OnShowTimer();
    Leave(&s.cell);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(s.cell.Button(i)->IsShown()) << i;
    // Closing brings the open button back as pending, not as shown: it has to wait for its timer
    // again.
    s.cell.OnClosePresssed();
    EXPECT_FALSE(s.cell.Button(1)->IsShown());
    EXPECT_TRUE(s.cell.Button(0)->IsPending());
    // Hiding the buttons also drops one that is still waiting, so it cannot pop up afterwards.
    s.cell.SetButtonsVisible(false);
    EXPECT_FALSE(s.cell.Button(0)->IsPending());
}

// ------------------------------------------------------------ selector

// Questions answered yes without a box, as with the options' queries off.
struct SQuietQueries
{
    // Taken by the member initialiser, before the constructor body installs the changed copy, so
    // the destructor can put back what was there.
    MainWindowServices old = GetMainWindowServices();
    SQuietQueries()
    {
        MainWindowServices s = old;
        s.alwaysShowSecurityQueries = [] { return false; };
        SetMainWindowServices(s);
    }
    ~SQuietQueries() { SetMainWindowServices(old); }
};

// A texture set on paper: which slot files exist, and what each library
// call answers.
struct SFakeLibrary
{
    // Holds slot numbers as the library counts them, from 800 upwards, not cell indices.
    std::set<int> files;
    std::set<int> undeletable;
    // 0 is success. The tests use -1 as a failure and -8 or -11 as a choice the user cancelled.
    int loadResult = 0, saveResult = 0, createResult = 0, exportResult = 0;
    QString chosenImage;
    // Grows in the order of the calls, so comparing it as a whole also rules out additional calls.
    std::vector<QString> calls;
    std::vector<QString> failures;

    SFakeLibrary()
    {
        SSePa_LibraryServices s;
        // This and the lambdas below capture this. The tests declare the library before the
        // selector, so the selector is destroyed first and cannot call into a fake that has gone.
        s.textureSetFileExists = [this](int slot) { return files.count(slot) > 0; };
        s.removeTextureSetFile = [this](int slot) {
            calls.push_back(QStringLiteral("remove %1").arg(slot));
            if (!undeletable.count(slot))
                files.erase(slot);
            return 0; // as the library answers even for a file that stayed
        };
        s.removeAllTextureSetFiles = [this] {
            calls.push_back(QStringLiteral("remove all"));
            // erase returns the following element, which keeps the iterator valid while the loop
            // removes entries. Undeletable slots are stepped over.
            for (auto it = files.begin(); it != files.end();)
                it = undeletable.count(*it) ? std::next(it) : files.erase(it);
            return 0;
        };
        s.reloadTextureSet = [this] { calls.push_back(QStringLiteral("reload")); };
        s.loadTextureDatabase = [this](const QString &) {
            calls.push_back(QStringLiteral("load set"));
            return loadResult;
        };
        s.saveTextureDatabase = [this](const QString &) {
            calls.push_back(QStringLiteral("save set"));
            return saveResult;
        };
        s.createTextureFromImage = [this](const QString &path, int slot) {
            calls.push_back(QStringLiteral("create %1 %2").arg(slot).arg(path));
            // A failing import adds no slot. A test that wants a file left by a failed import has
            // to insert it into files itself.
            if (createResult == 0)
                files.insert(slot);
            return createResult;
        };
        s.saveTextureAsImage = [this](const QString &, int slot) {
            calls.push_back(QStringLiteral("export %1").arg(slot));
            return exportResult;
        };
        s.getOpenImageFileName = [this] { return chosenImage; };
        SePa_SetLibraryServices(s);
        // Failure texts are collected here, which lets a test count them and look for a path in
        // them.
        g_SePa_FailureSeam = [this](const QString &, const QString &text) { failures.push_back(text); };
    }
    ~SFakeLibrary()
    {
        // Default services replace the lambdas, which would otherwise keep pointing to this object
        // after its end.
        SePa_SetLibraryServices(SSePa_LibraryServices());
        g_SePa_FailureSeam = nullptr;
    }
};

TEST(SePaSelector, CellsFollowTheAreaAndAFlatAreaChangesNothing)
{
    SFakeLibrary library;
    CSePa_Selector selector;
    selector.resize(400, 468);
    selector.UpdateThumbnailSizes();
    for (int i = 0; i < selector.CellCount(); ++i)
        ASSERT_EQ(selector.Cell(i)->size(), QSize(45, 45)) << i;
    // A height of 40 leaves no room for a usable cell, so the 45 x 45 from the previous layout has
    // to survive. Cell 63 is the last of the 64.
    selector.resize(400, 40);
    selector.UpdateThumbnailSizes();
    EXPECT_EQ(selector.Cell(63)->size(), QSize(45, 45));
    EXPECT_EQ(selector.CellCount(), 64);
}

TEST(SePaSelector, WithoutASetNoQuestionAndSaveAndResetStayOff)
{
    SFakeLibrary library;
    CSePa_Selector selector;
    selector.Refresh();
    EXPECT_FALSE(selector.AnySlotUsed());
    CSePa_TextureDatabaseControls *controls = selector.DatabaseControls();
    // Unfolding the set controls turns the database button off. Loading stays possible without a
    // set, because it brings one; buttons 1 and 2 need a used slot.
    controls->OnShowSetControls();
    EXPECT_FALSE(controls->DatabaseButton()->isEnabled());
    EXPECT_TRUE(controls->SetButton(0)->isEnabled());
    EXPECT_FALSE(controls->SetButton(1)->isEnabled());
    EXPECT_FALSE(controls->SetButton(2)->isEnabled());
    // No modal question runs: the load goes straight to the library.
    selector.OnLoadSet();
    EXPECT_EQ(library.calls, std::vector<QString>{QStringLiteral("load set")});

    // Leaving the controls folds the set buttons away.
    Leave(controls);
    EXPECT_FALSE(controls->SetControlsShown());
    EXPECT_TRUE(controls->DatabaseButton()->isEnabled());
    EXPECT_EQ(controls->Capsule(0)->currentIndex(), 0);

    // One used slot is enough to enable save and reset. The selector learns of it in Refresh, not
    // from the change to the fake.
    library.files = {800};
    selector.Refresh();
    controls->OnShowSetControls();
    EXPECT_TRUE(controls->SetButton(1)->isEnabled());
    EXPECT_TRUE(controls->SetButton(2)->isEnabled());
}

// Slots and cells differ by 800: slot 805 belongs to cell 5 and slot 810 to cell 10. The signal
// carries the slot, while OnTextureSelect takes the cell.
TEST(SePaSelector, OpeningForASlotFramesItsCellAndClosingSendsItBack)
{
    SFakeLibrary library;
    library.files = {805, 810};
    CSelectivePainter window;
    CSePa_CentralControls *central = window.CentralControls();
    central->OnOpenSelector(805);
    EXPECT_EQ(central->CurrentPage(), 1);
    CSePa_Selector *selector = central->Selector();
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(selector->Cell(i)->Content().iTextureIndex, 800 + i);
        EXPECT_EQ(selector->Cell(i)->Content().bSelected, i == 5) << i;
        EXPECT_EQ(selector->Cell(i)->Content().bOccupied, i == 5 || i == 10) << i;
        // Used cells carry a style sheet, empty ones have none.
        EXPECT_EQ(selector->Cell(i)->styleSheet().isEmpty(), !(i == 5 || i == 10)) << i;
    }

    QSignalSpy selected(selector, &CSePa_Selector::SigTextureSelect);
    // Closing without a choice sends the slot the selector was opened with, so the mask keeps its
    // texture.
    selector->OnClose();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 805);
    EXPECT_EQ(central->CurrentPage(), 0);

    central->OnOpenSelector(-1);
    selector->OnClose();
    EXPECT_EQ(selected.count(), 1); // nothing to send back
    central->OnOpenSelector(-1);
    // Cells run from 0 to 63, so 64 selects nothing. The page still returns to the image.
    selector->OnTextureSelect(64);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(central->CurrentPage(), 0);
    central->OnOpenSelector(-1);
    selector->OnTextureSelect(12);
    // Cell 12 gives slot 812. It is the second emission in all, because the openings with -1 in
    // between sent nothing.
    EXPECT_EQ(selected.at(1).at(0).toInt(), 812);
}

TEST(SePaSelector, EverySlotAndSetAttemptRefreshesAndFailuresAreReported)
{
    // Loading and resetting a set that has used slots would otherwise ask first and stop the test.
    SQuietQueries quiet;
    SFakeLibrary library;
    library.files = {801, 802};
    library.undeletable = {802};
    CSePa_Selector selector;
    selector.Refresh();

    // Deleting asks nothing; a file that stays is reported.
    selector.OnTextureDelete(1);
    EXPECT_FALSE(selector.Cell(1)->Content().bOccupied);
    EXPECT_TRUE(library.failures.empty());
    // The fake answers 0 for this removal too. The failure can be noticed only by looking whether
    // the file of slot 802 is still there.
    selector.OnTextureDelete(2);
    EXPECT_TRUE(selector.Cell(2)->Content().bOccupied);
    EXPECT_EQ(library.failures.size(), 1u);

    // A failing import whose file arrived anyway: the cell shows it.
    library.chosenImage = QStringLiteral("/photos/rock.jpg");
    library.createResult = -1;
    library.files.insert(803); // written before the failure
    selector.OnTextureLoad(3);
    EXPECT_TRUE(selector.Cell(3)->Content().bOccupied);
    EXPECT_EQ(library.failures.size(), 2u);
    EXPECT_TRUE(library.failures.back().contains(QStringLiteral("/photos/rock.jpg")));

    // Cancelled choices stay silent.
    library.createResult = -11;
    selector.OnTextureLoad(4);
    library.loadResult = -8;
    library.saveResult = -8;
    selector.OnLoadSet();
    selector.OnSaveSet();
    // An empty file name stands for a file dialog closed without a choice.
    library.chosenImage.clear();
    selector.OnTextureLoad(5);
    EXPECT_EQ(library.failures.size(), 2u);

    // Failing set operations are reported.
    library.saveResult = -1;
    selector.OnSaveSet();
    library.exportResult = -1;
    selector.OnTextureSave(6);
    // Two earlier failures plus the failed set save and the failed export make four.
    EXPECT_EQ(library.failures.size(), 4u);
    // The export would still answer -1, so an unchanged count shows that index 70 was refused
    // without a report.
    selector.OnTextureSave(70); // no such cell
    EXPECT_EQ(library.failures.size(), 4u);

    // A reset that leaves a file behind is reported; the cells show it.
    selector.OnResetSet();
    EXPECT_EQ(library.failures.size(), 5u);
    EXPECT_TRUE(selector.Cell(2)->Content().bOccupied);
    EXPECT_FALSE(selector.Cell(1)->Content().bOccupied);
}

// ------------------------------------------------------------ type pages

// A window on a plain picture with every mask type offered, and the type
// pages built on it.
struct STypePagesWindow : IDockHost
{
    int w = 120, h = 80;
    std::vector<quint16> result, source;
    std::unique_ptr<CSelectivePainter> window;
    CSePa_TypeControlStack *stack = nullptr;
    CSePa_TypePages *pages = nullptr;

    const quint16 *resultImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        // The pixel data stays owned by this struct, which is why the destructor lets the window
        // go before the vectors are destroyed.
        return result.data();
    }
    const quint16 *hdrImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        return source.data();
    }

    STypePagesWindow()
    {
        static std::once_flag once;
        // The engine is initialised once per process, however many tests build this fixture.
        std::call_once(once, [] { MP_UI_Init("", 4); });
        // Switched on before the window is built and off again in the destructor, so that tests
        // outside this fixture find the usual mask types.
        SePa::SetAllMaskTypesForTests(true);
        // Three values per pixel: 120 * 80 * 3 = 28800.
        result.assign(std::size_t(w) * std::size_t(h) * 3u, 30000);
        source = result;
        window = std::make_unique<CSelectivePainter>(nullptr, this);
        // Prepares the window for the host's picture without showing it or entering a modal loop.
        // FinishShow in the destructor is its counterpart.
        EXPECT_TRUE(window->PrepareShow());
        stack = new CSePa_TypeControlStack(window.get());
        stack->AddKindPages(window.get());
        pages = new CSePa_TypePages(window.get(), stack);
    }
    ~STypePagesWindow() override
    {
        window->FinishShow();
        window.reset();
        SePa::SetAllMaskTypesForTests(false);
    }
    // Selects the mask, active or not, and refreshes the pages as the panel does.
    SSePa_MaskTypeParam *Select(int type, int index, bool active)
    {
        const CSePa_MaskDescription d(type, index, true);
        window->Painter().SelectMask(d);
        // The flag is written straight into the mask's parameters, and before the update, because
        // the pages derive from it what can be edited.
        window->Painter().Masks().GetBuffer(d)->pParam->bActive = active;
        pages->Update(16);
        // The returned pointer leads to the parameters in use by the mask, so tests can both
        // change them and read what the pages wrote.
        return window->Painter().Masks().GetParam(d);
    }
    // Pretends an image was loaded into the selected Composite mask.
    void PretendImage(SSePa_MaskTypeParam *param)
    {
        param->strCOM_ImagePath = QStringLiteral("/photos/sky.jpg");
        pages->Update(16);
    }
};

// Turns the slider's reset value into a position between 0 and 1. With a range from 0 to 100 a
// reset value of 75 gives 0.75. The range must not be empty, as its length is the divisor.
float ResetOf(GUI::CSlider *s)
{
    const GUI::COpacitySlider *inner = s->GetSlider();
    return float(inner->GetResetValue() - inner->minimum()) / float(inner->maximum() - inner->minimum());
}

TEST(SePaTypePages, DoubleClickResetsAtTheDefaultsPositions)
{
    STypePagesWindow t;
    // Scale, luminance, gamma R, G, B, colour source, specularity, structure,
    // distortion H, V.
    const float texture[10] = {0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 0.75f};
    // The tolerance of 0.011 leaves room for sliders that move in steps of a hundredth.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(ResetOf(t.pages->TextureSlider(i)), texture[i], 0.011f) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ResetOf(t.pages->CompositeSlider(i)), 0.5f, 0.011f) << i;
}

TEST(SePaTypePages, AspectStaysOffUnderAutomaticAspect)
{
    STypePagesWindow t;
    SSePa_MaskTypeParam *param = t.Select(SePa::Composite, 1, true);
    ASSERT_TRUE(param);
    // Without an image only the thumbnail is there to click.
    EXPECT_TRUE(t.pages->CompositeThumbnail()->isEnabled());
    EXPECT_FALSE(t.pages->CompositeSlider(1)->IsEnabled());
    t.PretendImage(param);
    EXPECT_TRUE(t.pages->CompositeSlider(0)->IsEnabled());
    // Automatic aspect takes over slider 0 alone; slider 1 has to stay usable. The click changes
    // the mask, and UpdateControls then brings the enabled states in line.
    t.pages->AutoAspectButton()->click();
    EXPECT_TRUE(param->bCOM_AutoAspect);
    t.pages->UpdateControls();
    EXPECT_FALSE(t.pages->CompositeSlider(0)->IsEnabled());
    EXPECT_TRUE(t.pages->CompositeSlider(1)->IsEnabled());
    // An inactive mask: nothing to edit, not even the image.
    t.Select(SePa::Composite, 1, false);
    EXPECT_FALSE(t.pages->CompositeThumbnail()->isEnabled());
    EXPECT_FALSE(t.pages->TilingButton()->isEnabled());
}

TEST(SePaTypePages, DefaultsKeepImageTilingAndFlagAndDisableTheButton)
{
    STypePagesWindow t;
    SSePa_MaskTypeParam *param = t.Select(SePa::Composite, 2, true);
    t.PretendImage(param);
    t.pages->TilingButton()->click();
    t.pages->AutoAspectButton()->click();
    for (int i = 0; i < 5; ++i) {
        // Moves every slider away from its default of 0.5. Events are processed after each one so
        // that a change still queued reaches the mask before the next slider moves.
        t.pages->CompositeSlider(i)->SetValueRelative(0.9f, false);
        QApplication::processEvents();
    }
    EXPECT_NEAR(param->fCOM_ZoomRel, 0.9f, 0.011f);
    EXPECT_NEAR(param->fCOM_LuminanceRel, 0.9f, 0.011f);
    t.pages->UpdateControls();
    ASSERT_TRUE(t.pages->CompositeDefaultsButton()->isEnabled());
    QSignalSpy updates(t.pages, &CSePa_TypePages::SigUpdate);
    t.pages->CompositeDefaultsButton()->click();
    // One update covers the whole reset, not one for each of the five sliders.
    ASSERT_EQ(updates.count(), 1);
    t.pages->UpdateControls();
    const SSePa_MaskTypeParam defaults;
    // The comparison passes although the image path and both switches are set, so DiffersFrom does
    // not count those three. That is also why the defaults button can go off below.
    EXPECT_FALSE(param->DiffersFrom(defaults));
    EXPECT_EQ(param->strCOM_ImagePath, QStringLiteral("/photos/sky.jpg"));
    EXPECT_TRUE(param->bCOM_Tiling);
    EXPECT_TRUE(param->bCOM_AutoAspect);
    EXPECT_FALSE(t.pages->CompositeDefaultsButton()->isEnabled());
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(t.pages->CompositeSlider(i)->GetValueRelative(), 0.5f, 0.011f) << i;
}

TEST(SePaTypePages, WithoutATextureOnlyTheThumbnailIsOn)
{
    STypePagesWindow t;
    SSePa_MaskTypeParam *param = t.Select(SePa::Texture, 3, true);
    ASSERT_EQ(param->iTXT_TextureIdx, -1);
    EXPECT_TRUE(t.pages->TextureThumbnail()->isEnabled());
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(t.pages->TextureSlider(i)->IsEnabled()) << i;
    EXPECT_FALSE(t.pages->TextureDefaultsButton()->isEnabled());

    // A click opens the selector on the mask's texture; the choice comes back.
    QSignalSpy opens(t.pages, &CSePa_TypePages::SigSelectTexture);
    // The click itself leaves the mask as it is: it only announces the current texture, here -1
    // for none. The answer arrives through TXT_OnSelect.
    t.pages->TextureThumbnail()->click();
    ASSERT_EQ(opens.count(), 1);
    EXPECT_EQ(opens.at(0).at(0).toInt(), -1);
    t.pages->TXT_OnSelect(807);
    t.pages->Update(16);
    EXPECT_EQ(param->iTXT_TextureIdx, 807);
    EXPECT_EQ(t.pages->TextureThumbnail()->Content().iTextureIndex, 807);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(t.pages->TextureSlider(i)->IsEnabled()) << i;
    // Slider 9 is the vertical distortion with a default position of 0.75, so 0.2 is a real
    // difference and switches the defaults button on.
    t.pages->TextureSlider(9)->SetValueRelative(0.2f, false);
    QApplication::processEvents();
    EXPECT_NEAR(param->fTXT_DistortVRel, 0.2f, 0.011f);
    t.pages->UpdateControls();
    EXPECT_TRUE(t.pages->TextureDefaultsButton()->isEnabled());
}

TEST(SePaTypePages, TheStackShowsTheTypesPageOrTheEmptyOne)
{
    STypePagesWindow t;
    QSignalSpy enters(t.stack, &CSePa_TypeControlStack::SigEnter);
    t.stack->ShowTypePage(true); // type -1
    EXPECT_EQ(t.stack->currentIndex(), 0);
    t.stack->SetCurrentType(SePa::Texture);
    t.stack->ShowTypePage(true);
    EXPECT_EQ(t.stack->currentIndex(), 3);
    // A page with the Ignored policy does not count towards the height of a stacked widget. Giving
    // the shown page Maximum and the others Ignored makes the stack as high as the page it shows.
    EXPECT_EQ(t.stack->currentWidget()->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(t.stack->widget(1)->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(t.stack, &enter);
    EXPECT_EQ(enters.count(), 0);
    // Only the type is switched here, without showing its page. The enter signal thus depends on
    // the current type: Texture stays silent, ThreeD announces.
    t.stack->SetCurrentType(SePa::ThreeD);
    QApplication::sendEvent(t.stack, &enter);
    EXPECT_EQ(enters.count(), 1);
    t.stack->ShowTypePage(false);
    EXPECT_EQ(t.stack->currentIndex(), 0);
}

} // namespace

namespace {

TEST(SePaTypePages, BuildIntoTheCallersPages)
{
    STypePagesWindow t;
    QWidget composite, texture;
    // A second set of pages beside the one of the fixture, built into plain widgets and without a
    // stack. The widgets are declared first, so they outlive the pages object.
    CSePa_TypePages pages(t.window.get(), &composite, &texture, nullptr);
    EXPECT_EQ(pages.Stack(), nullptr);
    EXPECT_EQ(pages.CompositeThumbnail()->parentWidget(), &composite);
    EXPECT_EQ(pages.TextureSlider(9)->parentWidget(), &texture);
    SSePa_MaskTypeParam *param = t.Select(SePa::Texture, 0, true);
    pages.TXT_OnSelect(801);
    // Select refreshes the fixture's own pages only, so this set needs its own update before its
    // sliders are checked.
    pages.Update(16);
    EXPECT_EQ(param->iTXT_TextureIdx, 801);
    EXPECT_TRUE(pages.TextureSlider(0)->IsEnabled());
}

} // namespace

namespace {

// The mask panel carries the two pages in its type stack: a texture picked in
// the selector reaches the selected Texture mask, a removal empties the
// thumbnails and sets the composite image back to the checkerboard.
TEST(SePaTypePages, TheMaskPanelCarriesThePagesAndTheSelectorsPick)
{
    STypePagesWindow t;
    CSePa_MaskControls *panel = t.window->MaskControls();
    ASSERT_NE(panel, nullptr);
    CSePa_TypePages *pages = panel->TypePages();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(panel->TypePage(SePa::Composite)->isAncestorOf(pages->CompositeThumbnail()));
    EXPECT_TRUE(panel->TypePage(SePa::Texture)->isAncestorOf(pages->TextureSlider(0)));

    panel->OnTypeSelected(SePa::Texture, true);
    // Kept as a copy so that the later lookups address this mask whatever the selection does in
    // between.
    const CSePa_MaskDescription texture = t.window->Painter().Masks().selected;
    ASSERT_EQ(texture.type, SePa::Texture);
    // An inactive mask offers nothing to edit, so it is activated before the pick is sent.
    t.window->Painter().Masks().GetBuffer(texture)->pParam->bActive = true;
    // The selector's pick goes through the panel to the page.
    emit t.window->CentralControls()->Selector()->SigTextureSelect(803);
    panel->Update(16);
    EXPECT_EQ(t.window->Painter().Masks().GetParam(texture)->iTXT_TextureIdx, 803);
    EXPECT_EQ(panel->TypeStack()->currentWidget(), panel->TypePage(SePa::Texture));
}

} // namespace
