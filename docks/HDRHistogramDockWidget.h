// The histogram dock: five channel boxes and the small histogram picture
// that the main window draws for it.
#pragma once

#include <QString>

#include "gui/window_parts.h"

class QCheckBox;
class _QLabel;

class HDRHistogramDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRHistogramDockWidget(const QString &title, QWidget *parent = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());

    // The dock has no help text of its own.
    void getInfoText(QString *) override {}

    SHistogramChannels channels() const;
    // The size of the picture label: the size the window draws at.
    QSize histogramSize() const;
    void setHistogramPixmap(const QPixmap &pixmap);

    QCheckBox *luminanceBox() const { return m_pLuminance; }
    QCheckBox *redBox() const { return m_pRed; }
    QCheckBox *greenBox() const { return m_pGreen; }
    QCheckBox *blueBox() const { return m_pBlue; }
    QCheckBox *cumulativeBox() const { return m_pCumulative; }
    _QLabel *histogramLabel() const { return m_pLabel; }

public slots:
    void checkBoxToggled();
    void labelClicked();

signals:
    // A channel box changed: draw again.
    void updateHistogram();
    // The picture was clicked: show the large histogram in the preview.
    void showHistogram();
    void closeClicked();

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
