// Host side of the selection sets, for the editor's own selection entry points.
#pragma once

#include <vector>

#include "host/db/dbid.h"
#include "host/rb/adsdef.h"

class AcDbDatabase;

namespace host::ed {

// An entity of a layout block, and whether that block is a paper space.
struct Candidate {
    AcDbObjectId id;
    bool paper;
};

// The entities of the database's layout blocks (model and paper spaces), erased ones
// skipped, in creation (handle) order.
std::vector<Candidate> drawingEntities(AcDbDatabase* db);

// Creates an open set holding the ids in order (duplicates dropped); false, name
// untouched, when 128 sets are already open.
bool createSelectionSet(const std::vector<AcDbObjectId>& ids, ads_name name);
// Records how a member of an open set was selected (method: 1 pick, 2 window, 3
// crossing, 4 fence) and its graphics marker; members without a record read as 0 and 0.
void setMemberDetail(const ads_name ss, AcDbObjectId id, short method, short marker);
// The record of a member; false (outputs untouched) when there is none.
bool memberDetail(const ads_name ss, AcDbObjectId id, short& method, short& marker);
// The entity the pick box finds at the point (current UCS) in the working database: the
// newest within PICKBOX pixels; null when there is none.
AcDbObjectId entityAtPoint(const double ucs[3]);
// Number of open sets.
int openSelectionSetCount();
// Frees every set.
void resetSelectionSets();
// Empties the pickfirst set and forgets the previous selection.
void resetPickfirst();
void resetPreviousSelection();

}  // namespace host::ed
