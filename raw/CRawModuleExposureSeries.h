// The RAW adjustment dialog's exposure strip: one thumbnail per loaded
// (not synthetic) exposure of the series; a click chooses the exposure the
// preview develops. Hidden while it holds one entry or none.
#pragma once

#include <QVector>

#include "gui/CScrollArea.h"

class CRawModuleExposure;
class QVBoxLayout;
struct SRawModuleData;

class CRawModuleExposureSeries : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget *parent = nullptr);
    ~CRawModuleExposureSeries() override;

    void Rebuild();
    void Clear();
    // Position of the first selected entry; -1 when none.
    int GetSelectedIndex() const;
    // Hands an update to every thumbnail; only visible ones calculate.
    void Update(bool recalc, const SRawModuleData *data);

    int GetCount() const { return m_Entries.size(); }
    CRawModuleExposure *GetEntry(int position) const;
    // Whether any thumbnail waits for its calculation.
    bool HasPending() const;

signals:
    // Also carries every thumbnail's own update requests.
    void SigUpdate(quint32 flags);

public slots:
    void OnExposureClicked(int position);
    void OnSliderValueChanged(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVector<CRawModuleExposure *> m_Entries;
    QWidget *m_pInner = nullptr;
    QVBoxLayout *m_pLayout = nullptr;
};
