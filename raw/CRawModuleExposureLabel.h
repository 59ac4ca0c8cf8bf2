// A thumbnail of the RAW adjustment dialog's exposure strip: 160 x 120, drawn
// smoothed and framed when its entry is selected.
#pragma once

#include "raw/CRawModuleLabel.h"

class CRawModuleExposure;

class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleExposureLabel(CRawModuleExposure *entry);

    // One buffer for all thumbnails.
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override;

    CRawModuleExposure *GetEntry() const { return m_pEntry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CRawModuleExposure *m_pEntry = nullptr;
};
