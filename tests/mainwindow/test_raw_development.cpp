// The main window's import-options dialog: the options snapshot the loads
// read follows the dialog, the dialog opens for a new series when asked to
// and only a confirmation goes on, and the RAW development of the series.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QTimer>

#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/window_work_folder.h"

namespace {

// GoogleTest builds a fresh fixture for each test, so m_workFolder is in place before the test
// body constructs its HDRMainWindow and goes away only after that window is gone.
class RawDevelopmentInWindow : public ::testing::Test
{
protected:
    static QString photo(const char *name)
    {
        return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
    }
    // Closes the dialog once it is open: confirmed or not.
    static void closeWhenOpen(HDRRAWDevelopmentWindow *dialog, bool confirm, int *opened)
    {
        // The timer is a child of the dialog, so it goes with the dialog if that never opens.
        // Polling is needed because the caller is held inside the load while the dialog is up, and
        // only the dialog's event loop can still run code.
        QTimer *timer = new QTimer(dialog);
        // The captures are copies, but opened is a pointer to the caller's counter, which must
        // still exist when the timer fires.
        QObject::connect(timer, &QTimer::timeout, dialog, [=] {
            if (!dialog->isVisible())
                return;
            ++*opened;
            // Stopped before the dialog closes, so one opening is counted once. The timer is
            // inside its own signal here, hence deleteLater instead of a direct delete.
            timer->stop();
            timer->deleteLater();
            if (confirm)
                dialog->confirmClicked();
            else
                dialog->reject();
        });
        timer->start(20);
    }
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("raw-development")};
};

// Builds a complete block in layers: 0.5 for each float value, then the values whose rest position
// differs, then the one the test asks for. That the result is neutral is checked by
// TheSeriesDevelopsInPlace, which expects unchanged pixels.
SRawModuleValueBlock neutralWith(SRawModuleData::EValueFloat value, float v)
{
    SRawModuleData d;
    for (int i = 0; i < SRawModuleData::eVALUE_FLOAT_COUNT; ++i)
        d.SetFloatValue(i, 0.5f);
    for (auto e : {SRawModuleData::eDENOISE_NOISE, SRawModuleData::eDENOISE_COLOR, SRawModuleData::eDENOISE_COLORCLOUDS,
                   SRawModuleData::eDENOISE_BANDING, SRawModuleData::eDENOISE_SMOOTH, SRawModuleData::eDENOISE_HOTPIXEL,
                   SRawModuleData::eDENOISE_SHARPEN, SRawModuleData::eEXPOSE_BRILLIANCE,
                   SRawModuleData::eEXPOSE_BLACKPOINT, SRawModuleData::eCOLOR_ABERRATION, SRawModuleData::eFX_FOG,
                   SRawModuleData::eFX_HIGHLIGHTS, SRawModuleData::eFX_GAUSS_BLUR, SRawModuleData::eFX_AURA,
                   SRawModuleData::eFX_SEPIA, SRawModuleData::eFX_GRAIN})
        d.SetFloatValue(e, 0.0f);
    d.SetFloatValue(SRawModuleData::eEXPOSE_WHITEPOINT, 1.0f);
    d.SetFloatValue(SRawModuleData::eDETAIL_CLARITY, 0.25f);
    d.SetFloatValue(SRawModuleData::eDETAIL_MICRODETAIL, 0.25f);
    d.SetFloatValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE, 0.34814814f);
    // Has to come last, as the requested value may be one of those set above:
    // neutralWith(eFX_SEPIA, 1.0f) goes from 0.5 to 0.0 in the loops and only here to 1.0.
    d.SetFloatValue(value, v);
    return d.block;
}

} // namespace

TEST_F(RawDevelopmentInWindow, TheSnapshotFollowsTheDialog)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    HDRRAWDevelopmentWindow *dialog = w.rawDevelopmentWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(g_pRAWDevelopmentWindow, dialog);
    EXPECT_FALSE(w.importOptions().bColorspace);
    dialog->m_pColorspaceGroupBox->setChecked(true);
    dialog->m_pWhiteBalanceGroupBox->setChecked(true);
    // Widgets changed, not yet handed over: the loads still read the old copy.
    EXPECT_FALSE(w.importOptions().bColorspace);
    // Even a rejected dialog hands its widgets over: the two boxes checked above are expected in
    // the snapshot after reject().
    dialog->show();
    dialog->reject();
    const SImportOptions o = w.importOptions();
    EXPECT_TRUE(o.bColorspace);
    EXPECT_TRUE(o.bWhiteBalance);
    EXPECT_LT(o.fWhiteBalanceTemperature, 0.0f);  // automatic
    // Without a series the development does nothing.
    w.ApplyRawDevelopment(neutralWith(SRawModuleData::eFX_GRAIN, 0.5f));
    EXPECT_EQ(w.exposureSeries(), nullptr);
}

TEST_F(RawDevelopmentInWindow, ANewSeriesAsksWhenTheWindowIsToBeShown)
{
    const int rawDevOnImport = MP_UI_GetRawDevOnImport();
    // Switches on the import dialog for new series. The window lives in the inner block, so it is
    // destroyed before the old value is put back.
    MP_UI_SetRawDevOnImport(1);
    {
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        HDRRAWDevelopmentWindow *dialog = w.rawDevelopmentWindow();
        dialog->m_pShowAgainCheckBox->setChecked(true);
        int opened = 0;
        // Not confirmed: nothing is loaded.
        closeWhenOpen(dialog, false, &opened);
        // Returns only after the dialog has been answered, so the counter and the series can be
        // checked on the next lines.
        w.loadImage(photo("Flowers2.jpg"));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(w.exposureSeries(), nullptr);
        // Confirmed: the series loads.
        closeWhenOpen(dialog, true, &opened);
        // The first timer stopped itself, so this load needed its own. The counter runs on from 1
        // to 2, which shows one opening per load.
        w.loadImage(photo("Flowers2.jpg"));
        EXPECT_EQ(opened, 2);
        ASSERT_NE(w.exposureSeries(), nullptr);
        EXPECT_EQ(w.exposureSeries()->m_exposures.size(), 1);
    }
    MP_UI_SetRawDevOnImport(rawDevOnImport);
}

TEST_F(RawDevelopmentInWindow, TheSeriesDevelopsInPlace)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    CExposureSeries *series = w.exposureSeries();
    ASSERT_NE(series, nullptr);
    CExposure *master = series->m_pMaster;
    ASSERT_NE(master, nullptr);
    // Three 16-bit values per pixel, so a 100 x 50 image gives 15000. The cast comes first to make
    // the whole product size_t instead of int.
    const size_t values = size_t(master->m_iWidth) * master->m_iHeight * 3;
    // A real copy of the pixels, because the development writes into the master's own buffer and a
    // pointer would follow the change.
    const std::vector<uint16_t> before(master->m_pImage, master->m_pImage + values);
    // Neutral values leave the pixels as they are.
    w.ApplyRawDevelopment(neutralWith(SRawModuleData::eFX_GRAIN, 0.0f));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), master->m_pImage));
    // Sepia changes them.
    w.ApplyRawDevelopment(neutralWith(SRawModuleData::eFX_SEPIA, 1.0f));
    EXPECT_FALSE(std::equal(before.begin(), before.end(), master->m_pImage));
    // The same series object as before: its pixels were developed without the window building a
    // new series.
    EXPECT_EQ(w.exposureSeries(), series);
}
