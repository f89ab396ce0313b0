#pragma once
// The vehicle history: one 72-byte record per ended car period in
// KFZ_<year>.DAT, read by the annual kilometre list.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "master/master_data.h"

struct VehicleRecord {
  static constexpr int Size = 72;
  std::string vehicleType;        // 30
  std::string registrationPlate;  // 12
  std::string takeoverKm;         // 6, odometer at the start of the period
  std::string endKm;              // 6, odometer at its end
  std::string drivenKm;           // 6
  std::string businessKm;         // 6
  std::string privateKm;          // 6
};

// The record of the period of the car in the master data now ending.
VehicleRecord vehicleRecordOf(const MasterData& master);
// Fields left-aligned, blank-filled to their width, cut when longer.
std::string vehicleRecordBytes(const VehicleRecord& record);

// The records of a history file as read, in file order, each field as
// stored with its blanks. A length that is no whole number of records counts
// to the nearest whole number, as the next append counts it: a last record
// of less than half its bytes is left out, one of half or more (36 bytes
// count up, as the nearest whole number is rounded) reads with blanks.
std::vector<VehicleRecord> vehicleRecordsOf(std::string_view fileBytes);

// "KFZ_1989.DAT"; empty when the working year is not four digits.
std::string vehicleHistoryFileName(const MasterData& master);
std::string vehicleHistoryFileName(std::string_view year);

struct VehicleAppend {
  enum Outcome { nothingToWrite, written, failed } outcome = nothingToWrite;
  std::string file;  // empty when the working year could not name one
  std::error_code reason;
};

// Appends the record of the ending period to the file of the working year
// in the master data, unless km accounting is off or the car drove no
// business km.
VehicleAppend appendVehicleRecord(const MasterData& master, int kmAccountingOff);
