// One tile of the presets dock: a preset of the presets model (or any chain
// its owner keeps), its title and a thumbnail of the current image processed
// with it; its operations (copy,
// rename, save, reset, delete, move) are offered in a context menu.
#pragma once

#include <QLabel>
#include <QString>

#include "gui/window_parts.h"

class CPresetsModel;
class HDRExposureLabel;
class QPushButton;
class CPostProcessing;

class HDRPresetGroupBox : public CPresetTileBase
{
    Q_OBJECT
public:
    // The preview label's size: the box thumbnails are fitted into.
    static constexpr int kPreviewWidth = 234;
    static constexpr int kPreviewHeight = 170;

    // model: reads the preset again and computes the thumbnails (none without
    // one); preset: the chain shown from the start (not owned, see setPreset).
    HDRPresetGroupBox(QWidget *parent, bool editable, CPresetsModel *model = nullptr,
                      CPostProcessing *preset = nullptr);
    ~HDRPresetGroupBox() override;

    CPostProcessing *preset() const override { return m_pPostProcessing; }
    void setApplied(bool applied) override { m_bApplied = applied; }
    bool isApplied() const override { return m_bApplied; }
    void updatePreviewPixmap() override;
    void setResetEnabled(bool enabled) override;
    bool isResetEnabled() const;
    // Edited since loaded: the reset button and, when the tile has one, the
    // save button enabled.
    void setModified(bool on);

    // Shows preset (not owned: its owner keeps it while the tile shows it;
    // null: none); invalid: its file did not read.
    void setPreset(CPostProcessing *preset, bool user, bool invalid);
    // Reads path into the preset the tile shows; an unreadable file (or no
    // preset) marks the tile invalid.
    void setPresetFile(const QString &path);
    // Computes the thumbnail from the current series; false (nothing
    // computed, the picture kept) when there is none.
    bool calcPreview();
    void setHighlighted(bool on);
    bool isHighlighted() const;
    void clearPreview();
    void hideButtons();

    bool isUser() const { return m_bUser; }
    bool isEditable() const { return m_bEditable; }
    bool isInvalid() const { return m_bInvalid; }
    bool isValid() const { return !m_bInvalid; }
    bool isThumbnailReady() const { return m_bThumbnailReady; }
    void setThumbnailReady(bool ready) { m_bThumbnailReady = ready; }
    bool isShown() const { return m_bShown; }
    void setShown(bool shown) { m_bShown = shown; }
    HDRExposureLabel *previewLabel() const { return m_pPreviewLabel; }

signals:
    void labelClicked(HDRPresetGroupBox *tile);
    void copyPresetClicked(HDRPresetGroupBox *tile, QString newName);
    void deletePresetClicked(HDRPresetGroupBox *tile);
    void movePresetUpClicked(HDRPresetGroupBox *tile);
    void movePresetDownClicked(HDRPresetGroupBox *tile);

public slots:
    void labelClicked();
    void renameClicked();
    void reloadButtonClicked();
    void reloadClicked(bool forceUpdate, bool ask);
    void saveClicked();
    void copyClicked();
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPushButton *makeButton(const char *icon, const char *text, void (HDRPresetGroupBox::*slot)());

    HDRExposureLabel *m_pPreviewLabel = nullptr;
    QPushButton *m_pRenameButton = nullptr;
    QPushButton *m_pResetButton = nullptr;
    QPushButton *m_pSaveButton = nullptr;
    QPushButton *m_pCopyButton = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    QPushButton *m_pMoveUpButton = nullptr;    // never created
    QPushButton *m_pMoveDownButton = nullptr;  // never created
    CPostProcessing *m_pPostProcessing = nullptr;  // not owned
    bool m_bUser = false;
    bool m_bApplied = false;
    bool m_bThumbnailReady = false;
    bool m_bShown = true;
    bool m_bEditable = false;
    CPresetsModel *m_pModel = nullptr;  // not owned
    bool m_bInvalid = false;
};
