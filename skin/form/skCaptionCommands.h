#pragma once
// What a caption button of the skinned frame does to its window.
#include <functional>

#include "skin/core/skSkinTypes.h"

class TskSkinForm;

/// Runs the window command of a caption button of Frame: close, maximize or restore, minimize (to the tray
/// when the frame always minimizes there) or restore, minimize to the tray, roll up or down. BeforeResize,
/// when given, runs just before the window state changes. Answers false for the system-menu and default
/// commands, which are no window command.
bool RunCaptionCommand(TskSkinForm& Frame, TskStdCommand Command, const std::function<void()>& BeforeResize = {});
