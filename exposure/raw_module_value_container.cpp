// The RAW adjustment module's descriptor tables.
#include "exposure/raw_module_value_container.h"

CRawModuleValueContainer::CRawModuleValueContainer(QObject *parent) : QObject(parent) {}
