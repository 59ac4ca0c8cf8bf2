// The parameter rows of Params: 11 rows of 256 floats from byte 480, then the
// half-width table whose centre entry sits 1000 bytes into it.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/params.h"

namespace {

std::ptrdiff_t byteOffset(const Params &prm, const void *field)
{
    return static_cast<const char *>(field) - reinterpret_cast<const char *>(&prm);
}

TEST(ParamsLayout, ParameterRowsAreContiguousKilobyteRows)
{
    static Params prm{};
    for (int i = 0; i < MP_MAX_PARAMETER; ++i) {
        EXPECT_EQ(byteOffset(prm, &prm.p[i][0]), 480 + 1024 * i) << "row " << i;
        EXPECT_EQ(byteOffset(prm, &prm.p[i][MP_MAX_PARAMETERSETS - 1]), 480 + 1024 * i + 1020) << "row " << i;
    }
    // The rows end where the half-width table starts.
    EXPECT_EQ(byteOffset(prm, &prm.p[MP_MAX_PARAMETER - 1][MP_MAX_PARAMETERSETS - 1]) + 4, 11744);
}

TEST(ParamsLayout, HalfWidthTableCentreAndEnd)
{
    static Params prm{};
    EXPECT_EQ(byteOffset(prm, &prm.lx[0]), 11744);
    EXPECT_EQ(byteOffset(prm, &prm.lx[500]), 11744 + 1000);
    EXPECT_EQ(byteOffset(prm, &prm.lx[2 * MP_MAX_KERNEL_HEIGHT]) + 2, byteOffset(prm, &prm.lx_max));
}

} // namespace
