// The main window's side of the dock host: the services the docks and tool
// windows are handed at construction, answered by the window that owns it.
#pragma once

#include "gui/dock_host.h"

// Declares the adapter between the docks' host interface and the main window: a dock calls a
// method of IDockHost, and the answer comes by way of the one window pointer given at
// construction. Only a pointer is held, so the forward declaration is enough and users of the
// header don't have to include the window's own.
class HDRMainWindow;

class CMainWindowDockHost : public IDockHost
{
public:
    // Stores the pointer without using it, so a host can be made while the window is still under
    // construction.
    explicit CMainWindowDockHost(HDRMainWindow *window) : m_pWindow(window) {}

    QWidget *hostWindow() const override;
    const quint16 *displayImageBuffer(int *width, int *height) override;
    QString settingsPath() const override;
    CImagePreviewBase *imagePreview() const override;
    CPresetsDockBase *presetsDock() const override;

    bool showStencilPainter(const quint16 *image, int width, int height) override;
    bool showSelectivePainter() override;
    // The result is a dialog code as an int, not a success flag like that of the bool methods
    // beside it.
    int showCompareWindow(const SSRCompareData &data) override;
    bool hasGeometryPainter() const override;
    bool showGeometryPainter(int op, int row, const QString &caption) override;

    QString replaceStyleSheetPlaceholders(const QString &styleTemplate) const override;
    void setAccentButtonStyle(QWidget *button) override;
    void setGreenButtonStyle(QWidget *button) override;
    void setRedButtonStyle(QWidget *button) override;

    const quint16 *hdrImageBuffer(int *width, int *height) override;
    const quint16 *resultImageBuffer(int *width, int *height) override;
    QPixmap sourcePixmap() override;
    QPixmap currentPixmap() override;

    void addStatisticValue(const QString &key, int value) override;
    QString presetDialogFolder() const override;
    CAlgorithmBrowserBase *algorithmBrowser() const override;
    const quint16 *masterImageBuffer(int *width, int *height) override;
    bool writeImageFile(const QString &path, const quint16 *rgb48, int width, int height) override;
    QString openImageFileName() override;
    int loadImageToMask(const QString &path, int width, int height, quint16 *target) override;
    void saveMaskImage(int width, int height, const quint16 *mask) override;
    QString lastDialogPath() const override;

    bool isAddonAccepted(unsigned slot) const override;
    QString addonPPXml(unsigned slot) const override;
    QString addonPresets(unsigned slot) const override;

private:
    // Not owned: nothing here deletes it or clears it when the window goes, so the window has to
    // outlive every call made through this host.
    HDRMainWindow *m_pWindow;
};
