#pragma once
// The installation's identity texts, shown in the header, on the start
// screen and the information pages, and printed on the lists.
#include <string>

struct UserIdentity {
  std::string label;         // short label at the start of the header row
  std::string identityLine;  // 40 characters: the user's name
  std::string spacedName;    // program name in spaced capitals, 26 characters
  std::string versionText;
  std::string versionDate;  // dd.mm.yyyy
  std::string furtherText1;
  std::string furtherText2;
  // The layout variants of the trip lists: each is in force for the user
  // whose name (trailing blanks removed) is its setting; the agency variant
  // prints agencyLine in place of the tax number. Empty: the variant is off.
  std::string agencyVariantName;
  std::string costCentreVariantName;
  std::string confirmationVariantName;
  std::string agencyLine;
};

// The identity of this installation: the user's name from the first quoted
// line of ANWENDER.DAT in the data folder (written by the user in UTF-8 or
// code page 437), otherwise the given name of the system account (UTF-8).
// Lines 2 to 5 of the file, when there, name the agency, cost-centre and
// confirmation variants and give the agency line.
UserIdentity obtainUserIdentity(const std::string& accountName);
