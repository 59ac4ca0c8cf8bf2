// The post-processing dock's operator catalogue: one list item, one
// definition and one parameter page per accepted catalogue operator, all
// under one catalogue index.
#include "docks/HDRPostProcessingDockWidget.h"

#include <QBrush>
#include <QCoreApplication>
#include <QListWidgetItem>

#include <iostream>

#include "engine/engine_settings.h"
#include "pipeline/pp_catalogue.h"

namespace {

// The console line of one timing phase: " eSLIDER " n " ms (" count ")".
void logPhase(const char *label, double ms, int count)
{
    std::cout << label << int(ms) << " ms (" << count << ")" << std::endl;
}

} // namespace

QString HDRPostProcessingDockWidget::catalogueText(const QString &key)
{
    if (key.isEmpty())
        return key;
    const QByteArray source = key.toUtf8();
    return QCoreApplication::translate("PPOperators.xml", source.constData());
}

QColor HDRPostProcessingDockWidget::operatorTypeColor(int code)
{
    // Type codes 0..7, then the ninth colour of the filter buttons. The list
    // filters tell the types apart by these colours: they must stay distinct.
    static const int colours[9][3] = {{255, 127, 57}, {248, 255, 57}, {118, 255, 57}, {57, 255, 211}, {57, 99, 255},
                                      {187, 57, 255}, {255, 57, 178}, {128, 128, 128}, {128, 128, 128}};
    if (code < 0 || code > 8)
        return QColor();
    return QColor(colours[code][0], colours[code][1], colours[code][2], 28);
}

void HDRPostProcessingDockWidget::AddEffectsToStackedWidget(const std::vector<SPPCatalogueEntry> &entries)
{
    for (int i = 0; i < 7; ++i) {
        m_adPageKindMs[i] = 0.0;
        m_aiPageKindCount[i] = 0;
    }
    double initMs = 0.0, baseMs = 0.0;
    int examined = 0, accepted = 0;

    for (const SPPCatalogueEntry &entry : entries) {
        double stamp = MP_GetTime();
        ++examined;
        const EPPCatalogueVerdict verdict = PP_AcceptCatalogueEntry(entry, &m_KnownKernels);
        initMs += MP_GetElapsedTime(stamp);
        if (verdict == EPPCatalogueVerdict::TooManyElements)
            std::cout << PP_TooManyElementsLine(entry).toLocal8Bit().constData() << std::endl;
        if (verdict != EPPCatalogueVerdict::Accepted)
            continue;

        stamp = MP_GetTime();
        double kindMsBefore = 0.0;
        for (double ms : m_adPageKindMs)
            kindMsBefore += ms;

        const QString name = catalogueText(entry.name);
        const uint32_t id = PPOperatorId(entry.kernel);
        const int code = PP_OperatorTypeCode(entry.typeWord);

        auto *item = new QListWidgetItem;
        m_vCatalogueItems.push_back(item);
        if (!m_TypeWords.contains(entry.typeWord)) {
            m_TypeWords.append(entry.typeWord);
            m_ItemsByType.insert(entry.typeWord, QList<QListWidgetItem *>());
        }
        m_ItemsByType[entry.typeWord].append(item);
        item->setText(name);
        item->setData(Qt::UserRole, uint(id));
        // A type word outside the table has no colour: the item keeps the
        // list's own background (and no filter button shows it).
        if (code >= 0)
            item->setBackground(QBrush(operatorTypeColor(code)));

        SPPOperator definition;
        definition.kernel = entry.kernel;
        definition.uiId = id;
        definition.name = name;
        definition.eType = code >= 0 ? code : 0;
        definition.bActive = true;
        definition.iprecalcSmooth = entry.precalcSmooth;
        definition.bReadBWPoint = entry.readBWPoint;
        definition.bCalcBW = entry.calcBW;
        definition.bCalcGradation = entry.calcGradation;
        definition.bPano = entry.pano;
        m_vDefinitions.push_back(definition);

        addOperatorPage(entry, name);
        ++accepted;

        double kindMsAfter = 0.0;
        for (double ms : m_adPageKindMs)
            kindMsAfter += ms;
        baseMs += MP_GetElapsedTime(stamp) - (kindMsAfter - kindMsBefore);
    }

    // Phases in the order of the lines: every page read counts its elements,
    // the pages built so far (the first) give the times.
    static const struct
    {
        const char *label;
        int kind;
    } lines[] = {{" eCOMBO  ", eCOMBO}, {" eGEO    ", eGEO},  {" eSLIDER ", eSLIDER}, {" eSPLINE ", eSPLINE},
                 {" eLINE   ", eLINE},  {" ePOS    ", ePOS},  {" eCOLOR  ", eCOLOR}};
    logPhase(" init    ", initMs, examined);
    logPhase(" base    ", baseMs, accepted);
    double total = initMs + baseMs;
    for (const auto &line : lines) {
        logPhase(line.label, m_adPageKindMs[line.kind], m_aiPageKindCount[line.kind]);
        total += m_adPageKindMs[line.kind];
    }
    std::cout << " total   " << int(total) << " ms" << std::endl;
}

int HDRPostProcessingDockWidget::findOperatorIndex(uint32_t id) const
{
    for (size_t k = 0; k < m_vCatalogueItems.size(); ++k)
        if (m_vCatalogueItems[k]->data(Qt::UserRole).toUInt() == id)
            return int(k);
    return 0;
}

bool HDRPostProcessingDockWidget::hasCatalogueIndex(int k) const
{
    return k >= 0 && size_t(k) < m_vCatalogueItems.size() && size_t(k) < m_vDefinitions.size() &&
           size_t(k) < m_vOperatorPages.size();
}
