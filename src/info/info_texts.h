#pragma once
// The program's own texts on the information pages and the feedback forms:
// who makes it, where a fault or an idea goes, and the legal notice. UTF-8,
// turned into code page 437 where they are shown or printed.
#include <array>
#include <string_view>

namespace info {

// PROGRAMM-INFO, rows 8 and 9 from column 18: the maker, and where to
// write to (62 columns at most).
constexpr std::array<std::string_view, 2> MakerLines = {
    "dem ZELVAN-Projekt, Entwicklergruppe Reisekosten, Freiburg",
    "Fehler und Vorschläge bitte über die Fehlerliste des Projekts",
};

// UPDATE, rows 5 to 12 from column 3: the legal notice (75 columns at most).
constexpr std::array<std::string_view, 8> LegalNotice = {
    "Dieses Programm ist freie Software und wird ohne jede Gewähr geliefert.",
    "Für Schäden, die aus seiner Benutzung entstehen, wird keine Haftung",
    "übernommen, soweit das Gesetz es zulässt.",
    "",
    "Die Spesen-Sätze, Pauschalen und Steuersätze gibt der Anwender in den",
    "Stammdaten selbst vor. Bitte prüfen Sie jede Abrechnung, bevor Sie sie",
    "abgeben: maßgeblich sind die Regeln Ihres Arbeitgebers und des",
    "Finanzamts.",
};

// UPDATE, rows 19 to 21 from column 3, left of the divider at column 47
// (44 columns at most).
constexpr std::array<std::string_view, 3> MakerBlock = {
    "ZELVAN-Projekt, Entwicklergruppe",
    "Kontakt: Fehlerliste des Projekts",
    "Reisekosten, Freiburg",
};

// The forms' addressee: three address lines, the postcode and town, each
// printed after 10 blanks.
constexpr std::array<std::string_view, 3> AddresseeLines = {
    "ZELVAN-Projekt",
    "Entwicklergruppe Reisekosten",
    "Fehlerliste / Vorschläge",
};
constexpr std::string_view AddresseeTown = "79098 Freiburg";

// The salutation of both forms, after 10 blanks.
constexpr std::string_view Salutation = "Sehr geehrte Damen und Herren,";

}  // namespace info
