// The post-processing dock's catalogue, parameter pages, catalogue lists and
// the adding and copying of operators, on fixture catalogues and on the
// shipped one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_buffers.h"
#include "gui/CComboBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/spin_boxes.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/pp_catalogue.h"
#include "tests/common/test_env.h"
#include "tests/pipeline/pipeline_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

// ------------------------------------------------------------ fixture files

// One operator element; name defaults to the kernel.
QByteArray op(const QByteArray &kernel, const QByteArray &inner = "<combo visible=\"1\"/>",
              const QByteArray &attrs = "visible=\"1\" type=\"color\"", const QByteArray &name = QByteArray())
{
    // The attrs text replaces the default whole, so a case that passes visible="1" alone has no
    // type word. Nothing is escaped here: callers hand over text that is already valid inside an
    // XML attribute. An operator without parameters needs inner given as "", because the default
    // is one visible combo.
    return "<operator " + attrs + " name=\"" + (name.isEmpty() ? kernel : name) + "\" kernel=\"" + kernel + "\">" +
           inner + "</operator>";
}

// The wrapper element is needed because the document element itself does not count as an operator,
// even when it is called that; the "operators at any depth" case below relies on this.
QByteArray doc(const QByteArray &ops)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>" + ops + "</operators>";
}

QByteArray repeat(const QByteArray &element, int n)
{
    QByteArray out;
    // A count of 0 or less leaves the result a null array, which makeDock would take as a request
    // for the shipped catalogue.
    for (int i = 0; i < n; ++i)
        out += element;
    return out;
}

QString writeFile(const QByteArray &bytes)
{
    // The counter runs on through the whole test process, so two catalogues get different file
    // names (catalogue1.xml, catalogue2.xml) even if their directory were the same.
    static int serial = 0;
    const QString path = TestEnv::makeTempDir(QStringLiteral("pp-catalogue")) +
                         QStringLiteral("/catalogue%1.xml").arg(++serial);
    // The file closes when f goes out of scope at the return, so the bytes are on disk before a
    // caller opens the path. If opening fails, the path is returned all the same and names no
    // file.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A dock whose program catalogue is the given text (null: the shipped one).
std::unique_ptr<HDRPostProcessingDockWidget> makeDock(const QByteArray &programXml = QByteArray())
{
    // The catalogue path is a static setting shared by all docks, so the old value is kept and put
    // back below; otherwise a later makeDock() without text would read this fixture instead of the
    // shipped file.
    const QString old = HDRPostProcessingDockWidget::programCataloguePath();
    // The test is for null, not for empty: QByteArray("") is empty but not null, so it writes an
    // empty file and gives a dock with no operators.
    if (!programXml.isNull())
        HDRPostProcessingDockWidget::SetProgramCataloguePath(writeFile(programXml));
    // The constructor reads the catalogue, so the path must be set before this line and may be
    // restored right after it.
    auto dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
    HDRPostProcessingDockWidget::SetProgramCataloguePath(old);
    return dock;
}

// Gives AddEffectsToStackedWidget its entries without a file, so that an add-on document can reach
// a dock whose program catalogue has already been read.
QDomDocument parsed(const QByteArray &xml)
{
    QDomDocument d;
    d.setContent(xml);  // on an error Qt keeps what it read before it
    return d;
}

// An exact, case-sensitive search that returns -1 for an unknown kernel. The dock's own
// findOperatorIndex falls back to 0 instead, which a test could not tell from a hit on the first
// entry.
int indexOfKernel(const HDRPostProcessingDockWidget &dock, const QString &kernel)
{
    for (int k = 0; k < dock.catalogueSize(); ++k)
        if (dock.catalogueDefinition(k).kernel == kernel)
            return k;
    return -1;
}

// Lists the catalogue in its own order as kernel:name, for example "MP_A:shown". Both halves are
// needed because the name is what tells which of two definitions of the same kernel was taken.
QStringList accepted(const HDRPostProcessingDockWidget &dock)
{
    QStringList out;
    for (int k = 0; k < dock.catalogueSize(); ++k)
        out << dock.catalogueDefinition(k).kernel + QLatin1Char(':') + dock.catalogueDefinition(k).name;
    return out;
}

// Returns the rows in list order, including rows that a filter has hidden.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// ------------------------------------------------------- which entries count

struct CatalogueCase
{
    const char *what;
    // Passed straight to makeDock, so it must not be null; the empty-file case therefore gives
    // QByteArray("").
    QByteArray program;
    QByteArray addon;       // a second document read after the program's (none when null)
    QStringList expected;   // kernel:name of the accepted entries, in order
    const char *console;    // a text the reading must print, or null
};

TEST(PPDockCatalogue, AcceptsTheFirstVisibleDefinitionOfEachKernel)
{
    // Eleven parameter elements are the most an operator may have. The counts here are 11 + 1 =
    // 12, one too many, and 10 + 1 = 11, which just fits.
    const QByteArray twelve = repeat("<slider visible=\"1\" min=\"0\" max=\"10\"/>", 11) + "<combo visible=\"1\"/>";
    const QByteArray eleven = repeat("<slider visible=\"1\" min=\"0\" max=\"10\"/>", 10) + "<combo visible=\"1\"/>";
    // In the truncated case the text is cut ten characters after the start of kernel="MP_B, which
    // leaves kernel="MP. The second element so breaks off inside an attribute value, and MP_A is
    // the last complete operator.
    const CatalogueCase cases[] = {
        {"hidden first, then visible",
         doc(op("MP_A", "", "visible=\"0\" type=\"color\"", "hidden") + op("MP_A", "", "visible=\"1\" type=\"color\"", "shown")),
         QByteArray(), {"MP_A:shown"}, nullptr},
        {"visible twice", doc(op("MP_A", "", "visible=\"1\"", "first") + op("MP_A", "", "visible=\"1\"", "second")),
         QByteArray(), {"MP_A:first"}, nullptr},
        {"visible means exactly 1", doc(op("MP_A", "", "visible=\"true\"") + op("MP_B", "", "visible=\" 1\"")),
         QByteArray(), {}, nullptr},
        {"case-only duplicate across files", doc(op("MP_calcPixelA")),
         doc(op("mp_calcpixela") + op("MP_calcPixelB")), {"MP_calcPixelA:MP_calcPixelA", "MP_calcPixelB:MP_calcPixelB"},
         nullptr},
        {"add-on repeating every kernel adds nothing", doc(op("MP_A") + op("MP_B")), doc(op("MP_b") + op("MP_A")),
         {"MP_A:MP_A", "MP_B:MP_B"}, nullptr},
        {"twelve parameter elements refused, the kernel stays free",
         doc(op("MP_A", twelve, "visible=\"1\"", "twelve") + op("MP_A", eleven, "visible=\"1\"", "eleven")),
         QByteArray(), {"MP_A:eleven"}, "MP_A refused"},
        {"operators at any depth, not the document element",
         "<operator visible=\"1\" kernel=\"MP_Root\"><group>" + op("MP_Deep") + "</group></operator>", QByteArray(),
         {"MP_Deep:MP_Deep"}, nullptr},
        {"truncated file keeps what came before",
         doc(op("MP_A") + op("MP_B")).left(doc(op("MP_A") + op("MP_B")).indexOf("kernel=\"MP_B") + 10), QByteArray(),
         {"MP_A:MP_A"}, "ERROR in PPOperators.xml: "},
        {"empty file", QByteArray(""), QByteArray(), {}, nullptr},
    };
    for (const CatalogueCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing starts before the dock exists because the messages about refused operators and
        // broken files are printed while its constructor reads the catalogue. The add-on is read
        // inside the same capture.
        testing::internal::CaptureStdout();
        auto dock = makeDock(c.program);
        if (!c.addon.isNull())
            dock->AddEffectsToStackedWidget(PP_ReadCatalogueEntries(parsed(c.addon)));
        const std::string out = testing::internal::GetCapturedStdout();
        // The comparison covers the order too: add-on entries must follow those of the program's
        // file.
        EXPECT_EQ(accepted(*dock), c.expected);
        if (c.console) {
            EXPECT_NE(out.find(c.console), std::string::npos) << out;
        }
        // One page per entry, and the lists hold the program file's entries.
        EXPECT_EQ(dock->pageStack()->count(), dock->catalogueSize());
        // ids are the fixed hash of the kernel; unknown ids fall back to 0.
        for (int k = 0; k < dock->catalogueSize(); ++k) {
            // The item's user data carries the id, and this is the link from a list row back to
            // its definition: id from the row, index from findOperatorIndex, definition from the
            // index.
            EXPECT_EQ(dock->catalogueItem(k)->data(Qt::UserRole).toUInt(),
                      PPOperatorId(dock->catalogueDefinition(k).kernel));
            EXPECT_EQ(dock->findOperatorIndex(dock->catalogueDefinition(k).uiId), k);
        }
        // The fallback 0 looks the same as a hit on the first entry. With an empty catalogue index
        // 0 does not exist either, which is why the result has to go through hasCatalogueIndex
        // before it is used.
        EXPECT_EQ(dock->findOperatorIndex(12345u), 0);
        EXPECT_EQ(dock->hasCatalogueIndex(0), dock->catalogueSize() > 0);
    }
}

TEST(PPDockCatalogue, EmptyCatalogueIndexesNothingAndAddsNothing)
{
    // An empty but non-null text: a null one would load the shipped catalogue and the test would
    // check nothing.
    auto dock = makeDock(QByteArray(""));
    CPostProcessing chain;
    // With a chain attached, the refusals below come from the empty catalogue and not from the
    // lack of a chain.
    dock->setCurrentPostProcessing(&chain);
    QListWidgetItem stray(QStringLiteral("stray"));
    stray.setData(Qt::UserRole, 7u);
    // Id 7 is unknown, so the search gives 0, and hasCatalogueIndex then rejects 0 because the
    // catalogue has no entries.
    EXPECT_FALSE(dock->hasCatalogueIndex(dock->findOperatorIndex(7u)));
    EXPECT_EQ(dock->addNewOperator(&stray), nullptr);
    EXPECT_EQ(dock->copyOperator(&stray), nullptr);
    dock->listItemEntered(&stray);  // no definition: nothing to show, no crash
    EXPECT_TRUE(chain.Operators().empty());
    EXPECT_EQ(dock->stackList()->count(), 0);
    // An index outside the catalogue gives an operator without parameters rather than a read past
    // the end.
    EXPECT_EQ(dock->newOperatorInstance(0).parameters.size(), 0u);
}

TEST(PPDockCatalogue, DefinitionCarriesTheOperatorAttributes)
{
    auto dock = makeDock(doc(
        op("MP_A", "", "visible=\"1\" type=\"exposure\" precalcSmooth=\"95\" readBWpoint=\"1\" calcBW=\"1\" "
                       "calcGradation=\"0\" pano=\"1\"") +
        op("MP_B", "", "visible=\"1\" type=\"sepia\"")));
    // An assertion that stops the test, because the lines below index entries 0 and 1.
    ASSERT_EQ(dock->catalogueSize(), 2);
    const SPPOperator &a = dock->catalogueDefinition(0);
    EXPECT_EQ(a.eType, eEXPOSURE);
    EXPECT_EQ(a.iprecalcSmooth, 95);
    // calcGradation="0" stands for an attribute that is present but off. bActive has no attribute
    // in the fixture: an accepted definition is active by itself.
    EXPECT_TRUE(a.bReadBWPoint && a.bCalcBW && !a.bCalcGradation && a.bPano && a.bActive);
    EXPECT_TRUE(a.parameters.empty());
    EXPECT_EQ(dock->catalogueItem(0)->background().color(), QColor(57, 255, 211, 28));
    // A type word outside the table: no colour, a group of its own at the end
    // of the post-processing list.
    EXPECT_EQ(dock->catalogueItem(1)->background().style(), Qt::NoBrush);
    EXPECT_EQ(texts(dock->postProcessList()), (QStringList{"MP_A", "MP_B"}));
    // The eight list colours are distinct: the filters tell types by them.
    std::set<QRgb> colours;
    // The comparison uses rgba(), so two colours that differ in alpha alone would still count as
    // distinct.
    for (int code = 0; code < 8; ++code)
        colours.insert(HDRPostProcessingDockWidget::operatorTypeColor(code).rgba());
    EXPECT_EQ(colours.size(), 8u);
}

TEST(PPDockCatalogue, BuilderWritesItsTimingLinesPerDocument)
{
    testing::internal::CaptureStdout();
    // The numbers in brackets are counts. Three operators are read and two are kept, as MP_Hidden
    // is dropped with its slider. That leaves two combos, one spline and two sliders: the visible
    // one of MP_A and the hidden one of MP_B, since hidden parameters still count.
    auto dock = makeDock(doc(op("MP_Hidden", "<slider visible=\"1\"/>", "visible=\"0\"") +
                             op("MP_A", "<slider visible=\"1\"/><combo visible=\"1\"/>") +
                             op("MP_B", "<slider visible=\"0\"/><spline visible=\"1\"/><combo visible=\"1\"/>")));
    const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
    const char *const lines[] = {" init    \\d+ ms \\(3\\)", " base    \\d+ ms \\(2\\)", " eCOMBO  \\d+ ms \\(2\\)",
                                 " eGEO    \\d+ ms \\(0\\)", " eSLIDER \\d+ ms \\(2\\)", " eSPLINE \\d+ ms \\(1\\)",
                                 " eLINE   \\d+ ms \\(0\\)", " ePOS    \\d+ ms \\(0\\)", " eCOLOR  \\d+ ms \\(0\\)",
                                 " total   \\d+ ms"};
    // The lines are joined with one line break before each and one at the end, so they must follow
    // one another directly and in this order. The times are left open as \d+ because they differ
    // from run to run.
    QString pattern;
    for (const char *line : lines)
        pattern += QLatin1String("\\n") + QLatin1String(line);
    EXPECT_TRUE(out.contains(QRegularExpression(pattern + QLatin1String("\\n")))) << out.toStdString();
}

// ------------------------------------------------------------------ pages

QGroupBox *page(const HDRPostProcessingDockWidget &dock, int k)
{
    // Yields null when the stack has no widget at k or the widget is not a group box. The page is
    // fetched from the stack directly, so looking at it this way does not cause its controls to be
    // built.
    return qobject_cast<QGroupBox *>(dock.pageStack()->widget(k));
}

// Searches the page's labels at any depth and looks at their text alone, whether or not they are
// visible.
bool hasEmptyLabel(const QWidget *pageWidget)
{
    for (const QLabel *label : pageWidget->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("keine Parameter verfügbar"))
            return true;
    return false;
}

TEST(PPDockPages, ControlsFollowTheirElements)
{
    // The four operators are read back by catalogue index 0 to 3 in this order, so a new fixture
    // belongs at the end.
    auto dock = makeDock(doc(
        op("MP_OnlyHidden", "<combo visible=\"0\"/><geometry visible=\"0\"/>") +
        op("MP_HiddenSlider", "<slider visible=\"0\" min=\"0\" max=\"100\" default=\"0.3\"/>") +
        op("MP_Middle", "<slider visible=\"1\" name=\"Mitte\" min=\"-100\" max=\"100\" default=\"0.5\" unit=\"%\"/>") +
        op("MP_Odd", "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"nan\" grating=\"-3\"/>"
                     "<position visible=\"1\" x=\"inf\" y=\"7\" type=\"2\"/><line visible=\"1\" x1=\"-1\" y1=\"0.25\" "
                     "x2=\"nan\" y2=\"1\"/><combo visible=\"1\"/><geometry visible=\"1\"/>")));
    ASSERT_EQ(dock->catalogueSize(), 4);

    // Only a hidden combo and a hidden geometry: the empty label, and the
    // hidden controls still built and listed.
    const SOperatorPage &hidden = dock->operatorPage(0);
    EXPECT_TRUE(hasEmptyLabel(page(*dock, 0)));
    ASSERT_EQ(hidden.combos.size(), 1u);
    // isHidden() reports that a control was itself hidden. isVisible() would be of no use here,
    // because the dock is not shown and so none of its controls is visible.
    EXPECT_TRUE(hidden.combos[0]->isHidden());
    EXPECT_TRUE(hidden.opacitySpinBoxes[0]->isHidden());
    ASSERT_EQ(hidden.geometryPickers.size(), 1u);
    EXPECT_TRUE(hidden.geometryPickers[0]->isHidden());
    EXPECT_FALSE(hidden.geometryPickers[0]->isEnabled());
    for (auto *buttons : {&hidden.geometryEditButtons, &hidden.geometryCopyButtons, &hidden.geometryPasteButtons,
                          &hidden.geometryDeleteButtons}) {
        ASSERT_EQ(buttons->size(), 1u);
        EXPECT_TRUE((*buttons)[0]->isHidden());
    }

    // A hidden slider alone still counts as a control.
    const SOperatorPage &slider = dock->operatorPage(1);
    // The empty label depends on the kind of control: the hidden combo and geometry of the first
    // page left it in place, while a hidden slider is enough to remove it.
    EXPECT_FALSE(hasEmptyLabel(page(*dock, 1)));
    ASSERT_EQ(slider.sliders.size(), 1u);
    EXPECT_TRUE(slider.sliders[0]->isHidden());
    EXPECT_FALSE(slider.sliders[0]->isEnabled());

    // Default 0.5 on -100..100: the middle, and the same point is the default.
    const HDRSlider *middle = dock->operatorPage(2).sliders.at(0);
    // Worked out: -100 + 0.5 * 200 = 0. The default attribute is a share of the range, not a value
    // on its scale, and getDefaultValueRelative gives that share back.
    EXPECT_EQ(middle->value(), 0);
    EXPECT_EQ(middle->getDefaultValue(), 0);
    EXPECT_EQ(middle->innerSlider()->keyInterval(), 400.0);
    EXPECT_FLOAT_EQ(middle->getDefaultValueRelative(), 0.5f);
    // The title is the operator's name, which op() set to the kernel here, and not the slider's
    // name "Mitte".
    EXPECT_EQ(page(*dock, 2)->title(), QStringLiteral("MP_Middle"));

    // Numbers that are no finite number read as 0; reals clamp to 0..1.
    const SPPOperator odd = dock->newOperatorInstance(3);
    // The five rows are slider, position, line, combo and geometry, which is what the fixed
    // indexes below stand for.
    ASSERT_EQ(odd.parameters.size(), 5u);
    EXPECT_EQ(odd.parameters[0].pfValues[0], 0.0f);                             // slider "nan"
    EXPECT_EQ(odd.parameters[1].pfValues[0], 0.0f);                             // x "inf"
    EXPECT_EQ(odd.parameters[1].pfValues[1], 1.0f);                             // y 7
    // Traced from the element: x1 = -1 is clamped to 0, y1 = 0.25 stays, x2 = nan reads as 0, and
    // y2 = 1 stays as the upper bound.
    const float line[4] = {0.0f, 0.25f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(odd.parameters[2].pfValues[i], line[i]) << i;
    // The geometry's paste button starts disabled, the others enabled.
    const SOperatorPage &geo = dock->operatorPage(3);
    EXPECT_TRUE(geo.geometryEditButtons[0]->isEnabled());
    EXPECT_FALSE(geo.geometryPasteButtons[0]->isEnabled());
    // Every combo shows opacity 100 %.
    EXPECT_EQ(geo.opacitySpinBoxes[0]->text(), QStringLiteral("100%"));
}

TEST(PPDockPages, TextureSlidersRequestTheirSlotsInsideTheTable)
{
    // A range is cut to the table, not moved into it: -5..5000 requests slots from 0 up to 1023,
    // while 2000..3000 lies wholly outside and must not end up requesting the last slot.
    struct
    {
        const char *range;
        std::vector<int> requested, notRequested;
    } cases[] = {
        {"min=\"3\" max=\"5\"", {3, 4, 5}, {2, 6}},
        {"min=\"-5\" max=\"5000\"", {0, 511, 1023}, {}},
        {"min=\"2000\" max=\"3000\"", {}, {1023}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        // The request flags are global and outlive a dock, so without this the slots of the
        // previous case would still read as requested.
        for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
            MP_UI_SetTextureRequested(i, 0);
        auto dock = makeDock(doc(op("MP_Tex", QByteArray("<slider visible=\"1\" hastexture=\"1\" ") + c.range +
                                                   "/><slider visible=\"1\" min=\"0\" max=\"1\"/>")));
        // The flags are checked before the page is read through operatorPage, since requesting
        // belongs to reading the catalogue and not to building the controls.
        for (int slot : c.requested)
            EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1) << slot;
        for (int slot : c.notRequested)
            EXPECT_EQ(MP_UI_GetTextureRequested(slot), 0) << slot;
        const SOperatorPage &p = dock->operatorPage(0);
        // The button list has one entry for two sliders, so an index into textureButtons is not an
        // index into sliders.
        ASSERT_EQ(p.textureButtons.size(), 1u);  // the plain slider has none
        EXPECT_EQ(p.sliders.size(), 2u);
        EXPECT_TRUE(p.sliders[0]->isHidden());   // the button stands in for it
        EXPECT_FALSE(p.textureButtons[0]->isHidden());
        EXPECT_FALSE(p.sliders[1]->isHidden());
    }
    // Leaves the global flags clear for the tests that run after this one.
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
        MP_UI_SetTextureRequested(i, 0);
}

TEST(PPDockPages, APageIsBuiltWhenItIsFirstReadOrMadeCurrent)
{
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
        MP_UI_SetTextureRequested(i, 0);
    auto dock = makeDock(doc(op("MP_A", "<slider visible=\"1\" min=\"0\" max=\"1\"/>") +
                             op("MP_Tex", "<slider visible=\"1\" hastexture=\"1\" min=\"3\" max=\"5\"/>"
                                          "<geometry visible=\"1\"/>") +
                             op("MP_C", "<slider visible=\"1\" min=\"0\" max=\"1\"/>")));
    ASSERT_EQ(dock->catalogueSize(), 3);
    ASSERT_EQ(dock->pageStack()->count(), 3);

    // Every page's box is in the stack under its title from the start; a
    // page not read yet has no controls, its texture slots are requested.
    for (int k : {1, 2}) {
        // Page 0 is left out on purpose: a QStackedWidget makes its first widget the current one,
        // and a page that becomes current gets built.
        SCOPED_TRACE(k);
        EXPECT_TRUE(page(*dock, k)->findChildren<HDRSlider *>().isEmpty());
        EXPECT_TRUE(page(*dock, k)->findChildren<QPushButton *>().isEmpty());
    }
    EXPECT_EQ(page(*dock, 1)->title(), QStringLiteral("MP_Tex"));
    for (int slot : {3, 4, 5})
        EXPECT_EQ(MP_UI_GetTextureRequested(slot), 1) << slot;

    // Read: built once, the same controls on every later read.
    const SOperatorPage &tex = dock->operatorPage(1);
    ASSERT_EQ(tex.sliders.size(), 1u);
    ASSERT_EQ(tex.textureButtons.size(), 1u);
    ASSERT_EQ(tex.geometryPickers.size(), 1u);
    HDRSlider *slider = tex.sliders[0];
    // The same pointer shows that the second read returned the existing controls, and the count on
    // the next line shows that no second set was added beside them.
    EXPECT_EQ(dock->operatorPage(1).sliders.at(0), slider);
    EXPECT_EQ(page(*dock, 1)->findChildren<HDRSlider *>().size(), 1);

    // Made current by any road: built with it.
    dock->pageStack()->setCurrentIndex(2);
    // Counted through the stack's widget, because asking operatorPage(2) would build the page
    // itself and hide a failure.
    EXPECT_EQ(page(*dock, 2)->findChildren<HDRSlider *>().size(), 1);
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
        MP_UI_SetTextureRequested(i, 0);
}

// ----------------------------------------------------------- new instances

std::vector<int> kinds(const SPPOperator &op)
{
    // The kinds are returned as plain numbers so that a list can be compared with enum names or
    // with literal values.
    std::vector<int> out;
    for (const SPPParameter &p : op.parameters)
        out.push_back(p.eType);
    return out;
}

TEST(PPDockInstances, ParametersStandInKindOrderWithThePageDefaults)
{
    const QByteArray four = "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"0.25\"/>"
                            "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"0.8\"/>"
                            "<position visible=\"1\" x=\"0.3\" y=\"0.7\"/><combo visible=\"1\"/>";
    const QByteArray fourReordered = "<combo visible=\"1\"/><position visible=\"1\" x=\"0.3\" y=\"0.7\"/>"
                                     "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"0.25\"/>"
                                     "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"0.8\"/>";
    auto dock = makeDock(doc(
        op("MP_Seven", "<slider visible=\"1\" min=\"0\" max=\"10\"/><slider visible=\"1\" min=\"0\" max=\"10\"/>"
                       "<slider visible=\"1\" min=\"0\" max=\"10\"/><color visible=\"1\" r=\"1\" g=\"0\" b=\"0\"/>"
                       "<position visible=\"1\" x=\"0.5\" y=\"0.5\"/><combo visible=\"1\"/><geometry visible=\"1\"/>") +
        op("MP_Four", four) + op("MP_FourReordered", fourReordered) +
        op("MP_LineSpline", "<slider visible=\"1\" min=\"0\" max=\"10\"/><spline visible=\"1\" category=\"0\" "
                            "default=\"1\"/><line visible=\"1\" x1=\"0.1\" y1=\"0.2\" x2=\"0.3\" y2=\"0.4\"/>",
           "visible=\"1\" type=\"color\" pano=\"1\"")));

    // The literal numbers pin the kind codes themselves: slider 0, colour 1, position 3, combo 5
    // and geometry 6. Renumbering the enum would pass a test written with names but fails here.
    EXPECT_EQ(kinds(dock->newOperatorInstance(0)), (std::vector<int>{0, 0, 0, 1, 3, 5, 6}));
    // The spline element stands before the line element in the fixture, yet the line comes first
    // in the instance: rows follow the order of the kinds, not that of the document.
    EXPECT_EQ(kinds(dock->newOperatorInstance(3)), (std::vector<int>{eSLIDER, eLINE, eSPLINE}));

    // Entries 1 and 2 hold the same four elements in different order and must give the same rows.
    // Rows of one kind keep their document order, so the slider with 0.25 stays ahead of the one
    // with 0.8.
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const SPPOperator inst = dock->newOperatorInstance(k);
        ASSERT_EQ(kinds(inst), (std::vector<int>{eSLIDER, eSLIDER, ePOS, eCOMBO}));
        EXPECT_NEAR(inst.parameters[0].pfValues[0], 0.25f, 1e-6);
        EXPECT_NEAR(inst.parameters[1].pfValues[0], 0.8f, 1e-6);
        EXPECT_FLOAT_EQ(inst.parameters[2].pfValues[0], 0.3f);
        EXPECT_FLOAT_EQ(inst.parameters[2].pfValues[1], 0.7f);
        const SPPParameter &combo = inst.parameters[3];
        // A combo row holds the blend mode in value 0 and the opacity in percent in value 1; the
        // values after these two stay 0.
        EXPECT_EQ(combo.pfValues[0], 0.0f);
        EXPECT_EQ(combo.pfValues[1], 100.0f);
        // ASSERT stops at the first wrong value instead of printing a failure for each of the
        // remaining ones.
        for (int i = 2; i < PP_PARAMETER_VALUES; ++i)
            ASSERT_EQ(combo.pfValues[i], 0.0f) << i;
        EXPECT_TRUE(inst.bActive);
    }
    // The header comes from the definition, without its panorama flag.
    const SPPOperator lineSpline = dock->newOperatorInstance(3);
    EXPECT_TRUE(dock->catalogueDefinition(3).bPano);
    EXPECT_FALSE(lineSpline.bPano);
    EXPECT_EQ(lineSpline.kernel, QStringLiteral("MP_LineSpline"));
    EXPECT_EQ(lineSpline.uiId, PPOperatorId(QStringLiteral("MP_LineSpline")));
    // Row 1 is the line, whose values are stored as x1, y1, x2, y2, so index 2 is x2 = 0.3.
    EXPECT_FLOAT_EQ(lineSpline.parameters[1].pfValues[2], 0.3f);
}

TEST(PPDockInstances, AddingAndCopyingAppendToTheChainAndTheStack)
{
    auto dock = makeDock(doc(op("MP_A", "<slider visible=\"1\" min=\"0\" max=\"100\" default=\"0.2\"/>"
                                        "<combo visible=\"1\"/>") +
                             op("MP_B")));
    QListWidgetItem *a = dock->catalogueItem(0);

    // Without a chain nothing is added (no row without its element).
    EXPECT_EQ(dock->addNewOperator(a), nullptr);
    EXPECT_EQ(dock->stackList()->count(), 0);

    CPostProcessing chain;
    dock->setCurrentPostProcessing(&chain);
    // The spy is created after the chain is attached, so the counts below cover what adding and
    // copying emit and nothing from the attaching.
    QSignalSpy recompute(dock.get(), SIGNAL(updateCurrentPostProcessing()));
    // A value the user set on the page is not a default: a new operator
    // starts from the defaults.
    dock->operatorPage(0).sliders[0]->setValueRelative(0.9f);
    QListWidgetItem *row = dock->addNewOperator(a);
    // Stops here on a failure, because the row is dereferenced in the checks that follow.
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(chain.Operators().size(), 1u);
    EXPECT_EQ(dock->stackList()->count(), 1);
    EXPECT_EQ(dock->stackList()->item(0), row);
    EXPECT_EQ(row->text(), a->text());
    // The stack row is a new item but carries the same id as the catalogue item, so it leads back
    // to the same definition.
    EXPECT_EQ(row->data(Qt::UserRole), a->data(Qt::UserRole));
    EXPECT_EQ(row->background(), a->background());
    EXPECT_EQ(row->checkState(), Qt::Checked);
    // The tolerance is a little more than one step of a 0..100 slider, 1/100. It still separates
    // the default 0.2 clearly from the 0.9 set on the page.
    EXPECT_NEAR(chain.Operators()[0].parameters[0].pfValues[0], 0.2f, 0.011f);
    EXPECT_TRUE(chain.m_bChanged);
    EXPECT_EQ(recompute.count(), 1);

    // Copying an inactive operator gives an active copy at the end with the
    // source's values.
    chain.Operators()[0].bActive = false;
    // Written into the chain's element, not onto the page. The three possible sources now differ:
    // 0.2 is the default, 0.9 was set on the page and 0.65 is in the chain, so the copy's value
    // shows where it was taken from.
    chain.Operators()[0].parameters[0].pfValues[0] = 0.65f;
    chain.Operators()[0].parameters[1].pfValues[0] = 3.0f;  // blend mode
    QListWidgetItem *copy = dock->copyOperator(row);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(chain.Operators().size(), 2u);
    EXPECT_EQ(dock->stackList()->count(), 2);
    EXPECT_EQ(dock->stackList()->item(1), copy);
    const SPPOperator &c = chain.Operators()[1];
    EXPECT_TRUE(c.bActive);
    EXPECT_EQ(c.name, QStringLiteral("MP_A"));
    EXPECT_EQ(c.parameters[0].pfValues[0], 0.65f);
    EXPECT_EQ(c.parameters[1].eType, eCOMBO);
    EXPECT_EQ(c.parameters[1].pfValues[0], 3.0f);
    // One signal for the adding and one for the copying, so a single step does not start the
    // recomputation twice.
    EXPECT_EQ(recompute.count(), 2);

    // A row that is not in the stack copies nothing.
    QListWidgetItem loose(*a);
    EXPECT_EQ(dock->copyOperator(&loose), nullptr);
    EXPECT_EQ(chain.Operators().size(), 2u);

    // The hovered list shows the kernel's tool tip.
    dock->listItemEntered(a);
    // The tool tip is set on the list widget as a whole, not on the hovered item.
    EXPECT_EQ(a->listWidget()->toolTip(), QStringLiteral("<H4><p>tooltip MP_A</p></H4><p></p>"));

    // Without a chain again: copying adds nothing either.
    dock->setCurrentPostProcessing(nullptr);
    EXPECT_EQ(dock->copyOperator(row), nullptr);
}

TEST(PPDockInstances, DoubleClickInExpertModeAddsTheOperatorAndShowsItsPage)
{
    auto dock = makeDock(doc(op("MP_A", "", "visible=\"1\" type=\"color\"") +
                             op("MP_T", "<slider visible=\"1\" min=\"0\" max=\"10\"/>",
                                "visible=\"1\" type=\"tonemapping\"")));
    CPostProcessing chain;
    dock->setCurrentPostProcessing(&chain);
    // The dock has to be shown for the isVisible() check on the page stack below, since a child of
    // a hidden window is not visible.
    dock->show();
    dock->expertButton()->click();
    QListWidgetItem *tm = dock->tonemappingList()->item(0);
    ASSERT_NE(tm, nullptr);
    // Emitting the list's signal stands in for the mouse, so the test does not depend on where the
    // row is drawn.
    emit dock->tonemappingList()->itemDoubleClicked(tm);
    ASSERT_EQ(chain.Operators().size(), 1u);
    EXPECT_EQ(chain.Operators()[0].kernel, QStringLiteral("MP_T"));
    ASSERT_EQ(dock->stackList()->count(), 1);
    EXPECT_EQ(dock->stackList()->currentRow(), 0);
    // MP_T is row 0 in both the tone-mapping list and the stack but entry 1 in the catalogue. The
    // page must therefore be chosen through the operator's id; taking over a row number would show
    // MP_A's page.
    EXPECT_EQ(dock->pageStack()->currentIndex(), indexOfKernel(*dock, "MP_T"));
    EXPECT_TRUE(dock->pageStack()->isVisible());
    // The context menu's add entry takes the same road.
    emit dock->postProcessList()->contextItemAdd(dock->postProcessList()->item(0));
    ASSERT_EQ(chain.Operators().size(), 2u);
    // Now the other way round: the operator is added as the second in the chain, while its page is
    // number 0.
    EXPECT_EQ(dock->pageStack()->currentIndex(), indexOfKernel(*dock, "MP_A"));
}

// ------------------------------------------------------------------ lists

TEST(PPDockLists, BlocksByFirstTypeWordEachSortedByLowerCasedName)
{
    // The colour operators open the first block and the mask operator the second, so "M" comes
    // after the whole colour block although it would sort before "Same". The bytes \xC3\x84 are
    // the UTF-8 form of "Ä".
    auto dock = makeDock(doc(
        op("MP_1", "", "visible=\"1\" type=\"color\"", "beta") + op("MP_2", "", "visible=\"1\" type=\"tonemapping\"", "TM b") +
        op("MP_3", "", "visible=\"1\" type=\"color\"", "Alpha") + op("MP_4", "", "visible=\"1\" type=\"mask\"", "M") +
        op("MP_5", "", "visible=\"1\" type=\"color\"", "\xC3\x84rger") + op("MP_6", "", "visible=\"1\" type=\"color\"", "alpha2") +
        op("MP_7", "", "visible=\"1\" type=\"color\"", "Zeta") + op("MP_8", "", "visible=\"1\" type=\"tonemapping\"", "TM a") +
        op("MP_9", "", "visible=\"1\" type=\"color\"", "Same") + op("MP_10", "", "visible=\"1\" type=\"color\"", "same")));
    // UTF-16 order of the lower-cased names: "ä" (U+00E4) after "z".
    EXPECT_EQ(texts(dock->postProcessList()),
              (QStringList{"Alpha", "alpha2", "beta", "Same", "same", "Zeta", QStringLiteral("Ärger"), "M"}));
    // Tone-mapping operators go to a list of their own; "TM b" comes first in the catalogue, so
    // the result shows that this list is sorted as well.
    EXPECT_EQ(texts(dock->tonemappingList()), (QStringList{"TM a", "TM b"}));
    // Equal names keep catalogue order, each entry listed once.
    EXPECT_EQ(dock->postProcessList()->item(3), dock->catalogueItem(indexOfKernel(*dock, "MP_9")));
}

TEST(PPDockLists, BlendModeComboHasFortyEightModesWithTheirNumbers)
{
    GUI::CComboBox combo;
    HDRPostProcessingDockWidget::fillLayerModeComboBox(&combo);
    // Separators take up rows of their own: 48 modes and 11 separators make 59 rows.
    EXPECT_EQ(combo.count(), 48 + 11);
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    // The row is not the mode: row 3 holds mode 4, row 4 is a separator and row 5 holds mode 45.
    // Code that needs the mode has to read the item data and not the current index.
    EXPECT_EQ(combo.itemData(3).toInt(), 4);
    EXPECT_FALSE(combo.itemData(4).isValid());  // the first separator
    EXPECT_EQ(combo.itemData(5).toInt(), 45);
    EXPECT_EQ(combo.itemText(5), QStringLiteral("Blendmode Addieren"));
    EXPECT_EQ(combo.itemData(combo.count() - 1).toInt(), 42);
    // A set drops repeats, so its size counts the distinct modes; separators are told apart by
    // having no item data.
    std::set<int> modes;
    int separators = 0;
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i).isValid())
            modes.insert(combo.itemData(i).toInt());
        else
            ++separators;
    }
    EXPECT_EQ(separators, 11);
    ASSERT_EQ(modes.size(), 48u);
    // 48 distinct whole numbers whose smallest is 0 and largest is 47 can only be 0 to 47 without
    // a gap, so these two checks complete the proof.
    EXPECT_EQ(*modes.begin(), 0);
    EXPECT_EQ(*modes.rbegin(), 47);
}

// The actions of the menu a list opens for a right click at pos, or none.
// The menu's entries without its separators: those belong to the menu and go
// with it, the entries are the list's own actions.
QList<QAction *> menuAt(QListWidget *list, const QPoint &pos, bool *shown)
{
    QList<QAction *> actions;
    *shown = false;
    // The timer is armed before the event is sent, because a menu that runs its own event loop
    // would not let sendEvent return until it is closed. The callback then fires inside that loop,
    // reads the menu and closes it.
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            *shown = true;
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    actions << a;
            // Closing the menu ends its event loop and lets the sendEvent call below return.
            menu->close();
        }
    });
    // The event needs the point twice: in viewport coordinates to find the entry, and in screen
    // coordinates to place the menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, list->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(list->viewport(), &event);
    // If no menu opened, the timer has not fired yet. It must fire before this function returns,
    // since its callback refers to local variables.
    QApplication::processEvents();
    return actions;
}

TEST(PPDockLists, ContextMenusOfferAddOnAnEntryAndTheFiltersEverywhere)
{
    // The only operator is a tone-mapping one, so the dock's effects list has no entries and a
    // click in it hits empty space.
    auto dock = makeDock(doc(op("MP_T", "", "visible=\"1\" type=\"tonemapping\"")));
    // A standalone tone-mapping list, shown so that its entries have places.
    HDRTonemappingListWidget list(nullptr);
    list.resize(200, 200);
    list.addItem(QStringLiteral("one"));
    list.show();
    QSignalSpy added(&list, &HDRTonemappingListWidget::contextItemAdd);
    bool shown = false;
    // The list is 200 pixels high and its one short entry lies at the top, so the point (100, 190)
    // is below it.
    EXPECT_TRUE(menuAt(&list, QPoint(100, 190), &shown).isEmpty());
    EXPECT_FALSE(shown);
    const QPoint onEntry = list.visualItemRect(list.item(0)).center();
    const QList<QAction *> add = menuAt(&list, onEntry, &shown);
    EXPECT_TRUE(shown);
    ASSERT_EQ(add.size(), 1);
    EXPECT_EQ(add[0]->text(), QStringLiteral("hinzufügen"));
    // The action is triggered after its menu has closed, so the list must still know which entry
    // was clicked; the signal's argument below checks that.
    add[0]->trigger();
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<QListWidgetItem *>(), list.item(0));

    // The effects list's menu on empty space: all, none, the seven categories.
    HDRPostProcessListWidget *effects = dock->postProcessList();
    effects->resize(200, 200);
    QList<QAction *> filters = menuAt(effects, QPoint(100, 190), &shown);
    EXPECT_TRUE(shown);
    QStringList names;
    for (QAction *a : filters)
        names << a->text();
    EXPECT_EQ(names, (QStringList{"m_pFilterAllAct", "m_pFilterNoneAct", "m_pFilterMaskAct", "m_pFilterEnhanceAct",
                                  "m_pFilterGeometryAct", "m_pFilterExposureAct", "m_pFilterColorizeAct",
                                  "m_pFilterSmoothAct", "m_pFilterArtisticAct"}));
    QSignalSpy mask(effects, &HDRPostProcessListWidget::contextFilterMask);
    // The index counts the actions without separators, as menuAt returns them.
    filters[2]->trigger();  // all, none, then mask
    EXPECT_EQ(mask.count(), 1);
}

// --------------------------------------------------------- shipped catalogue

TEST(PPDockShippedCatalogue, EveryOperatorHasItsEntryPageAndDefaults)
{
    auto dock = makeDock();
    const std::vector<catalogue::Entry> entries = catalogue::load();
    ASSERT_FALSE(entries.empty());
    // The entries come from the test support's own loading of the catalogue, so equal counts mean
    // that the dock refused no operator and dropped none as a duplicate.
    EXPECT_EQ(dock->catalogueSize(), int(entries.size()));
    EXPECT_EQ(dock->pageStack()->count(), int(entries.size()));
    // The two sizes add up to the catalogue, so no operator is missing from both lists.
    EXPECT_EQ(dock->tonemappingList()->count() + dock->postProcessList()->count(), int(entries.size()));

    // The id of a kernel is a fixed number, the same in every run.
    EXPECT_EQ(PPOperatorId(QStringLiteral("MP_calcPixelmanualbwpoint")), 0x82c31301u);
    std::set<uint32_t> ids;
    for (int k = 0; k < dock->catalogueSize(); ++k)
        ids.insert(dock->catalogueDefinition(k).uiId);
    // Two kernels with the same hash would share an id, and findOperatorIndex could then reach
    // just one of them.
    EXPECT_EQ(ids.size(), size_t(dock->catalogueSize()));

    // A new instance's rows: kinds as the catalogue orders them, points and
    // combos exactly, sliders within one step of their range.
    for (const catalogue::Entry &e : entries) {
        // The dock's index is looked up by kernel, so the check does not rely on both readings
        // having the same order.
        const int k = indexOfKernel(*dock, e.kernel);
        SCOPED_TRACE(e.kernel.toStdString());
        ASSERT_GE(k, 0);
        const SPPOperator inst = dock->newOperatorInstance(k);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(e);
        ASSERT_EQ(inst.parameters.size(), rows.size());
        // Zeroed first, so that values fillDefaults does not set compare as 0 with the instance's
        // unused values.
        Params p{};
        catalogue::fillDefaults(e, &p);
        for (size_t r = 0; r < rows.size(); ++r) {
            const SPPParameter &param = inst.parameters[r];
            ASSERT_EQ(param.eType, int(rows[r].kind)) << r;
            switch (rows[r].kind) {
            case catalogue::Slider: {
                // One step as a share of the range: a slider from 0 to 100 may be off by 0.01. The
                // small addition covers float rounding.
                const float span = float(rows[r].max - rows[r].min);
                EXPECT_NEAR(param.pfValues[0], p.p[r][0], 1.0f / span + 1e-6f) << r;
                break;
            }
            case catalogue::Position:
            case catalogue::Line:
            case catalogue::Combo:
                // Four values cover both points of a line; for a position or a combo the values
                // beyond their own two are compared as well.
                for (int i = 0; i < 4; ++i)
                    EXPECT_FLOAT_EQ(param.pfValues[i], p.p[r][i]) << r << " " << i;
                break;
            // For the remaining kinds the row's kind has been checked above, and their values are
            // not compared.
            default:
                break;
            }
        }
    }

    // The three tone-mapping operators, sorted.
    EXPECT_EQ(texts(dock->tonemappingList()), (QStringList{"Iter Tonemapping Brillanz", "Iter Tonemapping Kontrast",
                                                          "Tonemapping Color Constancy"}));
}

// The mask filter alone shows the twelve mask operators; each one, added from
// its list entry with its page's defaults, runs in the chain, and with its
// mask shown the result is the grey mask.
TEST(PPDockShippedCatalogue, MaskFilterShowsTheMaskOperatorsAndEachRuns)
{
    const QStringList maskKernels = {
        "MP_calcPixelMaskRemove",     "MP_calcPixelMaskDetail",   "MP_calcPixelMaskLuminance",
        "MP_calcPixelMaskSaturation", "MP_calcPixelMaskColor",    "MP_calcPixelMaskHighlights",
        "MP_calcPixelMaskShadows",    "MP_calcPixelMaskChannelR", "MP_calcPixelMaskChannelG",
        "MP_calcPixelMaskChannelB",   "MP_calcPixelMaskMinMax",   "MP_calcPixelMaskGradation"};
    auto dock = makeDock();
    // The order matters: everything is switched off first, so that the mask button then turns on
    // its own category alone.
    dock->categoryButton(9)->click();  // none
    dock->categoryButton(7)->click();  // mask
    QListWidget *list = dock->postProcessList();
    std::vector<QListWidgetItem *> shown;
    QStringList kernels;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden()) {
            shown.push_back(list->item(i));
            // The item's id leads to the index and that to the definition, as the list rows are
            // sorted by name and say nothing about the catalogue index.
            kernels << dock->catalogueDefinition(dock->findOperatorIndex(list->item(i)->data(Qt::UserRole).toUInt()))
                           .kernel;
        }
    // Both lists are sorted because the rows stand in the order of their display names, not of
    // their kernels.
    std::sort(kernels.begin(), kernels.end());
    QStringList expected = maskKernels;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kernels, expected);

    pptest::initEngine();
    const std::vector<catalogue::Entry> entries = catalogue::load();
    const std::vector<uint16_t> image = pptest::rampImage(16, 12);
    for (QListWidgetItem *item : shown) {
        // A fresh chain for each operator, attached before the adding, so the result shows the
        // effect of this operator alone.
        CPostProcessing chain;
        dock->setCurrentPostProcessing(&chain);
        ASSERT_NE(dock->addNewOperator(item), nullptr);
        ASSERT_EQ(chain.Operators().size(), 1u);
        SPPOperator &op = chain.Operators()[0];
        SCOPED_TRACE(op.kernel.toStdString());
        const catalogue::Entry *e = catalogue::find(entries, op.kernel.toLatin1().constData());
        ASSERT_NE(e, nullptr);
        const std::vector<catalogue::Control> rows = catalogue::rowOrder(*e);
        // Stays -1 for an operator without that parameter; such an operator is expected to leave
        // the image as it is. A row of rowOrder has the same index as the operator's parameter, so
        // the number can be used on op.parameters directly.
        int showRow = -1;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].name == QStringLiteral("Maske anzeigen"))
                showRow = int(r);
        if (showRow >= 0)
            op.parameters[size_t(showRow)].pfValues[0] = 1.0f;

        std::vector<int> statuses;
        SPostProcessingHooks hooks;
        // The hook still runs the real kernel and merely notes its status on the way.
        hooks.runKernel = [&](const SKernelCall &call) {
            statuses.push_back(PostProcessingRunKernel(call));
            return statuses.back();
        };
        SetPostProcessingHooks(hooks);
        // The image is set anew for each operator because the result is read from the same main
        // image after Process.
        pptest::setMainImage(image, 16, 12);
        chain.Process(16, 12, false);
        // The installed hook refers to the local statuses vector, so the default hooks go back in
        // before that vector ends with this turn of the loop.
        SetPostProcessingHooks(SPostProcessingHooks());
        // Demands exactly one kernel call with status 0: a skipped operator would give an empty
        // list and fail as well.
        EXPECT_EQ(statuses, std::vector<int>{0});
        const std::vector<uint16_t> result = pptest::mainImage();
        ASSERT_EQ(result.size(), image.size());
        if (showRow < 0) {
            EXPECT_EQ(result, image);  // removing a mask changes no pixel
            continue;
        }
        bool grey = true;
        // Each pixel has three values in a row; it is grey when they are equal.
        for (size_t i = 0; i < result.size(); i += 3)
            grey = grey && result[i] == result[i + 1] && result[i + 1] == result[i + 2];
        EXPECT_TRUE(grey);
        // Together with the grey check this rules out a kernel that reports success but leaves the
        // image untouched.
        EXPECT_NE(result, image);
    }
    // The chains lived inside the loop, so the dock is detached from the last one before the
    // buffers are freed.
    dock->setCurrentPostProcessing(nullptr);
    MP_UI_FreeMaskBuffers();
    CPostProcessing::FreeWorkingBuffers();
}

// The painting, polygon, brush, chalk and mosaic operators stand in the
// post-processing list under their catalogue names.
TEST(PPDockShippedCatalogue, PaintingOperatorsStandInTheList)
{
    auto dock = makeDock();
    const QStringList names = texts(dock->postProcessList());
    // Some names contain umlauts, so the literals are converted with fromUtf8 and not compared as
    // Latin-1.
    for (const char *name : {"Pinselzeichnung", "Barock Gemälde", "Polygonize", "Lichtzeichnung", "Pinselstriche",
                             "Kreidezeichnung", "Didu Mosaik", "Didu Themen-Mosaik", "Bubble-Tea"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    EXPECT_GE(indexOfKernel(*dock, QStringLiteral("MP_calcPixelPaintbrush")), 0);
}

} // namespace
