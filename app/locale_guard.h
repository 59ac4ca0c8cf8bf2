// Number formatting of the C library: file contents, log lines and style
// sheets always write numbers with a decimal point.
#pragma once

// Sets LC_NUMERIC back to "C". QCoreApplication takes the process locale from
// the environment when it is constructed, so call this right after the
// application object exists (and after anything else that calls setlocale).
void KeepNumericLocaleC();
