#pragma once
// SDL's video for the whole process. Quitting it closes SDL's X connections; when those were the X
// server's last clients, the server resets, and it drops a connection made while it does: the next
// presenter of the process would fail to open the display now and then. So the video, once started,
// stays until the process ends, with the X error filter that SDL's own error handler passes errors on to.

/// Starts SDL's video on the driver SDL_VIDEODRIVER names (hint or environment), or leaves it running when
/// it runs on that driver already; a video running on another driver is closed first (unless its X
/// connection was lost, when closing it would use the server that is gone). Raises EOutOfResources when
/// the video cannot start. Called on the UI thread.
void StartSdlVideo();
