#pragma once
// The screen kit: text straight into the 25 x 80 cells with an explicit
// colour, frames, recolouring, one save area for pop-up windows, the header
// clock, and the few questions to the operating system the program asks.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/machine.h"

class ScreenKit {
 public:
  explicit ScreenKit(platform::Machine& machine);
  ScreenKit(const ScreenKit&) = delete;
  ScreenKit& operator=(const ScreenKit&) = delete;

  void ClearScreen();
  // Moves the cursor where row/column are given, shows or hides it and,
  // when both scan lines are given, sets its shape.
  void SetCursor(std::optional<int> row, std::optional<int> col, bool visible = true, std::optional<int> firstLine = {},
                 std::optional<int> lastLine = {});
  // CP437 text from the cursor, continuing in column 1 of the next row after
  // column 80. The cursor does not move.
  void PrintAt(std::string_view text, int colour);
  // Moves the cursor to (row, col) without touching its visibility, then PrintAt.
  void PrintAt(int row, int col, std::string_view text, int colour);
  void DrawBox(int top, int left, int bottom, int right, int style, int colour);
  void Recolour(int top, int left, int bottom, int right, int colour);
  void SaveRect(int top, int left, int bottom, int right);
  void RestoreRect(int top, int left, int bottom, int right);
  // 1 switches the clock on at (row, col) in the colour, 0 off, anything else nothing.
  void Clock(int row, int col, int colour, int onOff);

  bool FileExists(const std::string& name) const;
  char CurrentDrive() const;
  bool DriveReadyForReading(char drive);
  bool DriveReadyForWriting(char drive) { return !DriveWriteTest(drive); }
  // The drive test of a save: nothing when the drive can be written,
  // otherwise the system's reason, which platform::driveNotThere tells
  // from a folder that is there but refuses the file.
  [[nodiscard]] std::error_code DriveWriteTest(char drive);
  bool PrinterReady(int printer);

  // What the screen shows, for tests and for the terminal: row text as UTF-8,
  // cells as CP437, attributes.
  std::string rowText(int row) const;
  std::string textAt(int row, int col, int length) const;  // CP437
  int attrAt(int row, int col) const;
  bool clockRunning() const { return clockOn_; }
  platform::Machine& machine() { return machine_; }

 private:
  void onTick();
  void drawClock();
  void put(int row, int col, unsigned char ch, int colour);

  platform::Machine& machine_;
  std::vector<platform::Cell> saveArea_;
  bool clockOn_ = false;
  int clockRow_ = 1, clockCol_ = 70, clockColour_ = 7;
  int hours_ = 0, minutes_ = 0, seconds_ = 0;
  int tickCount_ = 0;
};

// The 11-character clock display: hh:mm:ss am/pm.
std::string clockText(int hours, int minutes, int seconds);
