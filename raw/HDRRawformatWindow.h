// The information window listing the supported RAW cameras by producer, with
// a producer filter, and the same list written as a web page for the browser.
#pragma once

#include <QString>
#include <QStringList>

#include "gui/HDRInfoDialog.h"

class QLabel;
class QPushButton;
class QTextBrowser;
namespace GUI {
class CComboBox;
}

class HDRRawformatWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRRawformatWindow(QWidget *parent = nullptr);
    ~HDRRawformatWindow() override;

    // The text browser's size for a screen of that geometry: 70 % of its
    // width (then 65 %, 60 % ...) while half that width does not fit the
    // screen's height.
    static QSize BrowserSizeForScreen(const QRect &screen);

    // The page "rawformat.html" in the per-user settings folder.
    static QString HtmlFilePath();

    const QString &text() const { return m_sText; }
    const QStringList &models() const { return m_lstModels; }
    const QStringList &producers() const { return m_lstProducers; }
    GUI::CComboBox *producerComboBox() const { return m_pProducerComboBox; }
    QTextBrowser *textBrowser() const { return m_pTextBrowser; }
    QPushButton *browserButton() const { return m_pBrowserButton; }
    QPushButton *closeButton() const { return m_pCloseButton; }

public slots:
    void browserClicked();
    void confirmClicked();
    void producerSelected(int index);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateText();
    void fillCameraList();

    QLabel *m_pProducerLabel = nullptr;
    GUI::CComboBox *m_pProducerComboBox = nullptr;
    QTextBrowser *m_pTextBrowser = nullptr;
    QPushButton *m_pBrowserButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QString m_sText;
    int m_iBrowserWidth = 0;
    int m_iBrowserHeight = 0;
    QStringList m_lstModels;
    QStringList m_lstProducers;
};
