/*
 * Carries out a caption button's command on a skinned frame. Every resizing command first clears
 * the tracked object with (-1, -1, false), while roll-up and the non-window commands do not.
 */
#include "skin/form/skCaptionCommands.h"

#include "skin/form/TskSkinForm.h"

bool RunCaptionCommand(TskSkinForm& Frame, TskStdCommand Command, const std::function<void()>& BeforeResize) {
  // Toggles the state: a command for the state the frame is already in brings it back to wsNormal,
  // so maximize on a maximized frame restores it. BeforeResize runs before the change.
  const auto Resize = [&](TWindowState State) {
    if (BeforeResize) BeforeResize();
    Frame.SetWindowState(Frame.WindowState() == State ? wsNormal : State);
  };
  switch (Command) {
  case cmClose:
    Frame.TrackActiveObject(-1, -1, false);
    Frame.Form()->Close();
    return true;
  case cmMaximize:
    Frame.TrackActiveObject(-1, -1, false);
    Resize(wsMaximized);
    return true;
  case cmMinimize:
    Frame.TrackActiveObject(-1, -1, false);
    if (Frame.AlwaysMinimizeToTray())
      Frame.MinimizeToTray();
    else
      Resize(wsMinimized);
    return true;
  case cmMinimizeToTray:
    Frame.TrackActiveObject(-1, -1, false);
    Frame.MinimizeToTray();
    return true;
  case cmRollUp: Frame.SetRollUpState(!Frame.RollUpState()); return true;
  case cmSysMenu:
  case cmDefault: return false;
  }
  return false;
}
