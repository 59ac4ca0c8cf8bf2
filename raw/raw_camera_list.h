// The fixed list of camera models whose RAW files the image reader takes.
#pragma once

#include <QStringList>

// Every entry is the producer word, one blank and the model text; producers
// follow each other in a fixed order, each with its models in their order.
QStringList RawCameraModels();
