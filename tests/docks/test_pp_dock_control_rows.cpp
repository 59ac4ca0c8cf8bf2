// Each control of a post-processing page edits its own row of the selected
// chain element through the session, whatever order the catalogue lists the
// controls in; a dock with a session and no main window.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/spin_boxes.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/docks/pp_dock_test_support.h"

namespace {

// Both names go into the catalogue XML and are later turned into operator ids, so a page is found
// only while the two uses share these constants.
const char *const kFull = "MP_Rows";
const char *const kOther = "MP_Other";

// "Rows" lists its controls out of row order; its rows are slider A 0,
// slider B 1, positions 2 and 3, line 4, spline 5, colour 6, combo 7,
// geometry 8.
QByteArray rowsCatalogue()
{
    // The first literal is wrapped in QByteArray because + cannot join two plain character
    // pointers. The combo is listed first here and yet is row 7, so a dock that counted rows in
    // listing order would edit the wrong ones.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
                      "<operator visible=\"1\" version=\"14\" name=\"Rows\" kernel=\"") +
           kFull +
           "\" type=\"enhance\" pano=\"0\">\n"
           "<combo visible=\"1\"/>\n"
           "<color visible=\"1\" r=\"0.5\" g=\"0.5\" b=\"0.5\"/>\n"
           "<slider visible=\"1\" name=\"A\" min=\"0\" max=\"100\" default=\"0.5\"/>\n"
           "<line visible=\"1\" x1=\"0.1\" y1=\"0.1\" x2=\"0.9\" y2=\"0.9\"/>\n"
           "<position visible=\"1\" x=\"0.5\" y=\"0.5\"/>\n"
           "<spline visible=\"1\" category=\"0\" default=\"0\"/>\n"
           "<slider visible=\"1\" name=\"B\" min=\"0\" max=\"100\" default=\"0.5\"/>\n"
           "<geometry visible=\"1\"/>\n"
           "<position visible=\"1\" x=\"0.25\" y=\"0.25\"/>\n"
           "</operator>\n"
           "<operator visible=\"1\" version=\"14\" name=\"Other\" kernel=\"" +
           kOther +
           "\" type=\"enhance\" pano=\"0\">\n"
           "<slider visible=\"1\" name=\"S\" min=\"0\" max=\"100\" default=\"0.5\"/>\n"
           "</operator>\n</operators>\n";
}

// The report is emitted by hand once the new value is in place, so a listener that reads the
// slider finds the new value.
void moveSlider(HDRSlider *slider, int value)
{
    slider->setValueSilently(value);
    emit slider->valueUpdated();
}

// Moves point `point` of a picker as a pick does: the new place, then its report.
void movePoint(HDRPositionPicker *picker, float x, float y, int point)
{
    picker->setPoint(x, y, point);
    picker->emitValueUpdated();
}

class PPDockControlRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = std::make_unique<ScopedProgramCatalogue>(rowsCatalogue(), QStringLiteral("pp-rows"));
        ASSERT_TRUE(catalogue->ok());
        // Console output of the constructor is caught in a local stream. The old buffer has to be
        // put back before SetUp returns, or std::cout would write to a destroyed buffer.
        std::ostringstream captured;
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr, &session);
        std::cout.rdbuf(old);
        ASSERT_EQ(dock->catalogueSize(), 2);
    }
    const SOperatorPage &page(const char *kernel) const
    {
        return dock->operatorPage(dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel))));
    }

    // Members are destroyed in reverse order: first the dock, then the session it was given a
    // pointer to, then the catalogue. With the session declared below the dock, the dock would
    // outlive it.
    std::unique_ptr<ScopedProgramCatalogue> catalogue;
    CSession session;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

TEST_F(PPDockControlRowsTest, EachControlSetsExactlyItsRowOfTheSelectedElement)
{
    ASSERT_EQ(MP_UI_GetCalculationRunning(), 0);
    // The change gets both pages, so that the last case can move a slider of the page that is not
    // on display. Blend mode and opacity both name row 7, because they are two values of the one
    // combo parameter.
    struct Case
    {
        const char *what;
        std::function<void(const SOperatorPage &rows, const SOperatorPage &other)> change;
        int row;  // -1: nothing is set
    } cases[] = {
        {"first slider", [](const SOperatorPage &p, const SOperatorPage &) { moveSlider(p.sliders[0], 80); }, 0},
        {"second slider", [](const SOperatorPage &p, const SOperatorPage &) { moveSlider(p.sliders[1], 20); }, 1},
        {"first position",
         [](const SOperatorPage &p, const SOperatorPage &) { movePoint(p.positionPickers[0], 0.1f, 0.9f, 0); }, 2},
        {"second position",
         [](const SOperatorPage &p, const SOperatorPage &) { movePoint(p.positionPickers[1], 0.7f, 0.3f, 0); }, 3},
        {"line",
         [](const SOperatorPage &p, const SOperatorPage &) { movePoint(p.linePickers[0], 0.2f, 0.3f, 1); }, 4},
        {"curve",
         [](const SOperatorPage &p, const SOperatorPage &) { movePoint(p.splinePickers[0], 0.4f, 0.6f, 2); }, 5},
        {"colour",
         [](const SOperatorPage &p, const SOperatorPage &) {
             p.colorPickers[0]->setColor(0.1f, 0.2f, 0.3f);
             p.colorPickers[0]->emitValueUpdated();
         },
         6},
        {"blend mode",
         [](const SOperatorPage &p, const SOperatorPage &) {
             // findData looks the entry up by the number it carries, not by its place in the list.
             p.combos[0]->setCurrentIndex(p.combos[0]->findData(1));
         },
         7},
        {"opacity", [](const SOperatorPage &p, const SOperatorPage &) { p.opacitySpinBoxes[0]->setValue(40.0); }, 7},
        {"geometry",
         [](const SOperatorPage &p, const SOperatorPage &) {
             p.geometryPickers[0]->setGeometryShape(1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 3);
             p.geometryPickers[0]->emitValueUpdated();
         },
         8},
        {"a slider of a page not shown",
         [](const SOperatorPage &, const SOperatorPage &o) { moveSlider(o.sliders[0], 90); }, -1},
    };
    const SOperatorPage &rows = page(kFull);
    const SOperatorPage &other = page(kOther);
    ASSERT_EQ(rows.sliders.size(), 2u);
    ASSERT_EQ(rows.positionPickers.size(), 2u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Two instances; the second one is selected, its page shown.
        CPostProcessing chain;
        // Both elements have the same kernel and so share one page. An edit sent to element 0
        // instead of the selected 1 would look right on the page and shows only in the chain.
        for (int i = 0; i < 2; ++i)
            chain.Operators().push_back(dock->newOperatorInstance(dock->findOperatorIndex(PPOperatorId(kFull))));
        ASSERT_EQ(chain.Operators()[1].parameters.size(), 9u);
        session.applyPreset(&chain);
        dock->selectOperator(1);
        // The copy and the spy come after selectOperator, so whatever loading the preset and the
        // page does is not counted as the control's edit.
        const std::vector<SPPOperator> before = chain.Operators();
        QSignalSpy heard(&session, &CSession::chainChanged);

        c.change(rows, other);

        if (c.row < 0) {
            EXPECT_EQ(heard.count(), 0);
        } else {
            // takeFirst needs an element, so a wrong count must end the test here.
            ASSERT_EQ(heard.count(), 1);
            const QList<QVariant> args = heard.takeFirst();
            EXPECT_EQ(args.at(0).value<CSession::ChainChange>(), CSession::ChainChange::Control);
            EXPECT_EQ(args.at(1).toInt(), 1);
            EXPECT_EQ(args.at(2).toInt(), c.row);
        }
        for (size_t op = 0; op < 2; ++op)
            for (size_t row = 0; row < before[op].parameters.size(); ++row) {
                // The bytes are compared, not the float values, so any altered bit in a row counts
                // as a change.
                const bool same = std::memcmp(chain.Operators()[op].parameters[row].pfValues,
                                              before[op].parameters[row].pfValues,
                                              sizeof(before[op].parameters[row].pfValues)) == 0;
                // Only element 1 at row c.row may differ. For the second slider that is row 1, one
                // row out of 18; for -1 no row index matches, and all 18 must be unchanged.
                EXPECT_EQ(same, op != 1 || int(row) != c.row) << "operator " << op << " row " << row;
            }
        // The chain is a local of this iteration, so the session has to let go of it before it is
        // destroyed.
        session.setPostProcessing(nullptr);
    }
}

} // namespace
