// The profile bar of the RAW adjustment dialog: per camera a stored record
// (a ".prf" INI file in "~/Vantix Series/Camera Profiles Vesmor/"), listed in
// a combo box; choosing, re-reading and saving a profile, and the automatic
// choice of the current camera's own profile. The bar never edits the
// dialog's record itself: it announces its current entry through
// SigProfileDataSet and the dialog adopts it. GUI thread only.
#pragma once

#include <QList>
#include <QString>

#include "exposure/raw_module_data.h"
#include "gui/section_frames.h"

class CSession;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
namespace GUI {
class CComboBox;
class CPushButton;
}

// One profile: its file inside the profile folder and its stored record.
struct SRawModuleProfile
{
    QString strFileName;  // with ".prf"; "___EMPTY___" when cleared
    SRawModuleData data;

    SRawModuleProfile() { Clear(); }
    void Clear();
    // Writes the record into the profile folder's file strFileName (the
    // folder is created first). False, with nothing written, for a cleared
    // entry or when the file could not be written; an old file then stays as
    // it was.
    bool Save() const;
};

class CRawModuleProfileControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // The session gives the current series, whose camera names the
    // automatic profile.
    explicit CRawModuleProfileControls(CSession *session, QWidget *parent = nullptr);
    ~CRawModuleProfileControls() override;

    // The dialog's record (saved into the current profile, compared for the
    // button states) and the controls' defaults record (new profiles, values
    // missing in a file). Both must outlive the bar; without them a freshly
    // reset record stands in.
    void SetRecords(const SRawModuleData *dialogRecord, const SRawModuleData *defaults);

    // Re-reads the profile folder, creates the current camera's profile when
    // it has none, and rebuilds the combo box (no row current).
    void ReloadProfiles();
    void UpdateButtons();
    void SelectAutoProfile();

    // The profile whose values the dialog adopted last.
    const SRawModuleProfile &GetCurrentProfile() const { return m_sCurrentProfile; }
    const QList<SRawModuleProfile> &GetProfiles() const { return m_lstProfiles; }
    int GetAutoProfileRow() const { return m_iAutoProfile; }

    // "~/Vantix Series/Camera Profiles Vesmor/".
    static QString GetProfileFolder();
    // 32 lower-case hex digits proving that a file carries its own name.
    static QString CalcHash(const QString &fileName);
    int FindProfile(const QString &name) const;

    GUI::CComboBox *GetComboBox() const { return m_pProfileComboBox; }
    GUI::CPushButton *GetAutoProfileButton() const { return m_pAutoProfileButton; }
    GUI::CPushButton *GetResetToDefaultsButton() const { return m_pResetToDefaultsButton; }
    GUI::CPushButton *GetResetToProfileButton() const { return m_pResetToProfileButton; }
    GUI::CPushButton *GetSaveButton() const { return m_pSaveButton; }
    QLabel *GetCountLabel() const { return m_pCountLabel; }

signals:
    // (open the groups with changed values, recompute the images)
    void SigProfileDataSet(bool openModifiedGroups, bool updateImages);
    // The reset-to-defaults button was clicked; the dialog asks and resets.
    void SigResetToDefaults();

public slots:
    void OnSetAutoProfile();
    void OnProfileSelected(int row);
    void OnResetToProfile();
    void OnSaveProfile();

private:
    QString currentCameraName() const;
    const SRawModuleData &defaultsRecord() const;
    const SRawModuleData &dialogRecord() const;

    int m_iAutoProfile = -1;
    QVBoxLayout *m_pLayout = nullptr;
    QLabel *m_pCountLabel = nullptr;
    GUI::CPushButton *m_pAutoProfileButton = nullptr;
    GUI::CPushButton *m_pResetToDefaultsButton = nullptr;
    GUI::CPushButton *m_pResetToProfileButton = nullptr;
    GUI::CPushButton *m_pSaveButton = nullptr;
    GUI::CComboBox *m_pProfileComboBox = nullptr;
    SRawModuleProfile m_sCurrentProfile;
    QList<SRawModuleProfile> m_lstProfiles;

    CSession *m_pSession = nullptr;
    const SRawModuleData *m_pDialogRecord = nullptr;
    const SRawModuleData *m_pDefaults = nullptr;
    SRawModuleData m_sFallback;  // stands in for a record not handed over
};
