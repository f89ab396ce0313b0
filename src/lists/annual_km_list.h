#pragma once
// LISTEN → PRIVAT-KM: the kilometres of one year, car by car, with their
// private share: every car period ended in the year (KFZ_<year>.DAT) and,
// for the working year, the car in use; on the screen as a table, and on
// request on the printer.
struct App;

void AnnualKmList(App& app);
