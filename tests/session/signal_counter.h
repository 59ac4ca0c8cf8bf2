// Counts every change signal of a session by name, for the session tests.
#pragma once

#include <map>
#include <string>

#include "session/session.h"

using Counts = std::map<std::string, int>;

class SignalCounter
{
public:
    explicit SignalCounter(CSession &s)
    {
        auto count = [this](const char *name) { return [this, name] { ++m_counts[name]; }; };
        QObject::connect(&s, &CSession::seriesChanged, count("series"));
        QObject::connect(&s, &CSession::merged, count("merged"));
        QObject::connect(&s, &CSession::hdrOperatorChanged, count("operator"));
        QObject::connect(&s, &CSession::weightsChanged, count("weights"));
        QObject::connect(&s, &CSession::postProcessingChanged, count("postProcessing"));
        QObject::connect(&s, &CSession::stageChanged, count("stage"));
        QObject::connect(&s, &CSession::projectChanged, count("project"));
        QObject::connect(&s, &CSession::modifiedChanged, count("modified"));
        QObject::connect(&s, &CSession::undoLevelChanged, count("undo"));
    }
    // Counts the live chain's edits, its settings and the crop as well.
    void countChainSignals(CSession &s)
    {
        QObject::connect(&s, &CSession::chainChanged, [this] { ++m_counts["chain"]; });
        QObject::connect(&s, &CSession::chainSettingsChanged, [this] { ++m_counts["chainSettings"]; });
        QObject::connect(&s, &CSession::cropChanged, [this] { ++m_counts["crop"]; });
    }
    // The counts since the last call, then cleared.
    Counts take()
    {
        Counts out;
        out.swap(m_counts);
        return out;
    }

private:
    Counts m_counts;
};
