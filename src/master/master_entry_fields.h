/*
 * Builds the screen layout as compile-time tables: positions, widths and input types in
 * MasterFields, the text around them in MasterLabels and MasterLabelsEuro. An item number selects
 * its field, and label i stands on row FirstLabelRow + i. Field positions are absolute, so moving
 * a label means moving its field too. The static_assert ties the field widths to the stored item
 * widths, while labels and fields have to be lined up by hand.
 */
#pragma once
// Where the master data entry screen shows each item, and what may be typed.
#include <array>
#include <string_view>

#include "master/master_data.h"

#include "ui/form.h"

using MasterField = FormField;

// Entry 0 is a placeholder, so that an item number is directly the index. The entries listed cover
// items 1 to 16; the loop and the two assignments after it fill in the allowance table and the
// Dienstgang items.
constexpr std::array<MasterField, MasterData::ItemCount + 1> makeMasterFields() {
  constexpr FieldType number = FieldType::number, text = FieldType::text, digits = FieldType::digits,
                      yesNo = FieldType::yesNo, onOff = FieldType::onOff;
  // clang-format off
  std::array<MasterField, MasterData::ItemCount + 1> f{{
      {0, 0, 0, FieldType::text},
      {4, 23, 40, text},     {5, 23, 40, text},    {6, 23, 30, text},   {7, 23, 12, text},
      {7, 69, 6, digits},    {8, 23, 1, yesNo},    {8, 69, 1, yesNo},   {9, 23, 20, text},
      {10, 23, 5, number},   {10, 69, 5, number},  {11, 23, 5, number}, {11, 69, 5, number},
      {12, 23, 5, number},   {13, 23, 5, number},  {14, 23, 4, digits}, {14, 40, 1, onOff},
  }};
  // clang-format on
  for (int r = 1; r <= 5; ++r) {
    constexpr int cols[4] = {24, 41, 59, 71};
    // Table row r stands on screen row 14 + r, its four items side by side in item order. For r =
    // 2 and i = 1, the upper hour limit of the second row, this gives row 16, column 41.
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(item::fromHours(r) + i)] = {14 + r, cols[i], 5, number};
  }
  f[item::dienstgangAmount] = {20, 17, 5, number};
  f[item::dienstgangMinHours] = {20, 41, 5, number};
  return f;
}

constexpr auto MasterFields = makeMasterFields();

// Rates, amounts and hours are shown through the picture "##.##".
constexpr bool shownAsNumber(int n) { return (n >= 9 && n <= 14) || (n >= 17 && n <= 38); }

// The labels at column 2 of rows 4..20, UTF-8; "░" frames the fields.
// With EUR the label takes the blank next to "DM" where the fields leave
// none to spare, and the line a column more at its end.
constexpr std::string_view AllowanceRowLabel =
    "                 von ░     ░ Std. bis ░     ░ Std. = DM ░     ░  DM ░     ░";
// "DM ░" and "EUR░" are equally wide, so the frame marks stay in the same columns and one set of
// field positions serves both currencies.
constexpr std::string_view AllowanceRowLabelEuro =
    "                 von ░     ░ Std. bis ░     ░ Std. = EUR░     ░ EUR ░     ░";
constexpr std::array<std::string_view, 17> MasterLabels = {
    "            Straße  ░                                        ░",
    "     PLZ + Wohnort  ░                                        ░",
    "         KFZ - Typ  ░                              ░",
    "  Pol. Kennzeichen  ░            ░             KM-Stand Übernahme ░      ░",
    "Kilometer-Abrechng. ░ ░ (J/N)                  KM-Geld Abrechnung ░ ░ (J/N)",
    "     Steuer-Nummer  ░                    ░",
    "       MWST-Satz 1  ░     ░ %                        MWST-Satz 2  ░     ░ %",
    "   Spesen-VST-Satz  ░     ░ %                 Übernachtgs.Pausch. ░     ░ DM",
    " KM-Geld-Pauschale  ░     ░ DM je KM für dienstlich gef. KM",
    " KM-Geld-Pauschale  ░     ░ DM je KM für Fahrten zwischen Wohnung und Arbeit",
    "    Aktuelles Jahr  ░    ░  Warn-Ton ░ ░(E/A) Ein/Aus  Eintägig   Mehrtägig",
    "Spesen-Pauschale von ░     ░ Std. bis ░     ░ Std. = DM ░     ░  DM ░     ░",
    AllowanceRowLabel,
    AllowanceRowLabel,
    AllowanceRowLabel,
    AllowanceRowLabel,
    "DIENSTGANG DM ░     ░    bei mehr als ░     ░ Std.",
};
// Lines without a currency are taken over by index, so the order of MasterLabels must not change
// without this list.
constexpr std::array<std::string_view, 17> MasterLabelsEuro = {
    MasterLabels[0],
    MasterLabels[1],
    MasterLabels[2],
    MasterLabels[3],
    MasterLabels[4],
    MasterLabels[5],
    MasterLabels[6],
    "   Spesen-VST-Satz  ░     ░ %                 Übernachtgs.Pausch. ░     ░ EUR",
    " KM-Geld-Pauschale  ░     ░ EUR je KM für dienstlich gef. KM",
    " KM-Geld-Pauschale  ░     ░ EUR je KM für Fahrten zwischen Wohnung und Arbeit",
    MasterLabels[10],
    "Spesen-Pauschale von ░     ░ Std. bis ░     ░ Std. = EUR░     ░ EUR ░     ░",
    AllowanceRowLabelEuro,
    AllowanceRowLabelEuro,
    AllowanceRowLabelEuro,
    AllowanceRowLabelEuro,
    "DIENSTGANG EUR░     ░    bei mehr als ░     ░ Std.",
};
constexpr int FirstLabelRow = 4;

// Starts at 1 because entry 0 belongs to no item. A length changed here but not in masterItemWidth
// stops the build.
constexpr bool fieldsMatchItemWidths() {
  for (int n = 1; n <= MasterData::ItemCount; ++n)
    if (MasterFields[static_cast<size_t>(n)].length != masterItemWidth(n)) return false;
  return true;
}
static_assert(fieldsMatchItemWidths(), "an entry field must be as wide as its stored item");
