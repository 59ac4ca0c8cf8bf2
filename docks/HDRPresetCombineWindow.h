// The preset combination: a new user preset that runs the operators of one
// preset of the presets dock followed by those of another, shown as three
// thumbnails and saved as a tile of the dock when the user names it.
#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "gui/HDRInfoDialog.h"

class CPostProcessing;
class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class IDockHost;
class QPushButton;
class QTabWidget;

namespace GUI {
class CComboBox;
}

class HDRPresetCombineWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    // dock: the source of the presets and the receiver of the new tile (not
    // owned); host: computes the thumbnails and styles the buttons (may be null).
    HDRPresetCombineWindow(QWidget *parent, HDRPresetsDockWidget *dock, IDockHost *host = nullptr);
    ~HDRPresetCombineWindow() override;

    GUI::CComboBox *comboA() const { return m_pComboA; }
    GUI::CComboBox *comboB() const { return m_pComboB; }
    HDRPresetGroupBox *resultTile() const { return m_pResultTile; }
    QPushButton *combineButton() const { return m_pCombineButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }
    // The user preset file the result becomes: chosen when the window shows,
    // chosen again when the user confirms (the result waits in a scratch file).
    QString newPresetPath() const { return m_sNewPresetPath; }

    // Asks for the new preset's name (tests put their answer here: false
    // cancels, true takes the text).
    static std::function<bool(QWidget *parent, QString *name)> s_askName;

public slots:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    void presetSelected(int);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString tempPath(const char *name) const;
    void removeWorkFiles();

    HDRPresetsDockWidget *m_pDock = nullptr;  // not owned
    IDockHost *m_pHost = nullptr;             // not owned
    QPushButton *m_pCombineButton = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    GUI::CComboBox *m_pComboA = nullptr;
    GUI::CComboBox *m_pComboB = nullptr;
    HDRPresetGroupBox *m_pTileA = nullptr;
    HDRPresetGroupBox *m_pTileB = nullptr;
    HDRPresetGroupBox *m_pResultTile = nullptr;
    // The chains the three tiles show: A, B and the result.
    std::unique_ptr<CPostProcessing> m_pChains[3];
    QString m_sNewPresetPath;
    QString m_sInfoTextBefore;
};
