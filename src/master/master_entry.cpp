#include "master/master_entry.h"

#include "app/app.h"

void MasterDataEntry(App&) {}
