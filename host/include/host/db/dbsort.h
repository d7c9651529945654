// AcDbSortentsTable: the draw order of one block's entities.
//
// The table lives in its block's extension dictionary under "ACAD_SORTENTS". Without a
// table (or for entities it does not list) entities are drawn in the order they were
// appended; the table keeps an explicit order that the move operations change. Every
// operation needs the ids to be live entities of the table's block (eInvalidInput,
// order unchanged, otherwise).
#pragma once

#include "host/db/dbobject.h"

class AcDbSortentsTable : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbSortentsTable);
    AcDbSortentsTable();
    ~AcDbSortentsTable() override;

    AcDbObjectId blockId() const;
    Acad::ErrorStatus setBlockId(AcDbObjectId id);

    // The ids keep their relative order and go below / above all others.
    Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ids);
    // The ids go right below / above target (which must not be among them).
    Acad::ErrorStatus moveBelow(const AcDbObjectIdArray& ids, AcDbObjectId target);
    Acad::ErrorStatus moveAbove(const AcDbObjectIdArray& ids, AcDbObjectId target);
    Acad::ErrorStatus swapOrder(AcDbObjectId a, AcDbObjectId b);
    // The ids take the places they hold now among themselves, in the order given.
    Acad::ErrorStatus setRelativeDrawOrder(const AcDbObjectIdArray& ids);
    // Every live entity of the block, first drawn first (the array is cleared first).
    Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;
    // The ids given, sorted into draw order (in place).
    Acad::ErrorStatus getRelativeDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;
    Acad::ErrorStatus firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second, bool& result) const;

private:
    // The current full order, or false when some id is not a live entity of the block.
    bool order(AcDbObjectIdArray& full) const;
    bool allInBlock(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& full) const;
    AcDbObjectId m_block;
    AcDbObjectIdArray m_order;
};
