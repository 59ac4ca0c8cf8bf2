// The selective painter window. It owns the painting model (masks, paint
// settings, effect record), keeps it in projects and turns and crops it with
// the image; the controls that paint into it sit on top of the model.
#pragma once

#include <QColor>

#include <functional>

#include "engine/helper_types.h"
#include "exposure/IProject.h"
#include "gui/CDialog.h"
#include "gui/window_parts.h"
#include "painter/sepa_painter.h"

class IDockHost;

class CSelectivePainter : public GUI::CDialog, public IProject, public ISelectivePainterModel, public ISePa_PainterOwner
{
    Q_OBJECT
public:
    // host: the window whose current result is painted on (none: never shown).
    explicit CSelectivePainter(QWidget *parent = nullptr, IDockHost *host = nullptr);

    // Prepares the model on the host's current result and, when there
    // is one, runs the window modally; true unless it was cancelled or closed
    // by the program.
    bool Show();
    // What opening does before the window runs: the masks at the result's
    // size when there are none, the brush ranges, the overlay and the base of
    // the recalculation. False (the error shown) when that fails.
    bool BeginPainting();
    // What closing does: the effect record for the pipeline, the copies gone.
    void EndPainting();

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
    // Shows what went wrong (the exception's text) as a critical message.
    void ShowSystemError(const std::exception &e);

    // Until the mask display panel exists: colour 3 and half opacity.
    QColor GetMaskColor() const override { return QColor(224, 224, 32); }
    float GetMaskOpacity() const { return 0.5f; }

    // ISelectivePainterModel
    void Clear() override;
    void Mirror() override;
    void Flip() override;
    void RotateLeft() override;
    void RotateRight() override;
    bool Crop(const QRectF &relative) override;

    // IProject
    void SaveProject(QSettings *project, const QString &dataFolder) override;
    void LoadProject(QSettings *project, const QString &dataFolder) override;

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> s_modalAnswer;

private:
    IDockHost *m_pHost = nullptr;  // not owned
    CSePa_Painter m_Painter;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
