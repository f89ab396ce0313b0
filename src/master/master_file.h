#pragma once
// The files the master data have been kept in. STAMM4.DAT is the current
// one; the older generations hold fewer items and are converted forward.
#include <string_view>

#include "master/master_data.h"

// Oldest first.
inline constexpr std::string_view MasterFileNames[] = {"STAMM.DAT", "STAMM1.DAT", "STAMM2.DAT", "STAMM3.DAT",
                                                       "STAMM4.DAT"};
inline constexpr std::string_view CurrentMasterFile = MasterFileNames[4];

// The master data as the bytes of the named file hold them. Lines a short
// file lacks leave items empty and counters 0; damaged bytes never fail.
// Items keep what the file holds, even when longer than their entry field.
MasterData masterDataFromFile(std::string_view bytes, std::string_view fileName);
