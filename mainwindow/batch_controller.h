// The batch window in its three modes: batch processing, batch processing
// into 32-bit HDR files, and the image data browser whose chosen series the
// window opens afterwards. The window's batch slots hand over to it.
#pragma once

#include "tools/HDRBatchWindow.h"

class HDRMainWindow;

class CBatchController
{
public:
    explicit CBatchController(HDRMainWindow &window) : m_window(window) {}

    // What the batch window takes from the main window.
    SBatchWindowEnvironment environment();
    // Runs the batch window in a mode: refused in filter plug-in mode; a
    // shown image is closed first; the browser's chosen series opens after.
    void run(bool browser, bool hdr32);

private:
    HDRMainWindow &m_window;
};
