// The records of the stencil painter: the stencil corrections in use, in
// slot order, kept also while the painter is closed and applied by the
// chain's last stage. The painter edits them and hands them back here; a
// project writes and reads them through the post-processing dock's keys.
// Reads are safe from a worker thread (batch runs paint from one).
#pragma once

#include <QMutex>
#include <QObject>

#include <vector>

#include "session/stencil_data.h"

class CPainterRecords : public QObject
{
    Q_OBJECT
public:
    explicit CPainterRecords(QObject *parent = nullptr) : QObject(parent) {}

    // The records in use, oldest slot first (at most kStencilSlots).
    std::vector<SStencilData> stencils() const;
    int stencilCount() const;
    // The record of slot index; the default record for a slot not in use.
    SStencilData stencil(int index) const;
    // The records in use as the engine takes them.
    void copyStencilArrays(SStencilArrays *out) const;

    // Replaces every record (those past kStencilSlots are dropped), each
    // brought into its range. Emits stencilsChanged when the records change.
    void setStencils(const std::vector<SStencilData> &records);
    // Stores one record into slot index, at most one past the last in use
    // (others are ignored), brought into its range. Emits stencilsChanged
    // when the record changes.
    void setStencil(int index, const SStencilData &record);
    // Empties every slot; the painter returns to its start settings too.
    // Emits stencilsCleared.
    void clearStencils();

signals:
    void stencilsChanged();
    void stencilsCleared();

private:
    mutable QMutex m_mutex;
    std::vector<SStencilData> m_stencils;
};
