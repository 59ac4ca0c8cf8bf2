// The gradient preset chooser: 56 grey-level gradient pictures as buttons;
// pressing one records it and closes the window.
#pragma once

#include "gui/HDRInfoDialog.h"

class QPushButton;

class HDRGradientWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kPresets = 56;

    explicit HDRGradientWindow(QWidget *parent = nullptr);

    // 0-based index of the preset pressed since the window was last shown; -1 none.
    int chosenPreset() const { return m_iChosenPreset; }
    QPushButton *presetButton(int index) const { return m_pButtons[index]; }
    QPushButton *closeButton() const { return m_pCloseButton; }

public slots:
    void gradientButtonClicked();
    void confirmClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_iChosenPreset = -1;
    QPushButton *m_pButtons[kPresets] = {};
    QPushButton *m_pCloseButton = nullptr;
};
