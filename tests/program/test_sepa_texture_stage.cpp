// The selective painter's Composite and Texture pages and its texture
// selector in the started program (those mask types offered by the test-only
// switch): a photo loaded into a composite mask through the main window, a
// file that fails changing nothing, and the selector on a set made from a
// photo. With TV_SCREENSHOT_DIR set, the pages are written there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QImage>

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "exposure/exposure_services.h"
#include "gui/CSlider.h"
#include "gui/dock_host.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_panels.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_thumbnails.h"
#include "painter/sepa_type_pages.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

// Exercises the pages with a real main window beside a painter that gets its picture from SHost.
// Stage sets the global hooks and the mask type switch, builds window, painter and pages in that
// order, and takes it all back in its destructor. A test calls Select to choose a mask and refresh
// the pages, then clicks thumbnails or calls the slots directly. Files come from Stage::answer and
// error texts collect in Stage::failures, so a failed load can be told from a cancelled one.
QString SeaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}

// The painter's picture: a grey 1080 x 720 result, so the composite image
// slots have that size.
struct SHost : IDockHost
{
    // The buffers below are sized with the same numbers written out, so a change here has to be
    // made there too, or readers would run past the data.
    int w = 1080, h = 720;
    std::vector<quint16> result = std::vector<quint16>(std::size_t(1080) * 720 * 3, 20000);
    // Copies result, which works because result is declared, and so initialised, before it.
    std::vector<quint16> source = result;
    const quint16 *resultImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        return result.data();
    }
    const quint16 *hdrImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        return source.data();
    }
};

struct Stage
{
    std::unique_ptr<HDRMainWindow> window;
    // The file the open dialog returns; empty stands for a cancelled choice.
    QString answer;
    std::vector<QString> failures;
    // Declared before the painter, which keeps using its address, so the host outlives it.
    SHost host;
    std::unique_ptr<CSelectivePainter> painter;
    CSePa_TypeControlStack *stack = nullptr;
    CSePa_TypePages *pages = nullptr;
    QString work = TestEnv::makeTempDir(QStringLiteral("sepa-texture-stage"));

    Stage()
    {
        ProgramStage::installQuietProgram();
        // Has to precede the painter and its pages, which are built while the extra mask types are
        // offered.
        SePa::SetAllMaskTypesForTests(true);
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &, const QString &, const QString &,
                                                  QString *) { return answer; };
        // No edge matching, no brightness matching: the photo as it is.
        HDRMainWindow::s_answerTextureQuestion = [](const QString &, const QStringList &buttons) {
            // Finds the wanted answer by its label, so one hook serves both questions. It returns
            // the position in the list, 1 if "nicht angleichen" is the second button, and -1 if
            // neither label is there.
            for (const char *a : {"Kein Kantenangleich", "nicht angleichen"})
                if (buttons.contains(QString::fromUtf8(a)))
                    return int(buttons.indexOf(QString::fromUtf8(a)));
            return -1;
        };
        g_SePa_FailureSeam = [this](const QString &, const QString &text) { failures.push_back(text); };
        window = ProgramStage::makeWindow();
        // Removes textures left by an earlier run, which would otherwise show up as occupied
        // cells.
        QDir(window->userTextureFolder()).removeRecursively();
        painter = std::make_unique<CSelectivePainter>(nullptr, &host);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(painter->PrepareShow());
        stack = new CSePa_TypeControlStack(painter.get());
        stack->AddKindPages(painter.get());
        pages = new CSePa_TypePages(painter.get(), stack);
    }
    ~Stage()
    {
        // Matches PrepareShow in the constructor and needs the painter alive. The pages are not
        // used after the reset that follows.
        painter->FinishShow();
        painter.reset();
        // The folder's path comes from the window, so this happens before the window goes. The
        // reload comes after the removal, so that the set is read again without the deleted files.
        QDir(window->userTextureFolder()).removeRecursively();
        window->reloadTextureSet();
        window.reset();
        g_SePa_FailureSeam = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_answerTextureQuestion = nullptr;
        SePa::SetAllMaskTypesForTests(false);
    }
    SSePa_MaskTypeParam *Select(int type, int index)
    {
        const CSePa_MaskDescription d(type, index, true);
        painter->Painter().SelectMask(d);
        // Set by hand, since nothing is painted here that would make the mask active.
        painter->Painter().Masks().GetBuffer(d)->pParam->bActive = true;
        pages->Update(16);
        // Points into the model, so a test sees what the pages write to it later without selecting
        // again.
        return painter->Painter().Masks().GetParam(d);
    }
    // The page of the kind alone, for a picture.
    void Shot(int kind, const char *name)
    {
        stack->SetCurrentType(kind);
        stack->ShowTypePage(true);
        // The height is asked for after the page is switched, so that it fits the page being
        // shown.
        stack->resize(300, stack->sizeHint().height());
        ProgramStage::screenshot(stack, name);
    }
};

TEST(SePaTextureStage, ACompositeImageKeepsItsFileSizeAndAFailedLoadChangesNothing)
{
    Stage s;
    const QString big = s.work + QStringLiteral("/big.jpg");
    // Twice the slot's 1080 x 720 in each direction, so the file's own size cannot be mistaken for
    // the size of the slot it is loaded into.
    ASSERT_TRUE(QImage(SeaRock()).scaled(2160, 1440).save(big, "JPG", 90));
    SSePa_MaskTypeParam *param = s.Select(SePa::Composite, 0);
    ASSERT_TRUE(param);
    TSePa_ImageBuffer *slot = s.painter->Painter().Images().GetBuffer(0);
    ASSERT_EQ(slot->GetSize(), QSize(1080, 720));

    s.answer = big;
    std::ostringstream printed;
    // Catches the line printed during the load so that it can be compared; the old buffer is put
    // back right after the call.
    std::streambuf *old = std::cout.rdbuf(printed.rdbuf());
    s.pages->COM_OnImageClicked();
    std::cout.rdbuf(old);
    EXPECT_EQ(param->strCOM_ImagePath, big);
    EXPECT_EQ(param->iCOM_OriginalWidth, 2160);
    EXPECT_EQ(param->iCOM_OriginalHeight, 1440);
    EXPECT_NE(printed.str().find(("Size: 2160 / 1440   File: " + big).toStdString()), std::string::npos)
        << printed.str();
    EXPECT_TRUE(slot->pParam->bOccupied);
    EXPECT_TRUE(s.failures.empty());
    s.pages->Update(16);
    EXPECT_FALSE(s.pages->CompositeThumbnail()->icon().isNull());
    EXPECT_TRUE(s.pages->CompositeSlider(1)->IsEnabled());
    // The program's icon theme has every picture of the pages and the cells.
    for (const char *name : {"SP_Tiling", "SP_AspectLock", "SP_ComposingMirror", "SP_ComposingFlip", "SP_ToDefault",
                             "SP_tdb", "SP_tdb_load", "SP_tdb_save", "SP_tdb_default", "SP_texture_additional",
                             "SP_texture_hide", "SP_texture_Load", "SP_texture_Save", "SP_texture_Delete"})
        EXPECT_TRUE(QIcon::hasThemeIcon(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(s.pages->TilingButton()->icon().isNull());
    s.Shot(SePa::Composite, "sepa_composite_page.png");

    // A broken file: path, sizes and pixels stay; the box names the file.
    const std::vector<quint16> before(slot->GetData(), slot->GetData() + slot->ElementCount());
    const QString broken = s.work + QStringLiteral("/broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name says JPEG but the content is text, so the choice succeeds and the loading fails.
    file.write("not a picture");
    file.close();
    s.answer = broken;
    s.pages->COM_OnImageClicked();
    EXPECT_EQ(param->strCOM_ImagePath, big);
    EXPECT_EQ(param->iCOM_OriginalWidth, 2160);
    EXPECT_EQ(param->iCOM_OriginalHeight, 1440);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), slot->GetData()));
    // An ASSERT, because the next line reads element 0, which must exist.
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_TRUE(s.failures[0].contains(broken));

    // A cancelled choice says nothing.
    s.answer.clear();
    // The count stays at the 1 left by the broken file, and the path still names the last good
    // picture.
    s.pages->COM_OnImageClicked();
    EXPECT_EQ(s.failures.size(), 1u);
    EXPECT_EQ(param->strCOM_ImagePath, big);
}

TEST(SePaTextureStage, TheSelectorShowsASetMadeFromAPhotoAndDeletesWithoutAQuestion)
{
    Stage s;
    ASSERT_EQ(s.window->createTextureFromImage(SeaRock(), 800), 0);
    // The second texture through the selector's own import.
    CSePa_Selector *selector = s.painter->CentralControls()->Selector();
    s.answer = SeaRock();
    // Cell numbers are added to the set's base of 800, so cell 3 becomes texture 803. The answer
    // must be set first, as the import asks for its file.
    selector->OnTextureLoad(3);
    EXPECT_TRUE(s.failures.empty());
    EXPECT_TRUE(s.window->textureSetFileExists(803));

    // Shown first: each opening selects the first effect mask again.
    s.painter->resize(1200, 800);
    s.painter->show();
    QApplication::processEvents();
    SSePa_MaskTypeParam *param = s.Select(SePa::Texture, 0);
    // These pages were built by Stage, so the test makes the connections itself: the thumbnail
    // opens the selector, and the selector's choice goes back to the page.
    QObject::connect(s.pages, &CSePa_TypePages::SigSelectTexture, s.painter->CentralControls(),
                     &CSePa_CentralControls::OnOpenSelector);
    QObject::connect(selector, &CSePa_Selector::SigTextureSelect, s.pages, &CSePa_TypePages::TXT_OnSelect);
    s.pages->TextureThumbnail()->click();
    // Page 1 is the selector and page 0 the image, as the check after the cell's click shows.
    EXPECT_EQ(s.painter->CentralControls()->CurrentPage(), 1);
    EXPECT_TRUE(selector->AnySlotUsed());
    EXPECT_TRUE(selector->Cell(0)->Content().bOccupied);
    EXPECT_TRUE(selector->Cell(3)->Content().bOccupied);
    EXPECT_FALSE(selector->Cell(1)->Content().bOccupied);
    EXPECT_FALSE(selector->Cell(0)->icon().isNull());
    ProgramStage::screenshot(selector, "sepa_texture_selector.png");

    // A cell's click chooses its texture and goes back to the image.
    selector->Cell(3)->click();
    EXPECT_EQ(param->iTXT_TextureIdx, 803);
    EXPECT_EQ(s.painter->CentralControls()->CurrentPage(), 0);
    s.pages->Update(16);
    EXPECT_TRUE(s.pages->TextureSlider(0)->IsEnabled());
    s.Shot(SePa::Texture, "sepa_texture_page.png");

    // Opened again on that texture, its cell carries the selection frame.
    s.pages->TextureThumbnail()->click();
    // Turns the style's colour into a pixel value: "#3366CC" would lose its # and become
    // 0xFF3366CC. The ok flag is asserted because a tag that was not replaced would not parse as
    // hex.
    QString hex = ReplaceStyleTags(QStringLiteral("STYLE_SELECTCOLOR")).remove(QLatin1Char('#'));
    bool ok = false;
    const QRgb frame = QRgb(hex.toUInt(&ok, 16)) | 0xFF000000u;
    ASSERT_TRUE(ok) << hex.toStdString();
    auto corner = [&](int cell) {
        const CSePa_TextureThumbnail *t = selector->Cell(cell);
        // Samples one pixel in from the corner, where the frame is drawn. Alpha is forced to
        // opaque as in frame, so the colour alone decides.
        return t->icon().pixmap(t->iconSize()).toImage().pixel(1, 1) | 0xFF000000u;
    };
    EXPECT_EQ(corner(3), frame);
    EXPECT_NE(corner(0), frame);
    selector->OnClose();

    // Called directly on the cell; the file has to go and the cell has to empty, with no failure
    // reported.
    selector->OnTextureDelete(3);
    EXPECT_FALSE(s.window->textureSetFileExists(803));
    EXPECT_FALSE(selector->Cell(3)->Content().bOccupied);
    EXPECT_TRUE(s.failures.empty());
    s.painter->hide();
}

} // namespace
