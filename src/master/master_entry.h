#pragma once
struct App;
// The master data entry screen (menu Eingeben / STAMMDATEN).
void MasterDataEntry(App& app);
