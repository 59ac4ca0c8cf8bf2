/*
 * Keeps one program-wide copy; a later set shows through references already handed out.
 */
#include "formats/format_services.h"

namespace {
SFormatServices s_services;
}

void SetFormatServices(const SFormatServices &services) { s_services = services; }

const SFormatServices &GetFormatServices() { return s_services; }
