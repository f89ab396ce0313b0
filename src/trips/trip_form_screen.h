#pragma once
// The trip form on the screen, shared by trip entry and the change of a
// stored trip: it paints what the rules of the trip model say, asks their
// questions, and runs the form loop over them.
#include <string>

#include "trips/store_trip.h"
#include "trips/trip_model.h"

struct App;

class TripFormScreen final : private TripView {
 public:
  TripFormScreen(App& app, const TripPolicy& policy);

  TripModel& model() { return model_; }
  // Edits the trip from field `current` (0-based) on until the closing
  // question is answered yes; false on ESC. `current` is where editing stood.
  [[nodiscard]] bool editAndConfirm(int& current);
  void showPrivateShare();

 private:
  void show(int item) override;
  void showRate(int item) override;
  void clearRate(int item) override;
  void overnightRow(bool shown) override;
  void clearAllowance() override;
  void showAllowance(const AllowanceResult& calculation) override;
  void showPrivateShare(const tripCheck::PrivateShare& share) override;
  void notice(Notice notice, int hintItem) override;
  void beep() override;
  bool shortTripConfirmed(const std::string& minimumHours) override;
  bool multiDayChosen() override;

  const TripPolicy& policy() const { return model_.policy(); }

  App& app_;
  TripModel model_;
};

// Storing from a trip screen: each file with the prompts of a failed save
// around it; given up there, the error of its last try.
StoreStep promptedStoreStep(App& app);

// True, after the notice, when the allowance table of the master data has
// an empty item: trips cannot be entered or changed then.
[[nodiscard]] bool MissingAllowanceTable(App& app);
