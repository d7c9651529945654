// CChangeEntDrawOrder: draw-order changes queued in memory and applied together through
// the drawing's sort-entities table, at the latest when the object ends.
//
// Every queued id goes to the sort-entities table of the space (block) that owns the
// first id found (bottom, top, below targets, above targets, relative, in that order);
// the table is made, with an extension dictionary for the block, when it is missing.
#pragma once

#include <map>

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::ent {

class QZBASE_API CChangeEntDrawOrder {
public:
    // Target id -> the ids to be drawn right below / above it.
    using TargetMap = std::map<AcDbObjectId, AcDbObjectIdArray>;

    CChangeEntDrawOrder();
    // ForceRegen, then the queues are released.
    ~CChangeEntDrawOrder();
    // A copy holds its own copy of the queues and applies it when it ends.
    CChangeEntDrawOrder(const CChangeEntDrawOrder& other) = default;
    CChangeEntDrawOrder& operator=(const CChangeEntDrawOrder& other) = default;

    // Queue ids to go below / above every other entity of their space: 1.
    int moveToBottom(const AcDbObjectIdArray& ids);
    int moveToTop(const AcDbObjectIdArray& ids);
    // Queue ids to keep the places they hold among themselves, in the order given, and
    // then to go on top.
    void setRelativeDrawOrder(const AcDbObjectIdArray& ids);
    // Queue the live ids of ids to go right below / above target, replacing what was
    // queued for that target before: 1. An invalid, erased or null target, or no live
    // id, queues nothing: 0.
    virtual int moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target);
    virtual int moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target);

    // Applies and clears every queue, then refreshes the display and regenerates: 1.
    // With nothing queued, or no sort-entities table to be had, the queues are cleared
    // and nothing else happens: 1. 0 after a caught exception (logged), the queues kept.
    // The statuses of the table's moves are not reported.
    int ForceRegen();

private:
    static int Insert(const AcDbObjectId& target, const AcDbObjectIdArray& ids, TargetMap& map);
    // The first queued id (see the banner): 1, or 0 when every queue is empty.
    int GetEnt(AcDbObjectId& id);
    // The sort-entities table of the space of GetEnt's id, open for write (the caller
    // closes it), or null.
    AcDbSortentsTable* GetSortentsTable();
    // The table of the entity's owner block, made when missing; open for write, or null.
    static AcDbSortentsTable* get_sortents_table_of(AcDbEntity* entity);
    // Turns on the seven low bits of "SORTENTS" (all draw-order uses honour the table).
    static void configureSortents();
    static void setSortentsBits(int bits);
    void clear();

    AcDbObjectIdArray m_bottom;
    AcDbObjectIdArray m_top;
    AcDbObjectIdArray m_relative;
    TargetMap m_below;
    TargetMap m_above;
};

}  // namespace QzCls::ent
