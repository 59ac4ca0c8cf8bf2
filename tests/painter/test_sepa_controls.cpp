// The selective painter's tool bar (per-mask brush settings, what each mode
// shows, keys) and its mask panel (selector, whole-mask operations, remove,
// load, the scroll area's position).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/CShortcutManager.h"
#include "engine/engine_init.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/CSlider.h"
#include "gui/dock_host.h"
#include "gui/hide_capsules.h"
#include "operators/painting/selective_brush.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_paint_controls.h"
#include "painter/sepa_panels.h"

namespace {

// A plain grey result and merged image, and the mask files it is asked for.
struct SHost : IDockHost
{
    int w = 48, h = 32;
    // Three samples for each of the 48 x 32 pixels. The size is written out here, so a change of w
    // or h has to be made here as well, or readers run past the end.
    std::vector<quint16> image = std::vector<quint16>(std::size_t(48 * 32 * 3), 20000);
    // Empty is what a cancelled file dialog returns.
    QString chosenFile;
    int loadResult = 0;
    int loads = 0;

    const quint16 *resultImageBuffer(int *width, int *height) override
    {
        *width = w;
        *height = h;
        // The pointer refers to this host's own vector, so it is valid only as long as the host
        // lives and the vector is not resized.
        return image.data();
    }
    const quint16 *hdrImageBuffer(int *width, int *height) override { return resultImageBuffer(width, height); }
    QString openImageFileName() override { return chosenFile; }
    int loadImageToMask(const QString &, int width, int height, quint16 *target) override
    {
        // Counted before the result is known, so failed attempts are included and a cancelled
        // dialog can be told from a failed load.
        ++loads;
        // A failing load scribbles before it gives up.
        for (int i = 0; i < width * height; ++i)
            target[i] = quint16(loadResult == 0 ? 30000 : 1);
        return loadResult;
    }
};

struct SWindow
{
    // Declared before the window, which is given its address: members are destroyed in reverse
    // order, so the window goes first and never holds a dangling host.
    SHost host;
    std::unique_ptr<CSelectivePainter> window;

    SWindow()
    {
        // The engine is started once per process, with two threads, and before the first window is
        // built.
        static std::once_flag once;
        std::call_once(once, [] { MP_UI_Init("", 2); });
        window = std::make_unique<CSelectivePainter>(nullptr, &host);
    }
    // Also runs when a failed ASSERT leaves the test early, so an open window still gets its
    // FinishShow. After Close the window is no longer visible and nothing is finished twice.
    ~SWindow()
    {
        if (window->isVisible()) {
            window->hide();
            window->FinishShow();
        }
    }
    bool Open()
    {
        // PrepareShow has to succeed before the window is shown; when it fails the window stays
        // hidden and the caller's ASSERT_TRUE ends the test.
        if (!window->PrepareShow())
            return false;
        window->show();
        QApplication::processEvents();
        return true;
    }
    void Close()
    {
        window->hide();
        window->FinishShow();
    }
    CSePa_Painter &Model() { return window->Painter(); }
    CSePa_MaskContainer &Masks() { return Model().Masks(); }
    CSePa_PaintControls *Paint() { return window->PaintControls(); }
    CSePa_MaskControls *Panel() { return window->MaskControls(); }
    // Goes through the selector as a user would, so that the controls follow the change. The
    // ASSERT inside returns only from this function; the test goes on, but is marked as failed.
    void Select(int id)
    {
        GUI::CComboBox *selector = Panel()->Selector();
        for (int i = 0; i < selector->count(); ++i)
            if (int(selector->itemData(i).toUInt()) == id)
                selector->setCurrentIndex(i);
        ASSERT_EQ(Masks().selected, CSePa_MaskDescription(SePa::Standard, id));
    }
    // The selected mask painted: a filled square in the middle.
    TSePa_MaskBuffer *PaintSquare()
    {
        TSePa_MaskBuffer *mask = Masks().GetBuffer(Masks().selected);
        // Rows 8 to 23 and columns 16 to 31, 256 pixels at full strength. The empty border around
        // them gives erosion and inversion something to change.
        for (int y = 8; y < 24; ++y)
            for (int x = 16; x < 32; ++x)
                mask->GetData()[y * mask->Width() + x] = 65535;
        // Writing into the buffer bypasses the brush, so the flags a stroke would leave are set by
        // hand. Without the update after them the buttons would still show the state of an empty
        // mask.
        mask->pParam->bOccupied = true;
        mask->pParam->bActive = true;
        window->OnUpdate(0);
        return mask;
    }
    // A copy, so that it can serve as the "before" picture while the mask itself is changed.
    std::vector<quint16> Pixels(const TSePa_MaskBuffer *mask) const
    {
        return std::vector<quint16>(mask->GetData(), mask->GetData() + mask->ElementCount());
    }
};

// Answers the message box that the next call opens by the button with text.
void AnswerNextBox(const QString &button, QString *seenText = nullptr)
{
    // Must be called before the click that opens the box, because that click blocks until the box
    // is closed. The timer of 0 ms then fires inside the box's own event loop. seenText has to
    // live until then.
    QTimer::singleShot(0, qApp, [button, seenText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (seenText)
            *seenText = box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button) {
                b->click();
                return;
            }
        // No such button: the box is still closed, otherwise its event loop would keep the test
        // hanging.
        ADD_FAILURE() << "no button " << button.toStdString();
        box->reject();
    });
}

// The page a capsule shows: its object index, -1 for the blank page.
template <typename C>
int Shown(const C *capsule)
{
    // Page 0 of a capsule is the blank one, so object 0 is on page 1.
    return capsule->currentIndex() - 1;
}

} // namespace

// ------------------------------------------------------------ paint controls

TEST(SePaPaintControls, EachMaskShowsItsOwnBrushDefaults)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    const struct {
        // Three masks with different defaults, so values carried over from the mask selected
        // before would show up.
        int id, size, opacity, edge, softness;
    } cases[] = {{12, 15, 75, 0, 50}, {13, 75, 50, 65, 100}, {2, 50, 50, 50, 50}};
    for (const auto &c : cases) {
        w.Select(c.id);
        CSePa_PaintControls *p = w.Paint();
        EXPECT_EQ(p->SizeSlider()->GetValue(), c.size) << c.id;
        EXPECT_EQ(p->OpacitySlider()->GetValue(), c.opacity) << c.id;
        EXPECT_EQ(p->EdgeSlider()->GetValue(), c.edge) << c.id;
        EXPECT_EQ(p->SoftnessSlider()->GetValue(), c.softness) << c.id;
    }

    // A slider step changes only the selected mask's record.
    w.Select(2);
    w.Paint()->OpacitySlider()->SetValue(20, false);
    // The sliders count in percent and the record in fractions: 20 becomes 0.2. Going to mask 13
    // and back then shows that the value comes from the record and not from what the slider last
    // held.
    EXPECT_FLOAT_EQ(w.Paint()->GetParam(CSePa_MaskDescription(0, 2))->values.m_fOpacityRel, 0.2f);
    w.Select(13);
    EXPECT_EQ(w.Paint()->OpacitySlider()->GetValue(), 50);
    w.Select(2);
    EXPECT_EQ(w.Paint()->OpacitySlider()->GetValue(), 20);
}

TEST(SePaPaintControls, EachModeShowsItsTogglesAndSliders)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    CSePa_PaintControls *p = w.Paint();
    // Asks the capsule which of its two objects holds the brush toggles, so the table below does
    // not depend on the order in which they were added.
    const int brush = p->ToggleCapsule(0)->GetObject(0) == p->BrushModeButton(0) ? 0 : 1;
    const int pick = 1 - brush;
    const struct {
        const char *name;
        int button; // -1 none
        int page;
        int toggles, size, opacity, edge, softness;
        bool modesEnabled;
    } cases[] = {
        {"draw", 0, 0, brush, 0, 0, 0, 0, true},
        {"smooth", 4, 0, brush, 0, 0, 0, 0, true},
        {"pick", 5, 0, pick, 1, -1, -1, -1, true},
        {"fill", 6, 0, -1, -1, 0, -1, -1, true},
        {"navigation", -1, 0, -1, -1, -1, -1, -1, true},
        {"draw on page 1", 0, 1, -1, -1, -1, -1, -1, false},
    };
    for (const auto &c : cases) {
        // The page is set before the mode, and only the update after both brings the capsules in
        // line. The last case leaves page 1 open, where even draw mode shows blank capsules and
        // disabled mode buttons.
        w.window->CentralControls()->Pages()->setCurrentIndex(c.page);
        p->OnEdit(c.button);
        w.window->OnUpdate(0);
        EXPECT_EQ(Shown(p->ToggleCapsule(0)), c.toggles) << c.name;
        EXPECT_EQ(Shown(p->ToggleCapsule(1)), c.toggles) << c.name;
        EXPECT_EQ(Shown(p->SizeCapsule()), c.size) << c.name;
        EXPECT_EQ(Shown(p->OpacityCapsule()), c.opacity) << c.name;
        EXPECT_EQ(Shown(p->EdgeCapsule()), c.edge) << c.name;
        EXPECT_EQ(Shown(p->SoftnessCapsule()), c.softness) << c.name;
        EXPECT_EQ(p->ModeButton(0)->isEnabled(), c.modesEnabled) << c.name;
    }
    // Back to the first page, as the last case left the second one open and the capsules would
    // stay blank.
    w.window->CentralControls()->Pages()->setCurrentIndex(0);
    // In pick mode the first capsule's slider is the tolerance.
    p->OnEdit(5);
    w.window->OnUpdate(0);
    EXPECT_EQ(p->SizeCapsule()->currentWidget(), p->ToleranceSlider());
}

TEST(SePaPaintControls, TogglesWriteTheSelectedRecordAndWithoutASelectionEditsAreDropped)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    CSePa_PaintControls *p = w.Paint();
    // The toggles of a mode are the only ones enabled.
    p->OnEdit(0);
    w.window->OnUpdate(0);
    EXPECT_FALSE(p->PickModeButton(1)->isEnabled());
    QSignalSpy brushUpdates(p, &CSePa_PaintControls::SigUpdate);
    // The ray-cast toggle is clicked while draw mode is on, and the luminance toggle only after
    // the change to pick mode, since each is enabled in its own mode only.
    p->BrushModeButton(1)->click();
    p->OnEdit(5);
    w.window->OnUpdate(0);
    // A second spy, started after the mode change, so that it counts the pick toggle alone. The
    // first one goes on collecting, which is why only its first entry is read below.
    QSignalSpy pickUpdates(p, &CSePa_PaintControls::SigUpdate);
    p->PickModeButton(1)->click();
    const CSePa_PaintParam *record = p->GetParam(CSePa_MaskDescription(0, 2));
    EXPECT_TRUE(record->values.m_bRayCastEnabled);
    EXPECT_TRUE(record->values.m_bPickLuminanceEnabled);
    ASSERT_EQ(pickUpdates.count(), 1);
    EXPECT_EQ(brushUpdates.at(0).at(0).toUInt(), 4u);
    EXPECT_EQ(pickUpdates.at(0).at(0).toUInt(), 0u);
    p->OnEdit(-1);

    // Nothing selected: the fallback's defaults; a move there is forgotten.
    w.Masks().selected = CSePa_MaskDescription();
    w.window->OnUpdate(0);
    EXPECT_EQ(p->SizeSlider()->GetValue(), 50);
    EXPECT_TRUE(p->BrushModeButton(0)->isChecked());
    EXPECT_FALSE(p->ModeButton(0)->isEnabled());
    // These moves have no mask record to go to. The next update puts both sliders back to 50, and
    // the record of mask 2 still has its default size, so the 90 did not end up there either.
    p->SizeSlider()->SetValue(90, false);
    p->SoftnessSlider()->SetValue(10, false);
    w.window->OnUpdate(0);
    EXPECT_EQ(p->SizeSlider()->GetValue(), 50);
    EXPECT_EQ(p->SoftnessSlider()->GetValue(), 50);
    EXPECT_FLOAT_EQ(record->values.m_fBrushSizeRel, record->defaults.m_fBrushSizeRel);
}

TEST(SePaPaintControls, SpacingsFollowTheWindowWidth)
{
    SWindow w;
    const struct {
        int width, group, slider;
    } cases[] = {{1499, 10, 10}, {1500, 30, 20}};
    for (const auto &c : cases) {
        w.window->setFixedWidth(c.width);
        // Built anew for each width, after the window has been resized, because the spacings are
        // chosen when the controls are constructed. 1499 and 1500 are the two sides of the limit.
        CSePa_PaintControls controls(w.window.get());
        auto *layout = static_cast<QBoxLayout *>(controls.layout());
        // spacer, modes, spacing, toggles, spacing, sliders, spacer
        ASSERT_EQ(layout->count(), 7);
        EXPECT_EQ(layout->itemAt(2)->spacerItem()->sizeHint().width(), c.group) << c.width;
        EXPECT_EQ(layout->itemAt(4)->spacerItem()->sizeHint().width(), c.group) << c.width;
        auto *sliders = static_cast<QBoxLayout *>(layout->itemAt(5)->layout());
        ASSERT_EQ(sliders->count(), 7);
        // Four sliders with three gaps between them: the gaps are the odd items.
        for (int i : {1, 3, 5})
            EXPECT_EQ(sliders->itemAt(i)->spacerItem()->sizeHint().width(), c.slider) << c.width;
    }
}

TEST(SePaPaintControls, ShippedKeysSelectModesAndStepSliders)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    CShortcutManager manager(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    w.window->SetShortcuts(&manager);
    auto shortcutFor = [](QWidget *on, const QKeySequence &keys) -> QShortcut * {
        // Direct children only, so a shortcut that belongs to a nested widget is not taken for one
        // of the panel's own. A key that is not assigned gives a null pointer, which the ASSERT
        // below catches before anything is emitted.
        for (QShortcut *s : on->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
            if (s->key() == keys)
                return s;
        return nullptr;
    };
    CSePa_PaintControls *p = w.Paint();
    QShortcut *fill = shortcutFor(p, QKeySequence(QStringLiteral("F")));
    QShortcut *bigger = shortcutFor(p, QKeySequence(QStringLiteral("]")));
    QShortcut *raycast = shortcutFor(p, QKeySequence(QStringLiteral("R")));
    QShortcut *undo = shortcutFor(w.Panel(), QKeySequence(QKeySequence::Undo));
    ASSERT_TRUE(fill && bigger && raycast && undo);
    // The A variants of the size keys are not shipped: Escape and 17 keys.
    EXPECT_EQ(p->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly).size(), 18);

    emit fill->activated();
    EXPECT_EQ(w.Model().GetMode(), CSePa_Painter::Mode_Fill);
    // Back to draw mode first: fill mode has no size slider on show.
    p->OnEdit(0);
    w.window->OnUpdate(0);
    emit bigger->activated();
    // Mask 2 starts at 50. Only the direction is checked, so the step width can change without
    // breaking the test.
    EXPECT_GT(p->SizeSlider()->GetValue(), 50);
    emit raycast->activated();
    EXPECT_TRUE(p->GetParam(CSePa_MaskDescription(0, 2))->values.m_bRayCastEnabled);
}

// ------------------------------------------------------------ mask panel

TEST(SePaMaskControls, SevenStandardMasksRedEyesFirstAndEveryOpeningStartsThere)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    CSePa_MaskControls *panel = w.Panel();
    // The order in the selector, which is not the order of the ids. Entry 0 is the mask selected
    // on opening.
    const int expected[7] = {12, 13, 1, 2, 8, 9, 6};
    ASSERT_EQ(panel->Selector()->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(int(panel->Selector()->itemData(i).toUInt()), expected[i]);
        EXPECT_EQ(panel->Selector()->itemText(i), CSePa_MaskControls::SubTypeName(0, expected[i]));
    }
    for (int type = 0; type < 4; ++type)
        EXPECT_TRUE(panel->TypeButton(type)->isHidden()) << type;
    EXPECT_EQ(w.Masks().selected, CSePa_MaskDescription(0, 12));
    // A type and id without a name give this fixed text instead of an empty one.
    EXPECT_EQ(CSePa_MaskControls::SubTypeName(3, 5), QStringLiteral("___UNKNOWN___"));

    // Another mask is chosen before closing, otherwise the reopened window would show mask 12 even
    // if it had kept its old selection.
    w.Select(2);
    w.Close();
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Masks().selected, CSePa_MaskDescription(0, 12));
    EXPECT_EQ(panel->Selector()->currentIndex(), 0);
}

TEST(SePaMaskControls, OperationsEnableByTheMaskAndAnUnknownOneDoesNothing)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    CSePa_MaskControls *panel = w.Panel();
    // An empty, inactive mask: only load and the selector.
    EXPECT_FALSE(panel->CopyButton()->isEnabled());
    EXPECT_FALSE(panel->InvertButton()->isEnabled());
    EXPECT_FALSE(panel->RemoveButton()->isEnabled());
    EXPECT_TRUE(panel->LoadButton()->isEnabled());

    TSePa_MaskBuffer *mask = w.PaintSquare();
    const std::vector<quint16> before = w.Pixels(mask);
    QSignalSpy updates(panel, &CSePa_MaskControls::SigUpdate);
    // An operation number that is not known must leave the pixels alone and send no update.
    panel->OnOperation(6);
    EXPECT_EQ(updates.count(), 0);
    EXPECT_EQ(w.Pixels(mask), before);

    // Undo waits for an active mask even with an undo copy there.
    panel->OnInvert();
    ASSERT_TRUE(w.Masks().CanUndo());
    EXPECT_TRUE(panel->UndoButton()->isEnabled());
    // The flag is changed behind the panel's back, so the buttons follow only after the update.
    // The undo copy made by the inversion is still there, and yet undo is disabled.
    mask->pParam->bActive = false;
    w.window->OnUpdate(0);
    EXPECT_FALSE(panel->UndoButton()->isEnabled());
    EXPECT_FALSE(panel->ActivateButton()->isChecked());
    mask->pParam->bActive = true;

    // Paste: a copy and a selection are enough, even onto an empty mask.
    EXPECT_FALSE(panel->PasteButton()->isEnabled());
    panel->OnCopy();
    // Mask 8 has not been painted, so it is empty and inactive; pasting fills it and also makes it
    // active.
    w.Select(8);
    EXPECT_TRUE(panel->PasteButton()->isEnabled());
    panel->OnPaste();
    const TSePa_MaskBuffer *pasted = w.Masks().GetBuffer(CSePa_MaskDescription(0, 8));
    EXPECT_TRUE(pasted->pParam->bActive);
    EXPECT_EQ(w.Pixels(pasted), w.Pixels(mask));
}

TEST(SePaMaskControls, StrongErodeIsFiveEnginePassesAndUndoBringsTheMaskBack)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    TSePa_MaskBuffer *mask = w.PaintSquare();
    const std::vector<quint16> before = w.Pixels(mask);
    std::vector<quint16> expected = before;
    // The expected picture comes from the engine itself, run with five passes on a copy. The check
    // after it makes sure that erosion changes this square at all; otherwise a button without
    // effect would pass.
    ASSERT_EQ(MP_MT_CalcSPGrey16Erode(5, mask->Width(), mask->Height(), expected.data()), 0);
    ASSERT_NE(expected, before);

    QSignalSpy updates(w.Panel(), &CSePa_MaskControls::SigUpdate);
    w.Panel()->OperationButton(1)->click();
    EXPECT_EQ(w.Pixels(mask), expected);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 1u);
    EXPECT_TRUE(w.Panel()->UndoButton()->isEnabled());
    w.Panel()->UndoButton()->click();
    EXPECT_EQ(w.Pixels(mask), before);
    // Undo goes back one step only: once used, there is nothing more to take back.
    EXPECT_FALSE(w.Panel()->UndoButton()->isEnabled());
}

TEST(SePaMaskControls, RemoveAsksAndNoKeepsEverything)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    TSePa_MaskBuffer *mask = w.PaintSquare();
    // Different from the default of 1, so that both outcomes can be seen: "Nein" keeps 0.4, "Ja"
    // resets it to 1.
    mask->pParam->fIntensityRel = 0.4f;
    const std::vector<quint16> before = w.Pixels(mask);

    QString asked;
    AnswerNextBox(QStringLiteral("Nein"), &asked);
    w.Panel()->RemoveButton()->click();
    EXPECT_EQ(asked, CSePa_MaskControls::tr("Soll die Maske inklusive aller Einstellungen gelöscht werden?"));
    EXPECT_EQ(w.Pixels(mask), before);
    EXPECT_TRUE(mask->pParam->bActive);
    EXPECT_FLOAT_EQ(mask->pParam->fIntensityRel, 0.4f);

    AnswerNextBox(QStringLiteral("Ja"));
    w.Panel()->RemoveButton()->click();
    EXPECT_FALSE(mask->pParam->bActive);
    EXPECT_FALSE(mask->pParam->bOccupied);
    EXPECT_FLOAT_EQ(mask->pParam->fIntensityRel, 1.0f);
    // Removing clears the pixels as well as the settings, and leaves no undo copy to bring them
    // back.
    EXPECT_EQ(w.Pixels(mask), std::vector<quint16>(before.size(), 0));
    EXPECT_FALSE(w.Masks().CanUndo());
}

TEST(SePaMaskControls, AFailedLoadNamesTheFileAndKeepsTheMaskACancelStaysSilent)
{
    SWindow w;
    ASSERT_TRUE(w.Open());
    w.Select(2);
    TSePa_MaskBuffer *mask = w.PaintSquare();
    const std::vector<quint16> before = w.Pixels(mask);

    // Cancelled: nothing loaded, no box.
    w.host.chosenFile.clear();
    // No answer is queued here, so a message box opened by mistake would block the test.
    w.Panel()->LoadButton()->click();
    EXPECT_EQ(w.host.loads, 0);

    w.host.chosenFile = QStringLiteral("/nowhere/broken.png");
    // The host now fills its target with ones before it fails. The unchanged pixels further down
    // show that such a half-done load never reaches the mask.
    w.host.loadResult = -1;
    QString told;
    AnswerNextBox(CSePa_MaskControls::tr("Ok"), &told);
    w.Panel()->LoadButton()->click();
    EXPECT_EQ(w.host.loads, 1);
    EXPECT_TRUE(told.contains(QStringLiteral("/nowhere/broken.png"))) << told.toStdString();
    EXPECT_TRUE(told.contains(CSePa_MaskControls::tr("Die Datei ist kein lesbares Bild, oder der Speicher reicht nicht aus.")));
    EXPECT_EQ(w.Pixels(mask), before);

    w.host.loadResult = 0;
    // The same file with a successful result: the whole mask takes the loaded value, not just the
    // painted square, and it stays active.
    w.Panel()->LoadButton()->click();
    EXPECT_EQ(w.Pixels(mask), std::vector<quint16>(before.size(), 30000));
    EXPECT_TRUE(mask->pParam->bActive);
}

TEST(SePaMaskControls, TheScrollAreaReturnsToItsPositionUnlessTheRangeChanged)
{
    CSePa_ScrollArea area(nullptr);
    auto *content = new QLabel;
    content->setFixedSize(100, 1000);
    // The scroll area takes ownership of the label, so it is not deleted here.
    area.setWidget(content);
    area.resize(120, 200);
    area.show();
    QApplication::processEvents();
    QScrollBar *bar = area.verticalScrollBar();
    // The content is 1000 high in an area of 200, a range of about 800; a position of 120 must fit
    // into it or it would be cut off.
    ASSERT_GT(bar->maximum(), 120);
    bar->setValue(120);
    // Disabling saves the position and enabling restores it. The move to 10 in between stands for
    // a jump while the area is disabled, and it is undone.
    area.setEnabled(false);
    EXPECT_EQ(area.SavedPosition(), 120);
    bar->setValue(10);
    area.setEnabled(true);
    EXPECT_EQ(bar->value(), 120);

    area.setEnabled(false);
    bar->setValue(10);
    // The taller content changes the scroll range, so the saved 120 no longer applies and is
    // dropped, shown by -1. Enabling then leaves the bar at 10.
    content->setFixedSize(100, 1200);
    QApplication::processEvents();
    EXPECT_EQ(area.SavedPosition(), -1);
    area.setEnabled(true);
    EXPECT_EQ(bar->value(), 10);
}
