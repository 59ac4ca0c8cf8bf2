// The operator id: a fixed 32-bit hash of the kernel name, the same in every
// process and Qt version, distinct over the engine's kernels.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include "engine/kernel_names.h"
#include "pipeline/SPPOperator.h"

TEST(OperatorId, IsAFixedSeedlessHashOfTheKernelName)
{
    // FNV-1a over the UTF-16 code units, low byte first.
    EXPECT_EQ(PPOperatorId(QString()), 0x811c9dc5u);
    EXPECT_EQ(PPOperatorId(QStringLiteral("MP_calcPixelVignette")), 0x540a2b2cu);
    // Case matters for the id (the catalogue compares kernels without case).
    EXPECT_NE(PPOperatorId(QStringLiteral("MP_calcPixelVignette")), PPOperatorId(QStringLiteral("mp_calcpixelvignette")));
}

TEST(OperatorId, IsDistinctOverTheEngineKernels)
{
    QSet<uint32_t> ids;
    for (int i = 0; i < MP_CPU_KERNEL_COUNT; ++i)
        ids.insert(PPOperatorId(QString::fromLatin1(MP_CpuKernelNames[i])));
    EXPECT_EQ(ids.size(), MP_CPU_KERNEL_COUNT);
}
