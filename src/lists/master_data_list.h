#pragma once
// LISTEN → STAMMDATEN: the master data ("S T A M M D A T E N - Liste") and
// the three text tables ("T E X T - Liste") on the printer, straight after
// the print start and without any dialogue. ESC at the printer wait prints
// nothing. The list does not count its lines against the sheet and never
// stops for a new sheet, not even on single sheets: each block is followed
// by a fixed number of empty lines taken from the sheet length.
struct App;

void MasterDataList(App& app);
