#pragma once
// The task photo screen's ways back into the task centre: its review screen, the authorisation
// letter and the list reload.

namespace app {

// Registers the task review and authorisation-letter screens the task photo screen opens, and
// installs its list reload; safe to call again.
void registerTaskScreens();

}  // namespace app
