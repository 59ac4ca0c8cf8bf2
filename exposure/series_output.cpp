/*
 * Hands the image writers the master's resolution and a deferred fusion call that reads the series
 * only when it is invoked.
 */
#include "exposure/series_output.h"

#include "engine/mp_types.h"
#include "engine/progress_stages.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/hdr_fusion.h"

int MasterResolution(const CExposureSeries *series)
{
    if (!series || !series->m_pMaster)
        return 0;
    return series->m_pMaster->m_iResolutionX;
}

std::function<bool(FIBITMAP *rgbf)> SeriesFloatImageSource(CExposureSeries *series, bool previewMode)
{
    if (!series)
        return {};
    // The lambda keeps the bare series pointer, so the series must outlive it; the fusion data are
    // gathered anew at each call.
    return [series, previewMode](FIBITMAP *bitmap) {
        SFusionData data;
        series->FillFusionData(&data, previewMode);
        data.floatImage = bitmap;
        return MP_UI_CreateHDRFloatImage(&data, 0, data.height, MP_STAGE_WRITE_IMAGES) == MP_SUCCESS;
    };
}
