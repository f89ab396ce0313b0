#include "platform/printer_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fatal.h"

namespace {

namespace fs = std::filesystem;

// A folder standing in for /dev: "lp0" is a printer that takes bytes,
// "absent" is none.
class FakeDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelvan-lp-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    absent_ = (dir_ / "absent").string();
    printer_ = (dir_ / "lp0").string();
    std::ofstream(printer_, std::ios::binary).flush();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string printed() const {
    std::ifstream in(printer_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
  std::string absent_, printer_;
};

TEST_F(FakeDevices, ReadyOnlyWhenAPrinterDeviceCanBeWritten) {
  const char* none[] = {absent_.c_str()};
  const char* second[] = {absent_.c_str(), printer_.c_str()};
  EXPECT_NE(platform::printerDeviceStatus(none), 0x90);
  EXPECT_EQ(platform::printerDeviceStatus(second), 0x90);
  EXPECT_EQ(platform::printerDevice(second), printer_);
}

TEST_F(FakeDevices, EveryByteArrivesAndTheClockIsServedWhilePrinting) {
  const char* devices[] = {absent_.c_str(), printer_.c_str()};
  std::string page;
  for (int i = 0; i < 1000; ++i) page += static_cast<char>(i % 256);
  page += "\r\n\x0c";
  int served = 0;
  platform::writeToPrinter(
      page, [&] { ++served; }, devices);
  platform::writeToPrinter(
      "Ende\r\n", [&] { ++served; }, devices);
  EXPECT_EQ(printed(), page + "Ende\r\n");
  EXPECT_GE(served, 4);  // a long page is sent in pieces, not in one blocking write
}

TEST_F(FakeDevices, NoPrinterEndsTheProgramWithAGermanMessage) {
  const char* none[] = {absent_.c_str()};
  try {
    platform::writeToPrinter("x", {}, none);
    FAIL() << "writing without a printer went unnoticed";
  } catch (const platform::Fatal& failure) {
    EXPECT_TRUE(std::string(failure.what()).starts_with("Der Drucker")) << failure.what();
  }
}

}  // namespace
