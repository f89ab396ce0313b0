/*
 * Drives the master data screen with scripted keys, then compares the screen cells, the master
 * data in memory and the saved files. A test fills an EntryRig, queues keys and calls runEntry,
 * which gives false when the keys run out while the screen still waits, and true once the screen
 * has returned. Ending the keys early is thus the way to look at a half-finished state, such as a
 * notice or the question. A further run on the same rig starts at field 1 again.
 */
#include "master/master_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "master/master_entry_checks.h"
#include "master/master_entry_fields.h"
#include "master/master_test_support.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// Four different attributes, so that a cell's colour alone tells which role it was drawn in;
// fieldUnderEdit needs Input to differ from Middle.
constexpr int Middle = 0x1e, KeyHelp = 0x2f, Highlight = 0x4f, Input = 0x70;

struct EntryRig : Rig {
  explicit EntryRig(const MasterData& m = completeMaster()) {
    app.master = m;
    // The data are put in place without the loader, which would also set this switch, so it is
    // derived here to agree with the items.
    app.kmAccountingOff = deriveKmAccountingOff(m);
    app.colours.middleField = Middle;
    app.colours.keyHelp = KeyHelp;
    app.colours.highlight = Highlight;
    app.colours.inputField = Input;
  }
  void enter(int times) {
    for (int i = 0; i < times; ++i) script({key::Enter});
  }
  // From field 1 to field k; every field on the way is left as it is.
  void toField(int k) { enter(k - 1); }
  // Del empties the field, so the text replaces the old value: 99 typed over the 14 in field 9 has
  // to end as 99.00.
  void retype(const std::string& text) { script({key::Del, text}); }
  bool runEntry() {
    return run([](App& a) { MasterDataEntry(a); });
  }
  // The field the editor is on: the one field in the editing colour.
  int fieldUnderEdit() const {
    // Gives 0 when no field has the editing colour and -1 when more than one has, so a comparison
    // with a field number also proves that just one field is lit. Only the first cell of a field
    // is looked at.
    int found = 0;
    for (int k = 1; k <= 38; ++k) {
      const MasterField& f = MasterFields[static_cast<size_t>(k)];
      if (attr(f.row, f.col) == Input) found = found ? -1 : k;
    }
    return found;
  }
  std::string fieldText(int k) const {
    const MasterField& f = MasterFields[static_cast<size_t>(k)];
    return text(f.row, f.col, f.length);
  }
  std::string notice() const { return text(23, 3, 76); }
};

// Notices are compared over 76 cells, so leftovers of a longer text would show up. The padding is
// counted in CP437 bytes, one for each cell, because an umlaut takes two bytes in UTF-8. A notice
// has to fit into 76 cells, as the unsigned subtraction would wrap around.
std::string noticeShown(Notice notice) {
  std::string s = utf8FromCp437(cp437(noticeText(notice)));
  return s + std::string(76 - cp437(noticeText(notice)).size(), ' ');
}

const std::string Confirmation = "Sind die Stammdaten-Angaben richtig (J/N) ?";

}  // namespace

TEST(MasterDataEntry, ScreenAsDrawn) {
  MasterData m = completeMaster();
  // 150 needs more than the five cells of "##.##", so item 37 comes out as %150.00, seven
  // characters that run over the closing frame character and one blank after it.
  m[37] = "150";
  EntryRig rig(m);
  EXPECT_FALSE(rig.runEntry());
  EXPECT_EQ(rig.text(4, 1, 22), "             Straße  ░");
  EXPECT_EQ(rig.text(7, 2, 74), "  Pol. Kennzeichen  ░M-AB 123    ░             KM-Stand Übernahme ░500   ░");
  EXPECT_EQ(rig.text(14, 2, 75), "    Aktuelles Jahr  ░1989░  Warn-Ton ░A░(E/A) Ein/Aus  Eintägig   Mehrtägig");
  EXPECT_EQ(rig.text(15, 2, 75), "Spesen-Pauschale von ░ 5.00░ Std. bis ░ 8.00░ Std. = DM ░ 5.00░  DM ░10.00░");
  EXPECT_EQ(rig.text(16, 2, 18), "                 v");
  EXPECT_EQ(rig.text(20, 2, 50), "DIENSTGANG DM ░%150.00   bei mehr als ░ 2.00░ Std.");
  EXPECT_EQ(rig.text(13, 2, 76), " KM-Geld-Pauschale  ░ 0.36░ DM je KM für Fahrten zwischen Wohnung und Arbeit");
  // Every field sits between its two frame characters.
  for (int k = 1; k <= 38; ++k) {
    const MasterField& f = MasterFields[static_cast<size_t>(k)];
    EXPECT_EQ(rig.text(f.row, f.col - 1, 1), "░") << k;
    if (k != 37) {  // shows the overflow form, past its frame
      EXPECT_EQ(rig.text(f.row, f.col + f.length, 1), "░") << k;
    }
  }
  EXPECT_EQ(rig.fieldText(9), "14.00");
  EXPECT_EQ(rig.fieldText(11), " 9.20");
  EXPECT_EQ(rig.fieldText(13), " 0.42");
  EXPECT_TRUE(rig.spanHasAttr(6, 2, 52, Middle));
  EXPECT_TRUE(rig.spanHasAttr(20, 2, 50, Middle));
  // Field 1 is being edited, the key-help panel below.
  EXPECT_EQ(rig.fieldUnderEdit(), 1);
  EXPECT_EQ(rig.fieldText(1), "Hauptstr. 1" + std::string(29, ' '));
  EXPECT_EQ(rig.text(23, 7, 9), "Feld hoch");
  EXPECT_EQ(rig.attr(23, 7), KeyHelp);
  EXPECT_EQ(rig.attr(22, 3), Highlight);
}

TEST(MasterDataEntry, EveryLabelRowWithEmptyMasterData) {
  // Empty master data: texts show blank, numbers through "##.##".
  EntryRig rig{MasterData{}};
  EXPECT_FALSE(rig.runEntry());
  const char* rows[17] = {
      "            Straße  ░                                        ░",
      "     PLZ + Wohnort  ░                                        ░",
      "         KFZ - Typ  ░                              ░",
      "  Pol. Kennzeichen  ░            ░             KM-Stand Übernahme ░      ░",
      "Kilometer-Abrechng. ░ ░ (J/N)                  KM-Geld Abrechnung ░ ░ (J/N)",
      "     Steuer-Nummer  ░                    ░",
      "       MWST-Satz 1  ░ 0.00░ %                        MWST-Satz 2  ░ 0.00░ %",
      "   Spesen-VST-Satz  ░ 0.00░ %                 Übernachtgs.Pausch. ░ 0.00░ DM",
      " KM-Geld-Pauschale  ░ 0.00░ DM je KM für dienstlich gef. KM",
      " KM-Geld-Pauschale  ░ 0.00░ DM je KM für Fahrten zwischen Wohnung und Arbeit",
      "    Aktuelles Jahr  ░    ░  Warn-Ton ░ ░(E/A) Ein/Aus  Eintägig   Mehrtägig",
      "Spesen-Pauschale von ░ 0.00░ Std. bis ░ 0.00░ Std. = DM ░ 0.00░  DM ░ 0.00░",
      "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = DM ░ 0.00░  DM ░ 0.00░",
      "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = DM ░ 0.00░  DM ░ 0.00░",
      "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = DM ░ 0.00░  DM ░ 0.00░",
      "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = DM ░ 0.00░  DM ░ 0.00░",
      "DIENSTGANG DM ░ 0.00░    bei mehr als ░ 0.00░ Std.",
  };
  // Screen rows 4 to 20 match rows[0] to rows[16]. The comparison goes on to column 80, so stray
  // characters right of the labels fail too. The width is counted in CP437, where one byte is one
  // cell.
  for (int r = 4; r <= 20; ++r) {
    std::string expected = rows[r - 4];
    const int width = static_cast<int>(cp437(expected).size());
    EXPECT_EQ(rig.text(r, 2, 79), expected + std::string(static_cast<size_t>(79 - width), ' ')) << "row " << r;
  }
}

// With EUR the amount labels read EUR; the fields stay where they are, and
// every other row is the one shown with DM.
TEST(MasterDataEntry, EveryLabelRowInEuro) {
  // EUR is one character longer than DM. Where a field follows, it takes the place of a blank
  // beside the label, as when "DM ░" becomes "EUR░", so that no field moves.
  const std::map<int, std::string> euroRows = {
      {11, "   Spesen-VST-Satz  ░ 0.00░ %                 Übernachtgs.Pausch. ░ 0.00░ EUR"},
      {12, " KM-Geld-Pauschale  ░ 0.00░ EUR je KM für dienstlich gef. KM"},
      {13, " KM-Geld-Pauschale  ░ 0.00░ EUR je KM für Fahrten zwischen Wohnung und Arbeit"},
      {15, "Spesen-Pauschale von ░ 0.00░ Std. bis ░ 0.00░ Std. = EUR░ 0.00░ EUR ░ 0.00░"},
      {16, "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = EUR░ 0.00░ EUR ░ 0.00░"},
      {17, "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = EUR░ 0.00░ EUR ░ 0.00░"},
      {18, "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = EUR░ 0.00░ EUR ░ 0.00░"},
      {19, "                 von ░ 0.00░ Std. bis ░ 0.00░ Std. = EUR░ 0.00░ EUR ░ 0.00░"},
      {20, "DIENSTGANG EUR░ 0.00░    bei mehr als ░ 0.00░ Std."},
  };
  // A DM screen drawn from the same empty data is the reference for the rows that euroRows does
  // not list.
  EntryRig dm{MasterData{}};
  EXPECT_FALSE(dm.runEntry());
  EntryRig euro{MasterData{}};
  euro.app.settings.currency = Currency::EUR;
  EXPECT_FALSE(euro.runEntry());
  for (int r = 1; r <= 25; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const auto shown = euroRows.find(r);
    if (shown == euroRows.end()) {
      EXPECT_EQ(euro.row(r), dm.row(r));
      continue;
    }
    const int width = static_cast<int>(cp437(shown->second).size());
    EXPECT_EQ(euro.text(r, 2, 79), shown->second + std::string(static_cast<size_t>(79 - width), ' '));
  }
  for (int k = 1; k <= 38; ++k) {
    const MasterField& f = MasterFields[static_cast<size_t>(k)];
    EXPECT_EQ(euro.text(f.row, f.col - 1, 1), "░") << k;
    EXPECT_EQ(euro.text(f.row, f.col + f.length, 1), "░") << k;
  }
}

TEST(MasterDataEntry, RangeChecksAsAFieldIsLeft) {
  struct Case {
    int item;
    const char* typed;
    Notice notice;  // none: accepted
    const char* shown = "";
  };
  // The pairs sit on either side of a limit: 99 passes and 99.01 fails in field 9, 99.9 passes and
  // 99.95 fails in 12, 24 passes and 24.01 fails in 18. Below zero the fields differ: -1 is
  // refused in 17 and 36, but -5 in 11 and -3 in 38 are taken. Item 33 takes 0 although row 4 ends
  // at 24, since the order of the rows is left to the final checks.
  const std::vector<Case> cases = {
      {9, "99", Notice::none, "99.00"},          {9, "99.01", Notice::taxRateTooHigh},
      {10, "100", Notice::taxRateTooHigh},       {11, "-5", Notice::none, "-5.00"},
      {12, "99.9", Notice::none, "99.90"},       {12, "99.95", Notice::amountTooHigh},
      {13, "100", Notice::amountTooHigh},        {14, "99.91", Notice::amountTooHigh},
      {17, "-1", Notice::hoursOutsideTheDay},    {18, "24", Notice::none, "24.00"},
      {18, "24.01", Notice::hoursOutsideTheDay}, {33, "0", Notice::none, " 0.00"},
      {19, "99", Notice::none, "99.00"},         {20, "99.5", Notice::amountTooHigh},
      {36, "-1", Notice::amountTooHigh},         {24, "100", Notice::amountTooHigh},
      {37, "150", Notice::none, "%150.00"},      {38, "-3", Notice::none, "-3.00"},
      {15, "2024", Notice::none, "2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.typed);
    EntryRig rig;
    rig.toField(c.item);
    rig.retype(c.typed);
    // One Enter leaves the field and sets off its check. The keys end there, so a refused value
    // leaves the notice standing on the screen.
    rig.enter(1);
    EXPECT_FALSE(rig.runEntry());
    if (c.notice != Notice::none) {
      EXPECT_EQ(rig.notice(), noticeShown(c.notice));
      EXPECT_EQ(rig.text(24, 3, 57), "Bitte drücken Sie eine Taste und berichtigen den Fehler !");
    } else if (c.item == 38) {  // ENTER there goes on to the final checks
      EXPECT_EQ(rig.text(23, 19, 43), Confirmation);
    } else {
      EXPECT_EQ(rig.text(23, 7, 9), "Feld hoch");
      EXPECT_EQ(rig.fieldUnderEdit(), c.item + 1);
    }
    if (c.notice == Notice::none) {
      const MasterField& f = MasterFields[static_cast<size_t>(c.item)];
      // Reads as many cells as the expected text has, not the field length, since %150.00 is
      // longer than its field.
      EXPECT_EQ(rig.text(f.row, f.col, static_cast<int>(std::string(c.shown).size())), c.shown);
      EXPECT_EQ(rig.attr(f.row, f.col), Middle);
    }
  }
}

// After the notice the field holds what is stored, not what it held before
// this edit.
TEST(MasterDataEntry, FailedRangeCheckResetsTheFieldToTheStoredValue) {
  EntryRig rig;
  rig.toField(9);
  rig.retype("16");
  // 16 passes on Enter and Up returns to field 9, so 160 is then refused over an accepted but
  // unsaved 16. The x only dismisses the notice.
  rig.script({key::Enter, key::Up});
  rig.retype("160");
  rig.script({key::Enter, "x"});
  EXPECT_FALSE(rig.runEntry());
  EXPECT_EQ(rig.fieldUnderEdit(), 9);
  // A field under edit shows the stored text as it is, left-aligned, not in the 14.00 form it has
  // otherwise.
  EXPECT_EQ(rig.fieldText(9), "14   ");
  EXPECT_EQ(rig.text(23, 7, 9), "Feld hoch");  // the panel is back
  EXPECT_EQ(rig.app.master[9], "14");
}

TEST(MasterDataEntry, FieldsWrapAround) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int field;
  };
  // No case leaves field 38 with Enter, since that would start the final checks. Down wraps to
  // field 1 instead, so 38 Downs come back to the start.
  const std::vector<Case> cases = {
      {"up on 1", {key::Up}, 38},
      {"down on 38", {key::Up, key::Down}, 1},
      {"up twice", {key::Up, key::Up}, 37},
      {"down through all", std::vector<std::string>(38, key::Down), 1},
      {"enter to the last", std::vector<std::string>(37, key::Enter), 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    for (const std::string& k : c.keys) rig.script({k});
    EXPECT_FALSE(rig.runEntry());
    EXPECT_EQ(rig.fieldUnderEdit(), c.field);
  }
}

TEST(MasterDataEntry, FinalChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(MasterData&)> change;
    Notice notice;  // none: all checks pass, the confirmation follows
    int field = 0;
  };
  // The field where editing goes on need not be the failing item: a missing street leads to 38, a
  // bad year to 17, an allowance row to its from field. Item 27 set to 9, for example, is below
  // the 10 of item 23, so row 3 fails and the cursor goes to 25. With item 6 on N the car items 3
  // to 5 may be empty.
  const std::vector<Case> cases = {
      {"complete", [](MasterData&) {}, Notice::none},
      {"no street", [](MasterData& m) { m[1] = ""; }, Notice::masterDataIncomplete, 38},
      {"no town", [](MasterData& m) { m[2] = ""; }, Notice::masterDataIncomplete, 38},
      {"no km switch", [](MasterData& m) { m[6] = ""; }, Notice::masterDataIncomplete, 38},
      {"street before car", [](MasterData& m) { m[1] = "", m[3] = ""; }, Notice::masterDataIncomplete, 38},
      {"km accounting, no plate", [](MasterData& m) { m[6] = "j", m[4] = ""; }, Notice::masterDataIncomplete, 4},
      {"km accounting, no type nor takeover", [](MasterData& m) { m[3] = "", m[5] = ""; }, Notice::masterDataIncomplete,
       3},
      {"km accounting off, no car", [](MasterData& m) { m[6] = "N", m[3] = m[4] = m[5] = ""; }, Notice::none},
      {"three-digit year", [](MasterData& m) { m[15] = "198"; }, Notice::yearNotFourDigits, 17},
      {"year not digits", [](MasterData& m) { m[15] = "19a9"; }, Notice::yearNotFourDigits, 17},
      {"row 3 from above to", [](MasterData& m) { m[25] = "15"; }, Notice::toHoursNotAboveFrom, 25},
      {"row 5 from above to", [](MasterData& m) { m[33] = "24.5"; }, Notice::toHoursNotAboveFrom, 33},
      {"row 2 starts before row 1 ends", [](MasterData& m) { m[21] = "7"; }, Notice::fromHoursNotAboveLastTo, 21},
      {"row 3 one-day amount falls", [](MasterData& m) { m[27] = "9"; }, Notice::allowanceNotAboveLast, 25},
      {"row 4 multi-day amount falls", [](MasterData& m) { m[32] = "25"; }, Notice::allowanceNotAboveLast, 29},
      {"row 1 from equals to", [](MasterData& m) { m[17] = "8"; }, Notice::none},
      {"row 1 empty", [](MasterData& m) { m[17] = m[18] = m[19] = m[20] = ""; }, Notice::none},
      {"rows touching", [](MasterData& m) { m[22] = "12", m[25] = "12"; }, Notice::none},
      {"equal one-day amounts", [](MasterData& m) { m[23] = "5"; }, Notice::none},
      {"equal multi-day amounts", [](MasterData& m) { m[24] = "10"; }, Notice::none},
      // The order of the checks: the first failing one is reported.
      {"car before year", [](MasterData& m) { m[4] = "", m[15] = "198"; }, Notice::masterDataIncomplete, 4},
      {"year before hours", [](MasterData& m) { m[15] = "198", m[25] = "15"; }, Notice::yearNotFourDigits, 17},
      {"every row's bounds before the rows' order", [](MasterData& m) { m[21] = "7", m[33] = "24.5"; },
       Notice::toHoursNotAboveFrom, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MasterData m = completeMaster();
    c.change(m);
    EntryRig rig(m);
    rig.script({key::Up, key::Enter});
    EXPECT_FALSE(rig.runEntry());
    if (c.notice == Notice::none) {
      EXPECT_EQ(rig.text(23, 19, 43), Confirmation);
      continue;
    }
    EXPECT_EQ(rig.notice(), noticeShown(c.notice));
    // The first run has stored nothing, so the same notice comes up again; x now answers it and
    // the editor goes to the field to correct.
    rig.script({key::Up, key::Enter, "x"});
    EXPECT_FALSE(rig.runEntry());
    EXPECT_EQ(rig.fieldUnderEdit(), c.field);
  }
}

TEST(MasterDataEntry, WarningToneItemIsRewrittenByTheFinalChecks) {
  for (auto [before, after] : std::vector<std::pair<const char*, const char*>>{
           {"E", "E"}, {"e", "E"}, {"A", "A"}, {"a", "A"}, {"", "A"}, {"x", "A"}}) {
    MasterData::Items w = completeMaster().item;
    w[16] = before;
    // finalCheck writes to the items it is given, here a copy. No value means that the data
    // passed. Only e and E end as E; the empty item and the unknown x fall to A.
    EXPECT_FALSE(finalCheck(w).has_value());
    EXPECT_EQ(w[16], after) << before;
  }
}

TEST(MasterDataEntry, ConfirmationNoGoesBackToTheFirstField) {
  EntryRig rig;
  // completeMaster has A here. E switches the warning tone on, which the count of sounds below
  // depends on.
  rig.app.master[16] = "E";
  // x and Esc are no answers: the question stays up and sounds again for each, which gives three
  // equal sounds. N then returns to field 1 without saving.
  rig.script({key::Up, key::Enter, "x", key::Esc, "N"});
  EXPECT_FALSE(rig.runEntry());
  EXPECT_EQ(rig.machine.sounds, std::vector<std::string>(3, rig.machine.sounds.at(0)));  // question and 2 keys
  EXPECT_EQ(rig.fieldUnderEdit(), 1);
  EXPECT_EQ(rig.text(23, 7, 9), "Feld hoch");
  EXPECT_TRUE(rig.files().empty());
}

TEST(MasterDataEntry, ConfirmedDataAreSaved) {
  for (const char* yes : {"J", "j"}) {
    EntryRig rig;
    rig.toField(8);
    rig.retype("99/999");
    // Seven Ups reach field 1 and the eighth wraps to 38.
    for (int i = 0; i < 8; ++i) rig.script({key::Up});  // back up and round to 38
    rig.script({key::Enter, yes});
    EXPECT_TRUE(rig.runEntry());
    EXPECT_EQ(rig.app.master[8], "99/999");
    EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[7], "\"99/999\"");
    EXPECT_EQ(rig.text(23, 19, 37), "Die Stammdaten werden gespeichert !  ");
    EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
  }
}

TEST(MasterDataEntry, EscInAnyFieldChangesNothing) {
  for (int escAt : {1, 4, 15, 38}) {
    SCOPED_TRACE(escAt);
    EntryRig rig;
    const std::string stored = masterFileText(completeMaster(), 38);
    rig.writeFile("STAMM4.DAT", stored);
    ASSERT_EQ(loadInto(rig), Status::done);
    const MasterData before = rig.app.master;
    // Change what can be changed on the way: street, car, year.
    rig.retype("Neue Str. 1");
    rig.script({key::Enter, key::Enter});
    rig.retype("Opel");
    rig.script({key::Enter});
    rig.enter(11);
    rig.retype("1990");
    rig.script({key::Up, key::Up});  // now on 13
    for (int k = 13; k < escAt; ++k) rig.script({key::Down});
    for (int k = 13; k > escAt; --k) rig.script({key::Up});
    rig.script({key::Esc});
    // Esc ends the screen without a question. The edits of fields 1, 3 and 15 were already
    // accepted by then, but only in the screen's own working state, which is dropped.
    EXPECT_TRUE(rig.runEntry());
    EXPECT_EQ(rig.readFile("STAMM4.DAT"), stored);
    EXPECT_EQ(rig.app.master.item, before.item);
    EXPECT_EQ(rig.app.master.km.businessKmCurrent, before.km.businessKmCurrent);
    EXPECT_EQ(rig.app.master.lastReturnDate, before.lastReturnDate);
    EXPECT_EQ(rig.app.kmAccountingOff, 0);
    EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
  }
}

TEST(MasterDataEntry, DriveNotWritableAtTheSave) {
  {
    // A key after putting the disk right: saved without another key.
    EntryRig rig;
    rig.machine.writeFailures = 1;
    rig.script({key::Up, key::Enter, "J", "x"});
    EXPECT_TRUE(rig.runEntry());
    EXPECT_TRUE(rig.exists("STAMM4.DAT"));
    EXPECT_EQ(rig.machine.writeTests, 2);
    EXPECT_EQ(rig.text(23, 19, 37), "Die Stammdaten werden gespeichert !  ");
  }
  {
    // ESC gives the save up; the items stay as stored, but the switch set
    // on acceptance stays in memory.
    EntryRig rig;
    rig.machine.writableOverride = false;
    rig.toField(6);
    rig.retype("N");
    for (int i = 0; i < 6; ++i) rig.script({key::Up});
    rig.script({key::Enter, "J"});
    // The keys end at the drive message, so that its text can be read. The second run begins anew,
    // so N is typed again.
    EXPECT_FALSE(rig.runEntry());
    EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
    rig.machine.writeTests = 0;
    rig.toField(6);
    rig.retype("N");
    for (int i = 0; i < 6; ++i) rig.script({key::Up});
    rig.script({key::Enter, "J", "x", key::Esc});
    EXPECT_TRUE(rig.runEntry());
    // The count was set back to zero: one test follows J and one follows x, and Esc then ends it
    // without a third.
    EXPECT_EQ(rig.machine.writeTests, 2);
    EXPECT_TRUE(rig.files().empty());
    EXPECT_EQ(rig.app.master[6], "J");
    EXPECT_EQ(rig.app.kmAccountingOff, 1);
  }
}

// The whole road of a change of car through the screen.
TEST(MasterDataEntry, ChangeOfCarThroughTheScreen) {
  EntryRig rig;
  rig.toField(3);
  rig.retype("Opel Astra");
  rig.enter(36);  // 3 .. 38, then the final checks
  // The first J confirms the data. A changed car brings one more question, which takes the second
  // J; a save with the same car needs just one.
  rig.script({"J", "J"});
  EXPECT_TRUE(rig.runEntry());
  EXPECT_EQ(rig.app.master[3], "Opel Astra");
  // The old car goes to a file named with the year in item 15: type in 30 cells, plate in 12 and
  // five numbers in 6 each. 234 + 56 km give 290, and the 500 at takeover plus 290 give 790.
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT"),
            std::string("Golf") + std::string(26, ' ') + "M-AB 123    " + "500   790   290   234   56    ");
  // The 234 km are added to the 100 from before, giving 334.
  EXPECT_EQ(rig.app.master.km.businessKmEarlier, 334.0f);
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[2], "\"Opel Astra\"");
}

// A rate typed the German way, with a comma, is the rate the user meant.
TEST(MasterDataEntry, ARateTypedWithACommaIsStoredWithAPoint) {
  EntryRig rig;
  rig.toField(10);
  rig.retype("7,5");
  rig.enter(29);  // 10 .. 38, then the final checks
  rig.script({"J"});
  EXPECT_TRUE(rig.runEntry());
  // The screen shows the rate through "##.##" as 7.50, while the item keeps the typed digits with
  // only the comma changed.
  EXPECT_EQ(rig.fieldText(10), " 7.50");
  EXPECT_EQ(rig.app.master[10], "7.5");
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[9], "\"7.5\"");
}
