// The selective painter's masks kept by a session without any window: each
// operation announces itself once, and a project written by one session
// brings the same masks, records and paint settings into a fresh one.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <map>
#include <utility>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "operators/painting/selective_brush.h"
#include "operators/painting/selective_paint.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// All three tests work on this one mask. Its second member also serves as the index into the
// effects' pMask and fStrength arrays, so changing it here means changing those lookups too.
const CSePa_MaskDescription kMask(SePa::Standard, kSPExposeNeg);

// The records' seen by kind, counted until taken.
class MaskSignals
{
public:
    // Both lambdas hold this object's address, so a copy of it would count nothing.
    explicit MaskSignals(CMaskRecords &records)
    {
        QObject::connect(&records, &CMaskRecords::masksChanged,
                         [this](CMaskRecords::Change change) { ++m_changes[change]; });
        QObject::connect(&records, &CMaskRecords::maskEdited,
                         [this](CSePa_MaskContainer::EChange, const SSePa_BrushArea *) { ++m_edits; });
    }
    // Hands the counts over and starts again from empty, so each check covers just the operations
    // since the last take. A kind that was not emitted is absent, not zero. Comparing the whole
    // map with one entry therefore also proves that no other kind of change was announced.
    std::map<CMaskRecords::Change, int> take()
    {
        std::map<CMaskRecords::Change, int> out;
        out.swap(m_changes);
        return out;
    }
    int takeEdits() { return std::exchange(m_edits, 0); }

private:
    std::map<CMaskRecords::Change, int> m_changes;
    int m_edits = 0;
};

using Changes = std::map<CMaskRecords::Change, int>;

// Copies the pixels out, so that a state kept before an operation can be compared with the buffer
// after it. The masks must have been created, since the buffer pointer is used unchecked.
std::vector<quint16> Pixels(CMaskRecords &records, const CSePa_MaskDescription &d)
{
    const TSePa_MaskBuffer *b = records.masks().GetBuffer(d);
    return std::vector<quint16>(b->GetData(), b->GetData() + b->ElementCount());
}

class MaskRecordsTest : public ::testing::Test
{
protected:
    // The undo setting is read and written through global functions, so it outlasts a single test.
    // Its former value is kept here for TearDown to put back.
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        folder = TestEnv::makeTempDir(QStringLiteral("mask-records"));
        undoSave = MP_UI_GetUndoSave();
        MP_UI_SetUndoSave(0);
    }
    void TearDown() override { MP_UI_SetUndoSave(undoSave); }
    QString folder;
    int undoSave = 0;
};

} // namespace

TEST_F(MaskRecordsTest, APaintedMaskComesBackFromTheProjectInAFreshSession)
{
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
    const QString project = folder + QStringLiteral("/Masks.TavorinProject");

    CSession made;
    ASSERT_TRUE(made.load({photo}));
    CMaskRecords &records = made.maskRecords();
    MaskSignals seen(records);

    records.create(QSize(64, 48));
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Created, 1}}));
    EXPECT_EQ(seen.takeEdits(), 0);
    records.selectMask(kMask);
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Selected, 1}}));

    // A stroke over the left half, then the mask's own settings.
    TSePa_MaskBuffer *b = records.masks().GetBuffer(kMask);
    // Each painted pixel gets its own value: y stays below 48, so it cannot run into the steps of
    // 100 for x. The largest is 1000 + 31 * 100 + 47 = 4147, well inside 16 bits. A shifted or
    // swapped pixel would show in the later comparisons.
    for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width() / 2; ++x)
            b->GetData()[y * b->Width() + x] = quint16(1000 + x * 100 + y);
    // The loop writes straight into the buffer, which emits nothing. This call announces the whole
    // stroke as one edit and not as a change of the records.
    records.masks().MarkPainted();
    EXPECT_EQ(seen.takeEdits(), 1);
    EXPECT_TRUE(seen.take().empty());
    b->pParam->fIntensityRel = 0.4f;
    // Get returns a reference into the records, and writing through it is silent: the next take
    // holds only the Effects change.
    CSePa_PaintParam &paint = records.paintParams().Get(kMask);
    paint.bInitialised = true;
    paint.values.m_fBrushSizeRel = 0.3f;
    // Carries the mask's settings over to the effects: the intensity 0.4 set above comes out as
    // the strength at the mask's index.
    records.prepareEffects();
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Effects, 1}}));
    EXPECT_TRUE(records.hasActiveMask());
    EXPECT_FLOAT_EQ(records.effects().fStrength[kSPExposeNeg], 0.4f);

    records.mirror();
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Transformed, 1}}));
    EXPECT_EQ(seen.takeEdits(), 0);
    // Mirroring runs left to right: the value 1000 from column 0 of row 0 lands in column 63, and
    // column 0 receives the unpainted right edge.
    EXPECT_EQ(records.masks().GetBuffer(kMask)->GetPixel(63, 0), 1000);
    EXPECT_EQ(records.masks().GetBuffer(kMask)->GetPixel(0, 0), 0);

    ASSERT_TRUE(made.saveProject(project)) << made.lastProjectError().toStdString();
    EXPECT_TRUE(seen.take().empty()) << "writing changes no mask";
    EXPECT_TRUE(QFileInfo(QFileInfo(project).absolutePath()).isDir());

    CSession reopened;
    // Connected before the project is opened, as the Loaded signal would otherwise be missed. The
    // single entry expected below means that loading does not also report a creation or a
    // selection.
    MaskSignals reopenedSeen(reopened.maskRecords());
    ASSERT_EQ(reopened.openProject(project), CSession::ProjectOpen::Opened);
    EXPECT_EQ(reopenedSeen.take(), (Changes{{CMaskRecords::Change::Loaded, 1}}));
    EXPECT_EQ(reopenedSeen.takeEdits(), 0);
    CMaskRecords &back = reopened.maskRecords();
    ASSERT_TRUE(back.masks().IsCreated());
    EXPECT_EQ(back.masks().GetSize(), QSize(64, 48));
    // The project was written after the mirroring, so both sides hold the mirrored pixels.
    EXPECT_EQ(Pixels(back, kMask), Pixels(records, kMask));
    const SSePa_MaskBufferParam &param = *back.masks().GetBuffer(kMask)->pParam;
    EXPECT_TRUE(param.bOccupied);
    EXPECT_TRUE(param.bActive);
    EXPECT_FLOAT_EQ(param.fIntensityRel, 0.4f);
    EXPECT_FLOAT_EQ(back.paintParams().Get(kMask).values.m_fBrushSizeRel, 0.3f);
    // The chain renders the reopened masks with no painter window.
    EXPECT_TRUE(back.hasActiveMask());
    // This compares addresses: the effects point at the mask buffer itself and hold no copy of it.
    EXPECT_EQ(back.effects().pMask[kSPExposeNeg], back.masks().GetBuffer(kMask)->GetData());
    EXPECT_FLOAT_EQ(back.effects().fStrength[kSPExposeNeg], 0.4f);
}

TEST_F(MaskRecordsTest, TheMasksFollowTheSeriesCropOrGoWhenTheyCannot)
{
    CSession session;
    CMaskRecords &records = session.maskRecords();
    records.create(QSize(200, 100));
    TSePa_MaskBuffer *b = records.masks().GetBuffer(kMask);
    // Index 150 is column 150 of row 0, as the masks are 200 wide. A raw write sets no flags, so
    // the next line marks the mask as occupied and active by hand.
    b->GetData()[150] = 65535;
    b->pParam->bOccupied = b->pParam->bActive = true;
    MaskSignals seen(records);

    // Emitting the session's signal directly spares the test an image. The rectangle is relative
    // to the size: it keeps columns 100 to 199, so the marked pixel moves from column 150 to 50.
    emit session.seriesCropped(QRectF(0.5, 0.0, 0.5, 1.0));
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Cropped, 1}}));
    EXPECT_EQ(records.masks().GetSize(), QSize(100, 100));
    EXPECT_EQ(records.masks().GetBuffer(kMask)->GetPixel(50, 0), 65535);
    EXPECT_EQ(records.lastFault(), nullptr);

    emit session.seriesCropped(QRectF());
    EXPECT_TRUE(seen.take().empty()) << "no cut: nothing to follow";

    // Beyond the masks: they could no longer follow the image and go.
    emit session.seriesCropped(QRectF(0.5, 0.0, 0.6, 0.5));
    // The left edge 0.5 plus the width 0.6 reaches 1.1, past the right border. The masks are
    // dropped as a whole, not cut to what fits, and the fault stays readable until clear.
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Dropped, 1}}));
    EXPECT_FALSE(records.masks().IsCreated());
    EXPECT_FALSE(records.hasActiveMask());
    EXPECT_NE(records.lastFault(), nullptr);

    // Clearing announces itself even though the masks are already gone, and it resets the fault.
    records.clear();
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Cleared, 1}}));
    EXPECT_EQ(records.lastFault(), nullptr);
}

TEST_F(MaskRecordsTest, PaintingAndSettingsGoThroughOperationsWithOneSignalEach)
{
    CSession session;
    CMaskRecords &records = session.maskRecords();
    records.create(QSize(320, 240));
    records.masks().BeginEditing();
    MaskSignals seen(records);

    // No mask chosen: the dab paints nothing and says nothing.
    std::vector<quint16> image(std::size_t(320) * 240 * 3, 30000);
    // The brush is prepared before the dabs, for the same position and size that they use. The
    // image has three values per pixel, and a result of 0 is required before going on.
    ASSERT_EQ(MP_UI_CalcBrush(kBrushFill, 20, 20, 320, 240, image.data(), 0.1f, 1.0f, 0.0f, 0.0f), 0);
    EXPECT_FALSE(records.paintDab(CMaskRecords::Dab::Add, 20, 20, 65535, nullptr));
    EXPECT_EQ(seen.takeEdits(), 0);

    records.selectMask(kMask);
    // Throws away the Selected change, so that the next take shows what the dab alone causes.
    seen.take();
    const std::vector<quint16> before = Pixels(records, kMask);
    EXPECT_TRUE(records.paintDab(CMaskRecords::Dab::Add, 20, 20, 65535, nullptr));
    EXPECT_EQ(seen.takeEdits(), 1);
    EXPECT_TRUE(seen.take().empty());
    const std::vector<quint16> painted = Pixels(records, kMask);
    EXPECT_NE(painted, before);
    EXPECT_GT(records.masks().GetBuffer(kMask)->GetPixel(20, 20), 0);
    EXPECT_EQ(records.masks().GetBuffer(kMask)->GetPixel(310, 230), 0) << "far from the dab";
    EXPECT_TRUE(records.paintDab(CMaskRecords::Dab::Sub, 20, 20, 0, nullptr));
    EXPECT_EQ(seen.takeEdits(), 1);
    // The copy is a flat array, so row 20, column 20 is found at 20 * 320 + 20 = 6420.
    EXPECT_LT(records.masks().GetBuffer(kMask)->GetPixel(20, 20), painted[std::size_t(20) * 320 + 20]);

    records.setMaskActive(kMask, false);
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Settings, 1}}));
    EXPECT_FALSE(records.masks().GetBuffer(kMask)->pParam->bActive);
    records.setMaskIntensity(kMask, 0.25f);
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::Settings, 1}}));
    EXPECT_FLOAT_EQ(records.masks().GetBuffer(kMask)->pParam->fIntensityRel, 0.25f);
    // A description without a mask changes nothing.
    records.setMaskIntensity(CSePa_MaskDescription(), 0.9f);
    EXPECT_TRUE(seen.take().empty());

    // The callback changes the mask's paint settings in place, and the operation then announces
    // them once. Writing through paintParams() would change the same values without a signal.
    records.editPaintParam(kMask, [](CSePa_PaintParam &p) { p.values.m_fOpacityRel = 0.7f; });
    EXPECT_EQ(seen.take(), (Changes{{CMaskRecords::Change::PaintSettings, 1}}));
    EXPECT_FLOAT_EQ(records.paintParams().Get(kMask).values.m_fOpacityRel, 0.7f);
    EXPECT_EQ(seen.takeEdits(), 0);
}
