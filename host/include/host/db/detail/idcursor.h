// A position in a list of object ids that can skip erased objects: the common walk of
// the symbol-table and block iterators.
#pragma once

#include "host/db/dbid.h"

namespace host::db::detail {

struct IdCursor {
    AcDbObjectIdArray ids;  // the list as it was when the walk began
    int pos = 0;

    void start(bool atBeginning, bool skipErased)
    {
        pos = atBeginning ? 0 : ids.length() - 1;
        if (skipErased)
            skip(atBeginning);
    }
    bool done() const { return pos < 0 || pos >= ids.length(); }
    void step(bool forward, bool skipErased)
    {
        if (done())
            return;
        pos += forward ? 1 : -1;
        if (skipErased)
            skip(forward);
    }
    // The current id; false (id unchanged) when the walk is done.
    bool current(AcDbObjectId& id) const
    {
        if (done())
            return false;
        id = ids[pos];
        return true;
    }
    bool seek(AcDbObjectId id)
    {
        int at = -1;
        if (!ids.find(id, at))
            return false;
        pos = at;
        return true;
    }

private:
    void skip(bool forward)
    {
        while (!done() && ids[pos].isErased())
            pos += forward ? 1 : -1;
    }
};

}  // namespace host::db::detail
