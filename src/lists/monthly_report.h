#pragma once
// LISTEN → MONATLICH: the trips of one month, one after the other on the
// trip form, or printed as the expense report "REISEKOSTEN - ABRECHNUNG"
// with its totals and the cost summary.
struct App;

void MonthlyReport(App& app);
