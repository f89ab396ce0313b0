/*
 * Fills a rig's folder with a complete set of data files.
 */
#pragma once
#include "support/rig.h"

namespace monkey {

void writeCompleteData(Rig& folder, bool singleSheets);

}  // namespace monkey
