#pragma once
// A trip to Ulm for a customer, as trip entry holds it: the times and km
// given, no cost lines.
#include "trips/trip_record.h"

inline TripItems customerTrip(const char* departure, const char* from, const char* returnDate, const char* to,
                              const char* kmStart, const char* kmEnd, const char* kmDriven) {
  TripItems t;
  t[tripItem::departureDate] = departure;
  t[tripItem::departureTime] = from;
  t[tripItem::returnDate] = returnDate;
  t[tripItem::returnTime] = to;
  t[tripItem::kmStart] = kmStart;
  t[tripItem::kmEnd] = kmEnd;
  t[tripItem::kmDriven] = kmDriven;
  t[tripItem::route] = "Ulm";
  t[tripItem::purpose] = "Kunde";
  return t;
}
