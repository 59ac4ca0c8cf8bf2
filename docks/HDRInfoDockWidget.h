// The information dock: shows the help text of the active dock or dialog as
// HTML; the main window also uses one as its start page.
#pragma once

#include <QSize>
#include <QString>

#include "gui/window_parts.h"

class QTextBrowser;
class QUrl;

class HDRInfoDockWidget : public CInfoDockBase
{
    Q_OBJECT
public:
    HDRInfoDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The dock never asks for space by itself.
    QSize sizeHint() const override { return QSize(1, 1); }

    void setInfoText(const QString &html) override;
    QString infoText() const override { return getInfoHtml(); }
    // The browser's current document as HTML.
    QString getInfoHtml() const;
    // The last text given to setInfoText.
    QString storedText() const { return m_sText; }
    void setStartPageMode(bool on) override { setStartMode(on); }
    void setStartMode(bool on) { m_bStartMode = on; }
    void setFixedSizeMode(bool on) override;
    QTextBrowser *browser() const { return m_pBrowser; }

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
