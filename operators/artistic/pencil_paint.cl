#ifndef CL_DISABLE_PixelPencilPaint
// MP_calcPixelPencilPaint: body written with its operator.
#endif
