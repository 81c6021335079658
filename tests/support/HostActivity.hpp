// The Android side of a test host: the activity's UI thread, which runs a posted action at once, and
// the window whose brightness the application manager sets.
#pragma once

namespace testsupport {

// Defines "runOnUiThread" and "getWindow" on `activityClass` and the window class they hand out.
void DefineUiThreadAndWindow(const char* activityClass);

}  // namespace testsupport
