#pragma once
// The screen that asks whether the car has really been changed. It only
// draws; the master data entry fills in the old and new data and asks.
#include "ui/console.h"

void VehicleChangeScreen(Console& ui, int middleField, int keyHelp, int kmAccountingOff);
