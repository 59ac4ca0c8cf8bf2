// The profile bar of the RAW adjustment dialog and the profile entries.
#include "raw/CRawModuleProfileControls.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "engine/helper_types.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/HDRMessageBox.h"
#include "gui/drawing_helpers.h"
#include "gui/security_query.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "platform/ini_writer.h"
#include "session/session.h"

namespace {

// Camera profiles lie as INI files in one folder; the code here mirrors them into a list, offers
// them sorted in a combo box and keeps a copy of the chosen one as the current profile.
// SetRecords() belongs before ReloadProfiles(), since the defaults record is handed to every file
// that is read. Reloading leaves no row chosen; choosing one copies its entry and emits
// SigProfileDataSet, after which the dialog can read the current profile. Saving runs the other
// way, from the dialog's record to the file, then to the copy and the list. UpdateButtons() runs
// here only from the constructor, so the owner calls it after changes.
const char kEmpty[] = "___EMPTY___";
// Mixed into every profile hash, so that a hash cannot be made from the file
// name alone.
const char kHashSalt[] = "tVx7pRf3";

// The parent owns the button through Qt's object tree, so the returned pointer must not be deleted
// by the caller.
GUI::CPushButton *makeButton(QWidget *parent, const char *icon, const QString &tip, const char *name)
{
    auto *button = new GUI::CPushButton(parent);
    button->setFixedSize(22, 22);
    button->setIcon(GUI::ThemeIcon(icon));
    button->setToolTip(GUI::ToolTipText(tip));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// ---- SRawModuleProfile -----------------------------------------------------------------------

void SRawModuleProfile::Clear()
{
    strFileName = QLatin1String(kEmpty);
    data.Reset();
}

bool SRawModuleProfile::Save() const
{
    // A cleared entry carries the marker text as its file name; without this test it would be
    // written as a file of that name.
    if (strFileName.isEmpty() || strFileName == QLatin1String(kEmpty))
        return false;
    const QString folder = CRawModuleProfileControls::GetProfileFolder();
    // mkpath() also succeeds when the folder exists already, so this branch means that it really
    // could not be made.
    if (!QDir().mkpath(folder)) {
        std::printf("SRawModuleProfile::Save() -> Folder can't be created: %s\n", qPrintable(folder));
        return false;
    }
    QString why;
    // The record stores itself into the QSettings that the callback receives. The reason for a
    // failure goes to the log line alone; the caller just gets false.
    const bool written =
        WriteIniAtomically(folder + strFileName, [this](QSettings &settings) { data.Store(&settings); }, &why);
    if (!written)
        std::printf("SRawModuleProfile::Save() -> File can't be written: %s (%s)\n",
                    qPrintable(folder + strFileName), qPrintable(why));
    return written;
}

// ---- CRawModuleProfileControls -----------------------------------------------------------------

CRawModuleProfileControls::CRawModuleProfileControls(CSession *session, QWidget *parent)
    : GUI::CGlobalSectionFrame(parent), m_pSession(session)
{
    m_lstProfiles.reserve(256);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    m_pLayout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout();
    m_pLayout->addLayout(row);

    m_pCountLabel = new QLabel(tr("Profile (%1):").arg(0), this);
    m_pAutoProfileButton = makeButton(this, "AutoProfile", tr("tooltip Raw Adjust Window Set Auto Profile"),
                                      "profile_auto_button");
    m_pResetToDefaultsButton = makeButton(this, "RAWunbearbeitet", tr("tooltip Raw Adjust Window Reset To Defaults"),
                                          "profile_defaults_button");
    m_pResetToProfileButton = makeButton(this, "Reset", tr("tooltip Raw Adjust Window Reset To Profile"),
                                         "profile_reset_button");
    m_pSaveButton = makeButton(this, "Save", tr("tooltip Raw Adjust Window Save Profile"), "profile_save_button");

    m_pProfileComboBox = new GUI::CComboBox(this);
    m_pProfileComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pProfileComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pProfileComboBox->setMaxVisibleItems(30);
    m_pProfileComboBox->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window List Of Profiles")));

    row->addItem(new QSpacerItem(10, 33, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_pCountLabel);
    row->addSpacing(GUI::LayoutSpacing(11));
    row->addWidget(m_pResetToDefaultsButton);
    row->addWidget(m_pResetToProfileButton);
    row->addWidget(m_pProfileComboBox);
    row->addWidget(m_pSaveButton);
    row->addSpacing(GUI::LayoutSpacing(44));
    row->addWidget(m_pAutoProfileButton);
    row->addItem(new QSpacerItem(10, 33, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Signal to signal: no question is asked here, unlike the reset to the profile, which asks in
    // its own slot.
    connect(m_pResetToDefaultsButton, &QPushButton::clicked, this, &CRawModuleProfileControls::SigResetToDefaults);
    connect(m_pResetToProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnResetToProfile);
    connect(m_pProfileComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CRawModuleProfileControls::OnProfileSelected);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    connect(m_pAutoProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSetAutoProfile);

    // The combo box is still empty, so this switches all four buttons off and returns before it
    // compares any records.
    UpdateButtons();
}

CRawModuleProfileControls::~CRawModuleProfileControls() = default;

// Only the pointers are kept, so later changes to either record show up in the next comparison or
// save without another call.
void CRawModuleProfileControls::SetRecords(const SRawModuleData *dialogRecord, const SRawModuleData *defaults)
{
    m_pDialogRecord = dialogRecord;
    m_pDefaults = defaults;
}

const SRawModuleData &CRawModuleProfileControls::defaultsRecord() const
{
    return m_pDefaults ? *m_pDefaults : m_sFallback;
}

const SRawModuleData &CRawModuleProfileControls::dialogRecord() const
{
    return m_pDialogRecord ? *m_pDialogRecord : m_sFallback;
}

// The path ends in a slash because callers append the bare file name to it.
QString CRawModuleProfileControls::GetProfileFolder()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral("Vantix Series") + QStringLiteral("/") +
           QStringLiteral("Camera Profiles Vesmor") + QStringLiteral("/");
}

// MD5 over the UTF-8 file name, extension included, followed by the salt. A renamed file therefore
// no longer has the hash that was stored in it.
QString CRawModuleProfileControls::CalcHash(const QString &fileName)
{
    const QByteArray bytes = fileName.toUtf8() + QByteArray(kHashSalt);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The comparison is exact and case-sensitive. The first match wins, and -1 means that no entry has
// the name.
int CRawModuleProfileControls::FindProfile(const QString &name) const
{
    for (int i = 0; i < m_lstProfiles.size(); ++i)
        if (m_lstProfiles[i].data.strName == name)
            return i;
    return -1;
}

// Without a session or a series the name is "Unknown", and ReloadProfiles() then treats that like
// any camera name, down to a file "Unknown.prf".
QString CRawModuleProfileControls::currentCameraName() const
{
    const CExposureSeries *series = m_pSession ? m_pSession->series() : nullptr;
    return series ? series->GetCameraName(true) : QStringLiteral("Unknown");
}

void CRawModuleProfileControls::ReloadProfiles()
{
    // The old selection and automatic row refer to the list that is about to be replaced, so both
    // are dropped first.
    m_sCurrentProfile.Clear();
    m_iAutoProfile = -1;
    const QString camera = currentCameraName();
    m_lstProfiles.clear();

    const QString folder = GetProfileFolder();
    // Sorted by name, so that the first of two files naming one camera is
    // the same on every file system.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*") + QStringLiteral(".prf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        QSettings settings(folder + file, QSettings::IniFormat);
        SRawModuleProfile profile;
        profile.strFileName = file;
        // The defaults record goes along to supply values that the file does not hold.
        profile.data.Restore(&settings, &defaultsRecord());
        // The expected hash comes from the name on disk, not from the file's content. A rejected
        // file is logged and left out, but stays in the folder.
        if (profile.data.IsValid(CalcHash(file)))
            m_lstProfiles.append(profile);
        else
            std::printf("Profile isn't valid: %s\n", qPrintable(file));
    }

    // This runs after the folder was read, so a valid stored profile of the camera is never
    // replaced by fresh defaults.
    if (FindProfile(camera) < 0) {
        SRawModuleProfile profile;
        profile.strFileName = camera + QStringLiteral(".prf");
        profile.data = defaultsRecord();
        profile.data.strName = camera;
        // The hash is made from the full file name with ".prf", just as the check above computes
        // it; otherwise the new file would be refused at the next reload.
        profile.data.strHash = CalcHash(profile.strFileName);
        profile.Save();  // listed even when the folder cannot take it
        m_lstProfiles.append(profile);
    }

    m_pCountLabel->setText(tr("Profile (%1):").arg(m_lstProfiles.size()));

    QStringList names;
    for (const SRawModuleProfile &profile : m_lstProfiles)
        names << profile.data.strName;
    // QString's own order compares code units, so upper-case names come before lower-case ones.
    std::sort(names.begin(), names.end());

    {
        // Filling an empty combo box makes Qt select the first row. The blocker keeps that from
        // running OnProfileSelected() and changing the dialog's values.
        const QSignalBlocker blocker(m_pProfileComboBox);
        m_pProfileComboBox->clear();
        for (const QString &name : names) {
            const int index = FindProfile(name);
            if (!Helper::IsValidIndex(index, int(m_lstProfiles.size())))
                continue;
            // The item data is the position in m_lstProfiles, not the row. If the list holds "B"
            // at 0 and "A" at 1, row 0 shows "A" with data 1.
            m_pProfileComboBox->addItem(QIcon(), name, index);
            if (name == camera)
                m_iAutoProfile = m_pProfileComboBox->count() - 1;
        }
        // Undoes Qt's automatic choice. From -1, a later SelectAutoProfile() is a real change of
        // row and so emits the signal.
        m_pProfileComboBox->setCurrentIndex(-1);
    }
}

void CRawModuleProfileControls::UpdateButtons()
{
    const int row = m_pProfileComboBox->currentIndex();
    // Without a chosen row there is nothing to compare with or to save into.
    if (!Helper::IsValidIndex(row, m_pProfileComboBox->count())) {
        m_pAutoProfileButton->setEnabled(false);
        m_pResetToDefaultsButton->setEnabled(false);
        m_pResetToProfileButton->setEnabled(false);
        m_pSaveButton->setEnabled(false);
        return;
    }
    const SRawModuleData &record = dialogRecord();
    // One comparison drives two buttons: with no difference, neither resetting to the profile nor
    // saving it would change anything.
    const bool differsFromProfile = !record.IsEqual(m_sCurrentProfile.data);
    m_pResetToDefaultsButton->setEnabled(!record.IsEqual(defaultsRecord()));
    m_pResetToProfileButton->setEnabled(differsFromProfile);
    m_pSaveButton->setEnabled(differsFromProfile);
    // With the automatic row at 2, the button is on for row 0 and off for row 2, where it would do
    // nothing.
    m_pAutoProfileButton->setEnabled(Helper::IsValidIndex(m_iAutoProfile, m_pProfileComboBox->count()) &&
                                     m_iAutoProfile != row);
}

void CRawModuleProfileControls::SelectAutoProfile()
{
    OnSetAutoProfile();
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    // Goes through the combo box, so OnProfileSelected() does the work. If the row is current
    // already, Qt emits nothing and the dialog's values stay.
    if (Helper::IsValidIndex(m_iAutoProfile, m_pProfileComboBox->count()))
        m_pProfileComboBox->setCurrentIndex(m_iAutoProfile);
}

void CRawModuleProfileControls::OnProfileSelected(int row)
{
    m_sCurrentProfile.Clear();
    // Defaults come first, so an invalid row or item data leaves a usable record under the cleared
    // file name, which Save() refuses.
    m_sCurrentProfile.data = defaultsRecord();
    if (Helper::IsValidIndex(row, m_pProfileComboBox->count())) {
        bool ok = false;
        const int index = m_pProfileComboBox->itemData(row, Qt::UserRole).toInt(&ok);
        if (ok && Helper::IsValidIndex(index, int(m_lstProfiles.size())))
            m_sCurrentProfile = m_lstProfiles[index];
    }
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnResetToProfile()
{
    // The file is not read again; the dialog is told to adopt the copy made when the profile was
    // chosen or last saved.
    if (GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                           tr("Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?"), tr("Ja"),
                           tr("Nein"), true, true))
        emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSaveProfile()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen speichern"), tr("Sollen die Einstellungen gespeichert werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // Works on a copy, so that a failed write leaves the current profile untouched. The file name
    // is kept from it.
    SRawModuleProfile saved = m_sCurrentProfile;
    // Replaces the whole record, name and hash included, so the dialog's record has to carry those
    // of the current profile.
    saved.data = dialogRecord();
    if (!saved.Save()) {
        // Nothing was kept: the entry and the buttons stay as they were, so
        // the user can try again.
        HDRMessageBox box(this, QMessageBox::Warning, tr("Einstellungen speichern"),
                          tr("Das Profil konnte nicht gespeichert werden:\n%1")
                              .arg(QDir::toNativeSeparators(GetProfileFolder() + saved.strFileName)),
                          QString(), tr("OK"));
        // The path may hold characters that Qt would otherwise take for markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    m_sCurrentProfile = saved;
    // Brings the list up to date as well; otherwise choosing this row again would return the
    // values from before the save.
    const int index = FindProfile(m_sCurrentProfile.data.strName);
    if (Helper::IsValidIndex(index, int(m_lstProfiles.size())))
        m_lstProfiles[index] = m_sCurrentProfile;
    // The dialog shows these values already, so neither opening groups nor recomputing images is
    // asked for.
    emit SigProfileDataSet(false, false);
}
