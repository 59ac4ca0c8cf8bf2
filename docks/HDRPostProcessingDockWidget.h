// The post-processing dock: the operator catalogue in two lists, a parameter
// page per catalogue operator, the current chain as a checkable stack list,
// and the frame of sections, modes and the radar around them.
//
// One class over several files: construction, life cycle, stack editing,
// frame, list sections, radar and modes in HDRPostProcessingDockWidget.cpp,
// pp_dock_frame.cpp and pp_dock_stack.cpp; the catalogue reader, the
// parameter pages and the list filling and adding in pp_dock_catalogue.cpp,
// pp_dock_pages.cpp and pp_dock_lists.cpp; the image info, quality, export
// and launcher, optimizer and structure areas in pp_dock_image_info.cpp,
// pp_dock_quality.cpp, pp_dock_output.cpp, pp_dock_optimizer.cpp and
// pp_dock_structure.cpp, with everything they take from the main window in
// pp_dock_reach.cpp; the project section in pp_dock_project.cpp; the film
// types in pp_dock_filmtypes.cpp and the preview browsers in
// pp_dock_browsers.cpp.
#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "docks/SPPOperatorControls.h"
#include "docks/pp_list_widgets.h"
#include "exposure/IProject.h"
#include "gui/HDRDockWidget.h"
#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"
#include "pipeline/post_processing_hooks.h"
#include "session/chain_settings.h"

class CPostProcessing;
class CExposureSeries;
class CSession;
class IDockHost;
class CTextureSelector;
struct SCatalogueRead;
class HDRCollapsible;
class HDRSlider;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace GUI {
class CComboBox;
} // namespace GUI

// One film type: 25 relative control values, in the order of the film-type
// file's attributes (and of the chain's film-type stage).
struct SFilmType
{
    float gradation, brightness, contrast, denoisesharp, saturation, temperature, grainstrength, grainsize;
    float pal_red, pal_ora, pal_yel, pal_grn, pal_cya, pal_blu, pal_pur, pal_mag;
    float infrared, colorize_i, colorize_r, colorize_g, colorize_b, aura, vignette, blackpoint, whitepoint;
};
static_assert(sizeof(SFilmType) == PP_FILMTYPE_VALUES * sizeof(float), "a film type is 25 floats, no padding");

// The radar's overview picture: a label that reports every mouse press.
class _QRadarLabel : public QLabel
{
    Q_OBJECT
public:
    explicit _QRadarLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class HDRPostProcessingDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT
public:
    // Builds every area in its fixed order, logging each step's time. session:
    // the work edited (its series and live chain; null: a session of the
    // dock's own); host: the window's services (images, presets dock,
    // painters, add-ons), may be null. The dock shows the session's live
    // chain whenever it changes and edits it through the session.
    HDRPostProcessingDockWidget(const QString &title, QWidget *parent, CSession *session = nullptr,
                                IDockHost *host = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPostProcessingDockWidget() override;

    // The one dock of the run (null before it is built and after it is gone).
    static HDRPostProcessingDockWidget *instance();

    // ---- Life cycle ----------------------------------------------------------------
    void getInfoText(QString *out) override;
    void SaveProject(QSettings *project, const QString &dataFolder) override;
    void LoadProject(QSettings *project, const QString &dataFolder) override;
    // The per-user settings folder (ends with "/") that holds "collapsibles.ini".
    void setSettingsPath(const QString &folder);
    QString settingsPath() const { return m_sSettingsPath; }
    void restoreCollapsibles();
    void saveCollapsibles();
    // Makes the chain the session's live one (not owned), which the dock then shows.
    void setCurrentPostProcessing(CPostProcessing *chain);
    CSession *session() const { return m_pSession; }
    CPostProcessing *currentPostProcessing() const { return m_pCurrentPostProcessing; }
    bool isKernelAvailable(const QString &kernel) const;

    // ---- Construction steps (in the constructor's order) ---------------------------
    void InitializeEditingMode();
    void InitializeExportArea();
    void InitializeRadarLabel();
    void InitializeExpertInfoArea();
    void InitializeTonemappingPostprocessList();
    void InitializeGreyConversion();
    void InitializeFilmtypes();
    void InitializeMultipleTonemapping();
    void InitializeImageInfoArea();
    void InitializeQualityInfoArea();
    void InitializeQualityArea();
    void InitializeStructureDetection();
    void InitializeOptimizerArea();
    void InitializeCombinedRAWSelectiveStencilArea();
    void InitializeColorTones();
    void InitializeSelectivePainter();
    void InitializeStencilPainter();
    void InitializeWebAnimArea();
    void InitializeFilterStack();
    // The program's catalogue, then the catalogue of every accepted add-on.
    void ReadProgramCatalogue();
    // Starts reading the program's catalogue file on a thread of its own; the
    // step above takes the entries read (or reads the file itself when no
    // read was started).
    void StartProgramCatalogueRead();
    void ReadAddonCatalogues();
    void ReadAddonCatalogue(const QString &path);
    // An add-on's catalogue name must be a plain file name (no folder part).
    static bool IsPlainCatalogueName(const QString &name);
    // The program's catalogue file (a resource; tests and benchmarks point
    // it elsewhere before they build a dock).
    static void SetProgramCataloguePath(const QString &path);
    static QString programCataloguePath();
    void RecalcExpertInfoArea();
    void SetDynamicStyleSheets();
    QPushButton *AddSeparator();

    // ---- List sections, radar, modes -------------------------------------------------
    void updateListHeader();
    void ResetAllFilterButtons();
    void SetupDockWidgetByMode();
    void ApplyTonemappingMultipleMode();
    void ShowTonemappingMultipleMode();
    void UpdateRadarLabel(float x, float y);
    void ResetRadarState();
    void SetRadarToolTip(const QString &shortcut);
    // Draws the radar from the two pictures; false (nothing drawn) unless
    // both exist and have the same size.
    bool renderRadar(const quint16 *before, int beforeWidth, int beforeHeight, const quint16 *after,
                     int afterWidth, int afterHeight);
    QLabel *radarLabel() const { return m_pRadarLabel; }
    // The film-type combo's current entry's id; 0 for none (and without the panel).
    int getFilmTypeIndex() const;

    // ---- Stack state (read by tests and the catalogue/lists files) -------------------
    _QListWidget *stackList() const { return m_pStackList; }
    HDRTonemappingListWidget *tonemappingList() const { return m_pTonemappingList; }
    HDRPostProcessListWidget *postProcessList() const { return m_pPostProcessList; }
    QStackedWidget *pageStack() const { return m_pPageStack; }
    QPushButton *expertButton() const { return m_pExpertButton; }
    QPushButton *finishButton() const { return m_pFinishButton; }
    QGroupBox *chosenFiltersGroup() const { return m_pChosenFiltersGroup; }
    HDRCollapsible *tonemappingSection() const { return m_pTonemappingSection; }
    HDRCollapsible *postProcessSection() const { return m_pPostProcessSection; }
    HDRCollapsible *radarSection() const { return m_pRadarSection; }
    // The four hidden stack command buttons: all active, up to this, only
    // this, all inactive.
    QPushButton *stackButton(int index) const { return m_pStackButtons[index]; }
    // The ten hidden category buttons in filter order: all, enhance,
    // geometry, exposure, colorize, smooth, artistic, mask, panorama, none.
    QPushButton *categoryButton(int index) const { return m_pCategoryButtons[index]; }
    const std::vector<bool> &checkStateCache() const { return m_vCheckStates; }
    int catalogueSize() const { return int(m_vCatalogueItems.size()); }
    QListWidgetItem *catalogueItem(int k) const { return m_vCatalogueItems.at(size_t(k)); }
    const SPPOperator &catalogueDefinition(int k) const { return m_vDefinitions.at(size_t(k)); }
    // Page k's controls; a page not yet shown or read is built first.
    const SOperatorPage &operatorPage(int k) const;
    // Radar state (mode 0 or 1, positions relative 0..1).
    int radarMode() const { return m_iRadarMode; }
    float radarX() const { return m_fRadarX; }
    float radarY() const { return m_fRadarY; }
    bool isRadarLocked() const { return m_bRadarLocked; }
    // The chain settings the panels show.
    SChainSettings chainSettingsShown() const;

    // ---- Catalogue, pages, lists and adding (pp_dock_catalogue.cpp,
    //      pp_dock_pages.cpp, pp_dock_lists.cpp) -------------------------------------
    // Adds every acceptable operator of a catalogue's entries (document
    // order, as read), with its page.
    void AddEffectsToStackedWidget(const std::vector<SPPCatalogueEntry> &entries);
    // The first catalogue index whose item carries the id; 0 when none does.
    int findOperatorIndex(uint32_t id) const;
    // Fills the two catalogue lists, one sorted block per type word.
    void AddEffectsToListWidgets();
    // The 48 blend modes (item data = the engine's blend-mode number) with
    // their separators.
    static void fillLayerModeComboBox(GUI::CComboBox *combo);
    // A new instance of catalogue operator k with its page's defaults.
    SPPOperator newOperatorInstance(int k) const;

public slots:
    // ---- Adding (pp_dock_lists.cpp) -------------------------------------------------
    QListWidgetItem *addOperator(QListWidgetItem *item, bool select);
    QListWidgetItem *addOperator(QListWidgetItem *item);
    QListWidgetItem *addNewOperator(QListWidgetItem *item);
    QListWidgetItem *copyOperator(QListWidgetItem *item);
    void listItemEntered(QListWidgetItem *item);

    // ---- Stack editing ---------------------------------------------------------------
    void selectOperator(int row);
    void removeOperator(QListWidgetItem *item);
    void removeAllOperators();
    void resetOperator(QListWidgetItem *item);
    void operatorItemChanged(QListWidgetItem *item);
    void operatorOrderChanged();
    void choosenFilterButtonClicked();

    // ---- Frame, list sections, modes, radar ---------------------------------------
    void modeButtonClicked();
    void finishModeButtonClicked();
    void updateFilterTMList();
    void filterButtonClicked();
    void updateFilterList();
    void panoramaModeClicked();
    void radiusDisplayClicked();
    void removeFilterButtonMargins();
    void SetFilmTypPrePost();
    void OnRadarLock();
    void RadarLabelClicked();
    void radarTypIndexChanged();
    void RadarWindowButtonClicked();
    void tonemappingEdgeProtectSliderClicked();

    // ---- Slots the operator pages connect to (the layer-mode browser's belongs
    //      to the layer-mode browser window, which the dock does not hold) -----------------
    void layermodeTypBrowserButtonClicked();
    void UpdateLayerDecorations();

signals:
    // An edit of the shown chain was announced by the session: recompute it.
    void updateCurrentPostProcessing();
    // A list or stack button was used: mark the dock as the active one.
    void highlightDock();
    // The reach buttons: the result to the host application, the RAW
    // module, the before-and-after web animation and movie.
    void exportToImportApplicationRequested();
    void rawModuleRequested();
    void webAnimationRequested(int quality, const QString &author, const QString &title);
    void animationVideoRequested(int quality, const QString &author, const QString &title);

private:
    CSession *m_pSession = nullptr;  // not owned unless the dock made it
    // Rebuilds the stack from the session's live chain.
    void showPostProcessing();
    // An edit of the operators' list or switches made through the session by
    // someone else: the stack is rebuilt when it no longer shows the chain,
    // the selected row kept; while a mouse button is held (a slider being
    // dragged) it waits for the next run. The dock's own edits run inside
    // ownChainEdit and are never followed.
    void followChainList();
    // Operator op was reset from outside: its page shows the defaults when
    // it is the one shown.
    void followOperatorReset(int op);
    // Whether row i of the stack shows element i of the live chain, with its
    // switch, for every row.
    bool stackShowsChain() const;
    template <typename Edit>
    void ownChainEdit(Edit edit)
    {
        ++m_iOwnChainEdits;
        edit();
        --m_iOwnChainEdits;
    }
    int m_iOwnChainEdits = 0;
    bool m_bChainFollowPending = false;
    // The chain settings the panels show (pp_dock_project.cpp): each change
    // of a value they show is recorded in the session (every edit of their
    // controls, each run they ask for, each silent set or reset), and the
    // panels show the session's record when it changes elsewhere or a
    // project brought it (read: the controls a load resets are reset).
    void recordChainSettings();
    void showChainSettings(bool read);
    void followChainSettingsEdits();
    bool m_bRecordingChainSettings = false;
    bool m_bShowingChainSettings = false;
    std::shared_ptr<SCatalogueRead> m_pCatalogueRead;  // the early read, until its step takes it
    IDockHost *m_pHost = nullptr;     // not owned
    // Runs one construction step and logs " <ms> ms - <name>".
    template <typename Step>
    void timedStep(const char *name, Step step);
    // The catalogue index of a stack row's item (0 for an unknown id).
    int pageIndexOfItem(const QListWidgetItem *item) const;
    // Loads a chain instance's parameters into page k's controls.
    void loadPageFromOperator(int k, const SPPOperator &op);
    void rebuildCheckStateCache();
    // Shows the page stack in expert mode exactly while the stack has rows.
    void updatePageStackVisibility();
    // Reads one catalogue file into the document; false when it does not open.
    bool readCatalogueFile(const QString &path, bool addon);
    // Whether the options ask before removing operators.
    static bool confirmRemovals();
    // The sections with their "collapsibles.ini" keys, in the file's order
    // (null: not built).
    std::vector<std::pair<const char *, HDRCollapsible *>> collapsibleSections() const;
    // Every position picker adapts to the current image and learns the chain;
    // line, spline and geometry pickers learn the chain.
    void adaptPickersToChain();
    bool m_bPickersAdapted = false;  // pages built later adapt their pickers
    // The n-th picker of a kind on the page takes a parameter's payload, or
    // writes its default block into it (and shows it). n past the page's
    // pickers of that kind does nothing.
    void loadPickerParameter(const SOperatorPage &page, int kind, size_t n, const SPPParameter &parameter);
    void resetPickerParameter(const SOperatorPage &page, int kind, size_t n, SPPParameter *parameter);
    // The control row of the current element's n-th geometry control, -1
    // for none; and the current page's geometry picker showing what control
    // row of operator op holds (nothing for another operator or control).
    int geometryControlRow(size_t n) const;
    void showGeometryControl(int op, int row);

    // ---- State of this file's areas --------------------------------------------------
    QString m_sInfoText;
    QString m_sSettingsPath;
    CPostProcessing *m_pCurrentPostProcessing = nullptr;  // not owned
    QWidget *m_pTitleBarWidget = nullptr;
    QVBoxLayout *m_pTitleBarLayout = nullptr;
    QVBoxLayout *m_pMainLayout = nullptr;

    // Catalogue (filled by the catalogue file): index k of each container is
    // catalogue operator k.
    std::vector<QListWidgetItem *> m_vCatalogueItems;   // owned, not in a list
    std::vector<SPPOperator> m_vDefinitions;
    std::vector<SOperatorPage> m_vOperatorPages;       // empty until the page is built
    std::vector<QGroupBox *> m_vPageBoxes;              // in the page stack from the start
    std::vector<SPPCatalogueEntry> m_vPageEntries;      // what each page is built from
    std::vector<bool> m_vPageBuilt;
    QStringList m_KnownKernels;
    QStringList m_TypeWords;
    QMap<QString, QList<QListWidgetItem *>> m_ItemsByType;

    // Editing mode, frame and stack.
    QPushButton *m_pFinishButton = nullptr;
    QPushButton *m_pExpertButton = nullptr;
    QGroupBox *m_pChosenFiltersGroup = nullptr;
    QPushButton *m_pStackButtons[4] = {};
    _QListWidget *m_pStackList = nullptr;
    int m_iMaxStackRows = 200;
    QCheckBox *m_pPanoramaCheckBox = nullptr;
    QPushButton *m_pRadiusDisplayButton = nullptr;
    QStackedWidget *m_pPageStack = nullptr;
    std::vector<bool> m_vCheckStates;

    // List sections.
    HDRCollapsible *m_pTonemappingSection = nullptr;
    HDRTonemappingListWidget *m_pTonemappingList = nullptr;
    HDRCollapsible *m_pPostProcessSection = nullptr;
    HDRPostProcessListWidget *m_pPostProcessList = nullptr;
    QHBoxLayout *m_pCategoryButtonRow = nullptr;
    QPushButton *m_pCategoryButtons[10] = {};

    // Radar.
    HDRCollapsible *m_pRadarSection = nullptr;
    _QRadarLabel *m_pRadarLabel = nullptr;
    QPushButton *m_pRadarWindowButton = nullptr;
    int m_iRadarMode = 0;
    float m_fRadarX = 0.5f;
    float m_fRadarY = 0.5f;
    bool m_bRadarLocked = false;
    float m_fRadarLastX = 0.5f;
    float m_fRadarLastY = 0.5f;

    // Sections and panels of the finish mode and the assistants.
    QWidget *m_pExportArea = nullptr;
    QPushButton *m_pExportButtons[3] = {};   // Lightroom, Photoshop, Photoshop Elements
    QPushButton *m_pExportCancelButton = nullptr;
    QWidget *m_pGreyConversionPanel = nullptr;
    HDRSlider *m_pGreyScaleColorSlider = nullptr;
    HDRSlider *m_pGreyScaleIntensitySlider = nullptr;
    QWidget *m_pFilmTypePanel = nullptr;
    GUI::CComboBox *m_pFilmTypeComboBox = nullptr;
    QWidget *m_pLightEffectPanel = nullptr;
    QPushButton *m_pLightEffectButtons[3] = {};  // Tageslicht, Dämmerung, Nacht
    HDRSlider *m_pEdgeProtectSlider = nullptr;
    HDRCollapsible *m_pImageInfoSection = nullptr;
    QPushButton *m_pImageInfoSeparator = nullptr;
    HDRCollapsible *m_pQualityInfoSection = nullptr;
    QPushButton *m_pQualityInfoSeparator = nullptr;
    HDRCollapsible *m_pQualitySection = nullptr;
    QPushButton *m_pQualitySeparator = nullptr;
    QWidget *m_pStructurePanel = nullptr;
    QWidget *m_pOptimizerPanel = nullptr;
    HDRCollapsible *m_pCombinedSection = nullptr;
    QPushButton *m_pCombinedSeparator = nullptr;
    HDRCollapsible *m_pColorTonesSection = nullptr;
    HDRCollapsible *m_pSelectivePainterSection = nullptr;
    HDRCollapsible *m_pStencilPainterSection = nullptr;
    QGroupBox *m_pWebAnimGroup = nullptr;

    // Values the areas of other subsystems read; set up at construction.
    float m_fStructureValues[11][4];
    struct SOptimizerTrend
    {
        HDRSlider *slider = nullptr;
        float value = 0.5f;
        float offset = 0.0f;
        float savedOffset = 0.0f;
    };
    SOptimizerTrend m_OptimizerTrends[5];  // DeNoise, Gamma, Contrast, Color, Sharpen
    uint8_t m_GeometryClipboard[1024];
    bool m_bGeometryCopied = false;  // pages built later enable their paste buttons

    // ---- Colour tones, colour filters, film type, light effect, loupe and the
    //      painter launchers (pp_dock_looks.cpp, pp_dock_launchers.cpp) ------------
public:
    // Read by the chain's toning stage (through the start-up hooks).
    // 0 without a checked tone button, else the highest checked number 1..8.
    int GetColorTonesType() const;
    float GetColorTonesOpacity() const;
    float GetColorTonesSaturation() const;
    // The two tone colours of the hue slider (the second one the opposite
    // hue); a null pointer skips that output.
    void GetColorTonesColors(float *r1, float *g1, float *b1, float *r2, float *g2, float *b2) const;
    static void NormalizeToneColor(float r, float g, float b, float saturation, float *outR, float *outG,
                                   float *outB);
    // Sliders and reset button enabled exactly while a tone button is checked.
    void UpdateColorTonesControls();
    // The saturation slider's groove from grey to the current tone colour.
    void UpdateColorTonesGradient();
    void UpdateGreyFilterResetButton();
    // Empties the loupe view (a new project).
    void ClearRadarLabel();
    void ResetLookSettings();
    // The film-type combo's current id (0: none, or no panel).
    int currentFilmTypeId() const { return getFilmTypeIndex(); }
    // The film-type table (512 records, filled from 0 in file order) and the
    // file it is read from at construction: "settings/filmtypes_ostrel.xml"
    // of the current folder.
    static constexpr int kFilmTypeSlots = 512;
    // The most variants a preview browser shows.
    static constexpr int kMaxPreviewVariants = 512;
    static QString filmTypeFilePath();
    // The record at index; false (values untouched) for an index no film
    // type of the file filled.
    bool filmTypeValues(int index, float values[PP_FILMTYPE_VALUES]) const;
    const SFilmType *filmType(int index) const;
    // The graining slider's default for a film type (0 for an unknown index).
    float filmTypeGrainStrength(int index) const
    {
        const SFilmType *record = filmType(index);
        return record ? record->grainstrength : 0.0f;
    }
    // What the chain's film-type stage reads: index, intensity, graining.
    SFilmTypeSettings filmTypeSettings() const;
    QGroupBox *filmTypeGroup() const { return m_pFilmTypeGroup; }
    GUI::CComboBox *filmTypeComboBox() const { return m_pFilmTypeComboBox; }
    QPushButton *filmTypeResetButton() const { return m_pFilmTypeResetButton; }
    QPushButton *filmTypeBrowserButton() const { return m_pFilmTypeBrowserButton; }
    HDRSlider *filmTypeIntensitySlider() const { return m_pFilmTypeIntensitySlider; }
    HDRSlider *filmTypeGrainingSlider() const { return m_pFilmTypeGrainingSlider; }

    // Controls of these areas (null until built).
    HDRCollapsible *colorTonesSection() const { return m_pColorTonesSection; }
    QPushButton *colorTonesResetButton() const { return m_pColorTonesResetButton; }
    // n = 1..8.
    QPushButton *colorTonesButton(int n) const { return m_pColorTonesButtons[n - 1]; }
    HDRSlider *colorTonesOpacitySlider() const { return m_pColorTonesOpacitySlider; }
    HDRSlider *colorTonesSaturationSlider() const { return m_pColorTonesSaturationSlider; }
    HDRSlider *colorTonesHueSlider() const { return m_pColorTonesHueSlider; }
    // 0 the reset button, then white, red, orange, yellow, green, cyan, blue, purple.
    QPushButton *colorFilterButton(int index) const { return m_pColorFilterButtons[index]; }
    HDRSlider *greyScaleColorSlider() const { return m_pGreyScaleColorSlider; }
    HDRSlider *greyScaleIntensitySlider() const { return m_pGreyScaleIntensitySlider; }
    QWidget *greyConversionPanel() const { return m_pGreyConversionPanel; }
    // 0 daylight, 1 dusk, 2 night.
    QPushButton *lightEffectButton(int index) const { return m_pLightEffectButtons[index]; }
    HDRSlider *edgeProtectSlider() const { return m_pEdgeProtectSlider; }
    QWidget *lightEffectPanel() const { return m_pLightEffectPanel; }
    QPushButton *radarWindowButton() const { return m_pRadarWindowButton; }
    QPushButton *filmTypePreButton() const { return m_pFilmTypePreButton; }
    QPushButton *filmTypePostButton() const { return m_pFilmTypePostButton; }
    QPushButton *stencilActiveButton() const { return m_pStencilActiveButton; }
    QPushButton *selectivePainterActiveButton() const { return m_pSelectivePainterActiveButton; }
    // 0 RAW, 1 selective painter, 2 stencil painter.
    QPushButton *combinedInfoButton(int index) const { return m_pCombinedInfoButtons[index]; }
    // Tests answer the dock's information boxes here instead of running them
    // modally (empty: run them).
    static std::function<void(QDialog &)> s_infoBoxAnswer;

public slots:
    void colortonesButtonClicked();
    void ColorTonesChanged();
    void optimizeTypComboBoxChanged(int index);
    void farbfilterButtonClicked();
    void GreyScaleChanged();
    void greyScaleColorSliderChanged();
    void greyScaleIntensitySliderChanged();
    void tonemappingMultipleButtonClicked();
    void filmTypResetButtonClicked();
    void filmTypIndexChanged();
    void handleFilmTypIndexChanged();
    void filmTypIntensitySliderChanged();
    void filmTypGrainingSliderChanged();
    void filmTypPreButtonClicked();
    void filmTypPostButtonClicked();
    // The preview browsers: one variant per entry of the film-type combo, of
    // the selected page's blend-mode combo, of the optimizer-type combo.
    void filmTypeTypBrowserButtonClicked();
    void optimizeTypBrowserButtonClicked();
    void stencilOpenButtonClicked();
    void selectivePainterOpenButtonClicked();
    void combinedRAWSelectiveStencilInfoButtonClicked();
    // Kept for the colour spectrum controls, which nothing connects.
    void farbspektrumSliderRedChanged() {}
    void farbspektrumSliderOrangeChanged() {}
    void farbspektrumSliderYellowChanged() {}
    void farbspektrumSliderGreenChanged() {}
    void farbspektrumSliderCyanChanged() {}
    void farbspektrumSliderBlueChanged() {}
    void farbspektrumSliderPurpleChanged() {}
    void farbspektrumSliderMagentaChanged() {}
    void farbspektrumSliderChanged() {}
    void farbspectrumButtonClicked() {}
    void farbspectrumResetButtonClicked() {}
    void PPIntensityChanged() {}

private:
    // Stops the preset thumbnails, marks the current chain modified (keeping
    // its tile) and recomputes it, then refreshes the preset tiles.
    void lookChanged();
    // One preview-browser run over the combo: every entry (only those with
    // text when namedOnly) made current by makeCurrent(entry, true) and its
    // displayed result shown as a variant (at most kMaxPreviewVariants); then
    // the choice, or the entry current before, made current with false.
    // afterPreparation runs once the preview mode is on.
    void runPreviewBrowser(QComboBox *combo, bool namedOnly, bool logTime, bool refreshTiles,
                           const std::function<void(int entry, bool computing)> &makeCurrent,
                           const std::function<void()> &afterPreparation = {});
    bool m_bPreviewBrowserRunning = false;
    // Launchers: the preview mode and the recompute around a painter.
    void prepareChainForPainter(bool wantPreviewMode, bool *previewWas);
    void finishPainter(bool accepted, bool previewWas);

    QPushButton *m_pColorTonesResetButton = nullptr;
    QPushButton *m_pColorTonesButtons[8] = {};
    HDRSlider *m_pColorTonesOpacitySlider = nullptr;
    HDRSlider *m_pColorTonesSaturationSlider = nullptr;
    HDRSlider *m_pColorTonesHueSlider = nullptr;
    QPushButton *m_pColorFilterButtons[9] = {};
    QPushButton *m_pFilmTypeResetButton = nullptr;
    HDRSlider *m_pFilmTypeIntensitySlider = nullptr;
    HDRSlider *m_pFilmTypeGrainingSlider = nullptr;
    QPushButton *m_pFilmTypePreButton = nullptr;
    QPushButton *m_pFilmTypePostButton = nullptr;
    QGroupBox *m_pFilmTypeGroup = nullptr;
    QPushButton *m_pFilmTypeBrowserButton = nullptr;
    SFilmType m_FilmTypes[kFilmTypeSlots] = {};
    int m_iFilmTypeCount = 0;  // records the file filled, for bounds only
    // Reads the film-type file into the table and the combo box.
    void ReadFilmTypes(const QString &path);
    QLabel *m_pRadarSpacer = nullptr;
    QPushButton *m_pStencilActiveButton = nullptr;
    QPushButton *m_pSelectivePainterActiveButton = nullptr;
    QPushButton *m_pCombinedInfoButtons[3] = {};
    // Set while a launcher runs: its events pass must not start another one.
    bool m_bLauncherBusy = false;

    // ---- Members of the catalogue/pages/lists files (their own block) ----------------
public:
    // A catalogue text ("name", "tooltip", ...) translated in the context
    // "PPOperators.xml"; the key itself without a translation.
    static QString catalogueText(const QString &key);
    // The list colour of type code 0..7 (alpha 28), 8 the filter buttons'
    // ninth colour; invalid for anything else.
    static QColor operatorTypeColor(int code);
    // Whether k is a catalogue index (item, definition and page exist). An
    // empty catalogue has none, not even the 0 that an unknown id gives.
    bool hasCatalogueIndex(int k) const;
    // Whether the dock's filter button of operator category 1..7 is checked.
    bool isCategoryFilterChecked(int category) const;

private:
    // Appends the next page's group box to the page stack and requests its
    // texture slots; its controls wait for buildOperatorPage.
    void addOperatorPage(const SPPCatalogueEntry &entry, const QString &title);
    // Builds page k's controls into its group box and fills its control record.
    void buildOperatorPage(int k);
    // Appends the instance to the current chain, then its stack row; marks
    // the chain modified and refreshes the titles.
    QListWidgetItem *appendInstance(SPPOperator instance, QListWidgetItem *item);
    // Time (ms) and element count per parameter kind of the document being
    // read, for the builder's timing lines.
    // The blend-mode rows shared by the combos of all pages (owned by the dock).
    class QAbstractItemModel *m_pBlendModeModel = nullptr;
    double m_adPageKindMs[7] = {};
    int m_aiPageKindCount[7] = {};

    // ---- Parameter edits and real-time playback (pp_dock_edits.cpp,
    //      pp_dock_playback.cpp), layer decorations and the effects list's
    //      filters (pp_dock_layers.cpp), the structure panel
    //      (pp_dock_structure.cpp) ----------------------------------------------------
public:
    // What edits and playback reach outside the dock. An unset member falls
    // back to the program's own: a question box, the main window's
    // preview-mode button, the event loop, the engine's clock (milliseconds
    // from any origin). Tests answer through them; GUI thread only.
    struct SEditSeams
    {
        std::function<bool(const QString &title, const QString &text)> askYesNo;
        std::function<void()> togglePreviewMode;
        std::function<void()> processEvents;
        std::function<double()> clockMs;
    };
    static SEditSeams s_EditSeams;

    // One stack entry's layer icon and tool tip for layer kind 0..3 (4 and
    // more: no blend mode); a null item is ignored.
    void SetLayerDecoration(QListWidgetItem *item, int kind);
    // The geometry clipboard: 32 shapes of 8 floats.
    const uint8_t *geometryClipboard() const { return m_GeometryClipboard; }
    bool isPlaybackRunning() const { return m_bPlaybackRunning; }

    // Structure panel: the group box, type buttons 0..10, the show-detection,
    // zero and full buttons, value sliders 0..3 and the smoothing slider.
    QGroupBox *structureGroup() const { return m_pStructureGroup; }
    QPushButton *structureTypeButton(int type) const { return m_pStructureTypeButtons[type]; }
    QPushButton *structureShowButton() const { return m_pStructureShowButton; }
    QPushButton *structureZeroButton() const { return m_pStructureZeroButton; }
    QPushButton *structureFullButton() const { return m_pStructureFullButton; }
    HDRSlider *structureValueSlider(int i) const { return m_pStructureValueSliders[i]; }
    HDRSlider *structureSmoothingSlider() const { return m_pStructureSmoothingSlider; }

public slots:
    // Real-time playback of the texture slider whose button sent it.
    void sliderButtonPressed();
    void structureTypButtonClicked();
    void structureTypToZeroButtonClicked();
    void structureTypToFullButtonClicked();
    void structureSliderChanged();

private:
    // The page of the current stack row, and its catalogue index; null and -1
    // without a row or a page.
    const SOperatorPage *currentPage() const;
    int currentPageIndex() const;
    // A page's control changed: its value goes into its row of the current
    // chain element, when the control's page is the one shown and the element
    // has that row with that kind.
    void controlChanged(const SPPControlBinding &binding);
    // The buttons beside a page's geometry picker.
    enum class EGeometryButton { Edit, Copy, Paste, Delete };
    void geometryButtonPressed(int page, size_t geometry, EGeometryButton button);
    // The texture button of a page's slider: the chosen slot into the slider.
    void textureButtonPressed(int page, size_t slider);
    // The chain element of the current row when it is an instance of the
    // page's operator; null otherwise (no chain, no such element, an id the
    // catalogue does not know, which shows another operator's page).
    SPPOperator *currentElement() const;
    bool isCurrentItemChecked() const;
    bool askEditQuestion(const QString &title, const QString &text);
    void togglePreviewMode();
    void processPendingEvents();
    double clockMs() const;
    bool previewModeOn() const;

    CTextureSelector *m_pTextureSelector = nullptr;  // built on first use
    bool m_bPlaybackRunning = false;
    bool m_bGeometryEditRunning = false;
    QGroupBox *m_pStructureGroup = nullptr;
    QPushButton *m_pStructureTypeButtons[11] = {};
    QPushButton *m_pStructureShowButton = nullptr;
    QPushButton *m_pStructureZeroButton = nullptr;
    QPushButton *m_pStructureFullButton = nullptr;
    HDRSlider *m_pStructureValueSliders[4] = {};
    HDRSlider *m_pStructureSmoothingSlider = nullptr;
    uint32_t m_uStructureColors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    QWidget *m_pStructureSeparators[2] = {};

    // ---- Image info, quality bars and sliders, export and launcher boxes,
    //      optimizer and structure assistants (pp_dock_image_info.cpp,
    //      pp_dock_quality.cpp, pp_dock_output.cpp, pp_dock_optimizer.cpp,
    //      pp_dock_structure.cpp; main-window reach in pp_dock_reach.cpp) -----
public:
    // What these areas reach outside the dock. An unset member falls back to
    // the session or the dock's host; tests answer through them. GUI thread only.
    struct SMainWindowReach
    {
        std::function<CExposureSeries *()> exposureSeries;
        // The image shown as the result, and the series' own merge, at the
        // display size; null and 0 x 0 without a series.
        std::function<const quint16 *(int *width, int *height)> displayImage;
        std::function<const quint16 *(int *width, int *height)> hdrImage;
        std::function<void()> exportToImportApplication;
        std::function<void()> rawModule;
        std::function<void(int quality, const QString &author, const QString &title)> saveWebAnimation;
        std::function<void(int quality, const QString &author, const QString &title)> saveAnimationVideo;
        std::function<void()> closeMainWindow;
        // Whether the post-processing stage's action is checked.
        std::function<bool()> postProcessingStage;
    };
    static SMainWindowReach s_Reach;
    // The raw figures of one measurement, before square roots and clamping.
    struct SQualityFigures
    {
        float noise = 0.0f, sharpness = 0.0f, spread = 0.0f, median = 0.0f, gamma = 0.0f, colour = 0.0f,
              details = 0.0f;
    };
    // Tests script the estimates here (empty: the engine's estimates).
    static std::function<void(int width, int height, const quint16 *image, SQualityFigures *figures)>
        s_qualityEstimates;

    // Image info.
    void ClearImageInfoArea();
    void RecalcImageInfoArea();
    void SetQualityRemeasure(bool on) { m_bQualityRemeasure = on; }
    bool qualityRemeasure() const { return m_bQualityRemeasure; }
    // 0 camera, 1 focal length, 2 aperture, 3 exposure time, 4 ISO, 5 date,
    // 6 time, 7 dimensions, 8 print size, 9 resolution.
    QLabel *imageInfoLabel(int index) const { return m_pImageInfoLabels[index]; }
    HDRCollapsible *imageInfoSection() const { return m_pImageInfoSection; }

    // Quality measurement and bars (mode 1 the original image, 0 the result).
    void MeasureQuality(int mode);
    void SetProcessedQualityBars(const float similarity[6]);
    void SetOriginalQualityBars(const float similarity[6]);
    void ResetQualityInfoArea();
    // Quality area.
    void UpdateQualityTrendArrows();
    void ClearQualityTrendArrows();
    void UpdateQualityResetButton();
    void ResetQualitySliders();
    void SetQualityAutoDone(bool done);
    float GetQualityDenoise() const;
    float GetQualityBrightness() const;
    float GetQualityBrillance() const;
    float GetQualityColor() const;
    float GetQualityDetails() const;
    float GetQualitySharpen() const;
    // The six sliders as the chain's finishing stage reads them.
    SQualitySliders qualitySliderValues() const;
    HDRCollapsible *qualitySection() const { return m_pQualitySection; }
    HDRCollapsible *qualityInfoSection() const { return m_pQualityInfoSection; }
    // Rows 0..5 in measure order: denoise, brightness, brillance, colour,
    // details, sharpen.
    HDRSlider *qualitySlider(int row) const { return m_pQualitySliders[row]; }
    QPushButton *qualityTrendButton(int row, bool left) const { return m_pQualityTrendButtons[row][left ? 0 : 1]; }
    QPushButton *qualityAutoButton() const { return m_pQualityAutoButton; }
    QPushButton *qualityResetButton() const { return m_pQualityResetButton; }
    // Bars: processed and original per measure, the two totals and the global bar.
    QPushButton *processedQualityBar(int row) const { return m_pProcessedBars[row]; }
    QPushButton *originalQualityBar(int row) const { return m_pOriginalBars[row]; }
    QPushButton *processedTotalBar() const { return m_pProcessedTotalBar; }
    QPushButton *originalTotalBar() const { return m_pOriginalTotalBar; }
    QPushButton *globalQualityBar() const { return m_pGlobalBar; }
    // 0 processed total, 1 original total, 2..7 the six measures.
    QPushButton *qualityInfoButton(int index) const { return m_pQualityInfoButtons[index]; }
    float qualityTrend(int row) const { return m_fQualityTrends[row]; }
    float normalisedQualityTrend(int row) const { return m_fNormalisedTrends[row]; }
    void setQualityTrend(int row, float trend) { m_fQualityTrends[row] = trend; }
    float processedBarValue(int row) const { return m_fProcessedBarValues[row]; }
    float originalBarValue(int row) const { return m_fOriginalBarValues[row]; }
    // The icon theme name a bar button shows (its icon's name).
    static QString iconName(const QPushButton *button);

    // Export, launchers, painters' switches and web animation.
    void setImportApplication(const QString &application, const QString &mode);
    void CheckSelectivePainterSwitch();
    // 0 Lightroom, 1 Photoshop, 2 Photoshop Elements, 3 cancel.
    QPushButton *exportButton(int index) const { return index < 3 ? m_pExportButtons[index] : m_pExportCancelButton; }
    // 0 RAW, 1 selective painter, 2 stencil painter.
    QPushButton *combinedOpenButton(int index) const { return m_pCombinedOpenButtons[index]; }
    HDRCollapsible *combinedSection() const { return m_pCombinedSection; }
    QGroupBox *webAnimGroup() const { return m_pWebAnimGroup; }
    HDRSlider *webAnimQualitySlider() const { return m_pWebAnimQualitySlider; }
    class QLineEdit *webAnimTitleEdit() const;
    class QLineEdit *webAnimAuthorEdit() const;

    // Optimizer.
    void resetOptimizer();
    void setDeNoiseTrend(float optimum);
    void setGammaTrend(float optimum);
    void setContrastTrend(float optimum);
    void setColorTrend(float optimum);
    void setSharpenTrend(float optimum);
    static QString buildTrendGradient(float optimum, float value);
    QGroupBox *optimizerGroup() const { return m_pOptimizerGroup; }
    // 0 denoise, 1 gamma, 2 contrast, 3 colour, 4 sharpen.
    QPushButton *optimizerSwitch(int trend) const { return m_pOptimizerSwitches[trend]; }
    HDRSlider *optimizerSlider(int trend) const { return m_OptimizerTrends[trend].slider; }
    float optimizerOptimum(int trend) const { return m_OptimizerTrends[trend].value; }
    float optimizerTrend(int trend) const { return m_OptimizerTrends[trend].offset; }
    float optimizerSavedTrend(int trend) const { return m_OptimizerTrends[trend].savedOffset; }
    void setOptimizerSavedTrend(int trend, float value) { m_OptimizerTrends[trend].savedOffset = value; }
    HDRSlider *optimizerOpacitySlider() const { return m_pOptimizerOpacitySlider; }
    GUI::CComboBox *optimizerTypeCombo() const { return m_pOptimizerTypeCombo; }
    QPushButton *optimizerResetButton() const { return m_pOptimizerResetButton; }

    // Structure.
    void SetStructureTyp(int type);
    int GetStructureTyp() const;
    void SetStructureValues(float smoothing, float value1, float value2, float value3, float value4);
    uint32_t structureColor(int i) const { return m_uStructureColors[i]; }
    float structureMemory(int type, int i) const { return m_fStructureValues[type][i]; }

public slots:
    void infoAreaClearButtonClicked() {}
    void qualitySliderChanged();
    void qualityResetButtonClicked();
    void qualityInfoButtonClicked();
    // Moves the six quality sliders toward their targets in two or three
    // damped rounds, recomputing and re-measuring after each; ignored while
    // it runs already.
    void qualityAutoButtonClicked();
    // Deletes the optimizer's trends, after asking when the options ask
    // before destructive actions.
    void optimizeResetButtonClicked();
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();
    void rawOpenButtonClicked();
    void stencilActiveButtonClicked();
    void selectivePainterActiveButtonClicked();
    void selectivePainterOptimizerButtonClicked();
    void webAnimSaveButtonClicked();
    void webAnimVideoSaveButtonClicked();
    void webAnimResetButtonClicked() {}
    void webAnimDetailsButtonClicked() {}
    void webAnimAnaglyphButtonClicked() {}
    void webAnimLightButtonClicked() {}
    void webAnim3DButtonClicked() {}
    void webAnimFocusButtonClicked() {}
    void vrmlResetButtonClicked() {}
    void vrmlExportButtonClicked() {}
    void optimizeAllActiveButtonClicked();
    void optimizeAllInActiveButtonClicked();
    void optimizeOpacitySliderChanged();
    void optimizeDenoiseButtonClicked();
    void optimizeGammaButtonClicked();
    void optimizeContrastButtonClicked();
    void optimizeColorButtonClicked();
    void optimizeSharpenButtonClicked();
    void optimizeDenoiseSliderChanged();
    void optimizeGammaSliderChanged();
    void optimizeContrastSliderChanged();
    void optimizeColorSliderChanged();
    void optimizeSharpenSliderChanged();

private:
    // The previews paused, the live chain run again, the previews refreshed.
    void recomputeAfterQualityChange();
    // Records the chain settings shown, marks the current chain changed and
    // asks for a run (no preset tiles).
    void requestRun();
    void setOptimizerTrend(int trend, float optimum);
    void optimizerSwitchClicked(int trend);
    void optimizerSliderChanged(int trend);
    void publishStructure(bool stopAndRefresh);
    // Reach helpers (pp_dock_reach.cpp).
    CExposureSeries *reachSeries() const;
    const quint16 *reachDisplayImage(int *width, int *height);
    const quint16 *reachHdrImage(int *width, int *height);
    bool reachPostProcessingStage() const;
    class HDRPresetsDockWidget *reachPresets() const;

    QLabel *m_pImageInfoLabels[10] = {};
    bool m_bQualityRemeasure = true;
    float m_fQualityTargets[6] = {0.10f, 0.53f, 0.32f, 0.24f, 0.35f, 0.30f};
    float m_fBarExponentBase = 0.475f;
    float m_fQualityAutoWeights[6] = {1.0f, 1.0f, 1.0f, 0.75f, 0.75f, 0.75f};
    float m_fQualityAutoLevel = 0.11211111f;
    bool m_bQualityAutoRunning = false;
    float m_fQualityTrends[6] = {};
    float m_fNormalisedTrends[6] = {};
    float m_fOriginalBarValues[6] = {};
    float m_fProcessedBarValues[6] = {};
    QPushButton *m_pGlobalBar = nullptr;
    QPushButton *m_pProcessedTotalBar = nullptr;
    QPushButton *m_pOriginalTotalBar = nullptr;
    QPushButton *m_pProcessedBars[6] = {};
    QPushButton *m_pOriginalBars[6] = {};
    QPushButton *m_pQualityInfoButtons[8] = {};
    QPushButton *m_pQualityAutoButton = nullptr;
    QPushButton *m_pQualityResetButton = nullptr;
    HDRSlider *m_pQualitySliders[6] = {};
    QPushButton *m_pQualityTrendButtons[6][2] = {};
    QPushButton *m_pCombinedOpenButtons[3] = {};
    QPushButton *m_pStencilOpenButton = nullptr;
    QPushButton *m_pSelectivePainterOpenButton = nullptr;
    class QLineEdit *m_pWebAnimTitleEdit = nullptr;
    class QLineEdit *m_pWebAnimAuthorEdit = nullptr;
    HDRSlider *m_pWebAnimQualitySlider = nullptr;
    QPushButton *m_pWebAnimSaveButton = nullptr;
    QGroupBox *m_pOptimizerGroup = nullptr;
    QPushButton *m_pOptimizerResetButton = nullptr;
    QPushButton *m_pOptimizerAllOnButton = nullptr;
    QPushButton *m_pOptimizerAllOffButton = nullptr;
    QPushButton *m_pOptimizerBrowserButton = nullptr;
    GUI::CComboBox *m_pOptimizerTypeCombo = nullptr;
    HDRSlider *m_pOptimizerOpacitySlider = nullptr;
    QPushButton *m_pOptimizerSwitches[5] = {};
};
