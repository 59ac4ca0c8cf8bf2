// The presets dock: every post-processing preset as a tile with a thumbnail
// of the current image, a category filter, the thumbnail timer, the selection
// of a preset, and the user's own preset files.
#pragma once

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include <functional>
#include <memory>

#include "exposure/IProject.h"
#include "gui/window_parts.h"

class IDockHost;
class CPresetsModel;
class CSession;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QScrollArea;
class HDRPresetGroupBox;

class HDRPresetFilterButton : public QPushButton
{
    Q_OBJECT
public:
    HDRPresetFilterButton(QWidget *parent, const QString &caption, const QString &key)
        : QPushButton(caption, parent), m_sKey(key), m_sCaption(caption)
    {
    }
    QString key() const { return m_sKey; }
    QString caption() const { return m_sCaption; }

private:
    QString m_sKey;
    QString m_sCaption;
};

class HDRPresetsDockWidget : public CPresetsDockBase, public IProject
{
    Q_OBJECT
public:
    // The parent must be the main window (it answers the update signals).
    // host: the window's services (add-on presets, browser); may be null.
    // session: whose presets the dock shows and whose chosen preset it
    // highlights; null: a session of the dock's own.
    HDRPresetsDockWidget(const QString &title, QWidget *parent, IDockHost *host = nullptr,
                         CSession *session = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;

    void getInfoText(QString *out) override;
    // The dock's view: highlighted tile, scroll and filter positions.
    void SaveProject(QSettings *project, const QString &dataFolder) override;
    void LoadProject(QSettings *project, const QString &dataFolder) override;

    CSession *session() const { return m_pSession; }
    CPresetsModel &model() const;

    // ---- Catalogue and filter ------------------------------------------------
    // Reads path as a new preset of the model and shows it as a tile.
    HDRPresetGroupBox *createPresetGroupBox(const QString &path, bool editable);
    HDRPresetFilterButton *createFilterButton(QWidget *parent, const QString &caption, const QString &key, int height);
    QWidget *createFilterPanel();
    void EnableFilterButtons();
    void updateFilterButtonTexts();
    void selectFirstShownPreset();
    void ensureHighlightedVisible();
    void layoutPresetGroupBoxes();
    void scrollToEnd();
    QString getCheckedFilterCaption() const;
    HDRPresetGroupBox *getPresetGroupBox(int index) const { return m_vPresetGroupBoxes.at(index); }
    int presetCount() const { return int(m_vPresetGroupBoxes.size()); }
    int filterButtonCount() const { return int(m_aFilterButtons.size()); }
    HDRPresetFilterButton *filterButton(int index) const { return m_aFilterButtons.at(index); }
    QScrollArea *tileArea() const { return m_pPresetScrollArea; }
    QPushButton *browserButton() const { return m_pBrowserButton; }
    // The grid cell of a tile as laid out last; (-1, -1) when it is not in the grid.
    QPair<int, int> gridCell(const HDRPresetGroupBox *tile) const;
    // The index of the last tile whose label is highlighted; -1 when none.
    int highlightedIndex() const;

    // ---- Thumbnails and selection ----------------------------------------------
    void stopPreviewCalculation() override;
    void startPreviewTimer(int milliseconds) override;
    bool isCalculatingPreview() const override { return m_iPreviewBusy > 0; }
    bool isPreviewTimerActive() const { return m_previewTimer.isActive(); }
    void refreshPresets(bool previewsLater) override;
    CPresetTileBase *getHighlightedPresetGroupBox() const override;
    void setGreyScale(float color, float saturation);
    void setFilmType(int index);
    void setStructure(int type, float v0, float v1, float v2, float v3, float v4, bool skipQuality, int c0, int c1,
                      int c2, int c3);
    void clearPreviews() override;
    void ResetAllPresets() override;
    void setPendingScroll(int vertical, int horizontal);
    // Highlights the tile of the preset chosen through the session (a choice
    // the dock did not ask for itself).
    void showChosenPreset();
    // The tiles' reset (and save) marks follow the model's edit marks: the
    // preset's at index, every tile's for -1.
    void showEditMarks(int index);

    // ---- User preset files -------------------------------------------------------
    int checkPresetFile(const QString &path) const;
    // The per-user folder, ending in "/".
    static QString userFolder();
    // The system presets' folder below the working directory, ending in "/".
    static QString systemFolder();

    // Shows a failure (a message box, or this function when set: tests).
    static std::function<void(const QString &title, const QString &text)> s_showMessage;
    // The file dialogs of the import and export (tests put their answers here).
    static std::function<QStringList(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)>
        s_getOpenFileNames;
    static std::function<QString(QWidget *parent, const QString &caption, const QString &start,
                                 const QString &filter)>
        s_getSaveFileName;
    // Yes-or-no questions (tests answer here); true for "Ja".
    static std::function<bool(const QString &title, const QString &text)> s_askQuestion;
    // The gallery's folder dialog (tests answer here).
    static std::function<QString(QWidget *parent, const QString &caption, const QString &start)>
        s_getExistingDirectory;
    // A name that stays one file inside its folder ("/", "\\", control
    // characters and leading dots replaced).
    static QString safeFileName(const QString &text);

public slots:
    void resetLabelHighlights() override;
    void resetCalculatedStates() override;
    void labelClicked(HDRPresetGroupBox *tile);
    void copyPresetClicked(HDRPresetGroupBox *tile, QString newName);
    void favouritePresetClicked(HDRPresetGroupBox *tile);
    void deletePresetClicked(HDRPresetGroupBox *tile);
    void movePresetUpClicked(HDRPresetGroupBox *tile);
    void movePresetDownClicked(HDRPresetGroupBox *tile);
    QString createNewPresetFilePath();
    // A time stamp for a new user preset: the current time, raised past any
    // stamp a tile already holds. A project finds its edited copies of user
    // presets by their stamps, so two new presets never share one.
    uint32_t freshTimeStamp() const;
    void createNewPresetFromFilePath(QString path);
    void presetBrowserButtonClicked();
    void galleryButtonClicked();
    void combineButtonClicked();
    void setAllVisibleStates();
    void filterButtonClicked();
    void importButtonClicked();
    void exportButtonClicked();
    void updateSearchFilterList();
    void createOnePreview();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    IDockHost *m_pHost = nullptr;  // not owned
    std::unique_ptr<CSession> m_pOwnSession;
    CSession *m_pSession = nullptr;  // not owned unless it is m_pOwnSession
    // Set while the dock's own update requests run: their chains are no choice from elsewhere.
    bool m_bRequesting = false;
    void requestApply(CPostProcessing *preset, CPresetTileBase *tile);
    void requestUpdate(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail);
    HDRPresetGroupBox *createTile(int index);
    void movePreset(HDRPresetGroupBox *tile, int direction);
    void reportFailure(const QString &text) const;
    // An information box with only an "Ok" button (s_showMessage when set).
    void showNotice(const QString &title, const QString &text);
    // format: Qt::PlainText for a text that names files.
    bool askQuestion(const QString &title, const QString &text, Qt::TextFormat format = Qt::AutoText);
    static bool safetyQuestionsOn();
    // Applies the tile's preset to the main image and highlights the tile alone.
    void applyTile(HDRPresetGroupBox *tile);
    void addPresetsFromFolder(const QString &folder, const QString &pattern, bool editable, const char *source);

    QWidget *m_pFilterPanel = nullptr;
    QVarLengthArray<HDRPresetFilterButton *, 256> m_aFilterButtons;
    QStringList m_lCategoryCaptions;
    QComboBox *m_pSearchTagComboBox = nullptr;  // never built
    QLineEdit *m_pSearchLineEdit = nullptr;     // never built
    QStringList m_lSearchTags;
    QPushButton *m_pBrowserButton = nullptr;
    QPushButton *m_pGalleryButton = nullptr;
    QPushButton *m_pCombineButton = nullptr;
    QPushButton *m_pImportButton = nullptr;
    QPushButton *m_pExportButton = nullptr;
    QScrollArea *m_pPresetScrollArea = nullptr;
    QGridLayout *m_pPresetGridLayout = nullptr;
    QVector<HDRPresetGroupBox *> m_vPresetGroupBoxes;
    int m_iPendingVerticalScroll = -1;
    int m_iPendingHorizontalScroll = -1;
    QString m_sInfoText;
    bool m_bAutoSelect = true;
    QTimer m_previewTimer;
    int m_iPreviewBusy = 0;
    bool m_bLaidOutOnce = false;  // the first setAllVisibleStates leaves the tiles hidden
};

// The one presets dock, set when its constructor has finished. GUI thread only.
extern HDRPresetsDockWidget *g_pPresetsDockWidget;
