// Keeps the C library's numeric locale at "C".
#include "app/locale_guard.h"

#include <clocale>

void KeepNumericLocaleC()
{
    std::setlocale(LC_NUMERIC, "C");
}
