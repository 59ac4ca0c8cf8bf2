// One entry of the RAW adjustment dialog's exposure strip: the thumbnail of
// an exposure with its file name as the title and the "Masterbild" mark.
#pragma once

#include <QGroupBox>

class CRawModuleExposureLabel;
class CRawModuleExposureSeries;
class QLabel;

class CRawModuleExposure : public QGroupBox
{
    Q_OBJECT
public:
    explicit CRawModuleExposure(CRawModuleExposureSeries *strip);

    // Empty again: no thumbnail, not selected, not master, no exposure.
    void Clear();
    void UpdateTitle();

    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool on);
    bool IsMaster() const { return m_bMaster; }
    void SetMaster(bool on) { m_bMaster = on; }
    int GetExposureIndex() const { return m_iExposureIndex; }
    void SetExposureIndex(int index) { m_iExposureIndex = index; }
    CRawModuleExposureLabel *GetLabel() const { return m_pLabel; }
    QLabel *GetMasterLabel() const { return m_pMasterLabel; }

signals:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CRawModuleExposureSeries *m_pStrip = nullptr;
    bool m_bSelected = false;
    bool m_bMaster = false;
    int m_iExposureIndex = -1;
    CRawModuleExposureLabel *m_pLabel = nullptr;
    QLabel *m_pMasterLabel = nullptr;
};
