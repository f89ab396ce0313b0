#pragma once
// The program's own texts on the information pages and the feedback forms:
// who makes it, where a fault or an idea goes, and the legal notice. UTF-8,
// turned into code page 437 where they are shown or printed.
//
// The project has no postal address and no telephone: faults and ideas go
// into its fault list, and every text that names the maker says so rather
// than standing in for an address.
#include <array>
#include <string_view>

namespace info {

// PROGRAMM-INFO, rows 8 and 9 from column 18 (62 columns at most), inside
// the sentence "Erstellt wurde dies Software-Produkt vom ... unter Mitwirkung
// eines 'Praktikers' ...": the maker, and how to reach it.
constexpr std::array<std::string_view, 2> MakerLines = {
    "ZELVAN-Projekt,",
    "zu erreichen über die Fehlerliste des Projekts,",
};

// PROGRAMM-INFO, rows 19 to 21 from column 4 (76 columns at most), after
// "... wäre ich sehr dankbar.": where those hints go.
constexpr std::array<std::string_view, 3> WhereHintsGo = {
    "Diese tragen Sie bitte in die Fehlerliste des ZELVAN-Projekts ein. Dort",
    "sehen Sie auch, welche Fehler und Wünsche schon gemeldet sind und was aus",
    "ihnen geworden ist. Viel Spaß mit dem Programm!",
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
// (43 columns at most, so that column 46 stays blank).
constexpr std::array<std::string_view, 3> MakerBlock = {
    "ZELVAN-Projekt",
    "Kontakt: Fehlerliste des Projekts",
    "für Fehlerhinweise und Vorschläge",
};

// The forms' addressee block, each line printed after 10 blanks: three
// lines naming the addressee, then, where a letter has its postcode and
// town, how the filled-in form reaches it.
constexpr std::array<std::string_view, 3> AddresseeLines = {
    "An das ZELVAN-Projekt",
    "Fehlerliste des Projekts",
    "(Fehlerhinweise und Vorschläge)",
};
constexpr std::string_view AddresseeDelivery = "Nicht per Post: Inhalt bitte in die Fehlerliste übertragen.";

// The salutation of both forms, after 10 blanks.
constexpr std::string_view Salutation = "Sehr geehrte Damen und Herren,";

}  // namespace info
