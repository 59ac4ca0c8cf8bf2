// The crop window's subtitle row (result crop only): text, background box,
// size and position.
#pragma once

#include <QWidget>

#include "session/crop_record.h"

class CCropWindow;
class QButtonGroup;
class QLineEdit;
namespace GUI {
class CPushButton;
}

// The controls edit the shared record CCropWindow::CropData() directly; SigUpdate only tells the
// window to redraw. SetFromData and ResetView go the other way, from record to controls.
class CCropSubtitleControls : public QWidget
{
    Q_OBJECT
public:
    explicit CCropSubtitleControls(CCropWindow *window);

    void SetFromData(const SCropData &data);
    void ResetView();

    QLineEdit *TextField() const { return m_pText; }
    GUI::CPushButton *BackgroundButton() const { return m_pBackground; }
    // The button ids are the eTextSize values.
    QButtonGroup *SizeGroup() const { return m_pSizeGroup; }
    // Id 0 stands for bottom, 1 for top.
    QButtonGroup *PositionGroup() const { return m_pPositionGroup; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnSubTitleChanged(QString strSubTitle);
    void OnBackgroundChanged(bool bState);
    void OnSizeChanged(int iButtonId);
    void OnPositionChanged(int iButtonId);

private:
    CCropWindow *m_pWindow;
    QLineEdit *m_pText;
    GUI::CPushButton *m_pBackground;
    QButtonGroup *m_pSizeGroup;
    QButtonGroup *m_pPositionGroup;
};
