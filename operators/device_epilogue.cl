// Kernels of the disable list (Sharpen, ColorIntensity, ...) may be added in
// blocks of the same form; the host's switches keep them out of the program.

#ifdef CL_COMPILE_ALG_HDR
// HDR weight kernels: written with their operators.
#endif // CL_COMPILE_ALG_HDR

#ifdef CL_COMPILE_ALG_FOCUS
// Focus-stacking kernels: written with their operators.
#endif // CL_COMPILE_ALG_FOCUS
