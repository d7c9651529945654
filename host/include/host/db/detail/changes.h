// Changes to database objects, for host caches that follow the drawing (the selection
// engine's spatial index). Library code never includes this.
//
// Every close of an object opened for write, every object entering a database and every
// erase flag set from inside the host notes the object's id number. Whole-database
// events (a database made, destroyed or given another database's contents) advance the
// epoch instead, which tells a cache to start again.
#pragma once

#include <cstdint>
#include <vector>

#include "host/rx/adesk.h"

namespace host::db::detail {

// Starts (or stops) noting changed objects; while off, nothing is kept.
void trackChanges(bool on);
// Takes the numbers noted since the last call, in the order noted (repeats possible).
// `overflowed` is set when more were noted than the log keeps: the caller must then
// treat every object as changed.
std::vector<Adesk::IntDbId> takeChanges(bool& overflowed);
// Advances with every whole-database event.
std::uint64_t databaseEpoch();

// Called by the database sources.
void noteChanged(Adesk::IntDbId number);
void noteDatabaseEvent();

}  // namespace host::db::detail
