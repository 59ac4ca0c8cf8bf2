// The picker kinds of a page (position, spline, colour, line, geometry):
// loading a chain parameter into its picker, resetting it to the picker's
// defaults, and telling the pickers about the current image and chain.
#include "docks/HDRPostProcessingDockWidget.h"

// The parameter picker arrives with its widget; until then the picker kinds
// are left as they are.
void HDRPostProcessingDockWidget::loadPickerParameter(const SOperatorPage &, int, size_t, const SPPParameter &) {}
void HDRPostProcessingDockWidget::resetPickerParameter(const SOperatorPage &, int, size_t, SPPParameter *) {}
void HDRPostProcessingDockWidget::adaptPickersToChain() {}
