// The exposure strip: rebuilt from the series each time the dialog opens.
#include "raw/CRawModuleExposureSeries.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "raw/CRawModuleExposure.h"
#include "raw/CRawModuleExposureLabel.h"

// Keeps a scrolling column of exposure entries and tracks which one is selected. Rebuild creates
// the entries from the series, ties each click to the entry's position and preselects the master.
// A click moves the selection and emits SigUpdate, while scrolling emits it only if a thumbnail
// still waits. Update then passes a request to the labels with their exposure indices.
CRawModuleExposureSeries::CRawModuleExposureSeries(QWidget *parent) : GUI::CScrollArea(parent, true)
{
    m_Entries.reserve(256);
    setFixedWidth(210);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CRawModuleExposureSeries::OnSliderValueChanged);
    m_pInner = new QWidget(this);
    m_pLayout = new QVBoxLayout(m_pInner);
    // The inner widget follows the layout's size hint, so the scroll range adapts as entries come
    // and go.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(m_pInner);
}

CRawModuleExposureSeries::~CRawModuleExposureSeries() = default;

void CRawModuleExposureSeries::Clear()
{
    for (CRawModuleExposure *entry : m_Entries) {
        m_pLayout->removeWidget(entry);
        // Entries are deleted at once, which also drops their click connections. Pointers obtained
        // from GetEntry are dangling afterwards.
        delete entry;
    }
    m_Entries.clear();
}

void CRawModuleExposureSeries::Rebuild()
{
    Clear();
    CExposureSeries *series = CRawModuleLabel::Series();
    if (series) {
        for (int i = 0; i < series->m_exposures.size(); ++i) {
            CExposure *exposure = series->m_exposures.at(i);
            if (!exposure || exposure->m_bSynthetic)
                continue;
            auto *entry = new CRawModuleExposure(this);
            // Position and exposure index differ once an exposure is skipped: with exposure 0
            // synthetic, exposures 1 and 2 sit at positions 0 and 1.
            entry->SetExposureIndex(i);
            entry->SetMaster(exposure->m_bMaster);
            m_pLayout->addWidget(entry);
            m_Entries.append(entry);
        }
    }
    for (int position = 0; position < m_Entries.size(); ++position) {
        CRawModuleExposure *entry = m_Entries.at(position);
        connect(entry, &CRawModuleExposure::SigClicked, this, [this, position] { OnExposureClicked(position); });
    }
    // If several entries are master, the last one wins, because each clears the selection before
    // taking it. Without a master this loop selects nothing.
    for (CRawModuleExposure *entry : m_Entries) {
        if (entry->IsMaster()) {
            for (CRawModuleExposure *other : m_Entries)
                other->SetSelected(false);
            entry->SetSelected(true);
        }
    }
    setVisible(m_Entries.size() > 1);
}

int CRawModuleExposureSeries::GetSelectedIndex() const
{
    for (int i = 0; i < m_Entries.size(); ++i)
        if (m_Entries.at(i)->IsSelected())
            return i;
    return -1;
}

CRawModuleExposure *CRawModuleExposureSeries::GetEntry(int position) const
{
    return Helper::IsValidIndex(position, int(m_Entries.size())) ? m_Entries.at(position) : nullptr;
}

bool CRawModuleExposureSeries::HasPending() const
{
    for (CRawModuleExposure *entry : m_Entries)
        if (entry->GetLabel()->IsPending())
            return true;
    return false;
}

void CRawModuleExposureSeries::Update(bool recalc, const SRawModuleData *data)
{
    // Every thumbnail takes the request, but only one on screen starts its
    // calculation: a hidden strip keeps them all waiting.
    for (CRawModuleExposure *entry : m_Entries)
        entry->GetLabel()->UpdateIfVisible(recalc, entry->GetExposureIndex(), data);
}

void CRawModuleExposureSeries::OnExposureClicked(int position)
{
    if (Helper::IsValidIndex(position, int(m_Entries.size()))) {
        for (CRawModuleExposure *entry : m_Entries)
            entry->SetSelected(false);
        m_Entries.at(position)->SetSelected(true);
    }
    emit SigUpdate(5);
}

void CRawModuleExposureSeries::OnSliderValueChanged(int)
{
    // Scrolling may bring waiting thumbnails into view, so they get another chance to start. With
    // none waiting, no update is needed.
    if (HasPending())
        emit SigUpdate(4);
}

void CRawModuleExposureSeries::showEvent(QShowEvent *event)
{
    GUI::CScrollArea::showEvent(event);
    const int selected = GetSelectedIndex();
    if (selected >= 0) {
        // Starting from the end makes ensureWidgetVisible scroll back just far enough, so the
        // selected entry comes to rest near the top with a margin of 50 pixels.
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        ensureWidgetVisible(m_Entries.at(selected), 50, 50);
    } else {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    }
}
