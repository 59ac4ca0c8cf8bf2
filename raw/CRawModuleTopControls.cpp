// The panel holding the RAW adjustment dialog's histogram.
#include "raw/CRawModuleTopControls.h"

#include <QVBoxLayout>

#include "raw/CRawModuleHistogramm.h"

// Holds the 316 x 126 histogram in a panel 340 wide, with the bottom margin cut by two pixels but
// never below zero; other code reaches the histogram through GetHistogram().
CRawModuleTopControls::CRawModuleTopControls(QWidget *parent) : GUI::CGlobalSectionFrame(parent)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    QMargins m = layout->contentsMargins();
    m.setBottom(qMax(0, m.bottom() - 2));
    layout->setContentsMargins(m);
    m_pHistogram = new CRawModuleHistogramm(this, 316, 126);
    layout->addWidget(m_pHistogram, 0, Qt::AlignHCenter);
}
