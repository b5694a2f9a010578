// The console's life-cycle events told to its activity, as the platform would:
// the game pauses, resumes, or the system menu comes up. The activity turns
// them into the plugin's messages (or quits on a pause when asked to).
#pragma once

namespace console::host {

enum class ActivityEvent { Pause, Resume, MenuAppearing };

// On the main thread, with the JVM running; false (logged) when the activity
// cannot be told.
bool tellActivity(ActivityEvent event);

}  // namespace console::host
