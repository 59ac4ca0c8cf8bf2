// The session's crop record and stencil records: their operations, their
// signals and their way through a project.
#include <gtest/gtest.h>

#include <QSettings>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

QString seaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}

// The text holds a letter outside ASCII, so a wrong encoding on the way through a settings or
// project file would show. The four edges are sums of powers of two and therefore exact in a
// float.
SCropData sampleCrop()
{
    SCropData crop;
    crop.Reset();
    crop.bIsCropUsed = true;
    crop.rRectCropRel.Set(0.125f, 0.25f, 0.75f, 0.875f);
    crop.cAspectRatio.SetRatio(CAspectRatio::eRATIO_MONITOR_08);
    crop.DeriveAspectRatio();
    crop.fHelperRatio = SCropData::kThirds;
    crop.eHelper = SCropData::eHELPER_SPIRAL;
    crop.bFlipHelperX = true;
    crop.bIsBottom = false;
    crop.bHasBackground = true;
    crop.eTextSize = SCropData::eTXT_LARGE;
    crop.strText = QStringLiteral("Küste bei Nacht");
    crop.strFontName = QStringLiteral("Serif");
    return crop;
}

// Uses EXPECT rather than ASSERT, so one run reports each field that differs. The float
// comparisons allow a few units in the last place. A field that is added to the record has to be
// added here as well, or its loss on the way through a file goes unnoticed.
void expectSameCrop(const SCropData &a, const SCropData &b)
{
    EXPECT_EQ(a.bIsCropUsed, b.bIsCropUsed);
    EXPECT_FLOAT_EQ(a.rRectCropRel.Left(), b.rRectCropRel.Left());
    EXPECT_FLOAT_EQ(a.rRectCropRel.Top(), b.rRectCropRel.Top());
    EXPECT_FLOAT_EQ(a.rRectCropRel.Right(), b.rRectCropRel.Right());
    EXPECT_FLOAT_EQ(a.rRectCropRel.Bottom(), b.rRectCropRel.Bottom());
    EXPECT_FLOAT_EQ(a.fAspectRatio, b.fAspectRatio);
    EXPECT_FLOAT_EQ(a.fHelperRatio, b.fHelperRatio);
    EXPECT_EQ(a.eHelper, b.eHelper);
    EXPECT_EQ(a.bFlipHelperX, b.bFlipHelperX);
    EXPECT_EQ(a.bFlipHelperY, b.bFlipHelperY);
    EXPECT_EQ(a.bCenterEnabled, b.bCenterEnabled);
    EXPECT_EQ(a.cAspectRatio.m_eRatio, b.cAspectRatio.m_eRatio);
    EXPECT_FLOAT_EQ(a.cAspectRatio.m_fA, b.cAspectRatio.m_fA);
    EXPECT_FLOAT_EQ(a.cAspectRatio.m_fB, b.cAspectRatio.m_fB);
    EXPECT_EQ(a.bIsBottom, b.bIsBottom);
    EXPECT_EQ(a.bHasBackground, b.bHasBackground);
    EXPECT_EQ(a.eTextSize, b.eTextSize);
    EXPECT_EQ(a.strText, b.strText);
    EXPECT_EQ(a.strFontName, b.strFontName);
}

// Fields not given here keep the defaults of SStencilData.
SStencilData stencil(double dstX, double srcX, float radius)
{
    SStencilData d;
    d.dDstX = dstX;
    d.dSrcX = srcX;
    d.fRadius = radius;
    return d;
}

// Counts the emissions of one signal (the session tests run without QtTest).
class Spy
{
public:
    template <typename Sender, typename Signal>
    Spy(Sender *sender, Signal signal)
    {
        // The lambda takes no arguments, which Qt accepts for a signal of whatever signature. It
        // captures this and has no receiver object to end the connection, so a spy must stay where
        // it was made and the sender must not emit once the spy is gone.
        QObject::connect(sender, signal, [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

class SessionRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        folder = TestEnv::makeTempDir(QStringLiteral("session-records"));
    }
    QString folder;
};

} // namespace

TEST_F(SessionRecordsTest, CropOperationsChangeTheRecordAndAnnounceItOnce)
{
    CSession session;
    Spy changed(&session, &CSession::cropChanged);
    EXPECT_FALSE(session.cropRecord().bIsCropUsed);

    session.setCropRecord(sampleCrop());
    EXPECT_EQ(changed.count(), 1);
    expectSameCrop(session.cropRecord(), sampleCrop());
    // The flag tells a record that was read from one that was set: it stays false here, turns true
    // after readCropRecord and goes back to false with a reset.
    EXPECT_FALSE(session.isCropRecordLoaded());

    const QString file = folder + QStringLiteral("/crop.ini");
    {
        // The block ends the QSettings object, whose destructor writes pending changes to the file
        // before the file is opened again below.
        QSettings s(file, QSettings::IniFormat);
        session.writeCropRecord(&s);
        // The ratio is stored under its enumerator's name, not its number, so renaming the
        // enumerator or the key changes the stored form and fails here.
        EXPECT_EQ(s.value(QStringLiteral("CCropWindow/SCropData/CAspectRatio/m_eRatio")).toString(),
                  QStringLiteral("eRATIO_MONITOR_08"));
    }
    EXPECT_EQ(changed.count(), 1) << "writing announces nothing";

    // Emptying the record between writing and reading makes sure that the values compared at the
    // end come from the file.
    session.resetCropRecord();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(session.cropRecord().bIsCropUsed);
    EXPECT_TRUE(session.cropRecord().strText.isEmpty());

    {
        QSettings s(file, QSettings::IniFormat);
        session.readCropRecord(&s);
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(session.isCropRecordLoaded());
    expectSameCrop(session.cropRecord(), sampleCrop());

    session.resetCropRecord();
    EXPECT_FALSE(session.isCropRecordLoaded());
}

TEST_F(SessionRecordsTest, StencilOperationsKeepTheRecordsInRangeAndAnnounceEachChangeOnce)
{
    CSession session;
    CPainterRecords &records = session.painterRecords();
    Spy changed(&records, &CPainterRecords::stencilsChanged);
    Spy cleared(&records, &CPainterRecords::stencilsCleared);

    records.setStencil(0, stencil(0.25, 0.75, 0.02f));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(records.stencilCount(), 1);
    records.setStencil(0, stencil(0.25, 0.75, 0.02f));
    EXPECT_EQ(changed.count(), 1) << "the same record changes nothing";
    // One slot is in use, so the next free one is 1: slot 5 would leave a gap and -1 lies before
    // the first. Both calls leave the count at 1 and emit nothing.
    records.setStencil(5, stencil(0.5, 0.5, 0.02f));
    records.setStencil(-1, stencil(0.5, 0.5, 0.02f));
    EXPECT_EQ(changed.count(), 1) << "a slot past the next free one is ignored";
    EXPECT_EQ(records.stencilCount(), 1);

    // Values out of range are brought into it, as a project's may be.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row pairs a record with what must be stored. Numbers beyond a limit move to that limit:
    // radius 10 becomes kMaxRadius, dstX -3 becomes 0 and srcX 7 becomes 1. A NaN has no nearer
    // limit, so it gives way to the field's default.
    struct Row
    {
        SStencilData in;
        float radius;
        double dstX;
        double srcX;
    } rows[] = {
        {stencil(0.5, 0.5, 10.0f), SStencilData::kMaxRadius, 0.5, 0.5},
        {stencil(0.5, 0.5, 0.0f), SStencilData::kMinRadius, 0.5, 0.5},
        {stencil(-3.0, 7.0, std::numeric_limits<float>::quiet_NaN()), SStencilData().fRadius, 0.0, 1.0},
        {stencil(nan, nan, 0.03f), 0.03f, SStencilData().dDstX, SStencilData().dSrcX},
    };
    std::vector<SStencilData> list;
    for (const Row &row : rows)
        list.push_back(row.in);
    // Four records handed over in one call make one announcement, which takes the count from 1 to
    // 2.
    records.setStencils(list);
    EXPECT_EQ(changed.count(), 2);
    // Stops the test on a wrong count, since the loop takes the slot number as the index into
    // rows.
    ASSERT_EQ(records.stencilCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const SStencilData d = records.stencil(i);
        EXPECT_FLOAT_EQ(d.fRadius, rows[i].radius) << i;
        EXPECT_DOUBLE_EQ(d.dDstX, rows[i].dstX) << i;
        EXPECT_DOUBLE_EQ(d.dSrcX, rows[i].srcX) << i;
    }
    EXPECT_FLOAT_EQ(records.stencil(4).fRadius, SStencilData().fRadius) << "a slot not in use: the default";

    SStencilArrays arrays;
    // The copy holds the stored values as floats, not those handed in: slot 2 was given srcX 7 and
    // shows 1. Slot 4 lies past the count of 4 and reads 0.
    records.copyStencilArrays(&arrays);
    ASSERT_EQ(arrays.count, 4);
    EXPECT_FLOAT_EQ(arrays.radius[0], SStencilData::kMaxRadius);
    EXPECT_FLOAT_EQ(arrays.srcX[2], 1.0f);
    EXPECT_FLOAT_EQ(arrays.dstX[4], 0.0f);

    // A list with 50 records too many is cut to the number of slots, still with a single
    // announcement.
    records.setStencils(std::vector<SStencilData>(kStencilSlots + 50, stencil(0.5, 0.5, 0.02f)));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(records.stencilCount(), kStencilSlots);
    // With all slots in use, this index is also the next free one, so the rule against gaps alone
    // would let it through. The upper limit has to stop it.
    records.setStencil(kStencilSlots, stencil(0.5, 0.5, 0.02f));
    EXPECT_EQ(records.stencilCount(), kStencilSlots) << "no slot beyond the last";

    // Clearing has a signal of its own: stencilsChanged stays at 3, so a listener that must follow
    // each change needs both signals.
    records.clearStencils();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(records.stencilCount(), 0);
}

TEST_F(SessionRecordsTest, CropRecordComesBackEqualInAFreshSession)
{
    const QString project = folder + QStringLiteral("/Crop.TavorinProject");
    // The undo setting belongs to the engine that the program's tests share, not to a session, so
    // its value is read before it is switched to 0.
    const int undoSave = MP_UI_GetUndoSave();
    MP_UI_SetUndoSave(0);
    {
        // The first session ends with this block, so the second one can have the record only from
        // the project file.
        CSession session;
        ASSERT_TRUE(session.load({seaRock()}));
        session.setCropRecord(sampleCrop());
        ASSERT_TRUE(session.saveProject(project)) << session.lastProjectError().toStdString();
    }
    CSession reopened;
    // Connected before the project is opened, because the one emission expected comes during
    // openProject.
    Spy changed(&reopened, &CSession::cropChanged);
    ASSERT_EQ(reopened.openProject(project), CSession::ProjectOpen::Opened);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(reopened.isCropRecordLoaded());
    expectSameCrop(reopened.cropRecord(), sampleCrop());
    MP_UI_SetUndoSave(undoSave);
}

TEST_F(SessionRecordsTest, SeriesCropCutsEveryExposureAndAnnouncesItOnce)
{
    CSession session;
    SCropData crop = sampleCrop();
    crop.fAspectRatio = -1.0f;
    // These edges need not fall on whole pixels, so the test works out no pixel size itself but
    // asks seriesCropRect for it.
    crop.rRectCropRel.Set(0.1f, 0.1f, 0.7f, 0.9f);
    EXPECT_EQ(session.cropSeries(&crop), -2) << "no series";
    ASSERT_TRUE(session.load({seaRock()}));
    EXPECT_EQ(session.cropSeries(nullptr), -2);
    // Size and pixel rectangle have to be taken before the cut, because cropSeries replaces the
    // size of the series they refer to.
    const int width = session.series()->m_iWidth;
    const int height = session.series()->m_iHeight;
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_EQ(session.seriesCropRect(&crop, &left, &right, &top, &bottom), 0);

    Spy cropped(&session, &CSession::seriesCropped);
    QRectF relative;
    ASSERT_EQ(session.cropSeries(&crop, &relative), 0);
    EXPECT_EQ(cropped.count(), 1);
    // Right and bottom are exclusive: a left of 10 and a right of 70 would give a width of 60.
    EXPECT_EQ(session.series()->m_iWidth, right - left);
    EXPECT_EQ(session.series()->m_iHeight, bottom - top);
    // The session divides in float and widens the result. A division in double would miss the
    // expected value, as 1/10 in float widens to about 0.1000000015.
    EXPECT_DOUBLE_EQ(relative.left(), double(float(left) / float(width)));
    EXPECT_DOUBLE_EQ(relative.height(), double(float(bottom - top) / float(height)));
}
