// The RAW adjustment profile bar: the profile folder read and the camera's
// profile made, the file's hash check, the combo box and the automatic
// choice, the button states, what each action announces, and saving
// (including a save the disk refuses).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_module_content_registry.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/main_window_services.h"
#include "raw/CRawModuleProfileControls.h"
#include "session/session.h"
#include "tests/common/test_env.h"

namespace {

// Runs action once the next modal box is up (boxes are answered, never waited for).
void whenModal(std::function<void()> action)
{
    // The zero timer runs when an event loop next turns, and a modal box runs its own. So this has
    // to be armed before the click that opens the box, because that click does not return until
    // the box is closed. Until a box is up, the action is queued again each time.
    QTimer::singleShot(0, [action] {
        if (QApplication::activeModalWidget())
            action();
        else
            whenModal(action);
    });
}

// Gives each test an empty profile folder, a session and the two records the dialog would own. A
// test writes profile files, lets the bar read them, and then compares the bar's entries, its
// signals and m_dialogRecord, which adopts what the bar announces.
class RawProfileControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder lies under QDir::homePath() and is deleted with all it holds, before and
        // after each test.
        QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively();
        // The test of the failed save puts a plain file where the folder belongs. One left behind
        // by an aborted run would keep the folder from being made.
        QFile::remove(folderPath());
        m_previousServices = GetMainWindowServices();
        MainWindowServices services;
        // Reads m_askQueries when it is called, so a test can switch confirmations on and off
        // midway. It captures the fixture, which is why TearDown has to put the old services back.
        services.alwaysShowSecurityQueries = [this] { return m_askQueries; };
        SetMainWindowServices(services);
        m_previousRegistry = SRawModuleContentRegistry::Instance();
        SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
        // No panel is built here to fill the registry, so the fixture lists the values in use
        // itself: each float value and two of the bool ones.
        registry.activeFloatValues.clear();
        for (int i = 0; i < SRawModuleData::eVALUE_FLOAT_COUNT; ++i)
            registry.activeFloatValues << i;
        registry.activeBoolValues = {SRawModuleData::eDISTORTION_AUTOFIT, SRawModuleData::ePANORAMA_MODE};
        for (int i = 0; i < SRawModuleData::eVALUE_FLOAT_COUNT; ++i)
            m_defaults.SetFloatValue(i, 0.5f);
        // Dialog and defaults start out equal, so a button that lights up later does so because of
        // what the test changed.
        m_dialogRecord = m_defaults;
    }
    void TearDown() override
    {
        // Registry and services are global, so later tests would otherwise run with this fixture's
        // values.
        SRawModuleContentRegistry::Instance() = m_previousRegistry;
        SetMainWindowServices(m_previousServices);
        QFile::remove(folderPath());
        QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively();
    }
    static QString folderPath()
    {
        // The folder's path ends in a slash. Without it the same path can name a plain file.
        QString folder = CRawModuleProfileControls::GetProfileFolder();
        folder.chop(1);
        return folder;
    }
    // A series of one exposure taken with that camera, made the session's.
    void useCamera(const QString &make, const QString &model)
    {
        // Nothing is deleted here: the exposure is handed to the series, and the series to the
        // session.
        auto *series = new CExposureSeries();
        auto *exposure = new CExposure();
        exposure->m_bMaster = true;
        exposure->m_sMake = make;
        exposure->m_sModel = model;
        exposure->m_iIso = 200;
        series->AddExposureDirect(exposure);
        m_session.adoptSeries(series, true);
    }
    // The expected names are taken from the series itself, so the tests do not depend on how make
    // and model are joined.
    QString camera() const { return m_session.series() ? m_session.series()->GetCameraName(true) : "Unknown"; }
    // Writes a valid profile file for name under fileName.
    void writeProfile(const QString &fileName, const QString &name, float shadows)
    {
        SRawModuleProfile profile;
        profile.strFileName = fileName;
        profile.data = m_defaults;
        profile.data.strName = name;
        // The hash is made from the file name, so the profile is accepted only under the name it
        // was written with.
        profile.data.strHash = CRawModuleProfileControls::CalcHash(fileName);
        profile.data.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, shadows);
        // SetUp has removed the folder, so a save must succeed without anyone preparing it. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(profile.Save());
    }
    std::unique_ptr<CRawModuleProfileControls> makeBar()
    {
        auto bar = std::make_unique<CRawModuleProfileControls>(&m_session);
        // The bar keeps the addresses of both records, so a test can change m_dialogRecord
        // directly and UpdateButtons sees the new values.
        bar->SetRecords(&m_dialogRecord, &m_defaults);
        // The dialog adopts what the bar announces.
        QObject::connect(bar.get(), &CRawModuleProfileControls::SigProfileDataSet, bar.get(),
                         [this, b = bar.get()] { m_dialogRecord = b->GetCurrentProfile().data; });
        // The bar is also the context of the connection, so the connection ends with it and the
        // plain pointer in the lambda cannot be used afterwards.
        return bar;
    }

    CSession m_session;
    SRawModuleData m_defaults;
    SRawModuleData m_dialogRecord;
    bool m_askQueries = false;  // confirmations answer yes by themselves
    MainWindowServices m_previousServices;
    SRawModuleContentRegistry m_previousRegistry;
};

// With no file for the camera, ReloadProfiles makes a profile from the defaults, lists it and
// writes it to disk at once, without a save by the user.
TEST_F(RawProfileControls, EmptyFolderGivesTheCamerasProfileWithTheDefaults)
{
    useCamera("Canon", "EOS 5D Mark III");
    auto bar = makeBar();
    bar->ReloadProfiles();
    ASSERT_EQ(bar->GetProfiles().size(), 1);
    const SRawModuleProfile &profile = bar->GetProfiles().first();
    EXPECT_EQ(profile.strFileName, camera() + ".prf");
    EXPECT_EQ(profile.data.strName, camera());
    // Holds although the profile has a name that the defaults were not given: IsEqual compares the
    // settings, not the header.
    EXPECT_TRUE(profile.data.IsEqual(m_defaults));
    EXPECT_EQ(profile.data.iVersionMajor, 1);
    EXPECT_EQ(bar->GetCountLabel()->text(), "Profile (1):");

    const QString path = CRawModuleProfileControls::GetProfileFolder() + profile.strFileName;
    ASSERT_TRUE(QFile::exists(path));
    // Reads the file with plain QSettings, so the stored keys are checked apart from the bar's own
    // reading code.
    QSettings file(path, QSettings::IniFormat);
    EXPECT_EQ(file.value("Header/strHash").toString(), CRawModuleProfileControls::CalcHash(profile.strFileName));
    EXPECT_EQ(file.value("Header/strName").toString(), camera());

    // The hash: 32 lower-case hex digits, depending on the whole file name.
    const QString hash = CRawModuleProfileControls::CalcHash("A.prf");
    EXPECT_EQ(hash.size(), 32);
    EXPECT_EQ(hash, hash.toLower());
    EXPECT_NE(hash, CRawModuleProfileControls::CalcHash("B.prf"));
    EXPECT_EQ(CRawModuleProfileControls::GetProfileFolder(),
              QDir::homePath() + "/Vantix Series/Camera Profiles Vesmor/");

    // No row is current until the dialog shows: every button is off.
    EXPECT_EQ(bar->GetComboBox()->currentIndex(), -1);
    bar->UpdateButtons();
    for (QPushButton *b : {static_cast<QPushButton *>(bar->GetAutoProfileButton()),
                           static_cast<QPushButton *>(bar->GetResetToDefaultsButton()),
                           static_cast<QPushButton *>(bar->GetResetToProfileButton()),
                           static_cast<QPushButton *>(bar->GetSaveButton())})
        EXPECT_FALSE(b->isEnabled());
}

// Characters that cannot stand in a file name are replaced by an underscore, others are kept. So
// "EOS 5D/II" gives "EOS 5D_II", while the brackets and the plus sign of the third case stay.
TEST_F(RawProfileControls, CameraNamesBecomeSafeFileNames)
{
    struct Case
    {
        const char *model;
        const char *part;  // what the file name holds in the model's place
    };
    for (const Case &c : {Case{"EOS 5D/II", "EOS 5D_II"}, Case{"X:T1", "X_T1"}, Case{"A7 (II)+", "A7 (II)+"}}) {
        // Each round starts with an empty folder, otherwise the profile of the round before would
        // be listed as well.
        QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively();
        useCamera("Canon", c.model);
        auto bar = makeBar();
        bar->ReloadProfiles();
        ASSERT_EQ(bar->GetProfiles().size(), 1);
        const QString file = bar->GetProfiles().first().strFileName;
        // Only a part is compared, because the file name also holds the make and the extension.
        EXPECT_TRUE(file.contains(c.part)) << file.toStdString();
        EXPECT_FALSE(file.contains('/') || file.contains(':')) << file.toStdString();
        EXPECT_TRUE(QFile::exists(CRawModuleProfileControls::GetProfileFolder() + file));
    }
    // Without a series the camera is "Unknown".
    QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively();
    CSession empty;
    // This bar gets no records, and reading the profiles must work without them.
    CRawModuleProfileControls bar(&empty);
    bar.ReloadProfiles();
    ASSERT_EQ(bar.GetProfiles().size(), 1);
    EXPECT_EQ(bar.GetProfiles().first().strFileName, "Unknown.prf");
}

TEST_F(RawProfileControls, ACopiedProfileFailsItsHashAndIsLeftOut)
{
    useCamera("Nikon", "D750");
    writeProfile("Mine.prf", "Mine", 0.8f);
    const QString folder = CRawModuleProfileControls::GetProfileFolder();
    // The copy is the same byte for byte, so Copy.prf still holds the hash of "Mine.prf" and no
    // longer fits its own name.
    ASSERT_TRUE(QFile::copy(folder + "Mine.prf", folder + "Copy.prf"));

    auto bar = makeBar();
    // Empties the C output buffer first, so that earlier output does not end up in the captured
    // text.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    bar->ReloadProfiles();
    std::fflush(stdout);
    const std::string log = testing::internal::GetCapturedStdout();
    // The log shows the hash found in the file, which is the one for the original name.
    const size_t reason = log.find("strHash isn't valid: " + CRawModuleProfileControls::CalcHash("Mine.prf").toStdString());
    const size_t skipped = log.find("Profile isn't valid: Copy.prf");
    ASSERT_NE(reason, std::string::npos) << log;
    ASSERT_NE(skipped, std::string::npos) << log;
    // The reason is printed before the line that names the skipped file, so the two can be read
    // together.
    EXPECT_LT(reason, skipped);

    // Mine and the camera's new profile; the copy is not listed.
    ASSERT_EQ(bar->GetProfiles().size(), 2);
    // The file that was read comes first in the list, and the camera's new profile is added behind
    // it.
    EXPECT_EQ(bar->FindProfile("Mine"), 0);
    EXPECT_FLOAT_EQ(*bar->GetProfiles()[0].data.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.8f);
    EXPECT_EQ(bar->GetCountLabel()->text(), "Profile (2):");
    // Rows sorted by name; the camera's row is the auto row.
    QStringList rows;
    for (int i = 0; i < bar->GetComboBox()->count(); ++i)
        rows << bar->GetComboBox()->itemText(i);
    QStringList sorted = {"Mine", camera()};
    // The camera's name may sort before or after "Mine", so the expected order is worked out and
    // not written down.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rows, sorted);
    // The auto row is a row of the sorted combo box, not an index into the profile list, which has
    // its own order.
    EXPECT_EQ(bar->GetComboBox()->itemText(bar->GetAutoProfileRow()), camera());
}

// A row carries just the profile's name, and a selection looks the profile up by that name. With
// two files called "Studio" both rows therefore lead to the first one, A.prf.
TEST_F(RawProfileControls, TwoFilesOfOneNameBothSelectTheFirst)
{
    useCamera("Sony", "A7");
    writeProfile("A.prf", "Studio", 0.25f);
    writeProfile("B.prf", "Studio", 0.75f);
    auto bar = makeBar();
    bar->ReloadProfiles();
    // The two written files and the camera's own profile.
    ASSERT_EQ(bar->GetProfiles().size(), 3);
    QList<int> studioRows;
    for (int i = 0; i < bar->GetComboBox()->count(); ++i)
        if (bar->GetComboBox()->itemText(i) == "Studio")
            studioRows << i;
    ASSERT_EQ(studioRows.size(), 2);
    for (int row : studioRows) {
        bar->GetComboBox()->setCurrentIndex(row);
        EXPECT_EQ(bar->GetCurrentProfile().strFileName, "A.prf");
        // The value went the whole way: the row was selected, the bar announced the profile, and
        // the dialog's record took it over.
        EXPECT_FLOAT_EQ(*m_dialogRecord.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.25f);
    }
}

TEST_F(RawProfileControls, AutoProfileButtonAfterOpeningAndAfterAnotherChoice)
{
    useCamera("Pentax", "K-1");
    writeProfile("Other.prf", "Other", 0.9f);
    auto bar = makeBar();
    bar->ReloadProfiles();
    QSignalSpy announced(bar.get(), &CRawModuleProfileControls::SigProfileDataSet);
    // The camera's profile was just made from the defaults, so after this choice the record equals
    // the profile and the defaults alike, and the buttons for both stay off.
    bar->SelectAutoProfile();
    bar->UpdateButtons();
    EXPECT_EQ(bar->GetComboBox()->currentIndex(), bar->GetAutoProfileRow());
    EXPECT_EQ(bar->GetCurrentProfile().data.strName, camera());
    EXPECT_FALSE(bar->GetAutoProfileButton()->isEnabled());
    EXPECT_FALSE(bar->GetSaveButton()->isEnabled());           // the record is the profile's
    EXPECT_FALSE(bar->GetResetToDefaultsButton()->isEnabled());  // and the defaults
    // Selecting recomputes the images and opens the changed groups.
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0], QVariantList({true, true}));
    // An auto row that is current already changes nothing.
    bar->SelectAutoProfile();
    EXPECT_EQ(announced.size(), 1);

    const int other = bar->GetComboBox()->findText("Other");
    bar->GetComboBox()->setCurrentIndex(other);
    bar->UpdateButtons();
    // The button is on whenever a row other than the auto row is current.
    EXPECT_TRUE(bar->GetAutoProfileButton()->isEnabled());
    // The record now holds 0.9 where the defaults have 0.5.
    EXPECT_TRUE(bar->GetResetToDefaultsButton()->isEnabled());
    EXPECT_FLOAT_EQ(*m_dialogRecord.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.9f);
    bar->GetAutoProfileButton()->click();
    EXPECT_EQ(bar->GetComboBox()->currentIndex(), bar->GetAutoProfileRow());
    EXPECT_FLOAT_EQ(*m_dialogRecord.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.5f);

    // An unknown row announces the defaults.
    bar->OnProfileSelected(99);
    EXPECT_EQ(bar->GetCurrentProfile().strFileName, "___EMPTY___");
    EXPECT_TRUE(bar->GetCurrentProfile().data.IsEqual(m_defaults));

    // The reset-to-defaults button is the dialog's to answer.
    QSignalSpy reset(bar.get(), &CRawModuleProfileControls::SigResetToDefaults);
    // Makes the record differ from the defaults again, since a disabled button would swallow the
    // click below.
    bar->GetComboBox()->setCurrentIndex(other);
    bar->UpdateButtons();
    bar->GetResetToDefaultsButton()->click();
    // The bar just passes the request on.
    EXPECT_EQ(reset.size(), 1);
}

TEST_F(RawProfileControls, SelectAnnouncesSevenSaveAnnouncesFourAndTheFileHoldsTheValues)
{
    useCamera("Olympus", "E-M1");
    auto bar = makeBar();
    bar->ReloadProfiles();
    bar->SelectAutoProfile();
    QSignalSpy announced(bar.get(), &CRawModuleProfileControls::SigProfileDataSet);

    // Changes the record behind the bar's back, as the dialog's sliders do. The buttons follow at
    // the next UpdateButtons.
    m_dialogRecord.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.7f);
    bar->UpdateButtons();
    EXPECT_TRUE(bar->GetSaveButton()->isEnabled());
    EXPECT_TRUE(bar->GetResetToProfileButton()->isEnabled());

    // Reset to profile: asked, then the stored values again.
    m_askQueries = true;
    int asked = 0;
    whenModal([&asked] {
        ++asked;
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The box is answered by the button's text, so the order of its buttons does not matter.
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "Nein")
                b->click();
    });
    bar->GetResetToProfileButton()->click();
    // Shows that the box really appeared; without it the empty spy below would prove nothing.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(announced.size(), 0);  // "Nein": nothing
    m_askQueries = false;
    // With the queries off the confirmation answers yes by itself, so no box has to be served.
    bar->GetResetToProfileButton()->click();
    ASSERT_EQ(announced.size(), 1);
    // takeFirst also empties the spy, so the count after saving starts from zero.
    EXPECT_EQ(announced.takeFirst(), QVariantList({true, true}));
    EXPECT_FLOAT_EQ(*m_dialogRecord.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.5f);

    m_dialogRecord.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.7f);
    bar->GetSaveButton()->click();
    ASSERT_EQ(announced.size(), 1);
    // Both flags are false, unlike after a selection: the dialog already shows the values that
    // were saved, so there is nothing to recompute or open.
    EXPECT_EQ(announced.takeFirst(), QVariantList({false, false}));
    bar->UpdateButtons();
    EXPECT_FALSE(bar->GetSaveButton()->isEnabled());
    const int index = bar->FindProfile(camera());
    // Saving updates the entry in the list too, not just the file.
    EXPECT_FLOAT_EQ(*bar->GetProfiles()[index].data.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.7f);

    // A new opening reads the saved value back from the file.
    m_dialogRecord = m_defaults;
    // The record is back at the defaults by now, so the 0.7 found below can only come from the
    // file.
    bar->ReloadProfiles();
    bar->SelectAutoProfile();
    EXPECT_FLOAT_EQ(*m_dialogRecord.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.7f);
    // The camera's file is found again, so no second profile is made for it.
    EXPECT_EQ(bar->GetProfiles().size(), 1);
}

TEST_F(RawProfileControls, UnreadableValuesTakeTheDefaults)
{
    useCamera("Leica", "M9");
    // Starts at 0.3, so a result of 0.5 is clearly the default and not a value left over from the
    // file.
    writeProfile("Odd.prf", "Odd", 0.3f);
    const QString path = CRawModuleProfileControls::GetProfileFolder() + "Odd.prf";
    const QString shadows = "Param/" + SRawModuleData::GetFloatName(SRawModuleData::eEXPOSE_SHADOWS);
    const QString gamma = "Param/" + SRawModuleData::GetFloatName(SRawModuleData::eEXPOSE_GAMMA);
    const QString contrast = "Param/" + SRawModuleData::GetFloatName(SRawModuleData::eEXPOSE_CONTRAST);
    {
        // The block closes the settings object before the bar opens the same file. The header is
        // not touched, so the hash still fits and the profile is listed.
        QSettings file(path, QSettings::IniFormat);
        // Qt reads "nan" and "inf" as numbers without an error, so a successful conversion is not
        // enough and the value must also be finite. "viel" is the case where the conversion itself
        // fails.
        file.setValue(shadows, "nan");
        file.setValue(gamma, "inf");
        file.setValue(contrast, "viel");
        file.sync();
    }
    auto bar = makeBar();
    bar->ReloadProfiles();
    const int index = bar->FindProfile("Odd");
    ASSERT_GE(index, 0);
    const SRawModuleData &data = bar->GetProfiles()[index].data;
    for (int value : {int(SRawModuleData::eEXPOSE_SHADOWS), int(SRawModuleData::eEXPOSE_GAMMA),
                      int(SRawModuleData::eEXPOSE_CONTRAST)}) {
        // The value must be present, not merely skipped while reading.
        ASSERT_TRUE(data.GetFloatValue(value));
        EXPECT_FLOAT_EQ(*data.GetFloatValue(value), 0.5f) << value;
    }
}

TEST_F(RawProfileControls, AFailedSaveSaysSoAndKeepsEntryAndButton)
{
    useCamera("Fujifilm", "X-T2");
    auto bar = makeBar();
    bar->ReloadProfiles();
    bar->SelectAutoProfile();
    const QString file = bar->GetCurrentProfile().strFileName;
    const QString path = CRawModuleProfileControls::GetProfileFolder() + file;
    QFile stored(path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Kept to put the file back later and to compare its bytes after the second failure.
    const QByteArray before = stored.readAll();
    stored.close();

    // The folder cannot take a file: a plain file stands in its place.
    ASSERT_TRUE(QDir(CRawModuleProfileControls::GetProfileFolder()).removeRecursively());
    // While this file has the folder's path, neither the folder nor a profile in it can be
    // created.
    QFile blocker(folderPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QSignalSpy announced(bar.get(), &CRawModuleProfileControls::SigProfileDataSet);
    m_dialogRecord.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);
    bar->UpdateButtons();
    // Ends the test early if the button is off: the click would then open no box for whenModal to
    // answer.
    ASSERT_TRUE(bar->GetSaveButton()->isEnabled());
    QString warning;
    whenModal([&warning] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The text is copied out first, because the box may be gone once its button is clicked.
        warning = box->text();
        box->buttons().first()->click();
    });
    bar->GetSaveButton()->click();
    EXPECT_TRUE(warning.contains(file)) << warning.toStdString();
    // After a failure nothing is announced, and both the current profile and its list entry keep
    // the old 0.5. They change only once the file is written.
    EXPECT_EQ(announced.size(), 0);
    EXPECT_FLOAT_EQ(*bar->GetCurrentProfile().data.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS), 0.5f);
    EXPECT_FLOAT_EQ(*bar->GetProfiles()[bar->FindProfile(camera())].data.GetFloatValue(
                        SRawModuleData::eEXPOSE_SHADOWS),
                    0.5f);
    bar->UpdateButtons();
    // The record's 0.9 still differs from the stored 0.5, so the user can try again.
    EXPECT_TRUE(bar->GetSaveButton()->isEnabled());

    // A disk that refuses the bytes keeps the old file whole.
    QFile::remove(folderPath());
    ASSERT_TRUE(QDir().mkpath(CRawModuleProfileControls::GetProfileFolder()));
    // Rebuilds the profile file from the saved bytes, since it was deleted with the folder.
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(before);
    stored.close();
    // A copy, so the bar's own entry is not changed by what follows.
    SRawModuleProfile profile = bar->GetCurrentProfile();
    profile.data.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);
    // Half the old file's size is too little for the new one, so the write breaks off partway.
    // Writing straight over the old file would leave it cut short at this point.
    const int result = TestEnv::runWithFileSizeLimit(before.size() / 2, [&profile] { return profile.Save() ? 1 : 0; });
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), before);

    // A cleared entry writes nothing.
    SRawModuleProfile cleared;
    // A default profile names no file, so there is nowhere to save it.
    EXPECT_FALSE(cleared.Save());
}

TEST_F(RawProfileControls, ButtonsShowTheThemesPicturesAndRichToolTips)
{
    // Theme name and search paths belong to the whole application and are put back at the end.
    const QString oldTheme = QIcon::themeName();
    const QStringList oldPaths = QIcon::themeSearchPaths();
    // The program's own resources are searched first, with the old paths kept behind them.
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + oldPaths);
    QIcon::setThemeName(QStringLiteral("silk"));
    {
        // Built after the theme is set, so that its buttons find their icons, and destroyed before
        // the old theme returns.
        CRawModuleProfileControls bar(&m_session);
        for (GUI::CPushButton *b : {bar.GetAutoProfileButton(), bar.GetResetToDefaultsButton(),
                                    bar.GetResetToProfileButton(), bar.GetSaveButton()}) {
            // An icon that was not found has no sizes to offer.
            EXPECT_FALSE(b->icon().availableSizes().isEmpty()) << b->objectName().toStdString();
            EXPECT_EQ(b->size(), QSize(22, 22));
            EXPECT_TRUE(b->toolTip().startsWith("<H4><p>tooltip Raw Adjust Window "));
            EXPECT_TRUE(b->toolTip().endsWith("</p></H4><p></p>"));
        }
        EXPECT_EQ(bar.GetComboBox()->maxVisibleItems(), 30);
        EXPECT_EQ(bar.objectName(), "GlobalFrame");
    }
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
}

} // namespace
