// The installed dispatch table: every row names a known CPU kernel exactly
// once, no name is a prefix of another, and each row has its one driver.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"

namespace {

class KernelTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_InstallKernelTable();
        rows = MP_GetKernelTable(&count);
    }
    void TearDown() override { MP_SetKernelTable(nullptr, 0); }
    const MP_KernelTableRow *rows = nullptr;
    int count = 0;
};

TEST_F(KernelTableTest, NoNameRepeatsOrIsAPrefixOfAnother)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(rows[i].name, nullptr) << "row " << i;
        for (int j = 0; j < count; ++j) {
            if (i == j)
                continue;
            const std::string a = rows[i].name, b = rows[j].name;
            EXPECT_NE(a, b) << "rows " << i << " and " << j;
            EXPECT_NE(b.compare(0, a.size(), a), 0) << a << " is a prefix of " << b;
        }
    }
}

TEST_F(KernelTableTest, EveryRowIsAKnownKernelWithOneDriver)
{
    // A row whose name is not a CPU kernel name is a misspelling that would
    // turn its operator into a silent no-op.
    ASSERT_GT(count, 0) << "the family rows did not reach the dispatcher";
    const std::set<std::string> known(std::begin(MP_CpuKernelNames), std::end(MP_CpuKernelNames));
    for (int i = 0; i < count; ++i) {
        const std::string name = rows[i].name;
        EXPECT_TRUE(known.count(name)) << name << " is not a CPU kernel name";
        EXPECT_NE(name.rfind("MP_calcPixel3d", 0), 0u) << name << ": 3D kernels have no CPU row";
        EXPECT_NE(rows[i].driver == nullptr, rows[i].driverLead == nullptr) << name;
        if (name == "MP_calcPixelGaussAura") {
            EXPECT_NE(rows[i].driverLead, nullptr);
            EXPECT_EQ(rows[i].lead, 4);
        } else {
            EXPECT_NE(rows[i].driver, nullptr) << name;
        }
        EXPECT_EQ(MP_FindKernel(rows[i].name), &rows[i]) << name;
    }
}

} // namespace
