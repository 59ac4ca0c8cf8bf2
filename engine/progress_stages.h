// The progress stage ids: small integers fixed by the operations that report
// them, shared by every layer that reports progress. The progress reporter
// weighs a few of them differently (HDRProgressThread::stageWeight).
#pragma once

enum MP_ProgressStage : int
{
    // Reports outside any operation (out-of-memory texts and the like). No
    // operation registers it, so the reporter drops them.
    MP_STAGE_NONE = 0,
    MP_STAGE_LOAD_IMAGES = 1,
    MP_STAGE_PREPARE_IMAGES = 2,
    MP_STAGE_HDR_MERGE = 3,
    MP_STAGE_WRITE_IMAGES = 4,
    MP_STAGE_POST_PROCESSING = 5,
    MP_STAGE_ALIGNMENT = 6,
    MP_STAGE_EXPOSURE_OPTIMIZATION = 7,
    MP_STAGE_DEGHOST = 8,
    MP_STAGE_SAVE_PROJECT = 9,
    MP_STAGE_OPEN_PROJECT = 10,
    MP_STAGE_BATCH = 11,
    // Reported by an operation still to come; only its weight is fixed.
    MP_STAGE_12 = 12,
    MP_STAGE_VIDEO = 14,
    MP_STAGE_UNDO_RESTORE = 16,
    MP_STAGE_UNDO_CLEANUP = 17,
    MP_STAGE_CREATE_SERIES = 18,
    MP_STAGE_RECALCULATION = 19,
    MP_STAGE_RAW_SERIES = 22,
    MP_STAGE_CROP = 24,
    MP_STAGE_ROTATE = 25,
    MP_STAGE_MIRROR = 26,
    MP_STAGE_HISTORY_UPDATE = 27,
    MP_STAGE_SAVE_TEXTURES = 29,
    MP_STAGE_LOAD_TEXTURES = 30,
    MP_STAGE_PRINT = 31,
    MP_STAGE_QUALITY_PRE_STEP = 32,
    MP_STAGE_QUALITY_FINISH = 33,
    // Reported by an operation still to come; only its weight is fixed.
    MP_STAGE_34 = 34,
};
