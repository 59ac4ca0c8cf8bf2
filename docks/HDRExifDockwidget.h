// The EXIF dock: up to eight collapsible sections with the metadata tables of
// the exposure the user looks at.
#pragma once

#include <QMap>
#include <QString>

#include "gui/HDRDockWidget.h"

class CExposure;
class HDRCollapsible;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT
public:
    static constexpr int kSections = 8;

    HDRExifDockwidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The dock has no help text of its own.
    void getInfoText(QString *) override {}

    // Reads the exposure's metadata (once) and shows its sections; null does nothing.
    void updateExifInfo(CExposure *exposure);
    // First two sections expanded, the rest collapsed.
    void resetSections();

    HDRCollapsible *section(int index) const { return m_pSections[index]; }
    QTextBrowser *sectionBrowser(int index) const { return m_pBrowsers[index]; }
    QWidget *contentWidget() const { return m_pContentWidget; }

public slots:
    void resizeContent();

signals:
    void closeClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HDRCollapsible *m_pSections[kSections] = {};
    QTextBrowser *m_pBrowsers[kSections] = {};
    // The maps of the exposure shown last (titles and HTML by metadata model).
    bool m_bHaveTables = false;
    QMap<int, QString> m_titles;
    QMap<int, QString> m_tables;
};

// The height of a visible section: 17 per table row + 67 expanded, 50 collapsed.
int ExifSectionHeight(const QString &html, bool expanded);
