#pragma once
// A catalogue format's output options as the front end gives them to a new job, for tests that convert
// through the engine with a format's own parameters.
#include "app/catalogue/FormatParameters.h"
#include "app/jobs/AddOutputOptions.h"

/// The output options the front end gives a new job of the format: its parameters over the engine's defaults.
inline TOutputOptions OutputOptionsOf(const FormatParameters& AFormat) {
  TVideoParams Params;
  Params.Reset();
  AFormat.AssignTo(Params);
  TOutputOptions Output;
  InitOutputOptions(Output);
  CopyVideoParams(Params, Output);
  return Output;
}
