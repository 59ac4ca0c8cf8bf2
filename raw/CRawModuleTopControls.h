// The panel above the RAW adjustment dialog's controls: the histogram.
#pragma once

#include "gui/section_frames.h"

class CRawModuleHistogramm;

class CRawModuleTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget *parent = nullptr);

    CRawModuleHistogramm *GetHistogram() const { return m_pHistogram; }

signals:
    void SigUpdate(quint32 flags);

private:
    CRawModuleHistogramm *m_pHistogram = nullptr;
};
