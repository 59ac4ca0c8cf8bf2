// The batch window's three slots; the batch controller runs it.
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/batch_controller.h"

void HDRMainWindow::batchProcessing() { m_pBatch->run(false, false); }

void HDRMainWindow::batchProcessingHDR32() { m_pBatch->run(false, true); }

void HDRMainWindow::exposureSeriesBrowse() { m_pBatch->run(true, false); }
