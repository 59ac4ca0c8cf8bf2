// The dock host answered by the main window (see the header).
#include "mainwindow/main_window_dock_host.h"

#include "exposure/exposure_services.h"
#include "gui/CDialog.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/session.h"
#include "formats/image_file_writer.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSRCompareWindow.h"
#include "session/options_model.h"

// Answers the requests of docks and tool windows by handing them on to the main window, so that
// those widgets need to know only the host interface. Most calls go straight through m_pWindow and
// need it to be set; the ones that open a painter or the compare window test it first and answer
// with false or a closed dialog's code. On the way back some results are narrowed to the
// interface's plain types, such as a write status to a bool.
QWidget *CMainWindowDockHost::hostWindow() const { return m_pWindow; }
QString CMainWindowDockHost::settingsPath() const { return m_pWindow->getSettingsPath(); }
CImagePreviewBase *CMainWindowDockHost::imagePreview() const { return m_pWindow->imagePreview(); }
CPresetsDockBase *CMainWindowDockHost::presetsDock() const { return m_pWindow->presetsDock(); }

// The one instance of a tool window the main window keeps, built at its first use.
template <typename Window>
static Window *toolWindowOf(QWidget *window, const char *objectName)
{
    // Without a window there is nothing to search and no parent for a new tool, so the caller gets
    // null and has to test for it.
    if (!window)
        return nullptr;
    // The search goes by type and object name among direct children. A tool built below is found
    // again at the next call only if it is such a child and carries exactly objectName, so the
    // name passed in and the tool's own name have to stay the same.
    Window *tool = window->findChild<Window *>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
    return tool ? tool : new Window(window);
}

bool CMainWindowDockHost::showStencilPainter(const quint16 *image, int width, int height)
{
    CStencilPainter *painter = m_pWindow ? m_pWindow->stencilPainter() : nullptr;
    // False means either that there is no painter or that Show itself returned false; the caller
    // can't tell which.
    return painter && painter->Show(image, width, height);
}
bool CMainWindowDockHost::showSelectivePainter()
{
    // The window builds its selective painter with its other tool windows.
    auto *painter = m_pWindow ? m_pWindow->findChild<CSelectivePainter *>(QStringLiteral("selective_painter_window"),
                                                                          Qt::FindDirectChildrenOnly)
                              : nullptr;
    // This painter is only looked up, not built on demand as in toolWindowOf, so a call made
    // before the window has created it returns false.
    return painter && painter->Show();
}
int CMainWindowDockHost::showCompareWindow(const SSRCompareData &data)
{
    CSRCompareWindow *compare = toolWindowOf<CSRCompareWindow>(m_pWindow, "super_resolution_compare_window");
    // With no window the caller still gets a valid dialog code, the one for a controlled close,
    // and needs no separate error value.
    return compare ? int(compare->Show(data)) : int(GUI::CDialog::eCONTROLLED_CLOSED);
}
// Tells whether a window is set, not whether the painter exists: showGeometryPainter can still
// return false after a true here.
bool CMainWindowDockHost::hasGeometryPainter() const { return m_pWindow != nullptr; }
bool CMainWindowDockHost::showGeometryPainter(int op, int row, const QString &caption)
{
    CGeometryPainter *painter = m_pWindow ? m_pWindow->geometryPainter() : nullptr;
    return painter && painter->Show(op, row, caption);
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

void CMainWindowDockHost::addStatisticValue(const QString &key, int value) { m_pWindow->addStatisticValue(key, value); }
CAlgorithmBrowserBase *CMainWindowDockHost::algorithmBrowser() const { return m_pWindow->algorithmBrowser(); }
const quint16 *CMainWindowDockHost::masterImageBuffer(int *width, int *height)
{
    return m_pWindow->getMasterImageBuffer(width, height);
}
bool CMainWindowDockHost::writeImageFile(const QString &path, const quint16 *rgb48, int width, int height)
{
    // Every status except Ok becomes false, so the reason for a failed write doesn't reach the
    // dock. In the window's call the size comes after two fixed arguments, unlike in this method's
    // own parameter list.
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
QString CMainWindowDockHost::lastDialogPath() const
{
    return m_pWindow->getLastDialogPath(QStringLiteral("lastDialogPath"));
}
QString CMainWindowDockHost::presetDialogFolder() const
{
    // A presets folder set in the options wins. If it is empty, the path comes from the same key
    // that lastDialogPath reads, so both dialogs then start in one place.
    const QString presets = ProgramOptions().folder(EOptionFolder::Presets);
    return presets.isEmpty() ? m_pWindow->getLastDialogPath(QStringLiteral("lastDialogPath")) : presets;
}

// The slot goes to the window as it is, with no range check here; the same holds for the two
// methods below.
bool CMainWindowDockHost::isAddonAccepted(unsigned slot) const { return m_pWindow->isAddonAccepted(slot); }
QString CMainWindowDockHost::addonPPXml(unsigned slot) const { return m_pWindow->getAddonPPXml(slot); }
QString CMainWindowDockHost::addonPresets(unsigned slot) const { return m_pWindow->getAddonPresets(slot); }

const quint16 *CMainWindowDockHost::displayImageBuffer(int *width, int *height)
{
    return m_pWindow->getDisplayImageBuffer(width, height);
}

