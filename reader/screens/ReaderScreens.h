#pragma once
// Hooks the reader screens into the rest of the application; start-up calls it once, before
// the first screen opens: the plug-in's reader-number read starts on the driver choice.

namespace reader {

void installReaderScreens();

}  // namespace reader
