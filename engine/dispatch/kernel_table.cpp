// The dispatch table: one row per CPU kernel name. Each operator family adds
// its rows here when its drivers exist; a name without a row changes nothing.
#include "engine/dispatch/kernel_table.h"
#include "engine/kernel_dispatcher.h"

namespace {

const MP_KernelTableRow kRows[] = {
    {nullptr, nullptr, nullptr, 0}, // terminator, not a row
};

const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0])) - 1;

} // namespace

void MP_InstallKernelTable()
{
    MP_SetKernelTable(kRows, kRowCount);
}

int MP_KernelTableSize()
{
    return kRowCount;
}
