#pragma once
// The checks of the master data entry: the range of one field as it is
// left, and the whole working copy before the confirmation.
#include <optional>
#include <string_view>

#include "master/master_data.h"
#include "ui/notices.h"

// The notice for a value out of range, or none when it is fine.
[[nodiscard]] Notice rangeNotice(int itemNumber, std::string_view text);

struct FinalCheckFailure {
  Notice notice;
  int field;  // where editing goes on
};

// The checks in order; the first that fails is returned. Rewrites the
// warning-tone item to "E" or "A" on the way, as the screen does.
[[nodiscard]] std::optional<FinalCheckFailure> finalCheck(MasterData::Items& work);
