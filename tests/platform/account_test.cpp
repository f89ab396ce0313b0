#include "platform/account.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

// What the account is called depends on the machine; only what holds on
// every machine is checked.
TEST(SystemAccount, NamesTheAccountWhenThePasswdEntryHasOne) {
  const std::string name = platform::systemAccountName();
  const passwd* pw = ::getpwuid(::getuid());
  if (!pw || !pw->pw_name || !*pw->pw_name) GTEST_SKIP() << "the account has no passwd entry";
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find(','), std::string::npos) << "only the full name, not the further GECOS fields: " << name;
}
