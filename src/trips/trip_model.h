#pragma once
// The rules of the trip form, without the screen: which fields a trip has,
// what leaving a field does to the trip, which notice it earns and where
// editing goes on. Trip entry (REISE ERFASSEN) and the change of a stored
// trip (REISE ÄNDERN) run the same rules under two small policies; what is to
// be shown or asked goes to a TripView, which the screens paint.
#include <optional>
#include <span>
#include <string>

#include "master/master_data.h"
#include "trips/allowance.h"
#include "trips/trip_checks.h"
#include "trips/trip_fields.h"
#include "trips/trip_record.h"
#include "ui/field_editor.h"
#include "ui/form.h"

// How a screen uses the trip form.
struct TripPolicy {
  // The form's fields, field i for item i + 1; the form ends with the last.
  std::span<const FormField> fields;
  // The values come from a stored trip: no presets from the master data, the
  // departure date held against the working year alone and the km start not
  // against the odometer, a value no one could have typed opens empty, the
  // lines after an empty cost line are kept, no private share is shown.
  bool fromStored;
  // The allowance is calculated at the purpose; otherwise it is a field of
  // its own after the additional texts (the last of the fields).
  bool calculatesAllowance;
  // The cost lines' third items hold the rate texts the record keeps, a code
  // only while it is edited.
  bool codesHoldRates;
  // The flat overnight text brings the flat amount and its code, neither of
  // them to be edited.
  bool overnightFlatFixed;
  // ENTER at the closing question counts as yes.
  bool enterMeansYes;
};

inline constexpr TripPolicy EntryPolicy{.fields = tripForm::Fields,
                                        .fromStored = false,
                                        .calculatesAllowance = true,
                                        .codesHoldRates = false,
                                        .overnightFlatFixed = true,
                                        .enterMeansYes = false};
inline constexpr TripPolicy ChangePolicy{.fields = tripForm::ChangeFields,
                                         .fromStored = true,
                                         .calculatesAllowance = false,
                                         .codesHoldRates = true,
                                         .overnightFlatFixed = false,
                                         .enterMeansYes = true};

// The allowance field of a change, after the last trip item.
inline constexpr int AllowanceItem = TripItems::ItemCount + 1;
static_assert(tripForm::ChangeFields.size() == AllowanceItem);

// What the rules want shown or asked. Items are 1..29 and AllowanceItem.
class TripView {
 public:
  virtual ~TripView() = default;
  // The item's value changed (a date with its weekday).
  virtual void show(int item) = 0;
  // The rate beside a cost line's code as the code (or rate) now says.
  virtual void showRate(int item) = 0;
  // The code cell and the rate beside it blank.
  virtual void clearRate(int item) = 0;
  // The overnight line appears or goes.
  virtual void overnightRow(bool shown) = 0;
  virtual void clearAllowance() = 0;
  virtual void showAllowance(const AllowanceResult& calculation) = 0;
  virtual void showPrivateShare(const tripCheck::PrivateShare& share) = 0;
  // The notice, then the hint of the field editing goes on with.
  virtual void notice(Notice notice, int hintItem) = 0;
  virtual void beep() = 0;
  // A one-day trip no longer than the minimum hours: true when it was.
  virtual bool shortTripConfirmed(const std::string& minimumHours) = 0;
  // A one-day trip: true when the user says it lasted several days.
  virtual bool multiDayChosen() = 0;
};

class TripModel {
 public:
  // multiDay: the last answer to the one-day question, which outlives a trip.
  TripModel(const TripPolicy& policy, const MasterData& master, int kmAccountingOff, bool& multiDay, TripView& view)
      : policy_(policy), m_(master), kmAccountingOff_(kmAccountingOff), multiDay_(multiDay), view_(view) {}

  // A new trip with the presets of the master data.
  void beginTrip();
  // A stored trip, its allowance as the record keeps it.
  void beginStored(const TripItems& items, const std::string& allowance);

  int last() const { return static_cast<int>(policy_.fields.size()); }
  // Which fields the trip has now: the km row only with km accounting, the
  // overnight line only on longer trips (on entry its amount and code not for
  // the flat amount), a cost line only after a line with a text.
  bool exists(int n) const;
  int previous(int n) const;
  int following(int n) const;

  // Presets and hints on coming to field n.
  void arrive(int n, bool finalPass);
  // Field n left with the exit: where to go on.
  [[nodiscard]] FieldVerdict leave(int n, FieldExit exit, bool finalPass);
  // Every field the trip has once more as left with ENTER; the field to edit
  // again, none when all pass.
  [[nodiscard]] std::optional<int> finalCheck();

  // The working copy of field n.
  std::string& value(int n) { return n == AllowanceItem ? allowanceField_ : items_[n]; }
  const std::string& value(int n) const { return n == AllowanceItem ? allowanceField_ : items_[n]; }
  TripItems& items() { return items_; }
  const TripItems& items() const { return items_; }
  float& allowance() { return allowance_; }
  const AllowanceResult& calculation() const { return calculation_; }
  TripTimes times() const;
  const TripPolicy& policy() const { return policy_; }

 private:
  FieldVerdict check(int n, FieldExit exit, bool finalPass);
  FieldVerdict departureDate();
  std::optional<FieldVerdict> impossibleDate(int n);
  std::optional<FieldVerdict> impossibleTime(int n);
  FieldVerdict departureTime();
  void prepareReturnDate();
  FieldVerdict returnDate();
  FieldVerdict returnTime(bool finalPass);
  void oneDayQuestion(bool finalPass);
  FieldVerdict kmStart(bool finalPass);
  void prepareKmEnd();
  FieldVerdict kmEnd(FieldExit exit);
  FieldVerdict kmDriven();
  FieldVerdict route();
  FieldVerdict purpose();
  FieldVerdict overnightLine(int n);
  FieldVerdict costLine(int n);
  void leaveCode(int n);
  FieldVerdict extraText1(FieldExit exit);
  FieldVerdict allowanceField(FieldExit exit);
  void calculateAllowance();
  void clearUnreachableCostLines();
  void setDayCount(int days);
  void codeOfStoredRate(int n);
  void rateOfCode(int n);
  void set(int n, std::string value);
  bool empty(int n) const;
  FieldVerdict refuse(int n, Notice notice) { return refuseAt(n, notice, n); }
  FieldVerdict refuseAt(int n, Notice notice, int reopen);

  const TripPolicy& policy_;
  const MasterData& m_;
  const int kmAccountingOff_;
  bool& multiDay_;
  TripView& view_;

  TripItems items_;
  float allowance_ = 0;
  // The last calculation, for its display and the higher-allowance offer.
  AllowanceResult calculation_;
  // A change's allowance field as typed; its check makes it the allowance.
  std::string allowanceField_;
  // The day count of the return date last accepted: the overnight line
  // follows it, not a date still being typed.
  int dayCount_ = 0;
  bool refused_ = false;
  // What the user already answered, so that the last pass asks again only
  // about what changed since.
  std::string shortTripAccepted_;
  std::string oneDayAnswered_;
  // The trip is an errand: the route was left with the marker, and no one
  // changed it since the allowance rule took the marker off again.
  bool errand_ = false;
  std::string unmarkedErrandRoute_;
  // The user came to the overnight line since the trip last became a
  // longer one: an empty text there is the user's choice, not an oversight.
  bool overnightSeen_ = false;
  std::string overnightRateOnArrival_;  // a change: the overnight rate as it was opened
};
