// The welcome dialog: the downloaded welcome page and the check box
// "Fenster immer anzeigen", whose state lives as "ShowAlways" in "welcome.ini"
// of the per-user folder. Built hidden by the main window.
#pragma once

#include <QString>

#include "gui/HDRInfoDialog.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;

class HDRWelcomeWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    // text: the page (HTML) shown until a downloaded one replaces it;
    // settingsFolder ends with "/"; offerShowAlways false hides the check box.
    HDRWelcomeWindow(const QString &text, const QString &settingsFolder, bool offerShowAlways, QWidget *parent);

    bool isShowAlways() const;
    // Checks the box and writes "ShowAlways" = true, also when it was checked.
    void resetShowAlways();
    void setPageText(const QString &html);
    QTextBrowser *pageView() const { return m_pPageView; }

public slots:
    void showAlwaysClicked();
    void confirmClicked();

private:
    void loadShowAlways();
    void saveShowAlways();

    QString m_strText;
    QString m_strSettingsFolder;
    QCheckBox *m_pShowAlwaysCheckBox = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTextBrowser *m_pPageView = nullptr;
};
