// The compare window: a small dock that shows the image before and after
// the current step in one view, split by a line the user drags, with the
// luminance zones chosen on the scale below it. In the HDR stage it compares
// the master exposure with the merge, in the post-processing stage the merge
// with the result.
#pragma once

#include <QDockWidget>
#include <QString>

class CCompareLabel;
class CLuminanceLabel;
class CSession;
class IDockHost;
class QButtonGroup;
class QPushButton;

// The two images the view compares (owned by the host), of one size.
struct SComparePair
{
    const quint16 *pBefore = nullptr;
    const quint16 *pAfter = nullptr;
    int iWidth = 0;
    int iHeight = 0;
    bool bPostProcessing = false;
};

class CCompareDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    // host: where the images come from; session: which stage is current.
    // Either may be null (the view then stays empty).
    CCompareDockWidget(QWidget *parent, IDockHost *host, CSession *session,
                       Qt::WindowFlags flags = Qt::WindowFlags());

    // Renders while the dock is visible; false (nothing done) when hidden.
    bool Refresh();
    void Reset();
    // Docked: fixed 282 x 282; floating: at least that, adjusted to the
    // contents when asked.
    void SetDefaultSize(bool adjust);

    // The pair of the current stage; false when an image is missing or the
    // two differ in size.
    bool ComparePair(SComparePair *pair) const;
    int ViewMode() const { return m_bLuminance ? m_iLuminanceMode + 1 : 0; }

    CCompareLabel *CompareLabel() const { return m_pCompareLabel; }
    CLuminanceLabel *LuminanceLabel() const { return m_pLuminanceLabel; }
    QPushButton *OrientationButton(int id) const { return id >= 0 && id < 4 ? m_apOrientation[id] : nullptr; }
    QPushButton *FlipButton() const { return m_pFlipButton; }
    QPushButton *LuminanceButton() const { return m_pLuminanceButton; }
    QPushButton *LuminanceModeButton() const { return m_pLuminanceModeButton; }
    bool IsFlipped() const { return m_bFlip; }
    int LuminanceMode() const { return m_iLuminanceMode; }

signals:
    void SigClosed();

public slots:
    void OnUpdate();
    void OnOrientationChanged(int id);
    void OnFlipSide(bool flip);
    void OnGreyEnable(bool grey);
    void OnLuminanceEnable(bool on);
    void OnLuminanceMode();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplySizeRule(bool adjust);
    void SelectIcons();

    IDockHost *m_pHost;
    CSession *m_pSession;
    QString m_strTitle;
    bool m_bFlip = false;
    bool m_bLuminance = false;
    bool m_bGrey = false;
    int m_iLuminanceMode = 0;
    QButtonGroup *m_pOrientationGroup = nullptr;
    QPushButton *m_apOrientation[4] = {};
    QPushButton *m_pFlipButton = nullptr;
    CCompareLabel *m_pCompareLabel = nullptr;
    QPushButton *m_pLuminanceButton = nullptr;
    QPushButton *m_pLuminanceModeButton = nullptr;
    CLuminanceLabel *m_pLuminanceLabel = nullptr;
};
