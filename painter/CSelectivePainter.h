// The selective painter window: the panels around the image view that paint
// on the session's masks (paint settings, effect record); without a session
// on masks of its own. Projects keep the masks through the session.
#pragma once

#include <QColor>
#include <QSize>

#include <exception>
#include <functional>

#include "engine/helper_types.h"
#include "gui/CDialog.h"
#include "gui/window_parts.h"
#include "painter/sepa_painter.h"

class CSession;
class IDockHost;
class CShortcutManager;
class CSePa_CentralControls;
class CSePa_Image;
class CSePa_MainControls;
class CSePa_MaskControls;
class CSePa_MaskDisplayControls;
class CSePa_PageControls;
class CSePa_PaintControls;

class CSelectivePainter : public GUI::CDialog, public ISePa_PainterOwner
{
    Q_OBJECT
public:
    // host: the window whose current result is painted on (none: never shown).
    // session: the masks painted on are its own (they follow its series crop
    // there); none: the window's own.
    explicit CSelectivePainter(QWidget *parent = nullptr, IDockHost *host = nullptr, CSession *session = nullptr);
    ~CSelectivePainter() override;

    // The fixed window size for a screen: 0.9 of each side (the float 0.9
    // widened, the product truncated).
    static QSize WindowSizeFor(const QSize &screen);

    // Prepares the model on the host's current result and, when that works,
    // runs the window modally; true when it was closed by the user (accepted
    // or rejected alike), false when it could not open or the program closed it.
    bool Show();
    // What opening does before the window runs: the masks at the result's
    // size, the brush ranges, the overlay, the base of the recalculation and
    // the panels' start state. False (the error shown, the stored masks kept)
    // when that fails.
    bool PrepareShow();
    // What closing does: the effect record for the pipeline, the copies and
    // display buffers gone. Runs also after a failed preparation.
    void FinishShow();
    bool BeginPainting() { return PrepareShow(); }
    void EndPainting() { FinishShow(); }

    // The size of the image of the last opening (0 x 0 before).
    int imageWidth() const { return m_iWidth; }
    int imageHeight() const { return m_iHeight; }

    CSePa_Painter &Painter() { return m_Painter; }
    const CSePa_Painter &Painter() const { return m_Painter; }
    const SPEffectsParams *GetEffectParams() const { return m_Painter.GetEffectParams(); }
    // The host's post-processing result; null and 0 x 0 without one.
    SImageRef GetResultImage() const override;
    // The host's merged image before post-processing; null and 0 x 0 without one.
    SImageRef GetSourceImage() const override;
    // Shows what went wrong (the exception's text) as a critical message
    // over the painter while it is open, else over the host's window; with
    // clear, every mask, image and record goes first.
    void ShowSystemError(const std::exception &e, bool clear = false);
    // The same for an exception that a model call handed back (nothing for
    // none).
    void ShowSystemError(const std::exception_ptr &fault, bool clear = false);

    QColor GetMaskColor() const override;
    float GetMaskOpacity() const;

    // The window the painter works for (null when there is none).
    IDockHost *Host() const { return m_pHost; }
    CSePa_CentralControls *CentralControls() const { return m_pCentral; }
    CSePa_Image *ImageView() const;
    CSePa_PaintControls *PaintControls() const { return m_pPaintControls; }
    CSePa_MainControls *MainControls() const { return m_pMainControls; }
    CSePa_MaskDisplayControls *MaskDisplayControls() const { return m_pMaskDisplay; }
    CSePa_MaskControls *MaskControls() const { return m_pMaskControls; }
    CSePa_PageControls *PageControls() const { return m_pPageControls; }
    // The page the central controls show (0 the image).
    int CurrentPage() const;

    // Lets the panels create their keyboard shortcuts from the group
    // "SelectivePainter"; nothing for a null manager.
    void SetShortcuts(CShortcutManager *manager);

    // Drops the masks (the records' clear).
    void Clear();
    // The crop relative to the image (0..1); false when it does not fit the
    // masks: the painter reports it and drops them, as they could no longer
    // follow the image.
    bool Crop(const QRectF &relative);

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> s_modalAnswer;
    // Tests take the system-error report here instead of a message box.
    static std::function<void(const QString &text)> s_systemError;

signals:
    void SigResetSelector();

public slots:
    void reject() override;
    void OnClose();
    void OnUpdate(quint32 flags);

protected:
    void showEvent(QShowEvent *event) override;

private:
    IDockHost *m_pHost = nullptr; // not owned
    CSePa_Painter m_Painter;
    int m_iWidth = 0;
    int m_iHeight = 0;
    CSePa_CentralControls *m_pCentral = nullptr;
    CSePa_PaintControls *m_pPaintControls = nullptr;
    CSePa_MainControls *m_pMainControls = nullptr;
    CSePa_MaskDisplayControls *m_pMaskDisplay = nullptr;
    CSePa_MaskControls *m_pMaskControls = nullptr;
    CSePa_PageControls *m_pPageControls = nullptr;
};
