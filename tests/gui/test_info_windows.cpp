// The about box, the interface colour chooser, the tone-mapping look chooser
// and the texture chooser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <cstdlib>
#include <map>

#include "engine/engine_buffers.h"
#include "engine/views/option_previews.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRAboutWindow.h"
#include "gui/HDRStyleSelectWindow.h"
#include "gui/HDRTMStyleWindow.h"
#include "gui/main_window_services.h"
#include "platform/url_opener.h"
#include "tests/gui/gui_test_support.h"

namespace {

// The about texts and the program's name, as a translation file gives them.
class AboutTranslator : public QTranslator
{
public:
    // Joins context and source with a bar, as in "Program|OSTREL VERSION_NORMAL", and looks that
    // key up. A key that is not listed gives a null string, which Qt takes as "not translated", so
    // the search goes on and ends with the source text itself. The disambiguation and the plural
    // count are ignored.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        static const std::map<QString, QString> texts = {
            {"Program|VERSION_NAME OSTREL", "Tavorin Vantix"},
            {"Program|OSTREL VERSION_NORMAL", "1"},
            {"HDRAboutWindow|OSTREL About copyright text & links",
             "<p>Notice <a href=\"CODE_HOMEPAGEURL\">home</a> and <a href=\"file:///etc/passwd\">file</a></p>"},
        };
        const auto it = texts.find(QString::fromLatin1(context) + "|" + QString::fromLatin1(source));
        return it == texts.end() ? QString() : it->second;
    }
    // The base class would report itself empty because no translation file was loaded, and
    // installTranslator() would then return false without announcing the language change.
    bool isEmpty() const override { return false; }
};

// Runs action on the modal dialog that the next exec() opens.
template <typename Dialog, typename Action>
void onModal(Action action)
{
    // The zero timer fires only once an event loop runs. The call therefore has to come before the
    // blocking exec(), whose own loop then runs the action. If no modal dialog is active, or one
    // of another type, the cast gives null and the action is skipped, so a test must check
    // something that the action sets. Whatever the action captures by reference must live until
    // then.
    QTimer::singleShot(0, [action] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            action(dialog);
    });
}

} // namespace

// ------------------------------------------------------------------- about

TEST(AboutWindow, VersionLineNoticeAndHomepage)
{
    GuiTest::FakeMainWindow fake;
    {
        // No translation file: the keys stand for themselves.
        HDRAboutWindow window(nullptr);
        EXPECT_TRUE(window.panel(1)->toPlainText().contains("About credits Liste"));
        EXPECT_TRUE(window.panel(2)->toPlainText().contains("About License Liste"));
        EXPECT_EQ(window.okButton()->size(), QSize(76, 34));
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Über Ostrel Vantix"));
    }
    // The first window is already destroyed here, so its untranslated texts cannot mix with the
    // ones that this translator gives.
    AboutTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The name and the "1" come from the two Program keys, the notice from the third. Its
    // placeholder is replaced by the address passed in, and the rest of the notice passes through
    // unchanged.
    EXPECT_EQ(HDRAboutWindow::versionText("https://example.org/"),
              "<H4>Tavorin Vantix 1 - V1.12.02741 - <p>Notice <a href=\"https://example.org/\">home</a> and "
              "<a href=\"file:///etc/passwd\">file</a></p>");
    // Without an address the homepage link is plain text; the file link stays.
    EXPECT_EQ(HDRAboutWindow::versionText(QString()),
              "<H4>Tavorin Vantix 1 - V1.12.02741 - <p>Notice home and <a href=\"file:///etc/passwd\">file</a></p>");

    // SetMainWindowServices() takes a whole set, so the current one is copied, one entry is
    // changed and the set is put back. Starting from an empty set would lose the other services.
    MainWindowServices services = GetMainWindowServices();
    services.homepageUrl = [] { return QStringLiteral("https://example.org/"); };
    SetMainWindowServices(services);
    QList<QUrl> opened;
    // Records the address instead of starting a browser, and reports success. It refers to the
    // local list, so it has to be taken out again before the test ends.
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    HDRAboutWindow window(nullptr);
    window.show();
    EXPECT_TRUE(window.panel(0)->toHtml().contains("https://example.org/"));
    // The signal is emitted directly, so the test needs no pixel position of the link inside the
    // panel.
    emit window.panel(0)->anchorClicked(QUrl("https://example.org/"));
    emit window.panel(0)->anchorClicked(QUrl("file:///etc/passwd"));
    // Two links were followed and just one may reach the opener: the file address is dropped. This
    // is an ASSERT because the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.org/"));
    window.okButton()->click();
    EXPECT_FALSE(window.isVisible());
    Helper::SetUrlOpener(nullptr);
    // The application holds only a pointer to this local object. Taking it out keeps its texts
    // from the tests that follow.
    QCoreApplication::removeTranslator(&translator);
}

// ------------------------------------------------------------------- style

TEST(StyleSelectWindow, LightDesignFollowsTheAcceptedColour)
{
    GuiTest::FakeMainWindow fake;
    HDRStyleSelectWindow window(nullptr);
    struct Case
    {
        int colour;
        bool light;
    };
    // The two middle greys pin the threshold: channels of 0x80 (128) count as light, channels of
    // 0x7F (127) do not. With greys alone, the cases say nothing about how the three channels are
    // weighted against each other.
    for (const Case c : {Case{0x808080, true}, Case{0x7F7F7F, false}, Case{0xFFFFFF, true}, Case{0x000000, false}}) {
        window.setStyle(c.colour, false);
        window.show();
        EXPECT_EQ(window.brightCheckBox()->isChecked(), c.light) << std::hex << c.colour;
        EXPECT_FALSE(window.roundedCheckBox()->isChecked());
        EXPECT_EQ(window.colorField()->pixmap().size(), QSize(350, 150));
        EXPECT_EQ(window.swatch()->pixmap().size(), QSize(150, 150));
        // Hides the window, so that the next round's show() is a new showing with the next colour.
        window.close();
    }
}

TEST(StyleSelectWindow, DiscardKeepsAndApplyTakesThePick)
{
    GuiTest::FakeMainWindow fake;
    HDRStyleSelectWindow window(nullptr);
    window.setStyle(0x404040, true);
    window.show();
    // A pick, then discard: the accepted values stay.
    QTest::mouseClick(window.colorField(), Qt::LeftButton, {}, QPoint(70, 30));
    window.roundedCheckBox()->click();
    // Kept for the second half. The same click after the same setStyle() must give this colour
    // again, which also shows that the discarded pick left nothing behind.
    const int picked = window.pendingColor();
    window.discardButton()->click();
    EXPECT_EQ(window.acceptedColor(), 0x404040);
    EXPECT_TRUE(window.acceptedRounded());

    window.setStyle(0x404040, true);
    window.show();
    QTest::mouseClick(window.colorField(), Qt::LeftButton, {}, QPoint(70, 30));
    EXPECT_EQ(window.pendingColor(), picked);
    // The field under the marker, as the engine draws it.
    std::vector<uint32_t> field(350 * 150);
    // The field's colours depend on the light or dark design, so the engine call below gets the
    // state that the window itself uses.
    const bool light = window.brightCheckBox()->isChecked();
    // The click at (70, 30) is passed as a relative marker: 70 / 350 = 0.2 across and 30 / 150 =
    // 0.2 down. The call returns the colour at that place, which must equal the pick bit for bit.
    EXPECT_EQ(uint32_t(picked), MP_UI_DrawStyleColorField(field.data(), 350, 150, 350, 70.0f / 350.0f,
                                                          30.0f / 150.0f, light ? 1 : 0));
    // The swatch shows the picked colour, opaque.
    EXPECT_EQ(window.swatch()->pixmap().toImage().pixel(75, 75), 0xFF000000u | uint32_t(picked));
    // setStyle() checked the box, so this click clears it. The accepted value can then be false
    // only if apply took over the check box as well as the colour.
    window.roundedCheckBox()->click();
    window.applyButton()->click();
    EXPECT_EQ(window.acceptedColor(), picked);
    EXPECT_FALSE(window.acceptedRounded());
    EXPECT_FALSE(window.isVisible());
}

TEST(StyleSelectWindow, PressesAtTheEdgeStayInsideTheField)
{
    HDRStyleColorLabel label;
    // The label reports positions relative to its size, so a fixed size gives exact quotients to
    // compare with.
    label.setFixedSize(350, 150);
    QList<QPointF> reported;
    QObject::connect(&label, &HDRStyleColorLabel::valueSelected,
                     [&reported](float x, float y) { reported << QPointF(x, y); });
    // Sent directly: the test library reads the point (0, 0) as "the centre".
    const auto send = [&label](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, label.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&label, &event);
    };
    // Position 0 would give 0.0, but the report is held to at least 0.001.
    send(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton);
    // The last pixel gives 349 / 350 = 0.9971, which lies below the upper limit of 0.999 and so
    // passes unchanged.
    send(QEvent::MouseButtonPress, QPointF(349, 149), Qt::LeftButton, Qt::LeftButton);
    // A drag beyond the label: 500 / 350 and 400 / 150 both exceed 1 and are held to 0.999. A move
    // names no button of its own, only the one held.
    send(QEvent::MouseMove, QPointF(500, 400), Qt::NoButton, Qt::LeftButton);
    // Four events were sent but three positions arrive: two presses and the move. The release
    // reports nothing.
    ASSERT_EQ(reported.size(), 3);
    EXPECT_FLOAT_EQ(float(reported[0].x()), 0.001f);
    EXPECT_FLOAT_EQ(float(reported[0].y()), 0.001f);
    EXPECT_FLOAT_EQ(float(reported[1].x()), 349.0f / 350.0f);
    EXPECT_FLOAT_EQ(float(reported[2].x()), 0.999f);
    EXPECT_FLOAT_EQ(float(reported[2].y()), 0.999f);
}

// ------------------------------------------------------- tone-mapping look

TEST(TMStyleWindow, APressRecordsItsLookAndEveryShowingStartsAfresh)
{
    HDRTMStyleWindow window(nullptr);
    EXPECT_EQ(window.chosenIndex(), -1);
    EXPECT_EQ(window.nameLabel(0)->text(), "TMStyle 1 Name");
    EXPECT_EQ(window.nameLabel(4)->text(), "TMStyle 5 Name");
    EXPECT_EQ(window.presetButton(2)->size(), QSize(370, 250));
    // The five looks have the indices 0 to 4. An index past them gives null instead of a button.
    EXPECT_EQ(window.presetButton(5), nullptr);
    window.show();
    window.presetButton(3)->click();
    EXPECT_EQ(window.chosenIndex(), 3);
    EXPECT_FALSE(window.isVisible());
    // A new showing clears the last choice, so a caller who reads the index after a cancelled
    // showing cannot get the previous look.
    window.show();
    EXPECT_EQ(window.chosenIndex(), -1);
    // Closed by the title bar: no choice.
    window.close();
    EXPECT_EQ(window.chosenIndex(), -1);
}

// ----------------------------------------------------------------- textures

class TextureSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The chooser hook is static and shared by the whole process, so it is put aside and
        // cleared here. The tests then work with the selector's real dialog.
        s_saved = CTextureSelector::s_choose;
        CTextureSelector::s_choose = nullptr;
    }
    // Runs even when an ASSERT has ended the test early, so neither the filled slots nor the
    // cleared hook reach the next test.
    void TearDown() override
    {
        for (int slot : filled)
            MP_UI_FreeTexture(slot);
        CTextureSelector::s_choose = s_saved;
    }
    // Fills the slots first to last, both included, with 8 x 8 textures of 3 bytes per pixel. Each
    // slot is noted so that TearDown() can free it.
    void fill(int first, int last)
    {
        for (int slot = first; slot <= last; ++slot) {
            auto *pixels = static_cast<uint8_t *>(std::malloc(8 * 8 * 3));
            // The bytes wrap at 256, and neighbouring slots differ by 7 in each byte. Slot 59
            // starts with 59 * 7 = 413, stored as 157.
            for (int i = 0; i < 8 * 8 * 3; ++i)
                pixels[i] = uint8_t(slot * 7 + i);
            MP_UI_SetTexture(slot, 8, 8, pixels, 3);
            filled.push_back(slot);
        }
    }
    // The caller owns the slider. The range has to be set before the value, because QSlider holds
    // a value to its current range: with the default range of 0 to 99, a value of -2 would become
    // 0.
    static QSlider *slider(int minimum, int maximum, int value)
    {
        auto *s = new QSlider();
        s->setRange(minimum, maximum);
        s->setValue(value);
        return s;
    }
    std::vector<int> filled;
    std::function<int(int, int, int)> s_saved;
    const QRect fullHd{0, 0, 1920, 1080};
};

TEST_F(TextureSelectorTest, TwentyTexturesOnAFullHdScreen)
{
    fill(0, 19);
    CTextureSelector selector(nullptr);
    std::unique_ptr<QSlider> s(slider(0, 19, 4));
    int enabled = 0, shown = 0;
    bool twentyFirstBlank = false;
    // The lambda refers to the counters above. They are still alive when it runs, because that
    // happens inside the SelectForSlider() call below.
    onModal<CTextureSelector>([&](CTextureSelector *dialog) {
        for (int r = 0; r < CTextureSelector::kRows; ++r)
            for (int c = 0; c < CTextureSelector::kColumns; ++c) {
                QPushButton *b = dialog->button(r, c);
                shown += b->isVisible();
                enabled += b->isEnabled();
            }
        QPushButton *last = dialog->button(2, 6);
        // Row 2, column 6 of a grid of 7 columns is cell 2 * 7 + 6 = 20. The textures end at 19,
        // so this cell completes the row but offers nothing.
        twentyFirstBlank = last->isVisible() && !last->isEnabled() && last->icon().isNull();
        EXPECT_EQ(dialog->button(0, 0)->size(), QSize(191, 191));
        EXPECT_EQ(dialog->button(0, 0)->iconSize(), QSize(181, 181));
        // Row 1, column 5 is texture 1 * 7 + 5 = 12. The press alone makes the choice and ends the
        // dialog.
        QTest::mousePress(dialog->button(1, 5), Qt::LeftButton);
    });
    EXPECT_EQ(selector.SelectForSlider(s.get(), fullHd), 12);
    // Each side is one less than seventy percent of the screen: 1920 * 0.7 = 1344 and 1080 * 0.7 =
    // 756.
    EXPECT_EQ(selector.availableWidth(), 1343);
    EXPECT_EQ(selector.availableHeight(), 755);
    const STextureGridLayout &grid = selector.layout(selector.chosenLayout());
    EXPECT_EQ(grid.columns, 7);
    EXPECT_EQ(grid.rows, 3);
    // The width decides the size: 1343 / 7 - 10 = 181, while the height would allow 755 / 3 - 10 =
    // 241.
    EXPECT_EQ(grid.iconSize, 181);
    EXPECT_EQ(shown, 21);
    EXPECT_EQ(enabled, 20);
    EXPECT_TRUE(twentyFirstBlank);

    // Escape: the slider's value.
    onModal<CTextureSelector>([](CTextureSelector *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // The earlier pick of 12 was only returned, not written to the slider, so cancelling still
    // gives 4.
    EXPECT_EQ(selector.SelectForSlider(s.get(), fullHd), 4);
}

TEST_F(TextureSelectorTest, MoreThanFiftyTexturesOfferTheFirstFifty)
{
    fill(0, 59);
    CTextureSelector selector(nullptr);
    std::unique_ptr<QSlider> s(slider(0, 59, 0));
    int enabled = 0;
    onModal<CTextureSelector>([&](CTextureSelector *dialog) {
        for (int r = 0; r < CTextureSelector::kRows; ++r)
            for (int c = 0; c < CTextureSelector::kColumns; ++c)
                enabled += dialog->button(r, c)->isEnabled();
        // The last cell of a grid with 10 columns and 5 rows is 4 * 10 + 9 = 49. Textures 50 to 59
        // have no button.
        QTest::mousePress(dialog->button(4, 9), Qt::LeftButton);
    });
    EXPECT_EQ(selector.SelectForSlider(s.get(), fullHd), 49);
    const STextureGridLayout &grid = selector.layout(selector.chosenLayout());
    EXPECT_EQ(grid.columns * grid.rows, 50);
    EXPECT_EQ(enabled, 50);
}

TEST_F(TextureSelectorTest, UnusableRangesAndScreensShowNoDialog)
{
    CTextureSelector selector(nullptr);
    bool opened = false;
    struct Case
    {
        int minimum, maximum, value;
        QRect screen;
        int expected;
    };
    const Case cases[] = {
        {-1, 10, 3, fullHd, 3},                  // negative minimum
        {-5, 10, -2, fullHd, -2},                // negative value
        {0, 10, 3, QRect(0, 0, 40, 40), 3},      // no grid has room for a thumbnail
        {0, 10, 3, QRect(0, 0, 0, 0), 3},        // no screen
    };
    for (const Case &c : cases) {
        // If a dialog did open, reject() would close it, so the test would fail instead of waiting
        // for input.
        onModal<CTextureSelector>([&opened](CTextureSelector *dialog) {
            opened = true;
            dialog->reject();
        });
        std::unique_ptr<QSlider> s(slider(c.minimum, c.maximum, c.value));
        EXPECT_EQ(selector.SelectForSlider(s.get(), c.screen), c.expected) << c.minimum << " " << c.value;
        // Without a dialog no event loop has run, so the timer is still pending. It has to fire
        // here, or it would reach into the next round.
        QApplication::processEvents();
        EXPECT_FALSE(opened);
    }
    EXPECT_EQ(selector.SelectForSlider(nullptr), -1);
}

TEST_F(TextureSelectorTest, GridsNeverOfferAnEmptyThumbnail)
{
    STextureGridLayout grids[CTextureSelector::kLayoutCount];
    // 1000 wide: 699 available; a 3 x 1 grid gets min(699 / 3 - 10, ...) .
    CTextureSelector::computeLayouts(699, 489, grids);
    EXPECT_EQ(grids[0].columns, 3);
    // 699 / 3 - 10 = 223 is less than 489 - 10 = 479, so the width sets the size.
    EXPECT_EQ(grids[0].iconSize, std::min(699 / 3 - 10, 489 - 10));
    EXPECT_EQ(grids[0].margin, 5);
    // A screen so small that the wide grids have no room: they are never chosen.
    CTextureSelector::computeLayouts(60, 30, grids);
    // A grid without room is marked by a size of 0, not by a negative one.
    EXPECT_EQ(grids[16].iconSize, 0);
    // In 60 x 30, five columns leave 60 / 5 - 10 = 2 and two rows leave 30 / 2 - 10 = 5, so no
    // usable grid comes near fifty cells. The choice must still be a grid with a visible
    // thumbnail.
    const int chosen = CTextureSelector::chooseLayout(grids, 50);
    ASSERT_GE(chosen, 0);
    EXPECT_GT(grids[chosen].iconSize, 0);
    // Here even the 3 x 1 grid has no room, as 20 / 3 - 10 is negative, and -1 says that nothing
    // can be chosen.
    CTextureSelector::computeLayouts(20, 20, grids);
    EXPECT_EQ(CTextureSelector::chooseLayout(grids, 3), -1);
}

// The shipped about box names every library the program links and every
// picture set it ships, each with its licence, in every interface language.
TEST(AboutWindow, CreditsAndLicencesNameEveryLibraryAndPictureSet)
{
    const char *credited[] = {"Qt 6", "FreeImage", "LibRaw", "exiv2", "libjpeg-turbo", "zlib", "Little CMS",
                              "OpenCL", "Silk", "Liberation", "Merianos"};
    const char *licensed[] = {"Qt 6", "FreeImage", "LibRaw", "exiv2", "libjpeg-turbo", "zlib", "Little CMS",
                              "OpenCL", "Silk", "Liberation"};
    for (const char *locale : {"de_DE", "en_GB", "en_US", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // This translator is never installed. Its texts are asked for directly, so the
        // application's language stays as it is.
        QTranslator translator;
        // The path starts at the test program's own folder, so the translation files have to lie
        // in "translations" beside it.
        ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() + "/translations/vodavizad_" + locale));
        // A key that the file lacks gives a null string. That contains none of the names, so a
        // missing entry fails the checks below too.
        const QString credits = translator.translate("HDRAboutWindow", "About credits Liste");
        const QString licences = translator.translate("HDRAboutWindow", "About License Liste");
        for (const char *name : credited)
            EXPECT_TRUE(credits.contains(QString::fromLatin1(name))) << name;
        for (const char *name : licensed)
            EXPECT_TRUE(licences.contains(QString::fromLatin1(name))) << name;
    }
}
