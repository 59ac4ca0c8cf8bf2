// The selective painter's texture selector: the 64 textures of the painting
// set (texture slots 800 to 863) as an 8 x 8 grid of cells, with import,
// export and delete per cell and load, save and reset of the whole set as a
// texture database. Also the texture library and image input services of the
// main window the painter uses, installed once at start-up.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QPushButton;
class CSePa_Selector;
class CSePa_TextureThumbnail;

namespace GUI {
class CPushButtonHideCapsule;
} // namespace GUI

// What the painter needs of the main window's texture library and image
// input. Results: 0 success, -8 no file chosen, -11 cancelled by the user,
// anything else a failure. An empty path lets the main window ask for one.
// Every service answers "not there" (false, -1, empty) while not installed.
struct SSePa_LibraryServices
{
    std::function<bool(int slot)> textureSetFileExists;
    std::function<int(int slot)> removeTextureSetFile;
    std::function<int()> removeAllTextureSetFiles;
    std::function<void()> reloadTextureSet;
    std::function<int(const QString &path)> saveTextureDatabase;
    std::function<int(const QString &path)> loadTextureDatabase;
    std::function<int(const QString &path, int slot)> createTextureFromImage;
    std::function<int(const QString &path, int slot)> saveTextureAsImage;
    std::function<QString()> getOpenImageFileName;
    // 0 ok, -1 unreadable, -2 no target, -7 no size, -8 no path; the file's
    // own size goes to the two outputs.
    std::function<int(const QString &path, int width, int height, quint16 *target, int *fileWidth, int *fileHeight,
                      bool showProgress)>
        loadImageScaledRGB48;
};

// Replaces every service (GUI thread, at start-up or in tests).
void SePa_SetLibraryServices(const SSePa_LibraryServices &services);
const SSePa_LibraryServices &SePa_GetLibraryServices();

// Result codes of the library that mean "the user chose nothing".
bool SePa_IsCancelResult(int result);

// Tells the user that an action failed: a warning box over parent. Tests
// take the title and text in the seam instead.
void SePa_ShowFailure(QWidget *parent, const QString &title, const QString &text);
extern std::function<void(const QString &title, const QString &text)> g_SePa_FailureSeam; // tests only, GUI thread

// The load, save and reset buttons of the set, folded behind one button.
class CSePa_TextureDatabaseControls : public QWidget
{
    Q_OBJECT
public:
    explicit CSePa_TextureDatabaseControls(CSePa_Selector *selector);

    void UpdateSetControls();
    bool SetControlsShown() const { return m_bSetControlsShown; }
    QPushButton *DatabaseButton() const { return m_pDatabaseButton; }
    // 0 load, 1 save, 2 reset.
    QPushButton *SetButton(int which) const;
    GUI::CPushButtonHideCapsule *Capsule(int which) const;

public slots:
    void OnShowSetControls();
    void OnHideSetControls();

protected:
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CSePa_Selector *m_pSelector; // not owned
    bool m_bSetControlsShown = false;
    QPushButton *m_pDatabaseButton = nullptr;
    GUI::CPushButtonHideCapsule *m_apCapsules[3] = {};
    QPushButton *m_apButtons[3] = {};

    void ShowSetControls(bool show);
};

class CSePa_TextureGeneralControls : public QWidget
{
    Q_OBJECT
public:
    explicit CSePa_TextureGeneralControls(CSePa_Selector *selector);
    QPushButton *CloseButton() const { return m_pCloseButton; }

private:
    CSePa_Selector *m_pSelector; // not owned
    QPushButton *m_pCloseButton = nullptr;
};

class CSePa_Selector : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstSlot = 800;
    static constexpr int kSlotCount = 64;

    explicit CSePa_Selector(QWidget *parent = nullptr);

    // Cell side from the selector's size (room kept for the bottom bar).
    void UpdateThumbnailSizes();
    // Every cell from the set files as they are now, the opener's slot framed.
    void Refresh();
    // Hides the overlay buttons of every cell.
    void ResetThumbnails();

    void SetSelectedSlot(int slot) { m_iSelectedSlot = slot; }
    int SelectedSlot() const { return m_iSelectedSlot; }
    bool AnySlotUsed() const { return m_bAnySlotUsed; }
    int CellCount() const { return int(m_Thumbnails.size()); }
    CSePa_TextureThumbnail *Cell(int index) const;
    CSePa_TextureDatabaseControls *DatabaseControls() const { return m_pDatabaseControls; }
    CSePa_TextureGeneralControls *GeneralControls() const { return m_pGeneralControls; }

signals:
    void SigTextureSelect(int slot);
    void SigClose();

public slots:
    void OnTextureSelect(int index);
    void OnTextureLoad(int index);
    void OnTextureSave(int index);
    void OnTextureDelete(int index);
    void OnLoadSet();
    void OnSaveSet();
    void OnResetSet();
    void OnClose();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int m_iRows = 8;
    int m_iColumns = 8;
    int m_iSelectedSlot = -1;
    bool m_bAnySlotUsed = false;
    QVector<CSePa_TextureThumbnail *> m_Thumbnails;
    QWidget *m_pGridWidget = nullptr;
    CSePa_TextureDatabaseControls *m_pDatabaseControls = nullptr;
    CSePa_TextureGeneralControls *m_pGeneralControls = nullptr;

    bool IsValidCell(int index) const { return index >= 0 && index < m_Thumbnails.size(); }
    void ReportFailure(const QString &text, int result);
};
