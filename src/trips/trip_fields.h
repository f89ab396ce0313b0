#pragma once
// The fields of the trip form. Field i of a table holds trip item i + 1; a
// change of a stored trip adds the allowance as a field of its own.
#include <array>
#include <span>

#include "trips/trip_record.h"
#include "ui/form.h"

namespace tripForm {

using FK = FunctionKey;
// clang-format off
constexpr std::array<FormField, TripItems::ItemCount> Fields = {{
    {5, 14, 8, FieldType::date, {FK::f1, FK::f3}},
    {5, 39, 5, FieldType::time},
    {6, 14, 8, FieldType::date, {FK::f1, FK::f3}},
    {6, 39, 5, FieldType::time},
    {7, 20, 6, FieldType::digits},
    {7, 39, 6, FieldType::digits},
    {7, 64, 6, FieldType::digits},
    {8, 18, 60, FieldType::text, {FK::f1, FK::f3, FK::f5, FK::f7}},
    {9, 18, 60, FieldType::text, {FK::f1, FK::f3, FK::f5, FK::f7, FK::f8}},
    {10, 18, 37, FieldType::text, {FK::f3}},
    {10, 61, 7, FieldType::number},
    {10, 71, 1, FieldType::inputTaxCode, {FK::f1}},
    {11, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {11, 61, 7, FieldType::number},
    {11, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {12, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {12, 61, 7, FieldType::number},
    {12, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {13, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {13, 61, 7, FieldType::number},
    {13, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {14, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {14, 61, 7, FieldType::number},
    {14, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {15, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {15, 61, 7, FieldType::number},
    {15, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {16, 18, 50, FieldType::text},
    {17, 18, 50, FieldType::text},
}};
// clang-format on

// Beside the fields: the weekday of a date, and the code cell of a cost line
// (its field on entry) with the rate after it.
constexpr int WeekdayColumn = 23;
constexpr int CodeColumn = 71, RateColumn = 73;

// A change: the overnight line's input tax at column 73 over five
// characters, where the stored rate fits, and the allowance at row 19.
constexpr std::array<FormField, TripItems::ItemCount + 1> changeFields() {
  std::array<FormField, TripItems::ItemCount + 1> fields{};
  for (size_t i = 0; i < Fields.size(); ++i) fields[i] = Fields[i];
  fields[tripItem::inputTaxCode(1) - 1] = {10, RateColumn, 5, FieldType::number, {FK::f1}};
  fields[TripItems::ItemCount] = {19, 53, 8, FieldType::number};
  return fields;
}
constexpr std::array<FormField, TripItems::ItemCount + 1> ChangeFields = changeFields();

constexpr const FormField& fieldOf(int item) { return Fields[static_cast<size_t>(item - 1)]; }

}  // namespace tripForm
