#pragma once
// The plug-in's screens in the registry and the entry's table: what its operations open first,
// where the card roads end and what the swipe screen's lookups land on. The application's
// table includes them; the plug-in host fills its registry with them alone.

namespace app {

// The order confirmation as a confirmed pay's first screen, the result page the PIN pad's
// answers end on, the amount entry, the swipe screen and reader-number entry, and the sale's
// photo page.
void registerCardResultScreens();
// The driver choice and the bind confirmation the reader-number read starts on.
void registerReaderChoiceScreens();
// The transfer and repayment form as those operations' first screen, the agreement form's card
// reader, the plug-in's confirmation and result, and the swipe screen's identity lookups.
void registerPluginTransferScreens();
// All of the above.
void registerPluginScreens();

}  // namespace app
