// The about box: the version line with the program's notices and links, the
// credits and the licences in three read-only panels, and an OK button. The
// texts come from the translation files under their keys; the window puts the
// homepage address in place of "CODE_HOMEPAGEURL", or, without an address,
// turns the homepage link into plain text.
#pragma once

#include "gui/HDRInfoDialog.h"

class QPushButton;
class QTextBrowser;

class HDRAboutWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRAboutWindow(QWidget *parent);

    // The three panels' HTML, in order: version and notice, credits, licences.
    QTextBrowser *panel(int index) const;
    QPushButton *okButton() const { return m_pOkButton; }
    // The first panel's text for a homepage address.
    static QString versionText(const QString &homepage);

public slots:
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_pOkButton = nullptr;
    QTextBrowser *m_pPanels[3] = {};
};
