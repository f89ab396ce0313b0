#include "monkey/seeded_folder.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "master/master_data.h"
#include "master/master_test_support.h"
#include "master/text_tables.h"
#include "master/vehicle_history.h"
#include "print/printer_settings.h"
#include "trips/trip_record.h"
#include "ui/colours.h"
#include "util/cp437.h"

namespace monkey {

namespace {

// The trips of a seeded folder's working year, January to the last return
// the master data name (12.06.89 17.45, at km 790): a busy May that fills
// several sheets, now and then a trip with every cost line and the extra
// texts, whose block is the longest a trip has, and some commutes.
std::string seededTrips() {
  struct Day {
    int day, month;
  };
  std::vector<Day> days = {{10, 1}, {17, 1}, {24, 1}, {8, 2},  {21, 2}, {2, 3},
                           {9, 3},  {14, 3}, {22, 3}, {29, 3}, {12, 4}, {26, 4}};
  for (int d : {2, 3, 4, 5, 8, 9, 10, 11, 12, 16, 17, 18, 19, 22, 23, 24, 25, 26, 29, 30}) days.push_back({d, 5});
  days.push_back({5, 6});
  days.push_back({12, 6});
  const std::array<int, 8> driven = {6, 12, 8, 4, 15, 9, 7, 11};
  const std::array<const char*, 5> costs = {"Taxi", "Parkgebühr", "Bahnfahrt 2. Klasse", "Telefon", "Bewirtung"};
  const std::array<const char*, 3> purposes = {"Kundenbesuch Müller", "Messe Hannover", "Schulung"};
  std::string bytes;
  int km = 500;
  for (size_t i = 0; i < days.size(); ++i) {
    const bool last = i + 1 == days.size(), full = i % 9 == 4;
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.89", days[i].day, days[i].month);
    const int kmDriven = last ? 790 - km : driven[i % driven.size()];
    TripRecord r;
    r.departureDate = r.returnDate = date;
    r.departureTime = i % 2 ? "07.30" : "08.00";
    r.returnTime = last ? "17.45" : i % 2 ? "16.30" : "18.15";
    r.kmStart = std::to_string(km);
    r.kmEnd = std::to_string(km + kmDriven);
    r.kmDriven = std::to_string(kmDriven);
    km += kmDriven;
    r.route = i % 3 ? cp437("München - Köln - München") : "Stadtverkehr";
    r.purpose = i % 7 == 6 ? "Fahrt zwischen Wohnung und Arbeit" : cp437(purposes[i % purposes.size()]);
    if (full || i % 5 == 1) r.costLines[0] = {cp437("Übernachtungs-Pauschale"), "39", "9.2"};
    const size_t lines = full ? 5 : i % 4;
    for (size_t k = 1; k <= lines; ++k)
      r.costLines[k] = {cp437(costs[(i + k) % costs.size()]), std::to_string(5 + (i * 7 + k * 3) % 40) + ".50",
                        k % 2 ? "14" : "7"};
    if (full) {
      r.extraText1 = "Beleg folgt";
      r.extraText2 = "mit Kunde";
    }
    r.allowance = i % 4 == 3 ? "0" : i % 2 ? "35" : "42";
    r.allowanceVatRate = "9.2";
    bytes += tripRecordBytes(r);
  }
  return bytes;
}

}  // namespace

// The folder of a seeded run: a complete set of data files, not the
// defaults, with trips, on single sheets or continuous paper.
void writeCompleteData(Rig& folder, bool singleSheets) {
  folder.writeFile("STAMM4.DAT", masterFileText(completeMaster(), MasterData::ItemCount));
  TextTables texts;
  texts[1] = cp437("Kundenbesuch Müller");
  texts[2] = cp437("Messe Hannover");
  texts[14] = "Schulung";
  texts[15] = cp437("München - Köln - München");
  texts[16] = "Stadtverkehr";
  texts[29] = "Taxi";
  texts[30] = cp437("Parkgebühr");
  texts[42] = "Bahnfahrt 2. Klasse";
  folder.writeFile("TEXT.DAT", textFileContent(texts, TextTable::Purpose));
  folder.writeFile("TEXT1.DAT", textFileContent(texts, TextTable::Cost));
  PrinterSettings printer;
  printer[1] = "27,64";
  printer[11] = singleSheets ? "E" : "V";
  printer[12] = "5";
  printer[13] = "66";
  printer[14] = "2";
  folder.writeFile("DRUCKER.DAT", printerFileText(printer));
  folder.writeFile("FARBE.DAT", colourFileText({31, 30, 116, 112, 79, 47}));
  folder.writeFile("KFZ_1989.DAT",
                   vehicleRecordBytes({"Passat", "M-XY 99", "1000", "21000", "20000", "15000", "5000"}) +
                       vehicleRecordBytes({"Polo", "M-AB 12", "21000", "30500", "9500", "7000", "2500"}));
  folder.writeFile("REIS1989.DAT", seededTrips());
}

}  // namespace monkey
