#pragma once
// Widget texts from the bundle's strings tables ("<table>.strings", a property-list dictionary
// of displayed text -> translation). A key without a translation is answered as written.

#include <string>

namespace widgets {

// The table "" is the application's default table ("Localizable").
std::string bundleLocalizedString(const std::string& key, const std::string& table = "");
// Forgets the tables read so far (tests that swap the bundle).
void resetBundleStrings();

}  // namespace widgets
