// The question which of five tone-mapping looks the user prefers: five picture
// buttons; a press records its index (0..4) and closes the window. Every
// showing starts without a choice (-1).
#pragma once

#include "gui/HDRInfoDialog.h"

class QLabel;
class QPushButton;

class HDRTMStyleWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kStyleCount = 5;

    explicit HDRTMStyleWindow(QWidget *parent);

    // 0..4 for the preset pressed, -1 when the window was closed otherwise.
    int chosenIndex() const { return m_iChosen; }
    QPushButton *presetButton(int index) const;
    QLabel *nameLabel(int index) const;
    // The picture of a look: the icon theme's "TMStyle01".."TMStyle05", else
    // the file of that name in "images/" beside the program.
    static QIcon styleIcon(int index);

public slots:
    void tmstyleButtonClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iChosen = -1;
    QLabel *m_pHeading = nullptr;
    QLabel *m_apNames[kStyleCount] = {};
    QPushButton *m_apButtons[kStyleCount] = {};
};
