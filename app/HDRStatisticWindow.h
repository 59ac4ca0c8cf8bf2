// The usage report window: the counters of the statistics object as HTML,
// built anew at every showing.
#pragma once

#include "gui/HDRInfoDialog.h"

class HDRStatistic;
class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    // statistic: the main window's counters, not owned; null shows an empty
    // report.
    HDRStatisticWindow(HDRStatistic *statistic, QWidget *parent);

    QTextBrowser *textView() const { return m_pTextView; }
    QPushButton *exitButton() const { return m_pExitButton; }

public slots:
    void exitClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    HDRStatistic *m_pStatistic = nullptr;
    QTextBrowser *m_pTextView = nullptr;
    QPushButton *m_pExitButton = nullptr;
};
