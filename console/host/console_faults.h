// Faults the console can be told to play at run time, as tests and users
// ask for them: the plugin's next start-ups fail.
#pragma once

namespace console::host {

// The plugin's next COUNT start-ups fail, before the profile's failures; on
// the main thread, with the JVM running; false (logged) when the console
// cannot be told.
bool failPluginStartups(int count);

}  // namespace console::host
