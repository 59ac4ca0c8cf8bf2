// The pictures of the post-processing chain's working buffers, drawn as the
// exposure views are: the chain names them through its hooks but cannot
// draw itself (it has no GUI types).
#pragma once

struct SPostProcessingHooks;

// Sets the chain's two picture hooks (the result picture with the preview's
// border colour, the histogram picture). The start-up installer calls it, and
// so do tests whose windows show results.
void BindResultPictureHooks(SPostProcessingHooks *hooks);
