// ads_regen: regenerates the drawing shown in the current view.
//
// The host has no pixels; a regeneration is counted (host::sim::regenCount) so that a
// caller's request for one can be seen.
#pragma once

// Always RTNORM.
int ads_regen();
