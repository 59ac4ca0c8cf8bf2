// The histogram dock: five channel boxes and the small histogram picture
// that the main window draws for it.
#pragma once

#include <QString>

#include "gui/window_parts.h"

class QCheckBox;
class _QLabel;

class HDRHistogramDockWidget : public CHistogramDockBase
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString &title, QWidget *parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());

    SHistogramChannels channels() const override;
    QSize histogramSize() const override;
    void setHistogramPixmap(const QPixmap &pixmap) override;

    QCheckBox *luminanceBox() const { return m_pLuminance; }
    QCheckBox *redBox() const { return m_pRed; }
    QCheckBox *greenBox() const { return m_pGreen; }
    QCheckBox *blueBox() const { return m_pBlue; }
    QCheckBox *cumulativeBox() const { return m_pCumulative; }
    _QLabel *histogramLabel() const { return m_pLabel; }

public slots:
    void checkBoxToggled();
    void labelClicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QCheckBox *m_pLuminance = nullptr;
    QCheckBox *m_pRed = nullptr;
    QCheckBox *m_pGreen = nullptr;
    QCheckBox *m_pBlue = nullptr;
    QCheckBox *m_pCumulative = nullptr;
    _QLabel *m_pLabel = nullptr;
};
