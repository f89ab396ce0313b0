#pragma once
// Waiting for keys, the warning tone, the blinking prompts, the key-help
// panel of the entry screens, the notice window and the drive prompt.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console.h"
#include "ui/notices.h"

std::string WaitKey(Console& ui);
void WarningTone(Console& ui);
// The warning tone's five rising notes, whatever the warning-tone setting.
void WarningTune(Console& ui);
void PressAnyKeyPrompt(Console& ui, int colour);
void KeyHelpPanel(Console& ui, int textColour, int keyColour);
// Rows 22-24 of the key-help panel blanked (78 blanks from column 2), for a
// question, a notice or a message.
void ClearKeyHelpRows(Console& ui, int colour);
// Rows 22-24 blanked inside the key-help frame of rows 21-25, drawn afresh:
// for a message that may come on a screen whose frame is lower (the menu's
// over rows 23-25) and must not break it.
void MessageRows(Console& ui, int colour);
// One of the message rows 22-24 written afresh: blanked from column 2 to 79,
// then the text (CP437, as PrintAt takes it) from `col`.
void MessageLine(Console& ui, int row, int col, std::string_view text, int colour);
// A message of up to three rows in a fresh key-help frame (MessageRows):
// each from row 22 on, from column 3 and cut inside the frame; CP437.
void FramedMessage(Console& ui, int colour, const std::vector<std::string>& rows);
// A long note wrapped over rows 22 and 23 and cut there, then `last` on row 24.
std::vector<std::string> noteRows(std::string_view note, std::string_view last);
void NoticeWindow(Console& ui, int windowColour, int keyColour, Notice notice);
std::string DriveNotReadyPrompt(Console& ui, int colour);
void WeekdayName(Console& ui, std::string_view date, int row, int col, int colour);

// Before reading a file: one drive test; when the drive is not ready, the
// prompt. gaveUp when the user gave up there with ESC.
Status driveCheckBeforeReading(Console& ui, int colour);

// A blinking question on one row: the text, then as many blanks, every
// 0.12 s, until a key is pressed. Returns the key.
std::string BlinkUntilKey(Console& ui, int row, int col, std::string_view text, int blankWidth, int colour);
