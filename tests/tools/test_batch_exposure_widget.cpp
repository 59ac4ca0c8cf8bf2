// The batch list's series widget: its thumbnails for short and long series,
// its title, the context menu entries each state allows and the signals they
// send, the hover picture, the double click, a preview of real photographs
// computed beside the current series, and the pacing of the preview pass.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "batch/batch_command_line.h"
#include "batch/batch_grouping.h"
#include "exposure/CExposureBatch.h"
#include "docks/result_pictures.h"
#include "exposure/CExposureSeries.h"
#include "gui/main_window_services.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"
#include "tests/batch/batch_test_support.h"
#include "tools/HDRBatchExposureWidget.h"
#include "tools/HDRBatchPreviewsThread.h"

namespace {

using batchtest::Services;

// A batch image of a generated picture; name gives the file name and ending.
CExposureBatch *makeImage(const QString &name, int width = 750, int height = 500, float level = 0.6f,
                          int offset = 0)
{
    // The caller gets the image: a widget that accepts it in addExposure keeps it, one that
    // refuses leaves it with the caller. A failed load is recorded as a test failure, but the
    // image is still returned.
    FIBITMAP *bitmap = batchtest::makePicture(width, height, level, offset);
    auto *image = new CExposureBatch();
    const bool ok = image->SetSizeFromBitmap(QStringLiteral("/batch/source/") + name, bitmap) &&
                    image->LoadFromBitmap(bitmap, -1.0f);
    FreeImage_Unload(bitmap);
    EXPECT_TRUE(ok);
    return image;
}

// Fills the widget with count images (darker to brighter).
void fill(HDRBatchExposureWidget *widget, int count, int width = 750, int height = 500)
{
    for (int i = 0; i < count; ++i) {
        // Brightness climbs in equal steps and stays below 0.8: with 12 images the step is 0.05,
        // from 0.2 for shot00.jpg to 0.75 for shot11.jpg. The offset differs from image to image
        // too; image 16 gets 592 % 500 = 92.
        CExposureBatch *image = makeImage(QStringLiteral("shot%1.jpg").arg(i, 2, 10, QLatin1Char('0')), width, height,
                                          0.2f + 0.6f * float(i) / float(std::max(1, count)), (i * 37) % 500);
        // A fatal assertion leaves only this helper, not the test that called it, so tests that
        // depend on the number of images check it themselves or fail in later expectations.
        ASSERT_TRUE(widget->addExposure(image));
    }
}

bool hasPicture(const QLabel *label) { return label && !label->pixmap().isNull(); }

// Style tags as a main window would replace them.
QString replaceTags(const QString &text)
{
    QString out = text;
    // The optional sign and digit belong to the tag, so a text such as #STYLE_DARK+2 becomes
    // #505050 as a whole and leaves no stray +2 in the style sheet.
    out.replace(QRegularExpression(QStringLiteral("#STYLE_[A-Z]+([+-][0-9])?")), QStringLiteral("#505050"));
    out.replace(QRegularExpression(QStringLiteral("STYLE_BORDERRADIUS([+-][0-9])?")), QStringLiteral("4px"));
    return out;
}

// Puts the widget's static state and the process-wide services and hooks into a known condition
// around each test. The widgets share the cut mark, the hover label, the match mode and the
// preview settings through statics, so a value left by one test would otherwise reach the next.
class BatchExposureWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stands in for a main window: it reports that one exists and replaces the style tags, so
        // widgets can be built without the real window.
        MainWindowServices main;
        main.exists = [] { return true; };
        main.replaceStyleSheetPlaceholders = &replaceTags;
        SetMainWindowServices(main);
        HDRBatchExposureWidget::s_iMatchMode = 0;
        HDRBatchExposureWidget::s_previewSettings = SBatchPreviewSettings();
        HDRBatchExposureWidget::clearCut();
        HDRBatchExposureWidget::s_bContextMenuOpen = false;
        // The preview shows the chain's result picture, as at start-up.
        SPostProcessingHooks hooks;
        BindResultPictureHooks(&hooks);
        SetPostProcessingHooks(hooks);
    }
    void TearDown() override
    {
        // The match mode and the menu flag are not reset here; a test may leave them changed
        // because the next SetUp sets both again.
        HDRBatchExposureWidget::deleteHoverLabel();
        HDRBatchExposureWidget::clearCut();
        HDRBatchExposureWidget::s_previewSettings = SBatchPreviewSettings();
        SetPostProcessingHooks(SPostProcessingHooks());
        SetMainWindowServices(MainWindowServices());
    }
    // As a fixture member it is built before SetUp runs and destroyed after TearDown, so it is
    // there for the whole of both.
    Services services;
};

// Checks the row at one image, at a full row and beyond it. With 17 images 15 slots are filled,
// while imageCount still gives 17: the surplus images belong to the series without having a slot.
TEST_F(BatchExposureWidgetTest, ThumbnailsFillOneSlotPerImageUpToTheRow)
{
    struct Case
    {
        int images;
        int filled;
    };
    for (const Case c : {Case{1, 1}, Case{15, 15}, Case{17, 15}}) {
        SCOPED_TRACE(c.images);
        HDRBatchExposureWidget widget(false);
        fill(&widget, c.images);
        widget.refreshThumbnails(true);
        ASSERT_EQ(widget.imageCount(), c.images);
        for (int slot = 0; slot < HDRBatchExposureWidget::kThumbnailSlots; ++slot)
            EXPECT_EQ(hasPicture(widget.thumbnailLabel(slot)), slot < c.filled) << "slot " << slot;
        EXPECT_EQ(widget.thumbnailLabel(HDRBatchExposureWidget::kThumbnailSlots), nullptr);
        EXPECT_TRUE(hasPicture(widget.previewLabel())) << "the fused image";
        // Every filled slot names its image; the last one can be taken out.
        for (int slot = 0; slot < c.filled; ++slot)
            EXPECT_EQ(widget.findLabel(widget.thumbnailLabel(slot)), widget.thumbnailLabel(slot));
        EXPECT_EQ(widget.findLabel(widget.previewLabel()), widget.previewLabel());
        // With false as second argument the image is handed over instead of deleted, so the test
        // must delete it. Taking the last filled slot also works when the series is longer than
        // the row.
        CExposure *taken = widget.takeExposure(widget.thumbnailLabel(c.filled - 1), false);
        ASSERT_NE(taken, nullptr);
        delete taken;
        EXPECT_EQ(widget.imageCount(), c.images - 1);
    }
}

// Follows the row while images are added one by one. Adding does not redraw the row every time at
// this length, so a slot can stay empty although its image is already in the series.
TEST_F(BatchExposureWidgetTest, AGrowingSeriesRefreshesAtItsStep)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 12);
    // No refresh was asked for: the twelfth image itself brought the row up to date, 12 being a
    // multiple of 3.
    EXPECT_TRUE(hasPicture(widget.thumbnailLabel(11)));
    ASSERT_TRUE(widget.addExposure(makeImage(QStringLiteral("shot12.jpg"), 750, 500, 0.85f)));
    ASSERT_TRUE(widget.addExposure(makeImage(QStringLiteral("shot13.jpg"), 750, 500, 0.9f)));
    EXPECT_FALSE(hasPicture(widget.thumbnailLabel(12))) << "13 and 14 are no multiple of 3";
    EXPECT_FALSE(hasPicture(widget.thumbnailLabel(13)));
    // The forced refresh ignores the step: at 14 images it fills slots 12 and 13. The next image
    // makes 15 and fills slot 14 without being forced.
    widget.refreshThumbnails(true);
    EXPECT_TRUE(hasPicture(widget.thumbnailLabel(13))) << "a forced refresh shows all";
    ASSERT_TRUE(widget.addExposure(makeImage(QStringLiteral("shot14.jpg"), 750, 500, 0.92f)));
    EXPECT_TRUE(hasPicture(widget.thumbnailLabel(14))) << "15 is";
}

// Runs the widget's calls first on a series without images and then on a widget whose series is
// gone. None of them may need an image or a series to exist; they give null, zero or an empty list
// instead.
TEST_F(BatchExposureWidgetTest, AnEmptyOrReleasedSeriesIsHandledQuietly)
{
    HDRBatchExposureWidget widget(false);
    // Set by hand, since no batch window is there to do it; without it fillContextMenu would leave
    // out the image entries and the selection would not be tested.
    widget.m_bConnected = true;
    widget.show();
    widget.refreshThumbnails(true);
    widget.updateTitle();
    widget.updatePreview(true);
    EXPECT_EQ(widget.takeExposure(widget.thumbnailLabel(0), true), nullptr);
    EXPECT_EQ(widget.findLabel(widget.thumbnailLabel(0)), nullptr) << "an empty slot names no image";
    QMenu menu;
    widget.fillContextMenu(&menu, widget.thumbnailLabel(0)->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(widget.selectedLabel(), nullptr);
    for (int slot = 0; slot < HDRBatchExposureWidget::kThumbnailSlots; ++slot)
        EXPECT_FALSE(hasPicture(widget.thumbnailLabel(slot)));

    fill(&widget, 2);
    // The list is filled before the release so that there is something to outlive the series. It
    // stays at two entries until the next updateFileList, which finds no series and empties it.
    widget.updateFileList();
    widget.releaseSeries();
    EXPECT_EQ(widget.series(), nullptr);
    EXPECT_EQ(widget.imageCount(), 0);
    EXPECT_EQ(widget.fileList().size(), 2) << "the file list outlives the series";
    widget.refreshThumbnails(true);
    widget.updatePreview(false);
    widget.updateFileList();
    EXPECT_TRUE(widget.fileList().isEmpty());
    EXPECT_EQ(widget.similarityTo(nullptr), 0.0f);
    // The refused image stays with the test, hence the unique_ptr with only a bare pointer passed
    // on.
    std::unique_ptr<CExposureBatch> image(makeImage(QStringLiteral("late.jpg")));
    EXPECT_FALSE(widget.addExposure(image.get()));
}

// The widget owns a series of its own, while the rest of the program works on the one
// g_pExposureSeries points to. Loading, showing and computing a preview must leave that pointer
// alone.
TEST_F(BatchExposureWidgetTest, TheSeriesStaysBesideTheCurrentSeries)
{
    CExposureSeries current;
    // Constructing a series makes it the current one, which is what the widget's own series must
    // not do.
    ASSERT_EQ(g_pExposureSeries, &current);
    {
        HDRBatchExposureWidget widget(false);
        fill(&widget, 3);
        widget.show();
        widget.refreshThumbnails(true);
        widget.updatePreview(true);
        EXPECT_NE(widget.series(), &current);
        EXPECT_EQ(g_pExposureSeries, &current);
    }
    // Checked again after the inner scope, because destroying the widget and its series could also
    // disturb the pointer.
    EXPECT_EQ(g_pExposureSeries, &current);
}

// Mode 0 appends the ending of the image files to the result name, so IMG_0001.CR2 adds _CR2; mode
// 3 shows the bare name. The expected name comes from the series itself, which keeps the test
// independent of how that name is formed.
TEST_F(BatchExposureWidgetTest, TheTitleCarriesTheEndingOnlyInAutomaticGrouping)
{
    for (const int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        HDRBatchExposureWidget::s_iMatchMode = mode;
        HDRBatchExposureWidget widget(false);
        ASSERT_TRUE(widget.addExposure(makeImage(QStringLiteral("IMG_0001.CR2"))));
        const QString name = widget.series()->GetResultFileName(30);
        EXPECT_EQ(widget.title(), mode == 0 ? name + QStringLiteral("_CR2") : name);
    }
}

TEST_F(BatchExposureWidgetTest, MovingImagesKeepsTheFileListInSeriesOrder)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 3);
    widget.updateFileList();
    ASSERT_EQ(widget.fileList().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(widget.fileList()[i].path, widget.series()->m_exposures[i]->GetFilePath());
    // With true the image is deleted at once and null comes back, so there is nothing for the test
    // to free. The row closes up without a separate refresh: slot 1 shows the former third image
    // and slot 2 becomes empty.
    EXPECT_EQ(widget.takeExposure(widget.thumbnailLabel(1), true), nullptr) << "deleted";
    EXPECT_EQ(widget.imageCount(), 2);
    EXPECT_TRUE(hasPicture(widget.thumbnailLabel(1)));
    EXPECT_FALSE(hasPicture(widget.thumbnailLabel(2))) << "the freed slot shows nothing";
    // The series holds 750 x 500 images, so 800 x 600 is refused and the count stays at 2; the
    // refused image is still the test's to free.
    std::unique_ptr<CExposureBatch> other(makeImage(QStringLiteral("other.jpg"), 800, 600));
    EXPECT_FALSE(widget.addExposure(other.get())) << "another size stays out";
    EXPECT_EQ(widget.imageCount(), 2);
}

// A click refers to the picture the user sees, so takeExposure must go by what the slot shows and
// not by the slot's index in the series. The two differ whenever an image was added between
// refresh steps.
TEST_F(BatchExposureWidgetTest, ASlotGivesTheImageItShowsWhileTheRowLagsBehind)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 12);
    // Taken while row and series still agree: 12 images are a refresh step, so slot i shows entry
    // i of this copy.
    std::vector<CExposure *> shown(widget.series()->m_exposures.begin(), widget.series()->m_exposures.end());
    // A 13th image of middle brightness sorts into the series but, between
    // two refresh steps, not into the row.
    ASSERT_TRUE(widget.addExposure(makeImage(QStringLiteral("middle.jpg"), 750, 500, 0.5f)));
    // The insertion pushed the former last image from index 11 to 12, and 13 images trigger no
    // refresh. Slot 11 still shows the old one; without this difference the next check would prove
    // nothing.
    ASSERT_NE(widget.series()->m_exposures[11], shown[11]);
    EXPECT_EQ(widget.takeExposure(widget.thumbnailLabel(11), false), shown[11]);
    delete shown[11];
    EXPECT_EQ(widget.imageCount(), 12);
    EXPECT_FALSE(widget.series()->m_exposures.contains(shown[11]));
}

// The cut is remembered as a label, but labels stay in place while images move up when one leaves.
// The mark and the greyed state must therefore move to the label that now shows the cut image.
TEST_F(BatchExposureWidgetTest, TheCutMarkFollowsItsImageWhenOthersLeave)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 3);
    // Kept as a pointer to the image itself, the only thing that still identifies it once the
    // slots have shifted.
    CExposure *cutImage = widget.series()->m_exposures[2];
    // What the window does for a cut.
    widget.thumbnailLabel(2)->setEnabled(false);
    HDRBatchExposureWidget::s_pCutSource = &widget;
    HDRBatchExposureWidget::s_pCutLabel = widget.thumbnailLabel(2);

    // What it does when another image of the series is removed.
    EXPECT_EQ(widget.takeExposure(widget.thumbnailLabel(0), true), nullptr);
    widget.refreshThumbnails(true);
    // Removing slot 0 moves the cut image from slot 2 to slot 1, so slot 1 is now the disabled one
    // and slot 2 is enabled again and empty.
    EXPECT_EQ(HDRBatchExposureWidget::s_pCutLabel, widget.thumbnailLabel(1));
    EXPECT_FALSE(widget.thumbnailLabel(1)->isEnabled());
    EXPECT_TRUE(widget.thumbnailLabel(2)->isEnabled());
    EXPECT_FALSE(hasPicture(widget.thumbnailLabel(2)));
    // A paste then moves the image that was cut.
    CExposure *taken = widget.takeExposure(HDRBatchExposureWidget::s_pCutLabel, false);
    EXPECT_EQ(taken, cutImage);
    delete taken;
}

// ---- Context menu -------------------------------------------------------------------

struct MenuState
{
    bool visible;  // in the menu
    bool enabled;
};

// The two answers are independent: an action keeps its enabled state even when the menu does not
// contain it, so enabled means little without visible.
MenuState stateOf(const QMenu &menu, QAction *action)
{
    return {menu.actions().contains(action), action->isEnabled()};
}

TEST_F(BatchExposureWidgetTest, EntriesHaveTheirTextsAndThemePictures)
{
    const QString oldTheme = QIcon::themeName();
    // The icon theme and its search paths apply to the whole process, so both are kept here and
    // put back at the end for the tests that follow.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + oldPaths);
    QIcon::setThemeName(QStringLiteral("silk"));
    {
        // The inner scope destroys the widget before the old theme returns, so all checks run
        // under the theme set above.
        HDRBatchExposureWidget widget(false);
        const std::pair<QAction *, const char *> entries[] = {
            {widget.m_pActOpen, "Als Projekt öffnen"},
            {widget.m_pActDeactivate, "Belichtungsreihe deaktivieren"},
            {widget.m_pActRemoveSeries, "Belichtungsreihe entfernen"},
            {widget.m_pActNewSeries, "Bild in neue Reihe verschieben"},
            {widget.m_pActCut, "Bild ausschneiden"},
            {widget.m_pActPaste, "Bild einfügen"},
            {widget.m_pActRemoveImage, "Bild entfernen"},
        };
        for (const auto &entry : entries) {
            // The expected text passes through the widget class's own translation context, so the
            // comparison also holds when a translation is loaded.
            EXPECT_EQ(entry.first->text(), HDRBatchExposureWidget::tr(entry.second));
            // An icon missing from the theme offers no sizes, which is how a wrong icon name would
            // show up here.
            EXPECT_FALSE(entry.first->icon().availableSizes().isEmpty()) << entry.second;
        }
        EXPECT_TRUE(widget.isCheckable());
        EXPECT_TRUE(widget.isChecked());
        EXPECT_FALSE(HDRBatchExposureWidget(true).isCheckable()) << "the browser lists series without a check";
    }
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}

// Goes through the states that decide the menu: still loading or connected, batch window or
// browser, pointer on a thumbnail or not, one image or more. The actions of the widget are checked
// after filling a fresh menu at a chosen point.
TEST_F(BatchExposureWidgetTest, ContextMenuEntriesFollowTheState)
{
    struct Case
    {
        const char *name;
        bool connected;
        bool browser;
        int images;
        bool pointAtThumbnail;
        bool open, deactivate, removeSeries;  // in the menu
        bool newSeries, cut, removeImage;      // enabled (in the menu when connected)
    };
    // Opening needs a connected widget, deactivating needs the batch window, and removing the
    // series needs both. The image entries need a thumbnail under the pointer. A single image can
    // be cut or removed but not moved to a new series, where it would only be alone again.
    const Case cases[] = {
        {"loading", false, false, 2, true, false, true, false, false, false, false},
        {"loading in browser", false, true, 2, true, false, false, false, false, false, false},
        {"no thumbnail", true, false, 2, false, true, true, true, false, false, false},
        {"thumbnail", true, false, 2, true, true, true, true, true, true, true},
        {"single image", true, false, 1, true, true, true, true, false, true, true},
        {"browser", true, true, 2, true, true, false, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HDRBatchExposureWidget widget(c.browser);
        fill(&widget, c.images);
        widget.m_bConnected = c.connected;
        widget.show();
        // The menu finds its thumbnail by global position, so the widget has to be shown first. A
        // point in the corner of the preview picture stands for a click that hits no thumbnail.
        QLabel *first = widget.thumbnailLabel(0);
        const QPoint at = c.pointAtThumbnail ? first->mapToGlobal(first->rect().center())
                                             : widget.previewLabel()->mapToGlobal(QPoint(2, 2));
        QMenu menu;
        widget.fillContextMenu(&menu, at);
        EXPECT_EQ(stateOf(menu, widget.m_pActOpen).visible, c.open);
        EXPECT_EQ(stateOf(menu, widget.m_pActDeactivate).visible, c.deactivate);
        EXPECT_EQ(stateOf(menu, widget.m_pActRemoveSeries).visible, c.removeSeries);
        // The four image entries come and go together with the connection; what they need beyond
        // that shows only in their enabled state.
        const bool full = c.connected;
        for (QAction *a : {widget.m_pActNewSeries, widget.m_pActCut, widget.m_pActPaste, widget.m_pActRemoveImage})
            EXPECT_EQ(menu.actions().contains(a), full);
        if (full) {
            EXPECT_EQ(widget.selectedLabel(), c.pointAtThumbnail ? first : nullptr);
            EXPECT_EQ(widget.m_pActNewSeries->isEnabled(), c.newSeries);
            EXPECT_EQ(widget.m_pActCut->isEnabled(), c.cut);
            EXPECT_EQ(widget.m_pActRemoveImage->isEnabled(), c.removeImage);
            EXPECT_FALSE(widget.m_pActPaste->isEnabled()) << "nothing is cut";
        }
    }
}

// Pasting needs a cut whose source still has its series, and a target that is another series with
// images of the same size. Each expectation below breaks one of these conditions.
TEST_F(BatchExposureWidgetTest, PasteIsOfferedOnlyIntoAnotherSeriesOfTheSameSize)
{
    HDRBatchExposureWidget source(false), same(false), larger(false);
    fill(&source, 2);
    fill(&same, 2);
    fill(&larger, 2, 800, 600);
    for (HDRBatchExposureWidget *w : {&source, &same, &larger}) {
        w->m_bConnected = true;
        w->show();
    }
    // Marks the cut directly in the statics, as a window would; no image is moved, since only the
    // offer to paste is tested.
    HDRBatchExposureWidget::s_pCutSource = &source;
    HDRBatchExposureWidget::s_pCutLabel = source.thumbnailLabel(0);
    // The paste entry is judged anew by fillContextMenu, so it has to be filled again after every
    // change of state; reading the action alone would give the previous answer.
    const auto pasteEnabled = [](HDRBatchExposureWidget *w) {
        QMenu menu;
        w->fillContextMenu(&menu, w->mapToGlobal(QPoint(1, 1)));
        return w->m_pActPaste->isEnabled();
    };
    EXPECT_TRUE(pasteEnabled(&same));
    EXPECT_FALSE(pasteEnabled(&larger)) << "another size";
    EXPECT_FALSE(pasteEnabled(&source)) << "the same series";
    // The cut mark still points to the source here, but with its series released there is no image
    // left to paste.
    source.releaseSeries();
    EXPECT_FALSE(pasteEnabled(&same)) << "the source's series is gone";
    HDRBatchExposureWidget::clearCut();
    EXPECT_FALSE(pasteEnabled(&same));
}

// The entries act on the thumbnail found when the menu was filled, not on the pointer's place when
// they are triggered. So fillContextMenu must run first, and the three image signals must then
// carry that label.
TEST_F(BatchExposureWidgetTest, EntriesSendTheirSignalsWithTheSelectedThumbnail)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 3);
    widget.m_bConnected = true;
    widget.show();
    QLabel *second = widget.thumbnailLabel(1);
    QMenu menu;
    widget.fillContextMenu(&menu, second->mapToGlobal(second->rect().center()));
    ASSERT_EQ(widget.selectedLabel(), second);

    QSignalSpy open(&widget, &HDRBatchExposureWidget::openSeriesAsProject);
    QSignalSpy removeSeries(&widget, &HDRBatchExposureWidget::removeSeries);
    QSignalSpy newSeries(&widget, &HDRBatchExposureWidget::createNewSeries);
    QSignalSpy cut(&widget, &HDRBatchExposureWidget::cutExposure);
    QSignalSpy paste(&widget, &HDRBatchExposureWidget::pasteExposure);
    QSignalSpy removeImage(&widget, &HDRBatchExposureWidget::removeExposure);
    widget.m_pActOpen->trigger();
    widget.m_pActRemoveSeries->trigger();
    widget.m_pActNewSeries->trigger();
    widget.m_pActCut->trigger();
    // Nothing is cut, so filling the menu left this entry disabled, and triggering a disabled
    // action sends nothing. Enabling it by hand tests the signal alone.
    widget.m_pActPaste->setEnabled(true);
    widget.m_pActPaste->trigger();
    widget.m_pActRemoveImage->trigger();
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(removeSeries.count(), 1);
    EXPECT_EQ(paste.count(), 1);
    for (QSignalSpy *spy : {&newSeries, &cut, &removeImage}) {
        ASSERT_EQ(spy->count(), 1);
        EXPECT_EQ(spy->at(0).at(0).value<HDRExposureLabel *>(), second);
    }
    ASSERT_TRUE(widget.isChecked());
    // Deactivating sends none of the signals watched here; it takes away the check of the series,
    // which is why the widget must still be checked just before.
    widget.m_pActDeactivate->trigger();
    EXPECT_FALSE(widget.isChecked());
}

TEST_F(BatchExposureWidgetTest, TheMenuChecksTheSeriesAndHidesTheHoverPicture)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 2);
    widget.m_bConnected = true;
    widget.setChecked(false);
    widget.show();
    QLabel *hover = HDRBatchExposureWidget::hoverLabel();
    hover->show();
    bool openWhileShown = false;
    // The menu runs its own event loop inside sendEvent, which returns only once the menu is
    // closed. The timer has to be queued beforehand: it fires inside that loop, notes the flag
    // while the menu is open and then closes it.
    QTimer::singleShot(0, [&] {
        openWhileShown = HDRBatchExposureWidget::s_bContextMenuOpen;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), widget.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&widget, &event);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(HDRBatchExposureWidget::s_bContextMenuOpen);
    // The series was unchecked above, so opening its menu is what checked it.
    EXPECT_TRUE(widget.isChecked());
    EXPECT_FALSE(hover->isVisible());
}

// ---- Hover and double click -----------------------------------------------------------

TEST_F(BatchExposureWidgetTest, TheHoverPictureShowsCentredAboveTheThumbnailAndHides)
{
    HDRBatchExposureWidget widget(false);
    fill(&widget, 2);
    widget.show();
    auto *thumb = static_cast<HDRExposureLabel *>(widget.thumbnailLabel(1));
    // A picture of known size makes the expected hover position computable, whatever size the
    // thumbnails have.
    QPixmap picture(160, 107);
    picture.fill(Qt::red);
    thumb->setPixmap(picture);

    emit thumb->entered();
    EXPECT_EQ(HDRBatchExposureWidget::s_pHoverTarget, nullptr) << "not before the window connected it";

    widget.m_bConnected = true;
    HDRBatchExposureWidget::s_bContextMenuOpen = true;
    emit thumb->entered();
    EXPECT_EQ(HDRBatchExposureWidget::s_pHoverTarget, nullptr) << "not while a menu is open";
    HDRBatchExposureWidget::s_bContextMenuOpen = false;

    // Now connected and with no menu open, the same signal that was ignored twice above shows the
    // picture.
    emit thumb->entered();
    QLabel *hover = HDRBatchExposureWidget::s_pHoverLabel;
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(HDRBatchExposureWidget::s_pHoverTarget, thumb);
    EXPECT_TRUE(hover->isVisible());
    EXPECT_EQ(hover->size(), QSize(160, 107));
    const QPoint g = widget.mapToGlobal(thumb->pos());
    // 80 is half the picture's width and 10 the gap above the thumbnail. For a thumbnail 100 wide
    // at (300, 400) the picture goes to x = 300 + 50 - 80 = 270 and y = 400 - 107 - 10 = 283.
    EXPECT_EQ(hover->pos(), QPoint(g.x() + thumb->width() / 2 - 80, g.y() - 107 - 10));

    // Only the label that is the current hover target may hide the picture, so a late signal from
    // the neighbour just left cannot close the new one.
    emit static_cast<HDRExposureLabel *>(widget.thumbnailLabel(0))->left();
    EXPECT_TRUE(hover->isVisible()) << "leaving another label changes nothing";
    emit thumb->left();
    EXPECT_FALSE(hover->isVisible());
    EXPECT_EQ(HDRBatchExposureWidget::s_pHoverTarget, nullptr);
    EXPECT_TRUE(hover->pixmap().isNull());
}

// The click itself is reported by the label in both states, through its own signal and that of its
// base class. The widget passes it on as a request to open the series only when connected, so a
// series still loading cannot be opened.
TEST_F(BatchExposureWidgetTest, ADoubleClickOnThePreviewOpensTheSeriesOnceConnected)
{
    HDRBatchExposureWidget widget(true);
    fill(&widget, 1);
    widget.show();
    QSignalSpy previewClicks(widget.previewLabel(), &HDRPreviewLabel::SigDoubleClicked);
    QSignalSpy baseClicks(widget.previewLabel(), &HDRExposureLabel::doubleClicked);
    QSignalSpy open(&widget, &HDRBatchExposureWidget::openSeriesAsProject);
    QTest::mouseDClick(widget.previewLabel(), Qt::LeftButton);
    EXPECT_EQ(previewClicks.count(), 1);
    EXPECT_EQ(baseClicks.count(), 1);
    EXPECT_EQ(open.count(), 0) << "still loading";
    widget.m_bConnected = true;
    QTest::mouseDClick(widget.previewLabel(), Qt::LeftButton);
    EXPECT_EQ(open.count(), 1);
}

// ---- Previews -------------------------------------------------------------------------

// A series widget of the shared photographs of a scene, loaded as the batch
// window loads them.
std::unique_ptr<HDRBatchExposureWidget> photoWidget(const QString &scene)
{
    // Loads images 1 to 3 of the scene. An image that fails to load is reported and skipped, so
    // the widget can come back with fewer than three; it is returned shown and connected, ready
    // for updatePreview.
    auto widget = std::make_unique<HDRBatchExposureWidget>(false);
    for (int i = 1; i <= 3; ++i) {
        const QString path = batchtest::brackets(scene, i);
        FIBITMAP *bitmap = LoadBatchBitmap(path);
        EXPECT_NE(bitmap, nullptr) << path.toStdString();
        if (!bitmap)
            continue;
        auto *image = new CExposureBatch();
        // Only an image handed to addExposure leaves this function's care; one that failed to load
        // is deleted here.
        if (image->SetSizeFromBitmap(path, bitmap) && image->LoadFromBitmap(bitmap, -1.0f))
            EXPECT_TRUE(widget->addExposure(image));
        else
            delete image;
        FreeImage_Unload(bitmap);
    }
    widget->m_bConnected = true;
    widget->show();
    return widget;
}

// Whether the picture holds more than one colour.
bool showsSomething(const QLabel *label)
{
    // A label without a picture gives a null image and counts as empty, as does a uniformly filled
    // one. The search stops at the first pixel that differs from the top left one.
    const QImage image = label->pixmap().toImage();
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

std::shared_ptr<CPostProcessing> shippedPreset()
{
    // The folder comes from the source tree, so no installed settings are needed. The first name
    // in sorted order is used; with no match the preset comes back unloaded, which a caller can
    // notice by its empty operator list.
    const QString folder = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    const QStringList names = QDir(folder).entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files, QDir::Name);
    auto preset = std::make_shared<CPostProcessing>();
    if (!names.isEmpty()) {
        preset->SetFileName(folder + QLatin1Char('/') + names.first());
        preset->LoadPreset();
    }
    return preset;
}

// Computes the preview twice from the same photographs, first fused only and then with a preset,
// and compares the pictures. It also checks that a preset bound to another series is given back as
// it was.
TEST_F(BatchExposureWidgetTest, ThePreviewOfRealPhotographsIsFusedAndPostProcessed)
{
    const auto operators = BatchHdrOperators();
    ASSERT_FALSE(operators.empty());
    HDRBatchExposureWidget::s_previewSettings.hdrKernel = operators.front().kernel;
    HDRBatchExposureWidget::s_previewSettings.hdrParameters = operators.front().parameters;
    CExposureSeries current;
    auto widget = photoWidget(QStringLiteral("Flowers"));
    ASSERT_EQ(widget->imageCount(), 3);

    widget->updatePreview(true);
    ASSERT_TRUE(showsSomething(widget->previewLabel()));
    // SetUp left the settings without a preset, so this is the bare fused picture the later one is
    // compared with.
    const QImage fused = widget->previewLabel()->pixmap().toImage();

    const std::shared_ptr<CPostProcessing> preset = shippedPreset();
    ASSERT_FALSE(preset->Operators().empty());
    // The preset belongs to the current series while the preview is computed from the widget's
    // own. Series and update flag are set to known values here so that the checks after the
    // preview can tell whether both were restored.
    preset->SetExposureSeries(&current);
    preset->m_bForceUpdate = false;
    HDRBatchExposureWidget::s_previewSettings.preset = preset;
    widget->updatePreview(false);
    EXPECT_TRUE(showsSomething(widget->previewLabel()));
    EXPECT_NE(widget->previewLabel()->pixmap().toImage(), fused) << "the preset changed the picture";
    EXPECT_EQ(g_pExposureSeries, &current);
    EXPECT_EQ(preset->GetExposureSeries(), &current) << "the preset's own series is back";
    EXPECT_FALSE(preset->m_bForceUpdate);

    widget->hide();
    const QImage before = widget->previewLabel()->pixmap().toImage();
    // Dropping the preset would give a different picture if the preview were computed again, so an
    // unchanged one shows that the hidden widget did no work.
    HDRBatchExposureWidget::s_previewSettings.preset.reset();
    widget->updatePreview(true);
    EXPECT_EQ(widget->previewLabel()->pixmap().toImage(), before) << "a hidden series is left alone";
}

TEST(BatchPreviewsThread, AsksForOnePreviewAtATimeInListOrder)
{
    HDRBatchPreviewsThread thread;
    thread.m_uCount = 4;
    std::atomic<int> emitted{0};
    // The direct connection counts in the emitting thread at the moment of each request, even
    // while the receiver has not yet handled it. The counter is atomic because the test's thread
    // reads it.
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &thread, [&](quint32) { ++emitted; },
                     Qt::DirectConnection);
    QObject receiver;
    std::vector<quint32> handled;
    std::vector<int> emittedWhenHandled;
    bool onGuiThread = true;
    // The receiver lives in the test's thread, so these calls arrive through its event loop, which
    // runs while the spy waits for the end of the thread.
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver, [&](quint32 i) {
        handled.push_back(i);
        emittedWhenHandled.push_back(emitted.load());
        onGuiThread = onGuiThread && QThread::currentThread() == receiver.thread();
    });
    // The spy is set up before the start; otherwise a quick thread could finish unseen and the
    // wait would run into its timeout.
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(handled, (std::vector<quint32>{0, 1, 2, 3}));
    // When request 0 is handled exactly one has been sent, when request 1 is handled two, and so
    // on. A thread that did not wait could already have sent all four at the first.
    EXPECT_EQ(emittedWhenHandled, (std::vector<int>{1, 2, 3, 4})) << "the next request waits for the last";
    EXPECT_TRUE(onGuiThread);
}

// The stop comes from inside the handler of series 1, the moment at which the thread is waiting
// for that series to be done. It must end the pass without asking for series 2.
TEST(BatchPreviewsThread, AStopEndsThePassBeforeTheNextSeries)
{
    HDRBatchPreviewsThread thread(5);
    QObject receiver;
    std::vector<quint32> handled;
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver, [&](quint32 i) {
        handled.push_back(i);
        if (i == 1)
            thread.stop();
    });
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    ASSERT_TRUE(finished.wait(20000));
    // Delivers whatever is still queued, so that a request sent after the stop would show up in
    // the list.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, (std::vector<quint32>{0, 1}));

    // With its count left at the default the thread has nothing to ask for, yet it must still
    // finish instead of waiting for an answer.
    HDRBatchPreviewsThread empty;
    QSignalSpy none(&empty, &HDRBatchPreviewsThread::calculatePreview);
    QSignalSpy emptyFinished(&empty, &QThread::finished);
    empty.start();
    ASSERT_TRUE(emptyFinished.wait(20000));
    EXPECT_EQ(none.count(), 0);
}

// Joins the two halves tested above: the thread sets the pace and each handler computes a whole
// preview, with fusion and preset, in the test's thread.
TEST_F(BatchExposureWidgetTest, APreviewPassComputesEachSeriesOfRealPhotographsInTurn)
{
    const auto operators = BatchHdrOperators();
    ASSERT_FALSE(operators.empty());
    HDRBatchExposureWidget::s_previewSettings.hdrKernel = operators.front().kernel;
    HDRBatchExposureWidget::s_previewSettings.hdrParameters = operators.front().parameters;
    HDRBatchExposureWidget::s_previewSettings.preset = shippedPreset();
    std::vector<std::unique_ptr<HDRBatchExposureWidget>> widgets;
    widgets.push_back(photoWidget(QStringLiteral("SeaRock")));
    widgets.push_back(photoWidget(QStringLiteral("OldHouse")));
    // Cleared so that a picture found at the end can only come from this pass.
    for (auto &w : widgets)
        w->previewLabel()->clear();

    HDRBatchPreviewsThread thread;
    thread.m_uCount = quint32(widgets.size());
    QObject receiver;
    std::vector<quint32> order;
    QObject::connect(&thread, &HDRBatchPreviewsThread::calculatePreview, &receiver, [&](quint32 i) {
        order.push_back(i);
        if (i < widgets.size())
            widgets[i]->updatePreview(true);
    });
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    // Both previews are computed inside this wait, as its event loop runs the handlers, hence a
    // longer limit than in the tests with trivial handlers.
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(order, (std::vector<quint32>{0, 1}));
    for (auto &w : widgets)
        EXPECT_TRUE(showsSomething(w->previewLabel()));
}

} // namespace
