// The dock host answered by the main window (see the header).
#include "mainwindow/main_window_dock_host.h"

#include "exposure/exposure_services.h"
#include "gui/CDialog.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "session/session.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/image_file_writer.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSRCompareWindow.h"

QWidget *CMainWindowDockHost::hostWindow() const { return m_pWindow; }
void CMainWindowDockHost::closeWindow() { m_pWindow->close(); }
QString CMainWindowDockHost::settingsPath() const { return m_pWindow->getSettingsPath(); }
CImagePreviewBase *CMainWindowDockHost::imagePreview() const { return m_pWindow->imagePreview(); }
CPresetsDockBase *CMainWindowDockHost::presetsDock() const { return m_pWindow->presetsDock(); }

// The one instance of a tool window the main window keeps, built at its first use.
template <typename Window>
static Window *toolWindowOf(QWidget *window, const char *objectName)
{
    if (!window)
        return nullptr;
    Window *tool = window->findChild<Window *>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
    return tool ? tool : new Window(window);
}

bool CMainWindowDockHost::showStencilPainter(const quint16 *image, int width, int height)
{
    CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr;
    return painter && painter->Show(image, width, height);
}
int CMainWindowDockHost::stencilCount() const
{
    const CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr;
    return painter ? painter->GetStencilCount() : 0;
}
SStencilData CMainWindowDockHost::stencilData(int index) const
{
    const CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr;
    return painter ? painter->GetStencilData(index) : SStencilData();
}
void CMainWindowDockHost::setStencilData(int index, const SStencilData &data)
{
    if (CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr)
        painter->SetStencilData(index, data);
}
void CMainWindowDockHost::clearStencils()
{
    if (CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr)
        painter->Clear();
}
bool CMainWindowDockHost::showSelectivePainter()
{
    // The window builds its selective painter with its other tool windows.
    auto *painter = m_pWindow ? m_pWindow->findChild<CSelectivePainter *>(QStringLiteral("selective_painter_window"),
                                                                          Qt::FindDirectChildrenOnly)
                              : nullptr;
    return painter && painter->Show();
}
int CMainWindowDockHost::showCompareWindow(const SSRCompareData &data)
{
    CSRCompareWindow *compare = toolWindowOf<CSRCompareWindow>(m_pWindow, "super_resolution_compare_window");
    return compare ? int(compare->Show(data)) : int(GUI::CDialog::eCONTROLLED_CLOSED);
}
bool CMainWindowDockHost::hasGeometryPainter() const { return m_pWindow != nullptr; }
bool CMainWindowDockHost::showGeometryPainter(HDRPositionPicker *picker, const QString &caption)
{
    CGeometryPainter *painter = m_pWindow ? m_pWindow->geometryPainter() : nullptr;
    return painter && painter->Show(picker, caption);
}

QString CMainWindowDockHost::replaceStyleSheetPlaceholders(const QString &styleTemplate) const
{
    return m_pWindow->replaceStyleSheetPlaceholders(styleTemplate);
}
void CMainWindowDockHost::setAccentButtonStyle(QWidget *button) { m_pWindow->setAccentButtonStyle(button); }
void CMainWindowDockHost::setGreenButtonStyle(QWidget *button) { m_pWindow->setGreenButtonStyle(button); }
void CMainWindowDockHost::setRedButtonStyle(QWidget *button) { m_pWindow->setRedButtonStyle(button); }

const quint16 *CMainWindowDockHost::hdrImageBuffer(int *width, int *height)
{
    return m_pWindow->getHDRImageBuffer(width, height);
}
const quint16 *CMainWindowDockHost::resultImageBuffer(int *width, int *height)
{
    return m_pWindow->getResultImageBuffer(width, height);
}
QPixmap CMainWindowDockHost::sourcePixmap() { return m_pWindow->createSourcePixmap(); }
QPixmap CMainWindowDockHost::currentPixmap() { return m_pWindow->createCurrentPixmap(); }

SImportOptions CMainWindowDockHost::importOptions() const { return m_pWindow->importOptions(); }
bool CMainWindowDockHost::updateDeGhostFromOperatorDock() { return m_pWindow->updateDeGhostFromOperatorDock(); }
void CMainWindowDockHost::recalculateDeGhosting(bool forceUpdate) { m_pWindow->recalculateDeGhosting(forceUpdate); }
void CMainWindowDockHost::clearDeGhosting(bool forceUpdate) { m_pWindow->clearDeGhosting(forceUpdate); }
void CMainWindowDockHost::forceHDRUpdate() { m_pWindow->forceHDRUpdate(); }
void CMainWindowDockHost::saveDepthMap() { m_pWindow->saveDepthMap(); }

void CMainWindowDockHost::markProjectChanged() { m_pWindow->markProjectChanged(); }
void CMainWindowDockHost::addStatisticValue(const QString &key, int value) { m_pWindow->addStatisticValue(key, value); }
CAlgorithmBrowserBase *CMainWindowDockHost::algorithmBrowser() const { return m_pWindow->algorithmBrowser(); }
const quint16 *CMainWindowDockHost::masterImageBuffer(int *width, int *height)
{
    return m_pWindow->getMasterImageBuffer(width, height);
}
bool CMainWindowDockHost::writeImageFile(const QString &path, const quint16 *rgb48, int width, int height)
{
    return m_pWindow->writeImageFile(path, rgb48, 100, false, width, height, QString(), nullptr) ==
           ImageWriteStatus::Ok;
}
QString CMainWindowDockHost::openImageFileName() { return m_pWindow->getOpenImageFileName(); }
int CMainWindowDockHost::loadImageToMask(const QString &path, int width, int height, quint16 *target)
{
    return m_pWindow->LoadImageToMask(path, width, height, target);
}
void CMainWindowDockHost::saveMaskImage(int width, int height, const quint16 *mask)
{
    m_pWindow->SaveMaskImage(width, height, mask);
}
static const CExposure *masterExposure(const HDRMainWindow *window)
{
    const CExposureSeries *series = window->exposureSeries();
    return series ? series->m_pMaster : nullptr;
}
QString CMainWindowDockHost::masterCameraModel() const
{
    const CExposure *master = masterExposure(m_pWindow);
    return master ? master->GetCameraModel() : QString();
}
int CMainWindowDockHost::masterIso() const
{
    const CExposure *master = masterExposure(m_pWindow);
    return master ? master->m_iIso : 0;
}
QString CMainWindowDockHost::lastDialogPath() const
{
    return m_pWindow->getLastDialogPath(QStringLiteral("lastDialogPath"));
}
QString CMainWindowDockHost::presetDialogFolder() const
{
    const QString presets = m_pWindow->optionsWindow() ? m_pWindow->optionsWindow()->getPresetPath() : QString();
    return presets.isEmpty() ? m_pWindow->getLastDialogPath(QStringLiteral("lastDialogPath")) : presets;
}

void CMainWindowDockHost::setUndo() { m_pWindow->setUndo(); }
int CMainWindowDockHost::undoLevel() const { return m_pWindow->undoLevel(); }
void CMainWindowDockHost::setUndoLevel(int level) { m_pWindow->setUndoLevel(level); }
int CMainWindowDockHost::changeCount() const { return m_pWindow->changeCount(); }
void CMainWindowDockHost::saveUndoLevel() { m_pWindow->saveUndoLevel(); }
bool CMainWindowDockHost::loadUndoLevel(int level) { return m_pWindow->loadUndoLevel(level); }
bool CMainWindowDockHost::removeDir(const QString &folder) { return m_pWindow->removeDir(folder); }
void CMainWindowDockHost::timelineToolTipSize(int *width, int *height) const
{
    m_pWindow->timelineToolTipSize(width, height);
}

void CMainWindowDockHost::historyLists(QStringList *projectRecords, QStringList *imageRecords,
                                       bool wantProjectRecords, bool wantImageRecords, bool showProgress)
{
    m_pWindow->CreateHistoryLists(projectRecords, imageRecords, wantProjectRecords, wantImageRecords, showProgress);
}
int CMainWindowDockHost::historyEntryDayNumber(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryDayNumber(entryFile);
}
QString CMainWindowDockHost::historyEntryProjectPath(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryProjectPath(entryFile);
}
QStringList CMainWindowDockHost::historyEntryImagePaths(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryImagePaths(entryFile);
}
int CMainWindowDockHost::historyEntryImageCount(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryImageCount(entryFile);
}
int CMainWindowDockHost::historyEntryWidth(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryWidth(entryFile);
}
int CMainWindowDockHost::historyEntryHeight(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryHeight(entryFile);
}
QString CMainWindowDockHost::historyEntryCameraData(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryCameraData(entryFile);
}
QString CMainWindowDockHost::historyEntryDateTime(const QString &entryFile) const
{
    return m_pWindow->getHistoryEntryDateTime(entryFile);
}
void CMainWindowDockHost::clearHistory() { m_pWindow->clearHistory(); }

bool CMainWindowDockHost::isAddonAccepted(unsigned slot) const { return m_pWindow->isAddonAccepted(slot); }
QString CMainWindowDockHost::addonPPXml(unsigned slot) const { return m_pWindow->getAddonPPXml(slot); }
QString CMainWindowDockHost::addonPresets(unsigned slot) const { return m_pWindow->getAddonPresets(slot); }

const quint16 *CMainWindowDockHost::displayImageBuffer(int *width, int *height)
{
    return m_pWindow->getDisplayImageBuffer(width, height);
}

void CMainWindowDockHost::exportToImportApplication() { m_pWindow->exportToPluginHost(); }

void CMainWindowDockHost::rawModule() { m_pWindow->rawModule(); }

void CMainWindowDockHost::saveWebAnimation(int quality, const QString &author, const QString &title)
{
    m_pWindow->saveWebAnimation(quality, author, title);
}

void CMainWindowDockHost::saveAnimationVideo(int quality, const QString &author, const QString &title)
{
    m_pWindow->saveAnimationVideo(quality, author, title);
}
