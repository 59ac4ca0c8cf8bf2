// The information dock: shows the help text of the active dock or dialog as
// HTML; the main window also uses one as its start page.
#pragma once

#include <QSize>
#include <QString>

#include "gui/HDRDockWidget.h"

class QTextBrowser;
class QUrl;

class HDRInfoDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The dock never asks for space by itself.
    QSize sizeHint() const override { return QSize(1, 1); }

    // The dock has no help text of its own.
    void getInfoText(QString *) override {}

    void setInfoText(const QString &html);
    // The HTML the dock shows now.
    QString infoText() const { return getInfoHtml(); }
    // The browser's current document as HTML.
    QString getInfoHtml() const;
    // The last text given to setInfoText.
    QString storedText() const { return m_sText; }
    // Start page: content centred, no scroll bars.
    void setStartPageMode(bool on) { setStartMode(on); }
    void setStartMode(bool on) { m_bStartMode = on; }
    // The docked sizing (fixed width or height) on or off.
    void setFixedSizeMode(bool on);
    QTextBrowser *browser() const { return m_pBrowser; }

signals:
    void closeClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFixedSizes();
    void centreAndHideScrollBars();
    void openLink(const QUrl &url);

    QTextBrowser *m_pBrowser = nullptr;
    QString m_sText;
    bool m_bFixedSizeMode = false;
    bool m_bStartMode = false;
};
