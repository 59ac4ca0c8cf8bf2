// The C library keeps writing numbers with a decimal point.
#include <gtest/gtest.h>

#include "app/locale_guard.h"

#include <QLocale>

#include <clocale>
#include <cstdio>
#include <cstring>

TEST(LocaleGuard, NumericLocaleIsCAfterTheApplicationExists)
{
    // Whatever locale the environment or a library chose ...
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    KeepNumericLocaleC();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
}
